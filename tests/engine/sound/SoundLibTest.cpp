/*
 * Exercises the sound library's entry table, playback controls and streaming through a device that
 * mixes without real output, pulling mixed stereo 16-bit frames by hand to check what would be
 * heard. SoundLibTest builds the library state itself instead of calling sndInit. It sets up a
 * mutex, the output-less device, a fixed random seed, group volumes, and a fake millisecond clock
 * that tests advance to make refills due; TearDown calls sndDone before clearing the clock. The
 * device tests call sndInit and sndDone for real. Other tests run a thread against the table while
 * entries are deleted, and replay an SDL device-removal event to see the library drop its output
 * and then rebuild it.
 */
#include "engine/sound/SoundLib.h"
#include "engine/sound/FileOGG.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/sound/SynchMutex.h"
#include "host/Events.h"
#include "host/SoundDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/files/Folders.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/SoundWriters.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace soundtest;

namespace
{

// Atomic because a streaming thread reads the clock while the test thread advances it.
std::atomic<uint32_t> g_FakeNow{0};

uint32_t FakeClock()
{
    return g_FakeNow.load();
}

// Sound files live below the program folder and are named from it.
class SoundLibTest : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        SoundLibState& state = sndState();
        state.mutex = std::make_unique<gSynchMutex>();
        state.device = std::make_unique<host::SoundDevice>();
        // With no output, nothing mixes on its own; the tests pull mixed audio themselves through
        // Pull.
        state.device->OpenWithoutOutput();
        // A fixed seed makes the variant draws predictable; the looping-variants test replays them
        // from this value.
        state.random = 125423;
        std::copy(std::begin(kGroups), std::end(kGroups), state.groupVolume);
        state.lastRefill = 0;
        // The first refill at 1000 is then well past lastRefill = 0.
        g_FakeNow = 1000;
        state.clock = &FakeClock;
    }

    void TearDown() override
    {
        sndDone();
        sndState().clock = nullptr;
        EngineFolderTest::TearDown();
    }

    std::string PutBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        Put("sound/" + name, std::string(bytes.begin(), bytes.end()));
        // Files are written with '/' but named back with '\\', the form the library receives in
        // these tests.
        return "sound\\" + name;
    }

    // An 8-bit mono 22,050 Hz file of `bytes` samples of one value.
    std::string ConstantWav(const std::string& name, uint32_t bytes, uint8_t value = 0xA0)
    {
        return PutBytes(name, MakeWav(1, 22050, 8, std::vector<uint8_t>(bytes, value)));
    }

    std::vector<int16_t> Pull(uint32_t frames)
    {
        // Two int16 values per frame, left then right, which the pan test's out[8] and out[9] rely
        // on.
        std::vector<int16_t> out(frames * 2);
        sndState().device->Mixer().Mix(out.data(), frames);
        return out;
    }

    // The first three groups start at full volume and the fourth muted.
    static constexpr float kGroups[4] = {1.0f, 1.0f, 1.0f, 0.0f};
};

} // namespace

TEST_F(SoundLibTest, SmallSoundsLoadWholeLargeOnesAndMusicStream)
{
    struct Case
    {
        uint32_t bytes;
        int group;
        bool streams;
    };
    // 1048576 bytes (1 MiB) still loads whole, one byte more streams, and music streams even at
    // 4000 bytes.
    const Case cases[] = {{1048576, kSoundGroupSound, false},
                          {1048577, kSoundGroupSound, true},
                          {4000, kSoundGroupMusic, true}};
    for (const Case& c : cases)
    {
        const std::string path = ConstantWav("size" + std::to_string(c.bytes) + ".wav", c.bytes);
        SoundLibEntry* entry = sndGetByName(path.c_str(), c.group);
        ASSERT_NE(entry, nullptr);
        const SoundVariant& variant = entry->variants[0];
        ASSERT_NE(variant.buffer, nullptr) << c.bytes;
        EXPECT_EQ(variant.reader != nullptr, c.streams) << c.bytes;
        EXPECT_EQ(variant.bufferSize, c.streams ? kSndStreamBufferSize : c.bytes);
        EXPECT_EQ(entry->Group(), c.group);
        // One byte per sample at 22050 Hz mono, so the length in seconds is bytes / 22050.
        EXPECT_DOUBLE_EQ(sndGetLength(entry), c.bytes / 22050.0);
    }
}

