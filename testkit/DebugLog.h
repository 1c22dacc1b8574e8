#pragma once

#include "engine/files/Folders.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace testkit
{
// A debug log's text with its continued pieces joined: one line per message.
inline std::string JoinedLog(const std::string& text)
{
    std::istringstream in(text);
    std::string line, joined;
    while (std::getline(in, line))
        joined += line.size() > 4 && line.compare(1, 4, "  > ") == 0 ? line.substr(5) : "\n" + line;
    return joined;
}

// The debug log with its continued pieces joined.
inline std::string DebugLog()
{
    std::ifstream in(std::string(appGetDebugFolder()) + "/Log.txt", std::ios::binary);
    return JoinedLog(std::string(std::istreambuf_iterator<char>(in), {}));
}

// How often the part stands in the text, overlapping ones counted.
inline size_t CountOf(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
// The files a joined log tells of as missing, in its one form "<what> was not found: <file>", in
// the order told.
inline std::vector<std::string> MissingFiles(const std::string& joinedLog)
{
    static const std::string kSign = " was not found: ";
    std::vector<std::string> files;
    std::istringstream lines(joinedLog);
    for (std::string line; std::getline(lines, line);)
        if (const size_t at = line.find(kSign); at != std::string::npos)
            files.push_back(line.substr(at + kSign.size()));
    return files;
}

// The lines of a joined log that tell of a file the run lacked: a miss of a file not among the
// optional ones (letters in either case, either slash), or any other line of a loader that found
// or read nothing.
inline std::vector<std::string> FileFaults(const std::string& joinedLog, const std::set<std::string>& optional)
{
    const auto key = [](std::string name)
    {
        for (char& c : name)
            c = c == '/' ? '\\' : char(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    std::set<std::string> known;
    for (const std::string& file : optional)
        known.insert(key(file));
    static const std::string kSign = " was not found: ";
    std::vector<std::string> faults;
    std::istringstream lines(joinedLog);
    for (std::string line; std::getline(lines, line);)
    {
        if (const size_t at = line.find(kSign); at != std::string::npos)
        {
            if (known.count(key(line.substr(at + kSign.size()))) == 0)
                faults.push_back(line);
            continue;
        }
        for (const char* sign : {"not found", "Cannot load ini from file (data", "Cannot load the particle file",
                                 "could not be loaded", "cannot be read"})
            if (line.find(sign) != std::string::npos)
            {
                faults.push_back(line);
                break;
            }
    }
    return faults;
}

// The lines of a run's log that name something the data lacks: each file missed (in its one form,
// less those the tree leaves out on purpose), then a kind without a look, a goal off the panel, a
// balance row or a settings file not there.
inline std::vector<std::string> DataFaults(const std::string& log, const std::set<std::string>& optional)
{
    const std::string joined = JoinedLog(log);
    std::vector<std::string> lines = FileFaults(joined, optional);
    std::istringstream in(joined);
    for (std::string line; std::getline(in, line);)
        for (const char* sign : {"has no look", "not on the level's goals panel", "no row", "Cannot load"})
            if (line.find(sign) != std::string::npos && std::find(lines.begin(), lines.end(), line) == lines.end())
            {
                lines.push_back(line);
                break;
            }
    return lines;
}
} // namespace testkit
