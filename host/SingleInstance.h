#pragma once

#include <atomic>
#include <string>
#include <thread>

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

    // True when another process holds the lock for this identifier; that
    // process is then asked to bring its window forward. When the lock file
    // cannot be opened at all the answer is false: the program runs.
    bool otherRunning(const std::string& identifier);
    void release();
    bool held() const { return fd_ >= 0; }

    // $XDG_RUNTIME_DIR/<identifier>.lock, or a per-user name in the system's
    // temporary folder. Characters that could change the path become '_'.
    static std::string lockPath(const std::string& identifier);

private:
    void listen(const std::string& identifier);

    int fd_ = -1;
    int listenFd_ = -1;
    std::thread listener_;
};

// True once after another copy asked this one to show its window (the window's
// message queue is woken when that happens).
bool takeRaiseRequest();

} // namespace host
