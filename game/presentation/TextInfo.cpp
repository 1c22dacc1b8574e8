/*
 * Keeps a text or an icon whose offset, fade and colour are animated values. The initialisers snap
 * each value to its end through Jump. Update retargets the fade from the shown flag and advances
 * every value. Draw places the item relative to a position that its owner passes in.
 */
#include "game/presentation/TextInfo.h"

#include "game/presentation/RenderQueue.h"

namespace Game
{
namespace
{

// Setting start, target and t = 1 together leaves the value resting at `to` with nothing to
// animate; the duration is kept for the value's next move.
void Jump(AnimatedFloat& value, float to, float duration)
{
    value.target = to;
    value.start = to;
    value.t = 1.0f;
    value.duration = duration;
}

} // namespace

TextInfo::TextInfo(const PoolWString& text, FontRef font, const FloatPoint& position, const Color& colour)
{
    Init(text, font, position, colour);
}

TextInfo::TextInfo(const PoolString& animationName, const FloatPoint& position)
{
    InitWithAnimation(animationName, position);
}

void TextInfo::Init(const PoolWString& newText, FontRef font, const FloatPoint& position, const Color& newColour)
{
    // Init sets only the text, so the icon handle stays empty.
    text = CreateFormattedText(newText, font);
    colour.target = newColour;
    colour.start = newColour;
    colour.t = 1.0f;
    Jump(offsetX, position.x, 0.25f);
    Jump(offsetY, position.y, 0.25f);
    Jump(alpha, 1.0f, 0.25f);
    shown = true;
}

void TextInfo::InitWithAnimation(const PoolString& animationName, const FloatPoint& position)
{
    // InitWithAnimation sets only the icon, so the text handle stays empty.
    icon = CreateNamedAnimation(animationName);
    const Color white{{255, 255, 255, 255}};
    colour.target = white;
    colour.start = white;
    colour.t = 1.0f;
    Jump(offsetX, position.x, 0.25f);
    Jump(offsetY, position.y, 0.25f);
    Jump(alpha, 1.0f, 0.25f);
    shown = true;
}

void TextInfo::Update(float dt)
{
    // The target is compared first, so a fade already heading to the right end is not started over
    // on each frame.
    if (shown && alpha.target != 1.0f)
        RetargetAnimated(alpha, 1.0f);
    else if (!shown && alpha.target != 0.0f)
        RetargetAnimated(alpha, 0.0f);
    AdvanceAnimated(offsetX, dt);
    AdvanceAnimated(offsetY, dt);
    AdvanceAnimated(alpha, dt);
    AdvanceAnimated(colour, dt);
}

void TextInfo::Draw(RenderQueue& queue, const FloatPoint& position)
{
    const Color white{{255, 255, 255, 255}};
    // The colour is multiplied by opaque white, then given the current fade as its alpha.
    const Color c = Color::WithAlpha(MultiplyColors(colour.Value(), white), alpha.Value());
    const FloatPoint at(position.x + offsetX.Value(), position.y + offsetY.Value());
    // The text and the icon are tested separately, so an item holding both draws both at the same
    // point.
    if (text.Get())
        queue.DrawText(text, at, c);
    // Draw advances the icon's frame and adds its record's offset and mirroring.
    if (icon.Get() && icon->resource)
        icon->Draw(queue, at, c);
}
} // namespace Game

Handle<Game::TextInfo> CreateTextInfoWithFont(const PoolWString& text, FontRef font, const FloatPoint& position,
                                              const Color& colour)
{
    return CreateObject<Game::TextInfo>(text, font, position, colour);
}
