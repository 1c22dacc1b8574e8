/*
 * Checks the lock that keeps one copy running: the first otherRunning call for an id takes the
 * lock, and a later holder sees it until release. That second check also sends a raise request,
 * which the first copy picks up with takeRaiseRequest. Lock files go under XDG_RUNTIME_DIR or,
 * without it, the temporary folder.
 */
#include "host/SingleInstance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{

std::string testId()
{
    // The process id keeps concurrent runs of these tests from sharing a lock.
    return "village-host-test-" + std::to_string(getpid());
}

} // namespace

TEST(SingleInstance, SecondHolderSeesTheFirstUntilItReleases)
{
    host::SingleInstance first;
    host::SingleInstance second;
    EXPECT_FALSE(first.otherRunning(testId()));
    EXPECT_TRUE(first.held());
    EXPECT_TRUE(second.otherRunning(testId()));
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_FALSE(second.otherRunning(testId()));
}

TEST(SingleInstance, LockFileStaysInItsFolder)
{
    std::string saved = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    EXPECT_EQ(host::SingleInstance::lockPath("{AB-12}"), "/run/user/1234/{AB-12}.lock");
    // Each character outside the kept set becomes an underscore: "../x/y z" loses two dots, two
    // slashes and a space, while the braces and hyphen of "{AB-12}" stay.
    EXPECT_EQ(host::SingleInstance::lockPath("../x/y z"), "/run/user/1234/___x_y_z.lock");

    // Without a runtime folder the shared temporary folder gets a per-user name.
    unsetenv("XDG_RUNTIME_DIR");
    std::string p = host::SingleInstance::lockPath("id");
    EXPECT_EQ(std::filesystem::path(p).filename().string(), "id-" + std::to_string(getuid()) + ".lock");
    if (!saved.empty())
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST(SingleInstance, UnusableFolderLetsTheProgramRun)
{
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    setenv("XDG_RUNTIME_DIR", "/nonexistent-folder-for-test", 1);
    {
        host::SingleInstance guard;
        EXPECT_FALSE(guard.otherRunning("id"));
        EXPECT_FALSE(guard.held());
    }
    // The tests after this one lock in the usual folder.
    if (saved.empty())
        unsetenv("XDG_RUNTIME_DIR");
    else
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST(SingleInstance, SecondCopyAsksTheFirstToShowItsWindow)
{
    host::SingleInstance first;
    ASSERT_FALSE(first.otherRunning(testId() + "-raise"));
    // Clears any raise request left earlier, so the loop sees only the one sent now.
    host::takeRaiseRequest();
    host::SingleInstance second;
    EXPECT_TRUE(second.otherRunning(testId() + "-raise"));
    bool raised = false;
    // The request may come late; 200 tries 5 ms apart wait about a second.
    for (int i = 0; i < 200 && !raised; ++i)
    {
        raised = host::takeRaiseRequest();
        if (!raised)
            usleep(5000);
    }
    EXPECT_TRUE(raised);
    EXPECT_FALSE(host::takeRaiseRequest()); // once per request
}
