// The program started whole on the sample data tree, as a user starts it.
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
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#ifdef VG_PROGRAM
namespace
{
namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One start of the built program in a folder of its own: the user's folders and the
// single-instance lock of this run only, standard output and error into one file.
class ProgramStart
{
public:
    ProgramStart()
    {
        char pattern[] = "/tmp/vgprogramXXXXXX";
        if (mkdtemp(pattern))
            top_ = pattern;
        // The tree CTest built once for the tests that run the game, else one of this test's own.
        tree_ = VG_SAMPLE_TREE;
        if (!top_.empty() && !fs::exists(tree_ / "data" / "directories.xml"))
        {
            tree_ = top_ / "sample";
            sampledata::WriteSampleData(tree_, error_);
        }
    }
    ~ProgramStart()
    {
        if (pid_ > 0)
        {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        if (!top_.empty())
            fs::remove_all(top_, ec);
    }
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    bool ready() const { return !top_.empty() && error_.empty(); }
    const std::string& error() const { return error_; }

    // Starts the program with the test's environment changed: a null value removes the variable.
    void start(const std::vector<std::pair<const char*, const char*>>& env)
    {
        const fs::path runtime = top_ / "run";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        const fs::path output = outputPath();
        pid_ = fork();
        if (pid_ != 0)
            return;
        if (chdir(tree_.c_str()) != 0)
            _exit(120);
        FILE* out = std::freopen(output.c_str(), "w", stdout);
        if (!out || dup2(fileno(out), 2) < 0)
            _exit(121);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", (top_ / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (top_ / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        for (const auto& [name, value] : env)
        {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        execl(VG_PROGRAM, VG_PROGRAM, static_cast<char*>(nullptr));
        _exit(122);
    }

    bool started() const { return pid_ > 0; }

    // Waits up to the limit for the program to end; false while it still runs.
    bool waitEnd(std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0)
        {
            if (waitpid(pid_, &status_, WNOHANG) == pid_)
            {
                pid_ = 0;
                return true;
            }
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    void signal(int sig) const { kill(pid_, sig); }
    int status() const { return status_; }
    std::string output() const { return readFile(outputPath()); }

    // Log.txt of the run, its long messages joined again from their pieces.
    std::string debugLog() const
    {
        std::string text;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(top_ / "data", ec))
        {
            if (entry.path().filename() == "Log.txt")
                text = readFile(entry.path());
        }
        const std::string piece = "\nV  > ";
        for (std::size_t at; (at = text.find(piece)) != std::string::npos;)
            text.erase(at, piece.size());
        return text;
    }

private:
    fs::path outputPath() const { return top_ / "output.txt"; }

    fs::path top_;
    fs::path tree_;
    std::string error_;
    pid_t pid_ = 0;
    int status_ = 0;
};

void expectNoSanitizerReport(const std::string& text)
{
    EXPECT_EQ(std::string::npos, text.find("ERROR: AddressSanitizer")) << text;
    EXPECT_EQ(std::string::npos, text.find("runtime error")) << text;
}

TEST(ProgramRun, StartsOnTheSampleTreeDrawsAndEndsCleanlyOnAWindowClose)
{
    ProgramStart run;
    ASSERT_TRUE(run.ready()) << run.error();
    run.start({{"SDL_VIDEODRIVER", "dummy"}});
    ASSERT_TRUE(run.started());
    // Once the device stands (SDL then turns the signal into a quit message; before that the signal
    // would end the program outright, which a loaded machine can reach), a few hundred frames, then
    // the window is closed.
    bool ended = false;
    for (int i = 0; i < 600 && !ended; ++i)
    {
        if (run.output().find("Device was created") != std::string::npos)
            break;
        ended = run.waitEnd(std::chrono::milliseconds(100));
    }
    if (!ended)
    {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        run.signal(SIGTERM);
        ended = run.waitEnd(std::chrono::seconds(30));
    }
    ASSERT_TRUE(ended) << "the program did not end after the window was closed";
    const std::string text = run.output();
    EXPECT_TRUE(WIFEXITED(run.status())) << text;
    EXPECT_EQ(0, WEXITSTATUS(run.status())) << text;
    expectNoSanitizerReport(text);
    // Every file the start reads is in the tree.
    EXPECT_EQ(std::string::npos, text.find("not found")) << text;
    EXPECT_EQ(std::string::npos, text.find("Cannot load ini from file (data")) << text;
}

// An X display number nobody serves on this machine.
std::string displayNobodyServes()
{
    for (int n = 97;; ++n)
    {
        const std::string number = std::to_string(n);
        if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
}

TEST(ProgramRun, WithoutADisplayToOpenEndsSoonSayingWhichDisplayAndWhy)
{
    const std::string display = displayNobodyServes();
    struct Case
    {
        const char* display;
        std::string named;
    } cases[] = {
        {display.c_str(), "DISPLAY=" + display + ", WAYLAND_DISPLAY is not set"},
        {nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.named);
        ProgramStart run;
        ASSERT_TRUE(run.ready()) << run.error();
        // No driver asked for: the video layer chooses, and finds no display.
        run.start({{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", c.display}, {"WAYLAND_DISPLAY", nullptr}});
        ASSERT_TRUE(run.started());
        // A loaded machine takes its time; a program that runs on unseen never ends by itself.
        ASSERT_TRUE(run.waitEnd(std::chrono::seconds(20))) << "still running unseen\n" << run.output();
        const std::string text = run.output();
        EXPECT_TRUE(WIFEXITED(run.status())) << text;
        EXPECT_NE(0, WEXITSTATUS(run.status())) << text;
        // The display, then the video layer's own words for the failed drivers.
        const std::string why = "Cannot open the display (" + c.named + "): x11 not available";
        EXPECT_NE(std::string::npos, text.find(why)) << text;
        EXPECT_NE(std::string::npos, text.find("Error: Window not created")) << text;
        // The start ended at the window: the failure is the last line of the log, and nothing of
        // the game's start (its data files, its sound device) came after it.
        const std::string log = run.debugLog();
        const size_t at = log.rfind(why);
        ASSERT_NE(std::string::npos, at) << log;
        EXPECT_EQ(std::string::npos, log.find_first_not_of("\r\n", log.find('\n', at))) << log.substr(at);
        EXPECT_EQ(std::string::npos, text.find("Device was created")) << text;
        expectNoSanitizerReport(text);
    }
}
} // namespace
#endif
