/*
 * Tests of the level's lifetime. Destroying a level stops its own sound, clears the global level
 * metadata flag and releases each object's links. Creating a level needs more than one free memory
 * slot and fails cleanly with an int thrown.
 */
#include "game/level/Level.h"

#include "engine/sound/SoundLib.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/SoundResource.h"
#include "testkit/ClassTable.h"
#include "testkit/EngineSoundFixture.h"
#include "testkit/LevelFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

// Counts the link releases of its objects.
struct LinkCounter : GameObject
{
    // ReleaseLinks only counts its calls, in a static shared by every instance, which the test
    // resets before each pass.
    void ReleaseLinks() override { ++released; }
    static inline int released = 0;
};

class LevelTest : public EngineSoundFixture
{
protected:
    void SetUp() override
    {
        EngineSoundFixture::SetUp();
        testkit::PutLevelAnimations();
    }
    void TearDown() override
    {
        ClearAnimationTable();
        EngineSoundFixture::TearDown();
    }
};

// The level is destroyed by dropping the last handle to it. Only the level's own sound stops,
// while the other loop keeps playing. The reference count returns to 1, which is the test's own
// SoundRef.
TEST_F(LevelTest, DestructionStopsTheLevelSoundClearsTheMetadataFlagAndReleasesLinks)
{
    for (const bool withSound : {true, false})
    {
        SCOPED_TRACE(withSound);
        SoundRef levelSound(new SoundResource(PoolString(kLoopName)));
        ASSERT_NE(levelSound->engineSound, nullptr);
        sndPlay(levelSound->engineSound, 1);
        // Playing beside the level, to show that a level without a sound stops nothing.
        SoundLibEntry* other = StartLoop();
        MetadataNative::gLevelMetadataFlag = true;
        LinkCounter::released = 0;

        Handle<Level> level = CreateLevel(4);
        if (withSound)
            level->levelSound = levelSound;
        for (int i = 0; i < 3; ++i)
            level->AddObject(CreateObject<LinkCounter>());
        level = Handle<Level>();

        EXPECT_EQ(sndIsPlaying(levelSound->engineSound), !withSound);
        EXPECT_TRUE(sndIsPlaying(other));
        EXPECT_FALSE(MetadataNative::gLevelMetadataFlag);
        EXPECT_EQ(LinkCounter::released, 3);
        EXPECT_EQ(ResourceTable::ReferenceCount(levelSound->resourceSlot), 1);
        sndRelease(other);
    }
}

TEST_F(LevelTest, BuildsAndReleasesAndNeedsRoomForItsCamera)
{
    // With only one free slot, CreateLevel throws int, and the live object count returns to its
    // value before the attempt.
    ExpectEachBuildsAndReleases({{"Level", [] { return Handle<>(CreateLevel(1)); }}}, {});
    const int32_t live = gMemoryManager->liveCount;
    {
        SlotFiller filler(1);
        ExpectThrowsZero([] { CreateLevel(2); }, "Level");
    }
    EXPECT_EQ(gMemoryManager->liveCount, live);
}
} // namespace
