/*
 * Tests the engine log. appLog mirrors each message to stderr and writes a stamped copy, cut into
 * fixed-width lines, to Log.txt in the debug folder. appErrorLog writes to gerr.log in the temp
 * folder, but only after appEnableErrorLog(true). The fixture writes a game.ini naming the game
 * "Log Test", which the debug path local/Log_Test follows. TearDown turns the error log off again
 * so that state does not carry into later tests.
 */
#include <gtest/gtest.h>

#include "testkit/EngineFolderFixture.h"

#include "engine/app/Log.h"

#include <regex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Splits on newlines; a last line without a newline is kept, and no empty trailing entry is added.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}
} // namespace

class Logs : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        Put("game.ini", "[main]\nname=Log Test\n");
    }
    void TearDown() override
    {
        appEnableErrorLog(false);
        EngineFolderTest::TearDown();
    }
};

TEST_F(Logs, DebugLogIsStampedAndCut)
{
    std::string logPath = std::string(appGetDebugFolder()) + "/Log.txt";
    std::ofstream(logPath) << "from an earlier run\n";

    // 150 + 10 = 160 message characters plus the timestamp, enough to need at least three
    // 75-character pieces.
    std::string message(150, 'm');
    message += "0123456789";
    testing::internal::CaptureStderr();
    appLog("%s", message.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), message + "\n");

    std::vector<std::string> l = lines(Read(logPath));
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0].substr(0, 2), "V ");
    // The first line has a 2-character level prefix and later lines a 5-character continuation
    // prefix, each followed by exactly 75 characters of text.
    EXPECT_EQ(l[0].size(), 2u + 75u);
    EXPECT_EQ(l[1].substr(0, 5), "V  > ");
    EXPECT_EQ(l[1].size(), 5u + 75u);
    std::string joined = l[0].substr(2);
    for (std::size_t i = 1; i < l.size(); ++i)
        joined += l[i].substr(5);
    // The rejoined pieces must give back the date, the time and the whole message, so nothing is
    // lost at the cuts.
    EXPECT_TRUE(
        std::regex_match(joined, std::regex(R"(\d{1,2}/\d{1,2}/\d{1,2} \d\d:\d\d:\d\d m{150}0123456789)")))
        << joined;

    // Later messages append, with their own level letter.
    va_list none{};
    // Level 5 is written with the letter E.
    appLogLevel(5, "boom", none);
    EXPECT_EQ(lines(Read(logPath)).back().substr(0, 2), "E ");
}

TEST_F(Logs, ErrorLogOnlyWhenSwitchedOn)
{
    std::string gerr = std::string(appGetTempFolder()) + "/gerr.log";
    std::ofstream(gerr) << "old session\n";
    // While the error log is off, the old file is left untouched.
    appErrorLog("ignored %d", 1);
    EXPECT_EQ(Read(gerr), "old session\n");

    appEnableErrorLog(true);
    appErrorLog("first %d", 1);
    appErrorLog("second");
    std::string text = Read(gerr);
    std::vector<std::string> l = lines(text);
    // Two header lines and two messages: enabling starts a fresh file instead of appending to the
    // old session.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "------------------- Session started -------------------");
    EXPECT_EQ(l[1].rfind("------------------- Compilation date: ", 0), 0u);
    EXPECT_TRUE(std::regex_match(l[2], std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d -> first 1)"))) << l[2];
    // Line ends are plain LF.
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(Logs, UnwritableFolderIsSkipped)
{
    // The debug folder's place is taken by a file, so Log.txt cannot be created.
    fs::create_directories(root + "/local/Log_Test");
    std::ofstream(root + "/local/Log_Test/debug") << "not a folder";
    testing::internal::CaptureStderr();
    // Writing Log.txt fails quietly, but stderr still gets the message.
    appLog("still mirrored");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "still mirrored\n");
}