TEST_F(SoundLibTest, RequestsCopyEntriesUnlessOnce)
{
    const std::string path = ConstantWav("shot.wav", 2000);
    SoundLibEntry* first = sndGetByName(path.c_str(), kSoundGroupSound);
    SoundLibEntry* second = sndGetByName(path.c_str(), kSoundGroupMusic);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each request by file name makes a new entry with its own buffer, taking the group of that
    // request.
    EXPECT_NE(first, second);
    EXPECT_NE(first->variants[0].buffer, second->variants[0].buffer);
    EXPECT_EQ(second->Group(), kSoundGroupMusic);
    EXPECT_STREQ(second->name.c_str(), path.c_str());

    auto once = sndNewEntry("Ui/Click", kSoundGroupSound, 1);
    once->variants[0].file = gString(path.c_str());
    once->Set(kSndOnce, true);
    SoundLibEntry* shared = sndTableAdd(std::move(once));
    // The lookup matches "Ui/Click" regardless of case and separator.
    EXPECT_EQ(sndGetByName("ui\\CLICK", kSoundGroupSound), shared);
    sndPlay(shared, 0);
    EXPECT_TRUE(shared->Has(kSndPlaying));
    // A kSndOnce entry that is playing is not handed out again.
    EXPECT_EQ(sndGetByName("ui/click", kSoundGroupSound), nullptr);

    EXPECT_EQ(sndGetByName("", kSoundGroupSound), nullptr);
    // Empty names and unsupported extensions give no entry at all, unlike the missing files below.
    EXPECT_EQ(sndGetByName("theme.mp3", kSoundGroupSound), nullptr);
}

TEST_F(SoundLibTest, MissingAndOutsideFilesGiveSilentEntries)
{
    const std::string outside = TempPath("outside.wav");
    WriteBytes(outside, MakeWav(1, 22050, 8, std::vector<uint8_t>(100, 0x90)));
    ConstantWav("inside.wav", 100);
    for (const std::string& name :
         {std::string("sound\\nothere.ogg"), outside, std::string("sound/../sound/inside.wav")})
    {
        SoundLibEntry* entry = sndGetByName(name.c_str(), kSoundGroupSound);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->variants[0].buffer, nullptr) << name;
        sndPlay(entry, 1);
        EXPECT_FALSE(entry->Has(kSndPlaying)) << name;
        EXPECT_FALSE(sndIsPlaying(entry)) << name;
        EXPECT_EQ(sndGetLength(entry), 0.0) << name;
    }
}

TEST_F(SoundLibTest, VolumesFollowTheCurveAndTheGroup)
{
    const struct
    {
        float level;
        int32_t buffer;
    } curve[] = {{1.0f, 0}, {0.5f, -512}, {0.25f, -1093}, {0.1f, -1973}, {0.0f, -10000}};
    for (const auto& c : curve)
    {
        EXPECT_EQ(sndVolumeToBuffer(c.level), c.buffer) << c.level;
    }

    sndSetGroupVolume(1.5f, kSoundGroupSound);
    // Group volumes are clamped to 0…1; groupVolume[0] belongs to sounds and [1] to music.
    EXPECT_EQ(sndState().groupVolume[0], 1.0f);
    sndSetGroupVolume(-0.2f, kSoundGroupMusic);
    EXPECT_EQ(sndState().groupVolume[1], 0.0f);

    SoundLibEntry* entry = sndGetByName(ConstantWav("vol.wav", 2000).c_str(), kSoundGroupSound);
    host::SoundBuffer* buffer = entry->variants[0].buffer;
    sndSetVolume(entry, 1.0f);
    EXPECT_EQ(buffer->GetVolume(), 0);
    sndSetVolume(entry, 0.0f);
    EXPECT_EQ(buffer->GetVolume(), -10000);
    sndSetVolume(entry, 7.0f);
    EXPECT_EQ(entry->volume, 1.0f);
    // The entry's own volume is clamped too. Entry 1 with sound group 0.5 gives −512 below, the
    // same as level 0.5.
    EXPECT_EQ(buffer->GetVolume(), 0);
    sndSetGroupVolume(0.5f, kSoundGroupSound);
    EXPECT_EQ(buffer->GetVolume(), -512);

    // A minimum and maximum volume map the entry's range.
    entry->variants[0].minVolume = 0.25f;
    entry->variants[0].maxVolume = 0.75f;
    sndSetGroupVolume(1.0f, kSoundGroupSound);
    sndSetVolume(entry, 0.5f);
    // 0.5 placed within 0.25…0.75 is 0.25 + 0.5 × 0.5 = 0.5, the same −512 as half level.
    EXPECT_EQ(buffer->GetVolume(), -512);
}

