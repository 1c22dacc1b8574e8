/*
 * Checks the two metadata loaders and the file reader. LoadLevelMetadata builds the level file
 * path from the level number and marks the level block loaded. A later LoadMetadata clears that
 * mark and wires the level and objects blocks back to gMetadata. ReadMetadataFile reads a record
 * from the first element of a stored file. On a missing or unreadable file it only resets the
 * record.
 */
#include <gtest/gtest.h>

#include "MetadataTestSupport.h"
#include "testkit/EngineFolderFixture.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/Presentation.h"

using namespace MetadataNative;
using MetaTest::Str;

namespace
{
using MetadataLoad = EngineFolderTest;

TEST_F(MetadataLoad, LevelFilesAreNamedByTheLevelNumber)
{
    // The number is padded to at least two digits: 5 gives 05, while 12 and 123 are used as they
    // are.
    const std::pair<int32_t, const char*> cases[] = {
        {5, "data\\settings\\levels\\level_metadata_05.bin"},
        {12, "data\\settings\\levels\\level_metadata_12.bin"},
        {123, "data\\settings\\levels\\level_metadata_123.bin"},
    };
    for (const auto& [level, path] : cases)
    {
        LoadLevelMetadata(level);
        EXPECT_EQ(Str(gLastLevelMetadataPath), path);
        EXPECT_TRUE(gMetadata.Level.Loaded);
        EXPECT_TRUE(gLevelMetadataFlag);
    }
    // This runs after the level loads, so the false results show that LoadMetadata itself clears
    // both the loaded mark and the flag.
    LoadMetadata();
    EXPECT_FALSE(gMetadata.Level.Loaded);
    EXPECT_FALSE(gLevelMetadataFlag);
    EXPECT_EQ(gMetadata.Level.parent, &gMetadata);
    EXPECT_EQ(gMetadata.Objects.parent, &gMetadata);
}

TEST_F(MetadataLoad, FilesReadFromTheirFirstElementAndUnreadableOnesOnlyReset)
{
    Put("data/settings/levels/level_metadata_05.bin",
        "<?xml version=\"1.0\"?><!-- level --><Any><SimpleField Name=\"Delay\" Value=\"2\"/>"
        "<SimpleField Name=\"Path\" Value=\"a\"/></Any>");
    Put("data/settings/bad.bin", std::string("BIN\x05\x00\x00\x00", 7)); // five names, none there
    Animation animation;
    ReadMetadataFile(PoolString("data\\settings\\levels\\level_metadata_05.bin"), animation);
    EXPECT_EQ(animation.Delay, 2.0f);
    EXPECT_EQ(Str(animation.Path), "a");

    // Delay is set to 5 first so that the expected 0 proves a reset took place. Path staying "a"
    // shows that the reset leaves the path text alone and nothing new was read.
    for (const char* path : {"data\\settings\\missing.bin", "data\\settings\\bad.bin"})
    {
        animation.Delay = 5;
        ReadMetadataFile(PoolString(path), animation);
        EXPECT_EQ(animation.Delay, 0.0f) << path;
        EXPECT_EQ(Str(animation.Path), "a") << path;
    }
}
} // namespace
