#include "engine/files/DiskPath.h"

#include "engine/files/Folders.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace
{
std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

struct Listing
{
    fs::file_time_type stamp;
    // Read within a moment of the folder's last change: a change in the same clock tick would not move
    // the stamp, so a miss in such a listing reads the folder again.
    bool racy = false;
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::string> byLower; // first spelling met wins
};

std::unordered_map<std::string, Listing>& listings()
{
    static std::unordered_map<std::string, Listing> cache;
    return cache;
}

// The listing of a folder, refreshed when the folder changed since it was read; null when the folder
// cannot be read.
const Listing* listingOf(const std::string& folder, bool fresh = false)
{
    std::error_code ec;
    fs::file_time_type stamp = fs::last_write_time(folder, ec);
    if (ec)
        return nullptr;
    auto& cache = listings();
    auto it = cache.find(folder);
    if (!fresh && it != cache.end() && it->second.stamp == stamp)
        return &it->second;
    Listing l;
    l.stamp = stamp;
    // A later change can leave the stamp as it is only within the file system's time step: a whole
    // second or two where stamps have no fraction (FAT and the like), a clock tick elsewhere.
    using Step = fs::file_time_type::duration;
    const bool coarse = stamp.time_since_epoch() % std::chrono::seconds(1) == Step::zero();
    const Step step = coarse ? Step(std::chrono::seconds(2)) : Step(std::chrono::milliseconds(50));
    l.racy = fs::file_time_type::clock::now() - stamp < step;
    for (fs::directory_iterator d(folder, ec), end; !ec && d != end; d.increment(ec))
    {
        std::string name = d->path().filename().string();
        l.byLower.emplace(lowerAscii(name), name);
        l.names.insert(std::move(name));
    }
    if (ec)
        return nullptr;
    return &(cache[folder] = std::move(l));
}

std::string toSlashes(const char* path)
{
    std::string s(path ? path : "");
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// Appends each component of rest to base, taking the spelling found on disk.
std::string resolveBelow(std::string base, const std::string& rest)
{
    std::size_t pos = 0;
    while (pos < rest.size())
    {
        std::size_t next = rest.find('/', pos);
        if (next == std::string::npos)
            next = rest.size();
        std::string comp = rest.substr(pos, next - pos);
        pos = next + 1;
        if (comp.empty())
            continue;
        if (!base.empty() && base.back() != '/')
            base += '/';
        const Listing* l = comp == "." || comp == ".." ? nullptr : listingOf(base.empty() ? "." : base);
        if (l && !l->names.count(comp))
        {
            std::string key = lowerAscii(comp);
            auto it = l->byLower.find(key);
            if (it == l->byLower.end() && l->racy)
            {
                l = listingOf(base.empty() ? "." : base, true);
                if (l)
                    it = l->byLower.find(key);
            }
            if (l && it != l->byLower.end())
                comp = it->second;
        }
        base += comp;
        if (!l && comp != "." && comp != "..")
        {
            // The folder is not there: the rest cannot be matched, keep it as given.
            if (pos < rest.size())
            {
                base += '/';
                base.append(rest, pos, std::string::npos);
            }
            break;
        }
    }
    if (!rest.empty() && rest.back() == '/' && (base.empty() || base.back() != '/'))
        base += '/';
    return base;
}
} // namespace

bool fileIsRootedPath(const char* path)
{
    if (!path || !path[0])
        return false;
    if (path[0] == '/')
        return true;
    if (path[1] == ':' && (path[2] == '/' || path[2] == '\\'))
        return true;
    return path[0] == '.' && (path[1] == '/' || path[1] == '\\');
}

bool fileHasParentStep(const std::string& path)
{
    std::size_t pos = 0;
    while (pos <= path.size())
    {
        std::size_t next = path.find_first_of("/\\", pos);
        if (next == std::string::npos)
            next = path.size();
        if (next - pos == 2 && path.compare(pos, 2, "..") == 0)
            return true;
        pos = next + 1;
    }
    return false;
}

std::string fileNativePath(const char* enginePath)
{
    std::string s = toSlashes(enginePath);
    std::string program = toSlashes(appGetProgramFolder());
    if (!fileIsRootedPath(enginePath))
        return resolveBelow(program, s);
    if (s.compare(0, program.size(), program) == 0)
        return resolveBelow(program, s.substr(program.size()));
    return s;
}

std::FILE* fileOpenNative(const char* enginePath, const char* mode)
{
    return std::fopen(fileNativePath(enginePath).c_str(), mode);
}

bool fileIsDiskFile(const char* enginePath)
{
    if (!enginePath || !enginePath[0])
        return false;
    std::error_code ec;
    fs::file_status st = fs::status(fileNativePath(enginePath), ec);
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

void fileForgetListings()
{
    listings().clear();
}
