#pragma once
// The draw states the render queue hands the engine, and the three blend presets of the game.

#include "engine/render/BlendPreset.h"

// The engine's draw-state record.
using DrawState = BlendPreset;

// The state every engine draw call of the render queue receives.
extern DrawState CurrentDrawState;
// Clamped stage 0, linear filters, modulate, ordinary alpha blending; each frame starts with it.
extern const DrawState DefaultDrawState;

// Preset slots; the queue tells them apart by address.
// Texture times colour, added to the destination by alpha.
extern const BlendPreset BlendAdditive;
// Texture times colour; result = source x (1 - alpha) + destination x alpha.
extern const BlendPreset BlendInverseAlpha;
// The texture alone replaces the destination.
extern const BlendPreset BlendCopy;
