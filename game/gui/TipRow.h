#pragma once
// Rows of text and icon items in a pop-up, laid out side by side on a middle line and centred or
// spread across a fixed width.

#include "core/Maths.h"
#include "game/gui/PopUpWindow.h"

namespace Game::TipRow
{
// The room an item's content takes: its image frame, else its laid-out text.
FloatPoint ItemSize(const TextInfo& item);
// Shown items side by side from x 0, each centred on the middle line; hidden ones take no room.
// With snap everything stands at once (shown opaque, hidden clear); otherwise items glide to
// their places and fade, an item still clear jumping to its place.
void Layout(PopUpRow& row, float middle, bool snap);
// Two items centred in a 200-pixel row; any other row side by side from x 0 with its last item
// at the right end. Set at once.
void LayoutPair(PopUpRow& row);
void HideAll(PopUpRow& row);
} // namespace Game::TipRow
