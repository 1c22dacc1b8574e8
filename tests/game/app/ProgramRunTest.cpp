// The program started whole, headless, on the sample data tree.
#include "tools/sampledata/SampleData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifdef VG_PROGRAM
namespace
{
namespace fs = std::filesystem;

TEST(ProgramRun, StartsOnTheSampleTreeDrawsAndEndsCleanlyOnAWindowClose)
{
    char pattern[] = "/tmp/vgprogramXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const fs::path top = pattern;
    // The tree CTest built once for the tests that run the game, else one of this test's own.
    fs::path tree = VG_SAMPLE_TREE;
    if (!fs::exists(tree / "data" / "directories.xml"))
    {
        tree = top / "sample";
        std::string error;
        ASSERT_TRUE(sampledata::WriteSampleData(tree, error)) << error;
    }
    const fs::path output = top / "output.txt";

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        if (chdir(tree.c_str()) != 0)
            _exit(120);
        FILE* out = std::freopen(output.c_str(), "w", stdout);
        if (!out || dup2(fileno(out), 2) < 0)
            _exit(121);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The user's folders of this run only.
        setenv("XDG_CONFIG_HOME", (top / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (top / "data").c_str(), 1);
        execl(VG_PROGRAM, VG_PROGRAM, static_cast<char*>(nullptr));
        _exit(122);
    }
    // Once the device stands (SDL then turns the signal into a quit message; before that the signal
    // would end the program outright, which a loaded machine can reach), a few hundred frames, then
    // the window is closed.
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 600 && !ended; ++i)
    {
        std::ifstream log(output);
        const std::string sofar((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        if (sofar.find("Device was created") != std::string::npos)
            break;
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!ended)
    {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        kill(pid, SIGTERM);
        for (int i = 0; i < 300 && !ended; ++i)
        {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (!ended)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the program did not end after the window was closed";
    }
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(WIFEXITED(status)) << text.str();
    EXPECT_EQ(0, WEXITSTATUS(status)) << text.str();
    EXPECT_EQ(std::string::npos, text.str().find("ERROR: AddressSanitizer")) << text.str();
    EXPECT_EQ(std::string::npos, text.str().find("runtime error")) << text.str();
    // Every file the start reads is in the tree.
    EXPECT_EQ(std::string::npos, text.str().find("not found")) << text.str();
    EXPECT_EQ(std::string::npos, text.str().find("Cannot load ini from file (data")) << text.str();
    std::error_code ec;
    fs::remove_all(top, ec);
}
} // namespace
#endif
