#include "host/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Opens a window with no display set and SDL_VIDEODRIVER as given (null: unset), in a child
// process: the environment stays this process's own, and the OpenGL driver's allocations, which
// show as leaks once it is unloaded, go with the child. "opened", or the reason it failed.
std::string openWithoutADisplay(const char* driver)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(fds[0]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (driver)
            setenv("SDL_VIDEODRIVER", driver, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        host::Window window;
        const std::string result = window.create("window", 0, 0, 64, 64, false) ? "opened" : window.failure();
        const bool written =
            write(fds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    return result;
}

TEST(Window, AnOffScreenDriverServesOnlyWhenNamed)
{
    for (const char* driver : {"offscreen", "OFFSCREEN", "x11,offscreen"})
        EXPECT_EQ("opened", openWithoutADisplay(driver)) << driver;
    const std::string failure = openWithoutADisplay(nullptr);
    EXPECT_EQ(0u, failure.find("Cannot open the display (neither DISPLAY nor WAYLAND_DISPLAY is set)"))
        << failure;
    EXPECT_NE(std::string::npos, failure.find("\"offscreen\"")) << failure;
}

} // namespace
