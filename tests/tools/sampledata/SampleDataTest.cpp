#include "tools/sampledata/SampleData.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/TreeWriter.h"

#include "engine/input/Mouse.h"

#include "SampleTreeCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::map<std::string, std::string> ReadTree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
        {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[fs::relative(entry.path(), root).generic_string()] = bytes.str();
        }
    return files;
}

TEST(SampleData, TwoRunsWriteTheSameTreeAndNothingBesideIt)
{
    char pattern[] = "/tmp/vgsampleXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const fs::path top = pattern;
    std::string error;
    ASSERT_TRUE(sampledata::WriteSampleData(top / "a", error)) << error;
    ASSERT_TRUE(sampledata::WriteSampleData(top / "b", error)) << error;
    const auto a = ReadTree(top / "a");
    EXPECT_TRUE(a == ReadTree(top / "b"));
    EXPECT_GT(a.size(), 20u);
    // Only the two folders it was given.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(top))
        entries += entry.is_directory() ? 1 : 100;
    EXPECT_EQ(2, entries);
    // One spelling per folder, so that the program's case-blind lookup finds one place.
    EXPECT_FALSE(fs::exists(top / "a" / "Data"));
    std::error_code ec;
    fs::remove_all(top, ec);
}

TEST(SampleData, TheCursorDecodes)
{
    char pattern[] = "/tmp/vgsampleXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const fs::path top = pattern;
    std::string error;
    ASSERT_TRUE(sampletree::Put(top, error)) << error;
    const std::string bytes = ReadTree(top)["data/images/cursor.cur"];
    CursorImage image;
    ASSERT_TRUE(
        appDecodeCursorFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image));
    EXPECT_EQ(32, image.width);
    EXPECT_EQ(255, image.rgba[3]);                   // the tip
    EXPECT_EQ(0, image.rgba[(0 * 32 + 31) * 4 + 3]); // clear beside it
    std::error_code ec;
    fs::remove_all(top, ec);
}

// Two writers of one file leave whichever ran last: wherever it lies, a second write with other
// bytes is refused and the first stays, also under a spelling that differs only in case, which
// the program reads as the same file. The same bytes again are the same file, written once.
TEST(SampleData, EveryFileHasOneWriter)
{
    char pattern[] = "/tmp/vgsampleXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const fs::path top = pattern;
    std::string error;
    sampledata::TreeWriter tree(top, error);
    const struct
    {
        const char* first;
        const char* again;
    } cases[] = {{"game.ini", "game.ini"},
                 {"data/particles/fire.pyro", "data/particles/fire.pyro"},
                 {"data/images/levels/level_23.map", "data/images/levels/level_23.map"},
                 {"data/images/ship/break_00.png", "Data/Images/Ship/Break_00.png"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.again);
        ASSERT_TRUE(tree.Put(c.first, std::string("first"))) << error;
        EXPECT_TRUE(tree.Put(c.again, std::string("first"))) << error;
        EXPECT_EQ(1, std::count(tree.Written().begin(), tree.Written().end(), c.first));
        error.clear();
        EXPECT_FALSE(tree.Put(c.again, std::string("second")));
        EXPECT_NE(std::string::npos, error.find(c.again)) << error;
        EXPECT_EQ("first", ReadTree(top)[c.first]);
    }
    EXPECT_EQ(std::size(cases), tree.Written().size());
    EXPECT_EQ(std::size(cases), ReadTree(top).size());
    std::error_code ec;
    fs::remove_all(top, ec);
}

// The same for the records of the settings files: several levels' groups share kinds and effect
// settings, written once each, so a name described again with other values would leave one level
// with the other's values unseen. The sample's groups describe each name once; a second
// description with other values is refused by name and the first stays, the same one again is one
// record.
TEST(SampleData, EveryRecordHasOneDescription)
{
    using testkit::EditorsNode;
    std::string error;
    EditorsNode editors("editors"), objects("editors");
    EXPECT_TRUE(sampledata::AddSampleLevelKinds(editors, error)) << error;
    EXPECT_TRUE(sampledata::AddSampleLevelPlacements(objects, error)) << error;

    const EditorsNode fire = sampledata::WorkedKind("Objects\\fire", 19, 54, 34);
    const EditorsNode flames = sampledata::At("Objects\\Fire\\Particles", 0, -2);
    const struct
    {
        const char* name;
        EditorsNode first, again;
        bool refused;
    } cases[] = {{"Objects\\fire", fire, fire, false},
                 {"Objects\\fire", fire, sampledata::WorkedKind("Objects\\fire", 19, 25, 48), true},
                 {"Objects\\Fire\\Particles", flames, flames, false},
                 {"Objects\\Fire\\Particles", flames, sampledata::At("Objects\\Fire\\Particles", 25, 18), true}};
    for (const auto& c : cases)
        for (const bool asKinds : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (c.refused ? " again, other values, " : " again, ") +
                         (asKinds ? "kinds" : "placements"));
            std::vector<sampledata::SampleLevelGroup> groups(2);
            (asKinds ? groups[0].kinds : groups[0].placements).push_back(c.first);
            (asKinds ? groups[1].kinds : groups[1].placements).push_back(c.again);
            EditorsNode written("editors");
            error.clear();
            const bool added = asKinds ? sampledata::AddSampleLevelKinds(written, error, groups)
                                       : sampledata::AddSampleLevelPlacements(written, error, groups);
            EXPECT_EQ(!c.refused, added);
            EXPECT_EQ(c.refused, error.find(c.name) != std::string::npos) << error;
            ASSERT_EQ(1u, written.children.size());
            EXPECT_EQ(testkit::EditorsText(c.first), testkit::EditorsText(written.children[0]));
        }
}

TEST(SampleData, AFolderThatCannotBeMadeIsReported)
{
    std::string error;
    EXPECT_FALSE(sampledata::WriteSampleData("/proc/no/such/place", error));
    EXPECT_FALSE(error.empty());
}
} // namespace
