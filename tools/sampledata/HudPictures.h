#pragma once

#include "tools/sampledata/TreeWriter.h"

namespace sampledata
{
// The bonuses' buttons: the bar sets only their x, so their pictures carry the height that sets them
// on the bonus bar (24 high at y 725), their lower edge above the goal strip's text at y 748.
inline constexpr int kBonusButtonSize = 52;
inline constexpr int kBonusButtonTop = 745 - kBonusButtonSize;
// The hint arrow's frame, its tip at the middle of its lower edge.
inline constexpr int kHintArrowWidth = 24, kHintArrowHeight = 32;

// The level's head-up pictures: the goals strip and token, the time band with its stars and ice,
// and the hint arrow.
bool WriteHudPictures(TreeWriter& tree);
// The resource panel: the menu and demolition buttons, the resource band with its icons, the
// workers strip's icons, the bonus bar and the bonuses' buttons.
bool WriteResourcePanelPictures(TreeWriter& tree);
} // namespace sampledata
