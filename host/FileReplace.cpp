#include "host/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace host
{
bool SyncFileToDisk(std::FILE* stream)
{
    if (!stream || std::fflush(stream) != 0)
        return false;
    int result;
    do
        result = fsync(fileno(stream));
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // The rename itself lives in the folder: sync it too, so that a power cut cannot bring the old
    // name back. A folder that cannot be opened or synced leaves the rename done all the same.
    const std::string::size_type slash = to.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : to.substr(0, slash));
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        fsync(fd);
        close(fd);
    }
    return true;
}
} // namespace host