TEST_F(SoundLibTest, PanSignsFactorAndPanBeforePlay)
{
    EXPECT_EQ(sndPanToBuffer(1.0f), 10000);
    EXPECT_EQ(sndPanToBuffer(-1.0f), -10000);
    EXPECT_EQ(sndPanToBuffer(0.0f), 0);
    EXPECT_GT(sndPanToBuffer(0.5f), 0);
    // Pan is odd-symmetric, and ±1 maps to ±10000.
    EXPECT_EQ(sndPanToBuffer(-0.5f), -sndPanToBuffer(0.5f));

    SoundLibEntry* entry = sndGetByName(ConstantWav("pan.wav", 2000).c_str(), kSoundGroupSound);
    host::SoundBuffer* buffer = entry->variants[0].buffer;
    entry->variants[0].panFactor = 1.0f;
    sndSetPan(entry, -0.5f);
    EXPECT_EQ(buffer->GetPan(), sndPanToBuffer(-0.5f));
    sndSetPan(entry, 4.0f);
    // Pan is clamped to −1…1 before scaling.
    EXPECT_EQ(entry->pan, 1.0f);
    EXPECT_EQ(buffer->GetPan(), 10000);

    entry->variants[0].panFactor = 0.0f;
    sndSetPan(entry, 1.0f);
    // A pan factor of 0 centres the buffer whatever the entry's pan.
    EXPECT_EQ(buffer->GetPan(), 0);

    // Set before play, kept by play; the mixer hears it.
    entry->variants[0].panFactor = 1.0f;
    sndSetPan(entry, -1.0f);
    // Overwriting the buffer's pan directly lets the test see play reapply the entry's pan.
    buffer->SetPan(0);
    sndPlay(entry, 0);
    EXPECT_EQ(buffer->GetPan(), -10000);
    const auto out = Pull(16);
    EXPECT_GT(out[8], 0);
    // Fully left: frame 4's left sample carries the positive 0xA0 level and its right sample is
    // silent.
    EXPECT_EQ(out[9], 0);
}

TEST_F(SoundLibTest, RefillsTooSoonDoNothing)
{
    const std::string path = ConstantWav("stream.wav", 300000);
    SoundLibEntry* entry = sndGetByName(path.c_str(), kSoundGroupMusic);
    sndPlay(entry, 0);
    // 300000 bytes is below the whole-load limit, but music streams anyway.
    ASSERT_TRUE(entry->Has(kSndStreaming));
    SoundVariant& variant = entry->variants[0];

    // Each step: play a little, refill at a time, and see whether it filled.
    const struct
    {
        bool thread;
        uint32_t now;
        bool fills;
    } steps[] = {{false, 1000, true}, {false, 1030, false}, {false, 1050, true},
                 {true, 1110, false}, {true, 1150, true},   {false, 1199, false}};
    for (const auto& step : steps)
    {
        Pull(441);
        const uint32_t before = variant.written;
        sndUpdateStreamsAt(step.thread, step.now);
        EXPECT_EQ(variant.written != before, step.fills) << step.now;
    }
    // The played count moves only when a refill runs: five of the six did.
    EXPECT_EQ(variant.played, 5u * 441 / 2);
}

