#pragma once
// The chapter map and the briefing in the sample tree: their pictures, "map.bin", the rows of the
// level table and the texts they show.

#include "tools/sampledata/TreeWriter.h"

#include <string>
#include <vector>

namespace sampledata
{
bool WriteMapScreens(TreeWriter& tree);

// The level table's header and its 44 rows (chapter and level numbers, start resources and a few
// goals), in the levels sheet's form: the row key first.
std::vector<std::string> LevelColumns();
std::vector<std::vector<std::string>> LevelRows();

// The rows of the strings sheet (key, english, german) followed by those of the map and the briefing.
std::vector<std::vector<std::string>> WithMapScreenStrings(std::vector<std::vector<std::string>> rows);
} // namespace sampledata
