#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "game/level/AnimatedColor.h"
#include "game/presentation/AnimatedFloat.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/FormattedText.h"

class RenderQueue;

#include <cstdint>

namespace Game
{
// Four margins.
class Thickness : public __BaseClass__
{
public:
    Thickness() = default;
    Thickness(const Thickness&) = default;
    Thickness& operator=(const Thickness&) = default;
    ~Thickness() override = default;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// A text or an icon animation with an animated colour, offset and fade, drawn by its owner.
class TextInfo : public __BaseClass__
{
public:
    TextInfo(const PoolWString& text, FontRef font, const FloatPoint& position, const Color& colour);
    TextInfo(const PoolString& animationName, const FloatPoint& position);
    ~TextInfo() override = default;

    // Constructor bodies: a text on one line at the position in the colour, or an icon animation
    // in white; shown, fading in and sliding over 0.25 s, changing colour over 1 s.
    void Init(const PoolWString& text, FontRef font, const FloatPoint& position, const Color& colour);
    void InitWithAnimation(const PoolString& animationName, const FloatPoint& position);

    // Turns the fade towards shown or hidden, then advances the offsets, the fade and the colour.
    void Update(float dt);
    // Draws the text (or icon) at the position plus the offsets, in the colour faded by the alpha.
    void Draw(RenderQueue& queue, const FloatPoint& position);

    Handle<FormattedText> text;
    Handle<Animation> icon;
    AnimatedColor colour;
    AnimatedFloat offsetX;
    AnimatedFloat offsetY;
    AnimatedFloat alpha;
    bool shown = false;
    Thickness margins;
};
} // namespace Game

// A text item in its own block of the block manager.
Handle<Game::TextInfo> CreateTextInfoWithFont(const PoolWString& text, FontRef font, const FloatPoint& position,
                                              const Color& colour);