TEST_F(SoundLibTest, PauseAllResumesWhatWasPlaying)
{
    const std::string path = ConstantWav("loop.wav", 4000);
    SoundLibEntry* entries[3];
    for (auto& entry : entries)
    {
        entry = sndGetByName(path.c_str(), kSoundGroupSound);
    }
    sndPlay(entries[0], 1);
    sndPlay(entries[2], 1);
    // sndPauseAll(0) stops every entry; sndPauseAll(1) resumes only those that were playing and
    // clears the mark it set.
    sndPauseAll(0);
    for (SoundLibEntry* entry : entries)
    {
        EXPECT_FALSE(entry->Has(kSndPlaying));
        EXPECT_EQ(entry->variants[0].buffer->GetStatus(), 0u);
    }
    sndPauseAll(1);
    EXPECT_TRUE(sndIsPlaying(entries[0]));
    EXPECT_FALSE(sndIsPlaying(entries[1]));
    EXPECT_TRUE(sndIsPlaying(entries[2]));
    EXPECT_FALSE(entries[0]->Has(kSndPausedAll));
}

TEST_F(SoundLibTest, ReleasedEntriesAreSweptOnceSilent)
{
    const std::string path = ConstantWav("rel.wav", 2000);
    SoundLibEntry* a = sndGetByName(path.c_str(), kSoundGroupSound);
    SoundLibEntry* b = sndGetByName(path.c_str(), kSoundGroupSound);
    sndPlay(a, 0);
    sndPlay(b, 1);
    // Releasing a marks it kSndAuto but keeps it in the table; sndRelease(nullptr) then removes it
    // and leaves unmarked b.
    sndRelease(a);
    EXPECT_TRUE(a->Has(kSndAuto));
    EXPECT_TRUE(sndTableContains(a));
    sndRelease(nullptr);
    EXPECT_FALSE(sndTableContains(a));
    EXPECT_TRUE(sndTableContains(b));
    EXPECT_FALSE(b->Has(kSndAuto));
    EXPECT_FALSE(sndIsPlaying(a));
}

TEST_F(SoundLibTest, LoopingVariantsDrawTheNextVariantAtEachEnd)
{
    // Three music variants, each a different level, of different lengths.
    const uint8_t levels[3] = {0x90, 0xA0, 0xB0};
    const uint32_t lengths[3] = {4410, 6615, 5513};
    auto made = sndNewEntry("ambience", kSoundGroupMusic, kSndMaxVariants);
    for (int i = 0; i < 3; ++i)
    {
        made->variants[static_cast<size_t>(i)].file =
            gString(ConstantWav("v" + std::to_string(i) + ".wav", lengths[i], levels[i]).c_str());
        made->variants[static_cast<size_t>(i)].maxVolume = 1.0f;
    }
    made->SetVariantCount(3);
    made->Set(kSndLoop, true);
    SoundLibEntry* entry = sndTableAdd(std::move(made));
    for (int i = 0; i < 3; ++i)
    {
        SoundLock lock;
        sndPrepareVariant(entry, entry->variants[static_cast<size_t>(i)], kSoundGroupMusic, false);
    }
    sndPlay(entry, -1);

    // Replays the generator: each draw sets state = state × 214013 + 2531011 mod 2^32 and picks
    // ((state >> 16) & 0x7FFF) × 3 >> 15. From 125423 the first state is 1074879734. Its shifted
    // bits give 16401, and 16401 × 3 >> 15 = 1, so the first switch goes to variant 1.
    uint32_t expectedState = 125423;
    int switches = 0;
    int current = 0;
    for (int block = 0; block < 400 && switches < 6; ++block)
    {
        const auto out = Pull(2205); // 50 ms
        g_FakeNow += 50;
        sndUpdateStreams(0);
        // A changed seed means a variant ended during this block and the next one was drawn.
        if (sndState().random != expectedState)
        {
            expectedState = expectedState * 214013u + 2531011u;
            ASSERT_EQ(sndState().random, expectedState);
            const int drawn = static_cast<int>((((expectedState >> 16) & 0x7FFF) * 3u) >> 15);
            EXPECT_EQ(entry->VariantIndex(), drawn);
            EXPECT_TRUE(entry->Has(kSndPlaying));
            current = drawn;
            ++switches;
        }
        else
        {
            // Within a variant the output is its level.
            const int16_t level = static_cast<int16_t>((levels[current] - 128) * 256);
            EXPECT_EQ(out[0], level) << block;
        }
    }
    // Six switches must happen within 400 blocks, 20 s of audio.
    EXPECT_EQ(switches, 6);
}

