/*
 * Tests the crash handler installed by appSetupCrashDump. Each test makes a death-test child crash
 * and then reads the text report the handler left in the dumps folder. Reports are named from the
 * prefix, the version and the first free index from 0 to 9, as in dump0.0.2.dmp, and files already
 * there are never overwritten. A report holds the version, the signal number and name, and a
 * back-trace. For an uncaught throw it also holds the cause and, if one was set, the crash note
 * after "while:".
 */
#include <gtest/gtest.h>

#include "testkit/EngineFolderFixture.h"

#include "engine/app/CrashReport.h"
#include "host/CrashHandler.h"

#include <csignal>
#include <stdexcept>

namespace fs = std::filesystem;

using CrashReports = EngineFolderTest;

TEST_F(CrashReports, CrashLeavesTextReportUnderNextFreeName)
{
    std::string dumps = root + "/dumps";
    fs::create_directories(dumps);
    // With indices 0 and 1 taken, the report must go to index 2.
    std::ofstream(dumps + "/dump0.0.0.dmp") << "taken";
    std::ofstream(dumps + "/dump0.0.1.dmp") << "taken";

    // The child writes its report and still dies by SIGSEGV, which is what the parent checks
    // before reading the file.
    EXPECT_EXIT(
        {
            appSetupCrashDump("dump", dumps.c_str(), "0.0");
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "");

    std::string report = Read(dumps + "/dump0.0.2.dmp");
    EXPECT_NE(report.find("version 0.0"), std::string::npos) << report;
    EXPECT_NE(report.find("signal: 11 (SIGSEGV)"), std::string::npos) << report;
    EXPECT_NE(report.find("back-trace:\n"), std::string::npos);
    // 12 is the length of "back-trace:\n", so at least one frame must follow the header.
    EXPECT_GT(report.size(), report.find("back-trace:\n") + 12); // frames follow
    EXPECT_EQ(Read(dumps + "/dump0.0.0.dmp"), "taken");
}

namespace
{
// Being volatile, the flag cannot be proven always true, so the recursion is kept as written.
volatile bool g_Deeper = true;

// Runaway recursion that no optimiser turns into a loop.
__attribute__((noinline)) int Recurse(int depth)
{
    // The volatile 512-byte array makes every frame use real stack, so the stack runs out quickly.
    volatile char frame[512];
    frame[0] = char(depth);
    if (g_Deeper)
        return Recurse(depth + 1) + frame[0];
    return 0;
}
} // namespace

TEST_F(CrashReports, StackOverflowIsReportedToo)
{
    std::string dumps = root + "/dumps";
    fs::create_directories(dumps);
    EXPECT_EXIT(
        {
            appSetupCrashDump("dump", dumps.c_str(), "0.0");
            Recurse(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
    // Even after the stack is exhausted, a report is written under the first free name.
    std::string report = Read(dumps + "/dump0.0.0.dmp");
    EXPECT_NE(report.find("signal: 11 (SIGSEGV)"), std::string::npos) << report;
    EXPECT_NE(report.find("back-trace:\n"), std::string::npos);
}

TEST_F(CrashReports, UnhandledExceptionIsReported)
{
    std::string dumps = root + "/dumps";
    fs::create_directories(dumps);
    // std::terminate is reported as SIGABRT, and the process exits with kUncaughtThrowStatus
    // instead of dying by a signal.
    EXPECT_EXIT(
        {
            appSetupCrashDump("dump", dumps.c_str(), "1.2");
            std::terminate();
        },
        testing::ExitedWithCode(host::kUncaughtThrowStatus), "");
    std::string report = Read(dumps + "/dump1.2.0.dmp");
    EXPECT_NE(report.find("signal: 6 (SIGABRT)"), std::string::npos) << report;
    EXPECT_NE(report.find("unhandled C++ exception"), std::string::npos);
}

TEST_F(CrashReports, NoReportOnceTenNamesAreTaken)
{
    std::string dumps = root + "/dumps";
    fs::create_directories(dumps);
    for (int i = 0; i < 10; ++i)
        std::ofstream(dumps + "/dump0.0." + std::to_string(i) + ".dmp") << "taken";
    // All ten names are taken, so setup succeeds but writing a report returns false and leaves
    // every file as it was.
    ASSERT_TRUE(appSetupCrashDump("dump", dumps.c_str(), "0.0"));
    EXPECT_FALSE(appWriteCrashDump(SIGFPE, nullptr));
    int count = 0;
    for (const auto& e : fs::directory_iterator(dumps))
        count += Read(e.path().string()) == "taken";
    EXPECT_EQ(count, 10);

    // A free name is used again once one is removed.
    fs::remove(dumps + "/dump0.0.4.dmp");
    // Index 4 was freed, so the report goes there. The address argument is printed in hex.
    EXPECT_TRUE(appWriteCrashDump(SIGFPE, reinterpret_cast<const void*>(0x1234)));
    std::string report = Read(dumps + "/dump0.0.4.dmp");
    EXPECT_NE(report.find("signal: 8 (SIGFPE)"), std::string::npos);
    EXPECT_NE(report.find("address: 0x1234"), std::string::npos);
}

namespace
{
// Throws out of a function that may not throw: nothing (the test framework neither) catches it.
template <class E> __attribute__((noinline)) void Throw(E e)
{
    throw e;
}
template <class E> void ThrowUncaught(E e) noexcept
{
    // The exception leaving this noexcept function ends the process through terminate.
    Throw(e);
}
} // namespace

TEST_F(CrashReports, AnUncaughtThrowIsNamedWithTheNoteAndTheFunctionsOfTheTrace)
{
    std::string dumps = root + "/dumps";
    fs::create_directories(dumps);
    EXPECT_EXIT(
        {
            appSetupCrashDump("dump", dumps.c_str(), "0.0");
            appSetCrashNote("Stopped: the animation data\\images\\x could not be loaded");
            ThrowUncaught(0);
        },
        testing::ExitedWithCode(host::kUncaughtThrowStatus), "");
    std::string report = Read(dumps + "/dump0.0.0.dmp");
    // A thrown int is named by type and value. The note appears on its own line after "while:".
    EXPECT_NE(report.find("cause: unhandled C++ exception: int 0\n"), std::string::npos) << report;
    EXPECT_NE(report.find("while: Stopped: the animation data\\images\\x could not be loaded\n"),
              std::string::npos)
        << report;
    // The library's own throw is in the trace by name.
    EXPECT_NE(report.find("cxa_throw"), std::string::npos) << report;
}

TEST_F(CrashReports, AStandardExceptionIsNamedByTypeAndMessage)
{
    std::string dumps = root + "/dumps";
    fs::create_directories(dumps);
    EXPECT_EXIT(
        {
            appSetupCrashDump("dump", dumps.c_str(), "0.0");
            appSetCrashNote(nullptr);
            ThrowUncaught(std::runtime_error("disk full"));
        },
        testing::ExitedWithCode(host::kUncaughtThrowStatus), "");
    std::string report = Read(dumps + "/dump0.0.0.dmp");
    EXPECT_NE(report.find("cause: unhandled C++ exception: std::runtime_error: disk full\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("while:"), std::string::npos) << report;
}
