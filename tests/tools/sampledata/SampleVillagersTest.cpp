// The villagers' pictures come from one writer: the tree writer refuses a second picture under one
// of their names, and every villager picture in the written tree stands him where the game has him.
#include "tools/sampledata/TreeWriter.h"
#include "tools/sampledata/Villagers.h"

#include "SampleTreeCopy.h"
#include "testkit/VillagerAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace
{
namespace fs = std::filesystem;

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SampleVillagers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vgvillagersXXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        top = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(top, ec);
    }

    fs::path top;
};

TEST_F(SampleVillagers, AVillagerPictureIsNotWrittenTwiceWithOtherBytes)
{
    std::string error;
    sampledata::TreeWriter tree(top, error);
    for (const char* name : {"data/images/morlan/happy1.xml", "data/images/druid/stand/s.xml"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(tree.Put(name, std::string("first")));
        // The same bytes again are no second picture.
        EXPECT_TRUE(tree.Put(name, std::string("first")));
        error.clear();
        EXPECT_FALSE(tree.Put(name, std::string("second")));
        EXPECT_NE(std::string::npos, error.find(name)) << error;
        EXPECT_EQ("first", FileText(top / name));
    }
}

// A villager is drawn from the corner of his walker's square, placed so that its middle is the
// point he stands on; each of his pictures puts his feet, two pixels above its bottom, there.
TEST_F(SampleVillagers, EveryVillagerPictureInTheTreeStandsHimOnTheMiddleOfHisSquare)
{
    std::string error;
    ASSERT_TRUE(sampletree::Put(top, error)) << error;
    const std::regex sprite(
        R"re(<sprite [^>]*width="(-?\d+)" height="(-?\d+)" x="(-?\d+)" y="(-?\d+)")re");
    for (std::string name : testkit::VillagerAnimationNames())
    {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        std::replace(name.begin(), name.end(), '\\', '/');
        const std::string description = FileText(top / (name + ".xml"));
        ASSERT_FALSE(description.empty()) << name;
        int frames = 0;
        for (std::sregex_iterator at(description.begin(), description.end(), sprite), end; at != end; ++at, ++frames)
        {
            const int width = std::stoi((*at)[1]), height = std::stoi((*at)[2]);
            const int x = std::stoi((*at)[3]), y = std::stoi((*at)[4]);
            EXPECT_EQ(sampledata::kWalkerMiddle, x + width / 2) << name << " frame " << frames;
            EXPECT_EQ(sampledata::kWalkerMiddle, y + height - 2) << name << " frame " << frames;
        }
        EXPECT_GT(frames, 0) << name;
    }
}
} // namespace
