#include "engine/files/DiskPath.h"

#include "engine/files/Folders.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace
{
void lowerAsciiInto(std::string& r, std::string_view s)
{
    r.assign(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
}

std::string lowerAscii(std::string_view s)
{
    std::string r;
    lowerAsciiInto(r, s);
    return r;
}

bool isAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// What an entry of a folder is: a folder, something else that is not a folder, or a link (or an entry
// whose kind the folder does not tell), which only the disk can answer for.
enum class Kind : unsigned char
{
    Folder,
    File,
    Ask
};

// Whether a path names a file that is not a folder, when the listings can tell without asking the disk.
enum class Verdict : unsigned char
{
    Ask,
    File,
    NotFile
};

// Lets the maps be asked with a view of a name, without a copy.
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

struct Listing
{
    fs::file_time_type stamp;
    // Read within a moment of the folder's last change: a change in the same clock tick would not move
    // the stamp, so a miss in such a listing reads the folder again.
    bool racy = false;
    // The change watch on the folder, -1 when it has none: a watched listing stands until the watch
    // reports a change, an unwatched one is checked against the folder's stamp at every use.
    int watch = -1;
    bool asciiOnly = true; // every name is plain ASCII
    bool searchable = true;
    NameMap<Kind> names;
    NameMap<std::pair<std::string, Kind>> byLower; // first spelling met wins
};

NameMap<Listing>& listings()
{
    static NameMap<Listing> cache;
    return cache;
}

// Moves whenever a cached listing is read again or dropped: what was resolved through the listings
// before stands only while it stays.
std::uint64_t g_Generation = 0;

void dropListings()
{
    listings().clear();
    ++g_Generation;
}

// One change queue for the folders whose listings are watched. Look-ups read it without waiting, once
// per look-up, so a change made before a look-up starts is seen by it.
struct Watcher
{
    int fd = -1;
    bool tried = false;
    bool lost = false; // a forked child: the queue belongs to the parent
    std::unordered_map<int, std::vector<std::string>> folders; // watch -> listings it covers

    ~Watcher()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

Watcher& watcher()
{
    static Watcher w;
    return w;
}

int watchQueue()
{
    Watcher& w = watcher();
    if (!w.tried)
    {
        w.tried = true;
        w.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::pthread_atfork(nullptr, nullptr,
                         []
                         {
                             Watcher& child = watcher();
                             if (child.fd >= 0)
                             {
                                 ::close(child.fd);
                                 child.fd = -1;
                                 child.lost = true;
                             }
                         });
    }
    return w.fd;
}

void dropPrefix(const std::string& prefix)
{
    auto& cache = listings();
    for (auto it = cache.begin(); it != cache.end();)
        it = it->first.compare(0, prefix.size(), prefix) == 0 ? cache.erase(it) : std::next(it);
}

// A change in a watched folder: its listing goes, and with it what lies below the entry that changed
// (or below the folder, when the folder itself changed), since those listings were reached through it.
void dropChanged(int wd, const char* name)
{
    Watcher& w = watcher();
    auto it = w.folders.find(wd);
    if (it == w.folders.end())
        return;
    std::vector<std::string> keys = std::move(it->second);
    w.folders.erase(it);
    ++g_Generation;
    for (const std::string& key : keys)
    {
        listings().erase(key);
        dropPrefix(name ? key + name + "/" : key);
    }
}

void takeChanges()
{
    Watcher& w = watcher();
    if (w.lost)
    {
        w.lost = false;
        w.folders.clear();
        dropListings();
    }
    if (w.fd < 0)
        return;
    alignas(inotify_event) char buf[8192];
    for (;;)
    {
        ssize_t n = ::read(w.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (ssize_t i = 0; i + ssize_t(sizeof(inotify_event)) <= n;)
        {
            const auto* ev = reinterpret_cast<const inotify_event*>(buf + i);
            i += ssize_t(sizeof(inotify_event) + ev->len);
            if (ev->mask & IN_Q_OVERFLOW)
            {
                w.folders.clear();
                dropListings();
            }
            else
                dropChanged(ev->wd, ev->len && ev->name[0] ? ev->name : nullptr);
        }
    }
}

int g_LookupDepth = 0;

void watch(Listing& l, const std::string& folder)
{
    int fd = watchQueue();
    if (fd < 0)
        return;
    constexpr std::uint32_t mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    l.watch = ::inotify_add_watch(fd, folder.c_str(), mask);
    if (l.watch < 0)
        return;
    std::vector<std::string>& keys = watcher().folders[l.watch];
    if (std::find(keys.begin(), keys.end(), folder) == keys.end())
        keys.push_back(folder);
}

// The listing of a folder, refreshed when the folder changed since it was read; null when the folder
// cannot be read. A folder reached from the program folder through plain folders only may be watched.
const Listing* listingOf(const std::string& folder, bool watchable, bool fresh = false)
{
    auto& cache = listings();
    auto it = cache.find(folder);
    if (!fresh && watchable && it != cache.end() && it->second.watch >= 0)
        return &it->second;
    std::error_code ec;
    fs::file_time_type stamp = fs::last_write_time(folder, ec);
    if (ec)
        return nullptr;
    if (!fresh && it != cache.end() && it->second.stamp == stamp)
        return &it->second;
    Listing l;
    l.stamp = stamp;
    // Watched before it is read, so that a change made while it is read is reported.
    if (watchable)
        watch(l, folder);
    if (l.watch < 0)
    {
        // A later change can leave the stamp as it is only within the file system's time step: a whole
        // second or two where stamps have no fraction (FAT and the like), a clock tick elsewhere.
        using Step = fs::file_time_type::duration;
        const bool coarse = stamp.time_since_epoch() % std::chrono::seconds(1) == Step::zero();
        const Step step = coarse ? Step(std::chrono::seconds(2)) : Step(std::chrono::milliseconds(50));
        l.racy = fs::file_time_type::clock::now() - stamp < step;
    }
    else
        l.searchable = ::access(folder.c_str(), X_OK) == 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return nullptr;
    for (;;)
    {
        errno = 0;
        const dirent* d = ::readdir(dir);
        if (!d)
            break;
        std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        const Kind kind = d->d_type == DT_DIR                              ? Kind::Folder
                          : d->d_type == DT_LNK || d->d_type == DT_UNKNOWN ? Kind::Ask
                                                                           : Kind::File;
        l.asciiOnly = l.asciiOnly && isAscii(name);
        l.byLower.emplace(lowerAscii(name), std::make_pair(name, kind));
        l.names.emplace(std::move(name), kind);
    }
    const bool failed = errno != 0;
    ::closedir(dir);
    if (failed)
        return nullptr;
    if (it != cache.end())
    {
        ++g_Generation;
        it->second = std::move(l);
        return &it->second;
    }
    return &cache.emplace(folder, std::move(l)).first->second;
}

const std::string kHere = ".";

std::string toSlashes(const char* path)
{
    std::string s(path ? path : "");
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// A rooted path without "." or ".." steps, the start of a chain of watched listings.
bool isPlainRoot(const std::string& path)
{
    return !path.empty() && path[0] == '/' && path.find("/./") == std::string::npos &&
           path.find("/../") == std::string::npos;
}

// Appends each component of rest to the program folder, taking the spelling found on disk. The verdict
// receives what the watched listings say of the whole path; sure tells whether the result came from
// watched listings alone.
std::string resolveBelow(const std::string& program, std::string_view rest, Verdict& verdict, bool& sure)
{
    std::string base;
    base.reserve(program.size() + rest.size() + 1);
    base = program;
    std::string key;
    // Every folder so far was reached through watched listings of plain folders: their word stands.
    bool chain = isPlainRoot(base);
    sure = chain;
    Verdict last = Verdict::Ask;
    bool absent = false; // the last component is surely not a folder on disk
    std::size_t pos = 0;
    while (pos < rest.size())
    {
        std::size_t next = rest.find('/', pos);
        if (next == std::string_view::npos)
            next = rest.size();
        std::string_view comp = rest.substr(pos, next - pos);
        pos = next + 1;
        if (comp.empty())
            continue;
        if (!base.empty() && base.back() != '/')
            base += '/';
        const bool dot = comp == "." || comp == "..";
        const Listing* l = nullptr;
        if (dot)
            chain = sure = false;
        else if (!absent)
            l = listingOf(base.empty() ? kHere : base, chain);
        last = Verdict::Ask;
        if (l)
        {
            const bool trusted = chain && l->watch >= 0 && l->searchable;
            Kind kind = Kind::Ask;
            bool found = false;
            auto exact = l->names.find(comp);
            if (exact != l->names.end())
            {
                kind = exact->second;
                found = true;
            }
            else
            {
                lowerAsciiInto(key, comp);
                auto it = l->byLower.find(key);
                if (it == l->byLower.end() && l->racy)
                {
                    l = listingOf(base.empty() ? kHere : base, chain, true);
                    if (l)
                        it = l->byLower.find(key);
                }
                if (l && it != l->byLower.end())
                {
                    comp = it->second.first;
                    kind = it->second.second;
                    found = true;
                }
            }
            if (!trusted)
                chain = sure = false;
            else if (found)
            {
                last = kind == Kind::File ? Verdict::File : kind == Kind::Folder ? Verdict::NotFile : Verdict::Ask;
                absent = kind == Kind::File;
                chain = kind == Kind::Folder;
            }
            else if (l->asciiOnly && isAscii(comp))
            {
                // Nothing in the folder matches in any case: the name is not there.
                last = Verdict::NotFile;
                absent = true;
            }
            else
                chain = false;
        }
        base += comp;
        if (!l && !dot)
        {
            // The folder is not there: the rest cannot be matched, keep it as given.
            last = absent ? Verdict::NotFile : Verdict::Ask;
            sure = sure && absent;
            if (pos < rest.size())
            {
                base += '/';
                base.append(rest.substr(pos));
            }
            break;
        }
    }
    if (!rest.empty() && rest.back() == '/')
    {
        last = Verdict::Ask;
        if (base.empty() || base.back() != '/')
            base += '/';
    }
    verdict = last;
    return base;
}

// The program folder with '/' separators, kept while the folder stays the same.
const std::string& programFolder()
{
    static std::string given, slashed;
    const char* now = appGetProgramFolder();
    if (given != now)
    {
        given = now;
        slashed = toSlashes(now);
        ++g_Generation;
    }
    return slashed;
}

struct Resolved
{
    std::string native;
    Verdict verdict = Verdict::Ask;
};

// Paths resolved through watched listings alone, by engine path with '/' separators.
struct Results
{
    std::uint64_t generation = ~std::uint64_t(0);
    NameMap<Resolved> byPath;

    NameMap<Resolved>& Current()
    {
        if (generation != g_Generation)
        {
            byPath.clear();
            generation = g_Generation;
        }
        return byPath;
    }
};

Results& results()
{
    static Results r;
    return r;
}

// The path on disk and what the listings say of it, from the results kept or else into out.
const Resolved& resolveNative(const char* enginePath, Resolved& out)
{
    if (!g_LookupDepth)
        takeChanges();
    static std::string s;
    s.assign(enginePath ? enginePath : "");
    for (char& c : s)
        if (c == '\\')
            c = '/';
    const std::string& program = programFolder();
    std::string_view rest = s;
    if (fileIsRootedPath(enginePath))
    {
        if (s.compare(0, program.size(), program) != 0)
        {
            out.native = s;
            out.verdict = Verdict::Ask;
            return out;
        }
        rest.remove_prefix(program.size());
    }
    auto kept = results().Current().find(std::string_view(s));
    if (kept != results().byPath.end())
        return kept->second;
    bool sure = false;
    out.native = resolveBelow(program, rest, out.verdict, sure);
    if (!sure)
        return out;
    return results().Current().emplace(s, out).first->second;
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
    Resolved scratch;
    return resolveNative(enginePath, scratch).native;
}

std::FILE* fileOpenNative(const char* enginePath, const char* mode)
{
    return std::fopen(fileNativePath(enginePath).c_str(), mode);
}

bool fileIsDiskFile(const char* enginePath)
{
    if (!enginePath || !enginePath[0])
        return false;
    Resolved scratch;
    const Resolved& r = resolveNative(enginePath, scratch);
    if (r.verdict != Verdict::Ask)
        return r.verdict == Verdict::File;
    std::error_code ec;
    fs::file_status st = fs::status(r.native, ec);
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

void fileForgetListings()
{
    dropListings();
    watcher().folders.clear();
}

cDiskLookup::cDiskLookup()
{
    if (!g_LookupDepth++)
        takeChanges();
}

cDiskLookup::~cDiskLookup()
{
    --g_LookupDepth;
}
