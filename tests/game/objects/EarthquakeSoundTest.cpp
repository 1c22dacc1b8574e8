/*
 * Tests that `GameScreen::StartEarthquake` sizes the quake by the length of the `earthquake` sound
 * from the sound script. A half-second sound shortens the quake to 0.5 and plays on one channel. A
 * one-second sound leaves the duration as given and plays nothing. `PutSound` must run before the
 * screen is made, because the manager reads the script when it is constructed.
 */
#include "game/objects/GameScreen.h"

#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/sound/SynchMutex.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "host/SoundDevice.h"

#include "game/presentation/PresentationTestSupport.h"
#include "testkit/SoundWriters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The screen's earthquake over the engine's sound library, with an "earthquake" sound of the
// given number of 8-bit samples at 22,050 Hz.
class EarthquakeSoundTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        SoundLibState& state = sndState();
        // The sound state needs its mutex and device before the manager is made; the device opens
        // without output, so nothing is heard.
        state.mutex = std::make_unique<gSynchMutex>();
        state.device = std::make_unique<host::SoundDevice>();
        state.device->OpenWithoutOutput();
    }

    void TearDown() override
    {
        ClearSoundTable();
        // The manager exists only if `PutSound` was called.
        if (gSoundManager)
            gSoundManager->Release();
        sndDone();
        PresentationTest::TearDown();
    }

    void PutSound(size_t samples)
    {
        // A mono 8-bit sound of `samples` equal bytes at 22,050 Hz, so 11,025 samples last half a
        // second.
        const auto wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(samples, 0x80));
        folder.Put("sfx/quake.wav", std::string(wav.begin(), wav.end()));
        folder.Put("data/sound.ini", "[earthquake]\nname=sfx\\quake.wav\n");
        // The listing is dropped after the files are put and before the manager reads the script.
        fileForgetListings();
        // The manager reads the sound script when it is made.
        gSoundManager = new SoundManager();
    }
};

TEST_F(EarthquakeSoundTest, AHalfSecondSoundPlaysAndSetsTheLength)
{
    PutSound(11025);
    Handle<Game::GameScreen> screen = CreateObject<Game::GameScreen>();
    screen->StartEarthquake(3.0f);
    EXPECT_TRUE(screen->quakeActive);
    // 11,025 samples at 22,050 Hz give 0.5 seconds, which replaces the asked 3.0.
    EXPECT_EQ(screen->quakeTimeLeft, 0.5f);
    EXPECT_EQ(gSoundManager->channels.Count(), 1);
}

TEST_F(EarthquakeSoundTest, AOneSecondSoundKeepsTheDurationAndStaysSilent)
{
    PutSound(22050);
    Handle<Game::GameScreen> screen = CreateObject<Game::GameScreen>();
    screen->StartEarthquake(-3.0f);
    // A negative duration is expected back as 3.0 when the sound lasts a full second.
    EXPECT_EQ(screen->quakeTimeLeft, 3.0f);
    EXPECT_EQ(gSoundManager->channels.Count(), 0);
}
} // namespace
