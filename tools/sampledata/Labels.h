#pragma once
// Names written on the placeholder pictures of map objects, in the words a player knows them by, so
// that a screenshot tells what is where.

#include <cstdint>
#include <string>
#include <vector>

namespace sampledata
{
// The name to write on the picture of the animation (as the game names it, with '\'): the player's
// word for the object its folder holds (or its file, directly under "objects"); empty for creatures
// and characters, for pictures of the interface, the screens' backgrounds, and layers that lie over
// or under an object's main picture (shadows, snow, ice, fire, rings, waves, selection marks).
std::string ObjectLabel(const std::string& gameName);

// Writes the text, white on a dark rim, centred in the rectangle of the RGBA pixels (rows of stride
// pixels); false, and nothing drawn, when it does not fit the rectangle or the typeface is missing.
bool DrawLabel(std::vector<uint8_t>& pixels, int stride, int left, int top, int width, int height,
               const std::string& text);
} // namespace sampledata
