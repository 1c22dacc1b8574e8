#pragma once

#include "tools/sampledata/TreeWriter.h"

namespace sampledata
{
// The level's head-up pictures: the goals strip and token, the time band with its stars and ice,
// and the hint arrow.
bool WriteHudPictures(TreeWriter& tree);
// The resource panel: the menu and demolition buttons, the resource band with its icons, the
// workers strip's icons, the bonus bar and the bonuses' buttons.
bool WriteResourcePanelPictures(TreeWriter& tree);
} // namespace sampledata
