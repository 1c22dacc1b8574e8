#pragma once

#include "engine/files/Folders.h"

#include <cstddef>
#include <fstream>
#include <string>

namespace testkit
{
// The debug log with its continued pieces joined.
inline std::string DebugLog()
{
    std::ifstream in(std::string(appGetDebugFolder()) + "/Log.txt", std::ios::binary);
    std::string line, joined;
    while (std::getline(in, line))
        joined += line.size() > 4 && line.compare(1, 4, "  > ") == 0 ? line.substr(5) : "\n" + line;
    return joined;
}

// How often the part stands in the text, overlapping ones counted.
inline size_t CountOf(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
} // namespace testkit
