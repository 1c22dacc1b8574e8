#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "game/presentation/Animation.h"

class RenderQueue;

// Draws the animation's frame at (x, y) only inside a sector that sweeps clockwise from twelve
// o'clock over the fraction (eased), its leading edge softened by a band that fades to
// transparent. Nothing for a fraction of 0 or below; the whole frame from 1 up.
void DrawRadialProgress(RenderQueue& queue, float x, float y, float fraction,
                        const Handle<Game::Animation>& image, Color colour);
