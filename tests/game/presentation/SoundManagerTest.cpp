/*
 * Tests the game's sound manager on top of the engine sound library. The device produces no output
 * and is mixed by hand, so the test controls playback time. The fixture writes three identical
 * short WAV files and a sound script naming two of them, one set to loop. Sounds are fetched by
 * name through the sound table and played into channels that the manager lists. Its sweep frees
 * channels that have finished and are no longer held. Teardown empties the sound and sound
 * instance tables before releasing the manager and shutting the library down.
 */
#include "game/presentation/SoundManager.h"

#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/sound/SynchMutex.h"
#include "game/presentation/ResourceTables.h"
#include "host/SoundDevice.h"

#include "game/presentation/PresentationTestSupport.h"
#include "testkit/DebugLog.h"
#include "testkit/SoundWriters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Counts the occupied engine sound slots; null entries are free slots.
size_t EngineSounds()
{
    size_t n = 0;
    for (size_t i = 0; i < sndTableCount(); ++i)
        n += sndTableAt(i) != nullptr;
    return n;
}

// The engine sound library on a device without output, mixed by the test; the game's sound manager
// over it with a small script.
class SoundManagerTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        SoundLibState& state = sndState();
        // The library state gets its mutex and device here, before the manager is created on top
        // of it.
        state.mutex = std::make_unique<gSynchMutex>();
        state.device = std::make_unique<host::SoundDevice>();
        state.device->OpenWithoutOutput();
        // 1,000 samples at 22,050 Hz: about 45 ms.
        const auto wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(1000, 0xA0));
        for (const char* name : {"a", "b", "c"})
            folder.Put(std::string("sfx/") + name + ".wav", std::string(wav.begin(), wav.end()));
        // Two script sounds: loopy plays sfx\a.wav with looping, and plain plays sfx\b.wav.
        // sfx\c.wav can be reached only by its file name.
        folder.Put("data/sound.ini", "[loopy]\nname=sfx\\a.wav\nloop=1\n[plain]\nname=sfx\\b.wav\n");
        // Drops cached directory listings so the files just written are seen.
        fileForgetListings();
        gSoundManager = new SoundManager();
    }

    void TearDown() override
    {
        ClearSoundTable();
        ClearSoundInstanceTable();
        if (gSoundManager)
            gSoundManager->Release();
        sndDone();
        PresentationTest::TearDown();
    }

    // Mixes this many milliseconds.
    static void Mix(int ms)
    {
        // 44,100 frames per second at two int16 values per frame. For example, 10 ms gives 441
        // frames, or 882 values.
        std::vector<int16_t> out(size_t(44100) * ms / 1000 * 2);
        sndState().device->Mixer().Mix(out.data(), uint32_t(out.size() / 2));
    }

    // Wraps the table reference in a game reference to the same record.
    static SoundRef Sound(const char* name) { return SoundRef(GetSound(PoolString(name)).Get()); }

    // How many channels the manager currently lists.
    int Listed() const { return gSoundManager->channels.Count(); }
};

TEST(SoundPan, FollowsTheScreenXClampedToTheSides)
{
    // Pairs of screen x and expected pan: 0 is far left, 512 the centre, and 1024 and beyond far
    // right. Negative x clamps to -1, and 256 gives -0.5.
    const float cases[][2] = {{0, -1}, {512, 0}, {1024, 1}, {1366, 1}, {-100, -1}, {256, -0.5f}};
    for (const auto& c : cases)
        EXPECT_EQ(SoundPanForX(c[0]), c[1]) << c[0];
}

TEST_F(SoundManagerTest, ANameWithoutSoundGivesOneSilentRecordAndUnlistedChannels)
{
    // An unknown name, absolute paths in both slash styles, and a path leaving the tree all give a
    // record with no engine sound.
    for (const char* name : {"nothing", "\\tmp\\x.wav", "/tmp/x.wav", "..\\sfx\\a.wav"})
    {
        SCOPED_TRACE(name);
        const size_t before = EngineSounds();
        SoundRef silent = Sound(name);
        ASSERT_TRUE(silent);
        EXPECT_EQ(silent->engineSound, nullptr);
        EXPECT_EQ(Sound(name).Get(), silent.Get()); // cached
        EXPECT_EQ(silent->GetLength(), 0.0f);
        // Playing it still returns a channel, but that channel never plays and is never listed.
        ChannelRef channel = silent->PlayAt(100, true);
        EXPECT_FALSE(channel->IsPlaying());
        EXPECT_EQ(Listed(), 0);
        EXPECT_EQ(EngineSounds(), before); // nothing opened
    }
    // A name neither the script nor a file extension answers is named in the log; a refused path
    // has its own line, and a script sound none.
    Sound("plain");
    const std::string log = testkit::DebugLog();
    EXPECT_EQ(1u, testkit::CountOf(log, "Sound was not found: nothing"));
    // Only one such line appears in total, so the refused paths were logged with different
    // wording.
    EXPECT_EQ(1u, testkit::CountOf(log, "Sound was not found"));
    // A music instance is refused for a name with no sound: the call throws 0 and stores no
    // instance.
    try
    {
        GetSoundInstance(PoolString("nothing"));
        ADD_FAILURE() << "no throw";
    }
    catch (int e)
    {
        EXPECT_EQ(e, 0);
    }
    EXPECT_EQ(SoundInstanceTable.Count(), 0);
}