TEST_F(SoundLibTest, StreamedOggThroughTheMixerEqualsTheDecoding)
{
    // 441000 frames is 10 s of stereo at 44100 Hz.
    const std::string path = PutBytes("ten.ogg", EncodeOgg(2, 44100, Sine(2, 44100, 441000, 330)));
    std::vector<int16_t> reference;
    {
        CFileOGG reader;
        ASSERT_EQ(reader.Open(path.c_str()), 0);
        std::vector<uint8_t> bytes(reader.GetDataSize());
        ASSERT_EQ(reader.Read(bytes.data(), static_cast<int>(bytes.size()), false),
                  static_cast<int>(bytes.size()));
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        {
            reference.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
        }
    }
    ASSERT_EQ(reference.size(), 441000u * 2);

    SoundLibEntry* entry = sndGetByName(path.c_str(), kSoundGroupMusic);
    ASSERT_NE(entry->variants[0].reader, nullptr);
    sndStartStreamer();
    sndPlay(entry, 0);

    // Seconds 3 and 7 are refilled by the streaming thread alone, the rest by
    // the main loop every 50 ms.
    std::vector<int16_t> heard;
    int threadRefills = 0;
    for (int tenth = 0; tenth < 105; ++tenth)
    {
        // Each outer step is 10 blocks of 441 frames: 0.1 s of audio and 100 ms of fake time.
        // Steps 30–39 and 70–79 are seconds 3 and 7.
        const bool threadOnly = tenth / 10 == 3 || tenth / 10 == 7;
        for (int block = 0; block < 10; ++block)
        {
            const auto out = Pull(441);
            heard.insert(heard.end(), out.begin(), out.end());
            g_FakeNow += 10;
            if (!threadOnly)
            {
                sndUpdateStreams(0);
            }
        }
        if (threadOnly)
        {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            // Waits up to 2 s of real time for the streaming thread to notice the advanced clock
            // and refill, which records the fake time in lastRefill.
            while (sndState().lastRefill != g_FakeNow && std::chrono::steady_clock::now() < until)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            threadRefills += sndState().lastRefill == g_FakeNow ? 1 : 0;
        }
    }
    // One thread refill per thread-only step: 2 seconds × 10 steps.
    EXPECT_EQ(threadRefills, 20);
    // 105 steps give 10.5 s, so the stream's end and the silence after it are heard.
    ASSERT_GE(heard.size(), reference.size());
    size_t mismatches = 0;
    for (size_t i = 0; i < reference.size(); ++i)
    {
        mismatches += heard[i] != reference[i] ? 1 : 0;
    }
    EXPECT_EQ(mismatches, 0u);
    // Past its end the non-looping stream fell silent and stopped.
    EXPECT_EQ(heard.back(), 0);
    EXPECT_FALSE(entry->Has(kSndPlaying));
}

class SoundLibDevice : public EngineFolderTest
{
};

TEST_F(SoundLibDevice, InitOpensTheDeviceAndDoneStopsTheThread)
{
    const auto wav = MakeWav(1, 22050, 8, std::vector<uint8_t>(400000, 0x90));
    Put("dev.wav", std::string(wav.begin(), wav.end()));
    const std::string path = "dev.wav";
    for (int round = 0; round < 2; ++round)
    {
        // A second round of init after sndDone shows the library can be started again.
        sndInit(nullptr);
        ASSERT_TRUE(sndIsEnabled());
        ASSERT_TRUE(sndState().streamer.joinable());
        SoundLibEntry* entry = sndGetByName(path.c_str(), kSoundGroupMusic);
        sndPlay(entry, 1);
        // Gives the real streaming thread time to run while the music plays.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        sndDone();
        EXPECT_FALSE(sndIsEnabled());
        EXPECT_FALSE(sndState().streamer.joinable());
        EXPECT_FALSE(sndTableContains(entry));
    }
}

