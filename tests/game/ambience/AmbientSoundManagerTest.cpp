/*
 * Unit tests for the ambient sound manager without a level. They cover the level start that begins
 * the ambience loop and music track silent and fades them in, the settings that start nothing, the
 * menu music that survives between menu screens, and the random animal calls. SetUp writes three
 * long WAV sounds listed in a sound script plus two Ogg tracks, then creates the global sound
 * manager with music volume 0.8 and a fresh ambient manager. TearDown stops everything and
 * releases them in reverse order. Settings wraps a level sound settings record in a metadata view
 * for StartLevel.
 */
#include "game/ambience/AmbientSoundManager.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "game/metadata/LevelSound.h"
#include "game/metadata/views/LevelViews.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "testkit/EngineSoundFixture.h"
#include "testkit/SoundWriters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

class AmbientSoundManagerTest : public EngineSoundFixture
{
protected:
    void SetUp() override
    {
        EngineSoundFixture::SetUp();
        // Long enough to be still playing for the rest of a test.
        const std::vector<uint8_t> wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(200000, 0xA0));
        std::string script;
        for (const char* name : {"amb_forest", "amb_cave", "animal_elk"})
        {
            folder.Put(std::string("sfx/") + name + ".wav", std::string(wav.begin(), wav.end()));
            script += std::string("[") + name + "]\nname=sfx\\" + name + ".wav\n";
        }
        folder.Put("data/sound.ini", script);
        // A short sine tone encoded as Ogg serves as the file for both music tracks.
        const std::vector<uint8_t> ogg = soundtest::EncodeOgg(1, 22050, soundtest::Sine(1, 22050, 22050, 440.0));
        for (const char* track : {"data/music/music3.ogg", "data/music/music5.ogg"})
            folder.Put(track, std::string(ogg.begin(), ogg.end()));
        // Drops cached listings so the files just put are found.
        fileForgetListings();
        gSoundManager = new SoundManager();
        gSoundManager->musicVolume = 0.8f;
        ambience = CreateAmbientSoundManager();
    }
    void TearDown() override
    {
        ambience->StopAll();
        ambience = Handle<AmbientSoundManager>();
        settingsView = Handle<>();
        ClearSoundTable();
        ClearSoundInstanceTable();
        gSoundManager->Release();
        EngineSoundFixture::TearDown();
    }

    Handle<> Settings(int32_t ambient, int32_t music)
    {
        settings.Ambient = ambient;
        settings.Music = music;
        // The view is kept in a member so it outlives the StartLevel call; TearDown drops it.
        settingsView = CreateMetadataLevelSoundSettings(&settings);
        return settingsView;
    }

    static float MusicGroupVolume() { return sndState().groupVolume[kSoundGroupMusic]; }

    MetadataNative::LevelSoundSettings settings;
    Handle<> settingsView;
    Handle<AmbientSoundManager> ambience;
};

TEST_F(AmbientSoundManagerTest, ALevelStartsItsLoopAndTrackSilentAndFadesThemInOverTwoSeconds)
{
    // Both flags are set beforehand to show that StartLevel clears them.
    ambience->menu = true;
    ambience->effectsPaused = true;
    ambience->StartLevel(Settings(1, 3));
    EXPECT_FALSE(ambience->menu);
    EXPECT_FALSE(ambience->effectsPaused);
    ASSERT_NE(ambience->ambienceLoop.Get(), nullptr);
    SoundLibEntry* loop = ambience->ambienceLoop->engineSound;
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(sndIsPlaying(loop));
    EXPECT_EQ(loop->volume, 0.0f);
    ASSERT_NE(ambience->music.Get(), nullptr);
    EXPECT_TRUE(sndIsPlaying(ambience->music->engineSound));
    EXPECT_EQ(MusicGroupVolume(), 0.0f);

    // 60 steps of 0.017 seconds make 1.02 seconds; a fade of 0.51 means it rises by one half per
    // second.
    for (int i = 0; i < 60; ++i)
        ambience->Update(0.017f);
    EXPECT_NEAR(ambience->fade, 0.51f, 1e-4f);
    EXPECT_NEAR(loop->volume, 0.51f, 1e-4f);
    // The music group volume is the fade times the music volume: 0.8 × 0.51 = 0.408.
    EXPECT_NEAR(MusicGroupVolume(), 0.8f * 0.51f, 1e-4f);
    for (int i = 0; i < 60; ++i)
        ambience->Update(0.017f);
    // After 120 steps (2.04 seconds) the fade is clamped at exactly 1.
    EXPECT_EQ(ambience->fade, 1.0f);
    EXPECT_EQ(loop->volume, 1.0f);
    EXPECT_FLOAT_EQ(MusicGroupVolume(), 0.8f);
    // Full: the volumes are left alone from then on.
    sndSetVolume(loop, 0.3f);
    ambience->Update(0.017f);
    EXPECT_EQ(loop->volume, 0.3f);
}