TEST_F(SoundManagerTest, MusicIsOneInstancePerNameAndLoopsAtTheStoredVolume)
{
    // A file name that is not in the script opens as music, in the music group.
    ResourceTableRef<SoundInstance> music = GetSoundInstance(PoolString("sfx\\c.wav"));
    // Letter case from A to Z is folded here too, so the same instance comes back.
    EXPECT_EQ(GetSoundInstance(PoolString("SFX\\C.wav")).Get(), music.Get());
    ASSERT_NE(music->engineSound, nullptr);
    EXPECT_EQ(music->engineSound->Group(), kSoundGroupMusic);
    gSoundManager->musicVolume = 0.25f;
    // The group is set to full volume first, so the check below shows Play applying the manager's
    // music volume of 0.25.
    sndSetGroupVolume(1.0f, kSoundGroupMusic);
    music->Play();
    EXPECT_EQ(sndState().groupVolume[kSoundGroupMusic], 0.25f);
    // 200 ms is far longer than the 45 ms file, so a channel still playing must be looping.
    Mix(200);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_GT(Sound("sfx\\c.wav")->GetLength(), 0.04f);
}

TEST_F(SoundManagerTest, ChannelsStayListedWhilePlayingOrHeldAndTheSweepFreesTheRest)
{
    struct Case
    {
        const char* name;
        bool keep;      // the caller keeps the returned reference
        int mixMs;      // mixed before the first sweep
        bool listed;    // after that sweep
        bool playing;
    };
    // Each case sets whether the caller keeps the channel and how long to mix. A channel stays
    // listed while it still plays or is still held, so only the dropped and ended case goes in the
    // first sweep.
    const Case cases[] = {
        {"dropped, still playing", false, 10, true, true},
        {"dropped, ended", false, 200, false, false},
        {"kept, ended", true, 200, true, false},
        {"kept, playing", true, 10, true, true},
    };
    SoundRef plain = Sound("plain");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each new channel is listed at once and starts playing.
        ChannelRef channel = plain->PlayAt(512, false);
        const int32_t slot = channel->resourceSlot;
        EXPECT_EQ(Listed(), 1);
        EXPECT_TRUE(channel->IsPlaying());
        EXPECT_EQ(ResourceTable::OwnerCount(slot), 1);
        EXPECT_EQ(ResourceTable::ReferenceCount(slot), 1);
        // raw outlives the reset of channel and is read only while the list still keeps the
        // channel.
        SoundChannel* raw = channel.Get();
        if (!c.keep)
            channel.Reset();
        Mix(c.mixMs);
        gSoundManager->SweepFinishedChannels();
        EXPECT_EQ(Listed(), c.listed ? 1 : 0);
        if (c.listed)
        {
            EXPECT_EQ(raw->IsPlaying(), c.playing);
        }
        // Let it end and go.
        channel.Reset();
        Mix(200);
        gSoundManager->SweepFinishedChannels();
        EXPECT_EQ(Listed(), 0);
        EXPECT_EQ(gResourceTable->entries[slot].record, nullptr);
    }
}

TEST_F(SoundManagerTest, StopAllRewindsAndOneSweepFreesEveryEndedChannel)
{
    SoundRef plain = Sound("plain");
    // Two channels of plain, the second panned hard left from x 0, plus one of loopy.
    ChannelRef a = plain->Play(false);
    ChannelRef b = plain->PlayAt(0, false);
    EXPECT_EQ(b->engineSound->pan, -1.0f);
    SoundRef loopy = Sound("loopy");
    ChannelRef looping = loopy->PlayAt(800, false); // the script's loop mode is kept
    a.Reset();
    b.Reset();
    Mix(10);
    // StopAll stops and rewinds every channel but removes none of them from the list.
    gSoundManager->StopAll();
    EXPECT_EQ(Listed(), 3);
    EXPECT_FALSE(looping->IsPlaying());
    EXPECT_EQ(looping->engineSound->Current()->buffer->GetPosition(), 0u);

    // Both ended channels at the front go in one sweep.
    gSoundManager->SweepFinishedChannels();
    EXPECT_EQ(Listed(), 1);
    // Resuming restarts the loop from the rewound start.
    looping->SetStopped(false);
    Mix(300);
    EXPECT_TRUE(looping->IsPlaying()); // 45 ms of sound still plays after 300 ms: it loops
    gSoundManager->SweepFinishedChannels();
    EXPECT_EQ(Listed(), 1);
}

TEST_F(SoundManagerTest, SetStoppedPausesWithoutRewindingAndResumes)
{
    ChannelRef channel = Sound("plain")->Play(false);
    Mix(10);
    // Pausing keeps the buffer position where mixing left it.
    channel->SetStopped(true);
    EXPECT_FALSE(channel->IsPlaying());
    const uint32_t at = channel->engineSound->Current()->buffer->GetPosition();
    EXPECT_GT(at, 0u);
    channel->SetStopped(true); // not playing: nothing
    EXPECT_EQ(channel->engineSound->Current()->buffer->GetPosition(), at);
    channel->SetStopped(false);
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_EQ(channel->engineSound->Current()->buffer->GetPosition(), at);
    // After resuming, the rest of the 45 ms plays out well within 200 ms.
    Mix(200);
    EXPECT_FALSE(channel->IsPlaying());
}

TEST_F(SoundManagerTest, ShutdownLeavesNoEngineSoundAndNoSlot)
{
    // At shutdown there is one held channel, one dropped channel and a music instance that is
    // still playing.
    SoundRef plain = Sound("plain");
    ChannelRef held = plain->Play(false);
    ChannelRef dropped = plain->Play(true);
    dropped.Reset();
    GetSoundInstance(PoolString("sfx\\c.wav"))->Play();
    plain.Reset();
    held.Reset();
    ClearSoundTable();
    ClearSoundInstanceTable();
    // Release clears the global pointer; afterwards no engine sound and no record may remain.
    gSoundManager->Release();
    EXPECT_EQ(gSoundManager, nullptr);
    EXPECT_EQ(EngineSounds(), 0u);
    EXPECT_EQ(LiveRecords(), 0);
}

} // namespace
