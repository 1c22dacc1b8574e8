/*
 * Finds the program, user, local, debug and temporary folders. Each is computed on first request
 * and cached in one static FolderState until appResetFolders clears it. The user and local folders
 * get the game's sub-folder, named from game.ini, appended and are created on disk. The ini file
 * paths are built lazily through appInitPaths. The folder helpers drop the cached disk listings
 * after they change the disk.
 */
#include "engine/files/Folders.h"

#include "engine/files/DiskPath.h"
#include "engine/text/Encoding.h"
#include "engine/config/Ini.h"
#include "engine/app/MemAlloc.h"
#include "host/Folders.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// Reverse-domain name of the engine's own temporary folder.
const char* const kTempFolderName = "com.kqengine.temp";

// known tells a folder not yet found apart from one found empty. Set fills the UTF-8 and UTF-16
// forms together, so the W getters can return the same path.
struct CachedFolder
{
    bool known = false;
    gString utf8;
    gWString wide;

    void Set(const std::string& path)
    {
        utf8 = gString(path.c_str());
        wide.AssignUtf8(path.c_str());
        known = true;
    }
};

struct FolderState
{
    CachedFolder program, user, local, debug, temp;
    gString gameIni, profIni;
};

FolderState& state()
{
    // A function-local static, so the state exists on first use whatever the order in which
    // getters are first called.
    static FolderState s;
    return s;
}

std::string slashes(std::string s)
{
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// Joins with a separator unless the first part is empty or already ends in one.
std::string join(const std::string& a, const std::string& b)
{
    // join("/home/u/.config", "My\Game") gives "/home/u/.config/My/Game". All '\' become '/',
    // including those in the first part.
    if (a.empty())
        return slashes(b);
    if (a.back() == '/' || a.back() == '\\')
        return slashes(a + b);
    return slashes(a + "/" + b);
}

// A [main] path may only name folders below the base: no root, no drive, no "..".
bool isSafeSubFolder(const std::string& p)
{
    // "C:games" is refused by the second-character ':' test, "\x" by the first-character test, and
    // "a/../b" by the parent-step test.
    if (p.empty() || p[0] == '/' || p[0] == '\\' || (p.size() > 1 && p[1] == ':'))
        return false;
    return !fileHasParentStep(p);
}

std::string subFolder()
{
    gString path;
    path.AssignWide(iniGetStringW("game.ini", "main", "path", u""));
    // The [main] path value is read as UTF-16 and converted to UTF-8 before the safety check in
    // appUserSubFolder.
    return appUserSubFolder(path.c_str(), iniGetString("game.ini", "main", "name", "")).c_str();
}

std::string folderBelow(const std::string& base)
{
    std::string result = join(base, subFolder());
    fileCreateFolder(result.c_str());
    return result;
}

void setProgramFolder(std::string folder)
{
    // An empty folder becomes "./", and every program folder ends in a separator, which the file
    // manager's prefix tests expect.
    if (folder.empty())
        folder = "./";
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    state().program.Set(folder);
}
} // namespace

const char* appGetProgramFolder()
{
    if (!state().program.known)
        setProgramFolder(host::ExecutableFolder());
    return state().program.utf8.c_str();
}

const char16_t* appGetProgramFolderW()
{
    appGetProgramFolder();
    return state().program.wide.c_str();
}

void appSetProgramFolder(const char* folder)
{
    setProgramFolder(folder ? folder : "");
}

gString appUserSubFolder(const char* pathSetting, const char* nameSetting)
{
    std::string path(pathSetting ? pathSetting : "");
    // An unsafe path would put the emptied temporary folder somewhere else: fall back to the name.
    if (!path.empty() && isSafeSubFolder(path))
        return gString(slashes(path).c_str());
    // Each UTF-16 unit that is not an ASCII letter or digit becomes '_', so "My Game 2!" gives
    // "My_Game_2_", and a character outside the BMP gives two '_'.
    gWString name;
    name.AssignUtf8(nameSetting ? nameSetting : "");
    std::u16string clean(name.c_str());
    for (char16_t& c : clean)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            c = u'_';
    gString r;
    r.AssignWide(clean.c_str());
    return r;
}

const char* appGetUserFolder()
{
    CachedFolder& f = state().user;
    if (!f.known)
        f.Set(folderBelow(host::UserConfigFolder()));
    return f.utf8.c_str();
}

const char16_t* appGetUserFolderW()
{
    appGetUserFolder();
    return state().user.wide.c_str();
}

const char* appGetLocalFolder()
{
    CachedFolder& f = state().local;
    if (!f.known)
    {
        std::string base = host::UserDataFolder();
        // When the host gives no data folder, the local folder is the user folder itself.
        f.Set(base.empty() ? std::string(appGetUserFolder()) : folderBelow(base));
    }
    return f.utf8.c_str();
}

const char16_t* appGetLocalFolderW()
{
    appGetLocalFolder();
    return state().local.wide.c_str();
}

const char* appGetDebugFolder()
{
    CachedFolder& f = state().debug;
    if (!f.known)
    {
        std::string path = join(appGetLocalFolder(), "debug");
        fileCreateFolder(path.c_str());
        f.Set(path);
    }
    return f.utf8.c_str();
}

const char* appGetTempFolder()
{
    CachedFolder& f = state().temp;
    if (!f.known)
    {
        std::string path = join(appGetLocalFolder(), kTempFolderName);
        fileCreateFolder(path.c_str());
        f.Set(path);
    }
    return f.utf8.c_str();
}

void appInitPaths()
{
    // The user folder getter already creates it; creating it again here is harmless because an
    // existing folder is left as it is.
    std::string user = appGetUserFolder();
    fileCreateFolder(user.c_str());
    state().profIni = gString(join(user, "profgame.ini").c_str());
    state().gameIni = gString(join(appGetProgramFolder(), "game.ini").c_str());
}

const char* appGetGameIniPath()
{
    // Either ini path being requested first builds both.
    if (state().gameIni.IsEmpty())
        appInitPaths();
    return state().gameIni.c_str();
}

const char* appGetProfIniPath()
{
    if (state().profIni.IsEmpty())
        appInitPaths();
    return state().profIni.c_str();
}

bool fileCreateFolder(const char* path)
{
    if (!path || !path[0])
        return false;
    std::error_code ec;
    bool created = fs::create_directories(fileNativePath(path), ec);
    if (created)
        fileForgetListings();
    // False both on failure and when the whole tree already existed.
    return created && !ec;
}

bool fileCreateFolderW(const char16_t* path)
{
    gString utf8;
    utf8.AssignWide(path);
    return fileCreateFolder(utf8.c_str());
}

void fileDeleteFolderFiles(const char* path)
{
    if (!path || !path[0])
        return;
    std::error_code ec;
    // An error opening the folder or moving to the next entry ends the loop. Errors on single
    // entries are ignored, and listings are dropped in every case.
    for (fs::directory_iterator it(fileNativePath(path), ec), end; !ec && it != end; it.increment(ec))
    {
        std::error_code e2;
        if (!it->is_directory(e2))
            fs::remove(it->path(), e2);
    }
    fileForgetListings();
}

void appResetFolders()
{
    // The ini paths are cleared too, so the next request rebuilds them from the new folders.
    state() = FolderState();
}
