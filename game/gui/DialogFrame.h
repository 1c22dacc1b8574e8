#pragma once
// The framed window of the dialogs, the main menu's panel and the briefing: a glow drawn additively,
// a shadow ring inset by 2, the body, then corners, borders, the side weaves and the sides.

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/presentation/Animation.h"

class RenderQueue;

namespace Game
{
struct DialogFrame
{
    // The twelve pieces of "data\images\gui\dialog_window\", in the order they are made.
    void Load();
    // Coordinates and sizes snapped to whole pixels, halves down (the glow's only with snapGlow: a
    // dialog places its glow unrounded); the glow's alpha is trunc(lightAlpha x 255). Afterwards the
    // default blend state is current.
    void Draw(RenderQueue& queue, const FloatRect& rect, float lightAlpha = 1.0f, bool snapGlow = true) const;

    Handle<Animation> shadowCorner;
    Handle<Animation> shadow;
    Handle<Animation> background;
    Handle<Animation> cornerTop;
    Handle<Animation> cornerBottom;
    Handle<Animation> borderTop;
    Handle<Animation> borderBottom;
    Handle<Animation> sideTop;
    Handle<Animation> sideBottom;
    Handle<Animation> sideWeave;
    Handle<Animation> cornerLight;
    Handle<Animation> borderLight;
};
} // namespace Game
