#pragma once

namespace sampledata
{
class TreeWriter;

// What the splash, start and quit screens show: the two logos, the start screen's background, logo,
// loading bar and numbered preload pictures, the main menu's background, panel, large button and
// comics pages, and the quit screen's background.
bool WriteTitleScreens(TreeWriter& tree);
} // namespace sampledata
