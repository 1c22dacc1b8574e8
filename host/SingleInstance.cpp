#include "host/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace host
{

namespace
{

std::string safeName(const std::string& identifier)
{
    std::string out;
    for (char c : identifier)
    {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '{' || c == '}';
        out += ok ? c : '_';
    }
    return out;
}

} // namespace

SingleInstance::~SingleInstance()
{
    release();
}

std::string SingleInstance::lockPath(const std::string& identifier)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/" + safeName(identifier) + ".lock";
    // The shared temporary folder holds every user's files: keep the names apart.
    std::error_code ec;
    std::string tmp = std::filesystem::temp_directory_path(ec).string();
    if (ec || tmp.empty())
        tmp = "/tmp";
    return tmp + "/" + safeName(identifier) + "-" + std::to_string(getuid()) + ".lock";
}

bool SingleInstance::otherRunning(const std::string& identifier)
{
    release();
    int fd = ::open(lockPath(identifier).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy;
    }
    fd_ = fd;
    return false;
}

void SingleInstance::release()
{
    if (fd_ >= 0)
    {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace host
