// A player's tree that lacks some of its sounds and its menu music: the game goes on without them
// as before, and its log tells of each file it went without, once and by name, in the one form the
// runs' check reads.
#include "GameRunFixture.h"

#include "testkit/DebugLog.h"
#include "tools/sampledata/SampleSkullLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using gamerun::GameRunTest;

class MissingFilesRunTest : public GameRunTest
{
protected:
    // A copy of the sample tree without the files, made the program's folder before the game starts.
    void UseTreeWithout(const std::vector<std::string>& files)
    {
        const fs::path cut = root / "cut";
        fs::create_directories(root);
        fs::copy(tree, cut, fs::copy_options::recursive);
        for (const std::string& file : files)
            ASSERT_TRUE(fs::remove(cut / file)) << file;
        tree = cut;
        appSetProgramFolder((tree.string() + "/").c_str());
        fileForgetListings();
    }

    // A file's name as the game writes it: backslashes, letters in lower case.
    static std::string GameName(std::string name)
    {
        for (char& c : name)
            c = c == '/' ? '\\' : char(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
};

TEST_F(MissingFilesRunTest, SoundsAndMusicLeftOutOfTheTreeAreEachToldOfOnceByName)
{
    const std::vector<std::string> cut = {"data/sounds/worker_onmyway.wav", "data/sounds/game_finished.wav",
                                          "data/sounds/points_count.wav", "data/music/music5.ogg"};
    UseTreeWithout(cut);
    ASSERT_FALSE(HasFatalFailure());
    Game::Level* level = OpenFromTheMap(sampledata::kWaterfallLevel);
    ASSERT_NE(nullptr, level);
    RunGameDone();
    appShutdown();

    const std::string log = testkit::JoinedLog(DebugLog());
    std::vector<std::string> missing;
    for (const std::string& file : testkit::MissingFiles(log))
        missing.push_back(GameName(file));
    for (const std::string& file : cut)
        EXPECT_EQ(1, std::count(missing.begin(), missing.end(), GameName(file))) << file << "\n" << log;
    // The runs' check finds these and no other: the tree leaves nothing else out that the way to
    // the level asks for.
    EXPECT_EQ(cut.size(), testkit::FileFaults(log, sampledata::FilesLeftOutOnPurpose()).size()) << log;
}
} // namespace
