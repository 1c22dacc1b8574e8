/*
 * Shared widget helpers. Template folders are resolved into state pictures, with "normal" as the
 * required fallback, and frame rectangles are read from those pictures. The helpers also draw flat
 * rectangles and the nine-piece field frame, lay out single-line captions, and fall back to plain
 * values when there is no game object.
 */
#include "game/gui/ControlDraw.h"

#include "game/app/Game.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
ControlTemplate::ControlTemplate(const char* templatePath) : path_(templatePath)
{
    // A trailing backslash is ensured so state names join directly:
    // "data\images\gui\dialog_button" plus "normal" becomes
    // "data\images\gui\dialog_button\normal".
    if (path_.Length() == 0 || path_.CStr()[path_.Length() - 1] != '\\')
        path_.Append(PoolString("\\"));
    // The text made here ("Не найден шаблон кнопки" and the path) is never shown.
    if (!GetAnimation(PoolString::Concat(path_, PoolString("normal"))))
        throw 0;
}

Handle<Animation> ControlTemplate::Make(const char* state) const
{
    // "normal" was checked in the constructor, so the fallback finds the picture unless resources
    // changed since.
    ResourceTableRef<AnimationResource> found = GetAnimation(PoolString::Concat(path_, PoolString(state)));
    if (!found)
        found = GetAnimation(PoolString::Concat(path_, PoolString("normal")));
    // Each call creates its own animation, even for two states sharing one picture.
    return CreateAnimationFromResource(found.Get());
}

FloatRect FrameOf(const Handle<Animation>& image)
{
    Animation* animation = image.Get();
    // Without an image or resource the rectangle is all zeros, so FrameW and FrameH give 0.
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

void DrawFieldFrame(RenderQueue& queue, const Handle<Animation>& corner, const Handle<Animation>& border,
                    const Handle<Animation>& background, const FloatRect& rect, bool bottomByCorner,
                    Color colour)
{
    const float x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // Corners keep their own size, while borders are stretched along a side at their own height.
    const float cw = FrameW(corner), ch = FrameH(corner), bh = FrameH(border);
    const FloatPoint mid(0.5f, 0.5f), origin(0.0f, 0.0f);
    auto piece = [&](const Handle<Animation>& image, float px, float py, float pw, float ph, float angle,
                     FloatPoint pivot)
    {
        if (image.Get() != nullptr)
            image->DrawScaled(
                queue, FloatRect{RoundHalfDown(px), RoundHalfDown(py), RoundHalfDown(pw), RoundHalfDown(ph)},
                angle, pivot, colour);
    };
    // The corners go clockwise, each turned a further quarter about its centre so it stays in its
    // cw by ch cell. Example: cw 16 and w 200 put the top-right corner at x + 184.
    piece(corner, x, y, cw, ch, 0.0f, mid);
    piece(corner, x + w - cw, y, cw, ch, kHalfPi, mid);
    piece(corner, x + w - cw, y + h - ch, cw, ch, kPi, mid);
    piece(corner, x, y + h - ch, cw, ch, -kHalfPi, mid);
    piece(border, x + cw, y, w - 2.0f * cw, bh, 0.0f, mid);
    // The side borders are given h - 2·ch as their length and turned about their origin point, so
    // they run down the side between the corners.
    piece(border, x + w, y + ch, h - 2.0f * ch, bh, kHalfPi, origin);
    piece(border, x + cw, y + h - (bottomByCorner ? ch : bh), w - 2.0f * cw, bh, kPi, mid);
    piece(border, x, y + h - ch, h - 2.0f * ch, bh, -kHalfPi, origin);
    // The background fills the inner rectangle left inside the corners.
    piece(background, x + cw, y + ch, w - 2.0f * cw, h - 2.0f * ch, 0.0f, origin);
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

PoolWString GameText(const char* key)
{
    // Without a game, the key itself is returned, widened to a wide string.
    return gGame != nullptr ? gGame->strings.GetText(PoolString(key)) : NarrowToWide(PoolString(key));
}

FontRef DefaultFont()
{
    return gGame != nullptr ? gGame->defaultFont : FontRef();
}
} // namespace Game