TEST_F(SoundLibDevice, NoOutputMeansSoundOff)
{
    // An unknown driver makes device creation fail; the variable is set back to the dummy driver
    // for the tests that follow.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sndInit(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(sndIsEnabled());
    EXPECT_FALSE(sndIsInited());
    EXPECT_FALSE(sndState().streamer.joinable());
    const auto wav = MakeWav(1, 22050, 8, std::vector<uint8_t>(1000, 0x90));
    Put("dev.wav", std::string(wav.begin(), wav.end()));
    SoundLibEntry* entry = sndGetByName("dev.wav", kSoundGroupSound);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->variants[0].buffer, nullptr);
    // With sound off, each call below must return without effect on a buffer-less entry.
    sndPlay(entry, 0);
    EXPECT_FALSE(sndIsPlaying(entry));
    sndSetVolume(entry, 0.5f);
    sndUpdateStreams(0);
    sndDone();
}

TEST(SynchMutex, RecursiveAndOwnedByOneThread)
{
    gSynchMutex mutex("sound");
    EXPECT_STREQ(mutex.GetName().c_str(), "sound");
    // The owner may wait again without blocking; the mutex is recursive, so it must then be
    // released twice.
    EXPECT_EQ(mutex.Wait(-1), kSynchWaitSignaled);
    EXPECT_EQ(mutex.Wait(0), kSynchWaitSignaled);
    uint32_t other = 0;
    bool otherReleased = true;
    std::thread(
        [&]
        {
            other = mutex.Wait(20);
            otherReleased = mutex.Release();
        })
        .join();
    // A second thread times out after 20 ms and cannot release a mutex it does not own.
    EXPECT_EQ(other, kSynchWaitTimeout);
    EXPECT_FALSE(otherReleased);
    EXPECT_TRUE(mutex.Release());
    EXPECT_TRUE(mutex.Release());
    // A third release has nothing left to give back.
    EXPECT_FALSE(mutex.Release());
    std::thread(
        [&]
        {
            other = mutex.Wait(-1);
            otherReleased = mutex.Release();
        })
        .join();
    EXPECT_EQ(other, kSynchWaitSignaled);
    // Once free, the mutex can be taken and released by another thread.
    EXPECT_TRUE(otherReleased);
}

TEST_F(SoundLibTest, StatisticsListEveryEntry)
{
    SoundLibEntry* sound = sndGetByName(ConstantWav("stat.wav", 2000).c_str(), kSoundGroupSound);
    SoundLibEntry* music = sndGetByName(ConstantWav("tune.wav", 2000).c_str(), kSoundGroupMusic);
    sndPlay(music, 1);
    sndRelease(sound);
    // The list goes to the session log, gerr.log, not to Log.txt.
    appEnableErrorLog(true);
    testing::internal::CaptureStderr();
    sndDumpStatistics();
    // Nothing of the dump reaches stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("sndDumpStatistics"), std::string::npos);
    appEnableErrorLog(false);
    appResetLogs();
    const std::string log = Read(std::string(appGetTempFolder()) + "/gerr.log");
    EXPECT_NE(log.find("-> ----------------------- sndDumpStatistics"), std::string::npos) << log;
    // The sound loaded whole shows bQuant=0 and, being released, bAuto=1; the streamed music shows
    // bQuant=1 and is playing.
    EXPECT_NE(log.find("SOUND name=sound\\stat.wav bQuant=0 bAuto=1 IsPlay=0"), std::string::npos) << log;
    EXPECT_NE(log.find("MUSIC name=sound\\tune.wav bQuant=1 bAuto=0 IsPlay=1"), std::string::npos) << log;
}

