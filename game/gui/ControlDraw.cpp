#include "game/gui/ControlDraw.h"

#include "game/app/Game.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
FloatRect FrameOf(const Handle<Animation>& image)
{
    Animation* animation = image.Get();
    if (animation == nullptr || !animation->resource)
        return FloatRect{};
    const FloatRect& box = animation->resource->box;
    // An animation without parts keeps the box's starting values: no frame.
    if (box.width < 0.0f || box.height < 0.0f)
        return FloatRect{};
    return box;
}

void FillRect(RenderQueue& queue, const FloatRect& rect, Color fill)
{
    queue.DrawImageRect(nullptr, rect, FloatRect{0.0f, 0.0f, 1.0f, 1.0f}, fill);
}

void DrawPlainRect(RenderQueue& queue, const FloatRect& rect, Color fill, Color outline)
{
    FillRect(queue, rect, fill);
    queue.DrawRectFrame(rect, outline, 1.0f);
}

Handle<FormattedText> LayOutLine(const PoolWString& text, const FontRef& font)
{
    if (text.IsEmpty() || !font)
        return Handle<FormattedText>();
    return CreateFormattedText(text, font);
}

int32_t LineWidth(const PoolWString& text, const FontRef& font)
{
    Handle<FormattedText> layout = LayOutLine(text, font);
    return layout.Get() != nullptr ? layout->width : 0;
}

FontRef DefaultFont()
{
    return gGame != nullptr ? gGame->defaultFont : FontRef();
}
} // namespace Game
