#pragma once
// The texts of the keys the screens look up that no other part of the sample tree gives.

#include <string>
#include <vector>

namespace sampledata
{
// Rows of key, English and German text: the screens' captions, the name of every kind of map object
// for its info window, and every goal's line. Listed before the other parts' rows, which win where
// they give a key again.
std::vector<std::vector<std::string>> ScreenStrings();

// The readable name of a key: "boat station info" reads "Boat station", "build house1 goal" reads
// "Build house 1".
std::string NameOfKey(const std::string& key);
} // namespace sampledata
