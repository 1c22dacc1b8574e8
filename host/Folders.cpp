/*
 * Finds the running executable's folder through the /proc/self/exe link, and the per-user config
 * and data folders. An XDG variable is used when set; otherwise a subfolder of the home folder is
 * used, taken from HOME or else the password database.
 */
#include "host/Folders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace host
{
namespace
{
std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()))
        if (pw->pw_dir && *pw->pw_dir)
            return pw->pw_dir;
    return std::string();
}

// An XDG variable counts only when it holds an absolute path.
std::string xdgFolder(const char* var, const char* fallback)
{
    const char* v = std::getenv(var);
    if (v && v[0] == '/')
        return v;
    std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/" + fallback;
}
} // namespace

std::string ExecutableFolder()
{
    char buf[4096];
    // readlink writes no terminating zero, so the string is built from the returned length n.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return std::string();
    std::string path(buf, std::size_t(n));
    std::size_t slash = path.rfind('/');
    // An executable directly under the root, such as /game, has its slash at 0 and yields "/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash ? slash : 1);
}

std::string UserConfigFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserDataFolder()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}
} // namespace host
