/*
 * Allows one running copy per identifier and user. otherRunning takes a non-blocking exclusive
 * flock on a lock file; on success it keeps the descriptor and starts a thread listening on an
 * abstract Unix socket. When the lock is busy, it connects to that socket to ask the holder to
 * raise its window. The listener records each connection in a global flag, which takeRaiseRequest
 * reads and clears, and pushes an SDL user event. release shuts the socket down so the thread's
 * accept fails, joins the thread and closes both descriptors; otherRunning calls it first, and so
 * does the destructor.
 */
#include "host/SingleInstance.h"

#include <SDL.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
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
        // Only letters, digits, '-', '_' and braces pass, so "a/b.c" becomes "a_b_c" and no
        // separator or dot reaches a path or socket name.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '{' || c == '}';
        out += ok ? c : '_';
    }
    return out;
}

// Written by the listener thread and read by the main thread, hence atomic.
std::atomic<bool> g_raise{false};

// The running copy listens on a socket of the abstract namespace (no file to
// leave behind), named like the lock.
sockaddr_un socketAddress(const std::string& identifier, socklen_t& len)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // The uid keeps users apart, because the abstract namespace is not split per user.
    std::string name = "village-" + safeName(identifier) + "-" + std::to_string(getuid());
    // One byte of sun_path is kept for the leading NUL that marks an abstract name, left by the
    // zero initialisation.
    name = name.substr(0, sizeof a.sun_path - 2);
    std::memcpy(a.sun_path + 1, name.data(), name.size());
    // The length counts the leading NUL and the name only; abstract names are matched by length,
    // not by a terminating NUL.
    len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return a;
}

void askToRaise(const std::string& identifier)
{
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return;
    socklen_t len = 0;
    sockaddr_un a = socketAddress(identifier, len);
    // When no copy is listening, connect fails and the request is dropped. The listener reads no
    // bytes; accepting the connection is the request, and MSG_NOSIGNAL keeps a closed peer from
    // raising SIGPIPE.
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), len) == 0)
    {
        char c = 'r';
        (void)::send(s, &c, 1, MSG_NOSIGNAL);
    }
    ::close(s);
}

} // namespace

bool takeRaiseRequest()
{
    return g_raise.exchange(false);
}

void SingleInstance::listen(const std::string& identifier)
{
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return;
    socklen_t len = 0;
    sockaddr_un a = socketAddress(identifier, len);
    // If bind or listen fails, the lock stays held, but no raise request can arrive.
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(s, 4) != 0)
    {
        ::close(s);
        return;
    }
    listenFd_ = s;
    listener_ = std::thread(
        [s]
        {
            for (;;)
            {
                // Blocks until a copy connects. The lambda captures only s, so the thread never
                // touches this object.
                int c = ::accept4(s, nullptr, nullptr, SOCK_CLOEXEC);
                if (c < 0)
                {
                    if (errno == EINTR || errno == ECONNABORTED)
                        continue;
                    return; // the socket was shut down
                }
                ::close(c);
                g_raise = true;
                // Wakes a main loop that waits for events; a no-op before events start.
                SDL_Event e{};
                e.type = SDL_USEREVENT;
                SDL_PushEvent(&e);
            }
        });
}

SingleInstance::~SingleInstance()
{
    release();
}

std::string SingleInstance::lockPath(const std::string& identifier)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute runtime directory is used.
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
    // Releasing first keeps a second call from leaving an earlier lock and listener open.
    release();
    // O_NOFOLLOW refuses a symbolic link as the last path component; the file is readable by its
    // owner only.
    int fd = ::open(lockPath(identifier).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Only EWOULDBLOCK means another holder. Any other flock error counts as not running, as
        // does a failed open.
        bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        if (busy)
            askToRaise(identifier);
        return busy;
    }
    fd_ = fd;
    listen(identifier);
    return false;
}

void SingleInstance::release()
{
    if (listenFd_ >= 0)
    {
        ::shutdown(listenFd_, SHUT_RDWR);
        if (listener_.joinable())
            listener_.join();
        ::close(listenFd_);
        listenFd_ = -1;
    }
    if (fd_ >= 0)
    {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace host
