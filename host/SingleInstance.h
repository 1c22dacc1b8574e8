#pragma once

#include <string>

namespace host
{

// Keeps a second copy of the program from running: an exclusive lock on a file
// named after the application identifier. The lock dies with the process, so a
// crash never leaves a stale guard behind.
class SingleInstance
{
public:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // True when another process holds the lock for this identifier. When the
    // lock file cannot be opened at all the answer is false: the program runs.
    bool otherRunning(const std::string& identifier);
    void release();
    bool held() const { return fd_ >= 0; }

    // $XDG_RUNTIME_DIR/<identifier>.lock, or a per-user name in the system's
    // temporary folder. Characters that could change the path become '_'.
    static std::string lockPath(const std::string& identifier);

private:
    int fd_ = -1;
};

} // namespace host