TEST_F(SoundLibTest, StreamingPassSurvivesEntriesDeletedMeanwhile)
{
    // 1100000 bytes is over the 1 MiB limit, so each sound streams and is visited by the refill
    // pass.
    const std::string path = ConstantWav("churn.wav", 1100000);
    std::atomic<bool> stop{false};
    std::thread streamer(
        [&stop]
        {
            // Steps of 100 fake ms keep every pass due, so refills run as often as possible while
            // entries come and go.
            for (uint32_t now = 2000; !stop.load(); now += 100)
            {
                sndUpdateStreamsAt(true, now);
            }
        });
    for (int i = 0; i < 300; ++i)
    {
        SoundLibEntry* entry = sndGetByName(path.c_str(), kSoundGroupSound);
        sndPlay(entry, 0);
        sndDeleteEntry(entry);
    }
    stop = true;
    streamer.join();
    // Every entry went with its buffer, however the refills fell in between.
    for (size_t i = 0; i < sndTableCount(); ++i)
    {
        // Deleted entries leave null slots in the table rather than shrinking it.
        EXPECT_EQ(sndTableAt(i), nullptr) << i;
    }
    EXPECT_EQ(sndState().device->Mixer().BufferCount(), 0u);
}

TEST_F(SoundLibTest, ARemovedOutputIsReleasedAndTheNextDeviceChangeBringsSoundBack)
{
    // Drops SetUp's output-less device, so sndCreateDevice opens one with a nonzero id that the
    // removal event can name.
    sndState().device.reset();
    sndCreateDevice();
    ASSERT_TRUE(sndIsEnabled());
    const uint32_t id = sndState().device->Id();
    ASSERT_NE(id, 0u);
    SoundLibEntry* music = sndGetByName(ConstantWav("tune.wav", 300000).c_str(), kSoundGroupMusic);
    SoundLibEntry* click = sndGetByName(ConstantWav("click.wav", 2000).c_str(), kSoundGroupSound);
    sndPlay(music, 1);
    ASSERT_TRUE(music->Has(kSndStreaming));

    // The output goes away, as SDL reports it.
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.which = id;
    host::Events events(nullptr, {});
    // host::Events turns the SDL removal of this device id into the library's lost-device
    // handling, which shows on the next play.
    events.translate(&removed);
    testing::internal::CaptureStderr();
    sndPlay(click, 0); // playing fails and the status cannot be read
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Release Direct Sound!"), std::string::npos) << log;
    EXPECT_NE(log.find("Sound fully loaded into buffer (BUFFER LOST)"), std::string::npos) << log;
    EXPECT_FALSE(sndIsEnabled());
    // The stream keeps its reader though its buffer is gone, which lets it rebuild once a device
    // returns.
    EXPECT_EQ(music->Current()->buffer, nullptr);
    EXPECT_NE(music->Current()->reader, nullptr);

    // The device-change notice creates the device again; the stream rebuilds its buffer.
    testing::internal::CaptureStderr();
    sndCreateDevice();
    // Advancing 100 ms makes the refill due, and that refill re-creates the music's buffer.
    g_FakeNow += 100;
    sndUpdateStreams(0);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Device was created"), std::string::npos) << log;
    EXPECT_NE(log.find("Wow! Buffer re-created"), std::string::npos) << log;
    ASSERT_TRUE(sndIsEnabled());
    EXPECT_NE(sndState().device->Id(), 0u);
    EXPECT_NE(music->Current()->buffer, nullptr);
    EXPECT_TRUE(music->Has(kSndPlaying));

    // A sound played now reaches the new device's output.
    sndSetVolume(music, 0);
    // A new request makes an entry with a buffer on the new device.
    SoundLibEntry* again = sndGetByName("sound\\click.wav", kSoundGroupSound);
    sndPlay(again, 1);
    ASSERT_TRUE(sndIsPlaying(again));
    std::vector<int16_t> out(2048);
    sndState().device->Mixer().Mix(out.data(), 1024);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](int16_t v) { return v != 0; }));
}
