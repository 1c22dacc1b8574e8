#pragma once
// The texts of the keys the screens look up that no other part of the sample tree gives.

#include <string>
#include <vector>

namespace sampledata
{
// Rows of key, English and German text: the screens' captions, the names of the map objects' kinds
// that their key does not say, and every goal's line.
std::vector<std::vector<std::string>> ScreenStrings();

// Generic rows: a name for every kind of map object and every goal made from its key, and a title
// and description for every level from its chapter. Each stands only where no part of the tree
// words the key itself: a level's own title, an object's own hint and a goal's own line replace it.
std::vector<std::vector<std::string>> GenericStrings();

// The strings sheet's rows: each key of the given rows once, in their order, then the generic rows of
// the keys none of them gives. A key given twice in the same words is written once; given twice in
// different words it is refused (the game would show the later row only): false, and the error
// names the key and both texts.
bool StringSheetRows(const std::vector<std::vector<std::string>>& given,
                     const std::vector<std::vector<std::string>>& generic,
                     std::vector<std::vector<std::string>>& rows, std::string& error);

// The readable name of a key: "boat station info" reads "Boat station", "build house1 goal" reads
// "Build house 1".
std::string NameOfKey(const std::string& key);
} // namespace sampledata