TEST_F(AmbientSoundManagerTest, KindsWithoutASoundOrAFileStartNothingOfTheirKind)
{
    struct Case
    {
        int32_t ambient, music;
        bool loop, track;
    };
    // Ambience 12 and music 10 are past the tables; music 4 and 9 have no file here.
    const Case cases[] = {{0, 0, false, false}, {11, 9, true, false}, {12, 3, false, true}, {1, 4, true, false},
                          {1, 10, true, false}};
    for (const Case& c : cases)
    {
        // Trace value is ambient × 100 + music, e.g. 1109 for ambience 11 with music 9.
        SCOPED_TRACE(c.ambient * 100 + c.music);
        ambience->StartLevel(Settings(c.ambient, c.music));
        EXPECT_EQ(ambience->ambienceLoop.Get() != nullptr && sndIsPlaying(ambience->ambienceLoop->engineSound), c.loop);
        EXPECT_EQ(ambience->music.Get() != nullptr && sndIsPlaying(ambience->music->engineSound), c.track);
    }
}

TEST_F(AmbientSoundManagerTest, TheMenuMusicRunsOnAcrossMenusAndStopsTheLevelsSound)
{
    ambience->StartLevel(Settings(1, 3));
    SoundLibEntry* loop = ambience->ambienceLoop->engineSound;
    SoundLibEntry* levelTrack = ambience->music->engineSound;
    ambience->StartMenuMusic();
    EXPECT_TRUE(ambience->menu);
    EXPECT_EQ(ambience->levelSoundSettings.Slot(), 0);
    EXPECT_FALSE(sndIsPlaying(loop));
    EXPECT_FALSE(sndIsPlaying(levelTrack));
    ASSERT_NE(ambience->music.Get(), nullptr);
    SoundChannel* menuTrack = ambience->music.Get();
    EXPECT_TRUE(sndIsPlaying(menuTrack->engineSound));
    EXPECT_EQ(MusicGroupVolume(), 0.0f);
    // Half a second at one half per second brings the fade to 0.25.
    ambience->Update(0.5f);
    // Another menu screen: the same track plays on, its fade goes on.
    ambience->StartMenuMusic();
    // Another StartMenuMusic keeps the same channel and fade instead of restarting the track.
    EXPECT_EQ(ambience->music.Get(), menuTrack);
    EXPECT_EQ(ambience->fade, 0.25f);
    // A switch that stopped every sound without starting a level's: the menu music starts again.
    ambience->StopAll();
    ambience->StartMenuMusic();
    ASSERT_NE(ambience->music.Get(), nullptr);
    EXPECT_TRUE(sndIsPlaying(ambience->music->engineSound));
}

TEST_F(AmbientSoundManagerTest, AnAnimalCallsInTheStepThatCrossesItsPeriodAtItsChance)
{
    MetadataNative::AnimalSound elk;
    elk.Enabled = true;
    elk.Period = 10.0f;
    elk.Chance = 100.0f;
    struct Case
    {
        float elapsed, period, chance;
        bool calls;
    };
    // With chance 100, elapsed 0.017 (the first step) and 10.01 (just past one period) call while
    // 5.0 does not; a period or a chance of 0 never calls.
    const Case cases[] = {{0.017f, 10.0f, 100.0f, true},  {5.0f, 10.0f, 100.0f, false}, {10.01f, 10.0f, 100.0f, true},
                          {0.017f, 0.0f, 100.0f, false},  {0.017f, 10.0f, 0.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.elapsed);
        ambience->elapsed = c.elapsed;
        elk.Period = c.period;
        elk.Chance = c.chance;
        EXPECT_EQ(ambience->RollAnimalCall(elk, 0.017f), c.calls);
    }

    // Through the update: the first step after the start calls, with three draws of the generator.
    settings.AnimalSounds.ElkSound.Enabled = true;
    settings.AnimalSounds.ElkSound.Period = 10.0f;
    settings.AnimalSounds.ElkSound.Chance = 100.0f;
    ambience->StartLevel(Settings(0, 0));
    // Seeds the shared generator so the call's draws can be replayed below.
    gMemoryManager->randomSeed = 7;
    ambience->Update(0.017f);
    ASSERT_EQ(ambience->effects.Count(), 1);
    EXPECT_TRUE(sndIsPlaying(ambience->effects.ItemAt(0)->engineSound));
    // Replays the same three draws from seed 7; the third gives the value the pan comes from.
    gMemoryManager->randomSeed = 7;
    RandomInt(0, 100);
    RandomStep();
    const uint32_t x = RandomStep();
    // The pan is SoundPanForX of the third draw, folded with its upper bits and taken modulo 1025,
    // which gives an x from 0 to 1024.
    EXPECT_NEAR(ambience->effects.ItemAt(0)->engineSound->pan, SoundPanForX(float((x ^ (x >> 15)) % 1025u)), 1e-6f);
    ambience->Update(0.017f);
    // The next step crosses no period, so no second call is added.
    EXPECT_EQ(ambience->effects.Count(), 1);
    // Disabled: never.
    settings.AnimalSounds.ElkSound.Enabled = false;
    // StartLevel must empty the effects list here, or the earlier elk call would still be counted.
    ambience->StartLevel(Settings(0, 0));
    ambience->Update(0.017f);
    EXPECT_EQ(ambience->effects.Count(), 0);
}
} // namespace
