/*
 * Defines the default and current draw states and the game's three blend presets; CurrentDrawState
 * starts equal to the default.
 */
#include "game/presentation/DrawState.h"

const DrawState DefaultDrawState(4, 4, 1, 0x65);
DrawState CurrentDrawState(4, 4, 1, 0x65);

const BlendPreset BlendAdditive(4, 4, 1, 0x25);
const BlendPreset BlendInverseAlpha(4, 4, 1, 0x56);
const BlendPreset BlendCopy(2, 2, 1, 0x12);
