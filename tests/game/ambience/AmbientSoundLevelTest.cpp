// The ambient sound manager on a loaded level: quiet checks, the loops paused with the pause menu
// and resumed after it, the ambience and rain paused with it, and what a new start forgets.
#include "game/ambience/AmbientSoundManager.h"

#include "game/buildings/BuildingObject.h"
#include "game/buildings/MainBuilding.h"
#include "game/level/LevelMap.h"
#include "game/presentation/ResourceTables.h"
#include "game/units/DruidBear.h"
#include "game/units/DruidBearPlayground.h"
#include "host/SoundDevice.h"
#include "tests/game/ambience/WeatherLevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

// Weather-level fixture that also registers the looping sounds, the two voices and the druid
// bear's animations and sounds. It installs a fresh ambient sound manager as the game's one.
class AmbientSoundLevelTest : public weathertest::WeatherTest
{
protected:
    void SetUp() override
    {
        weathertest::WeatherTest::SetUp();
        PutSound("amb_forest", 5.0f, true);
        PutSound("rain", 5.0f, true);
        PutSound("people_run", 5.0f, true);
        // voice_long is made long enough to outlast the 0.2 seconds mixed in the quiet test, while
        // voice_short ends within it.
        PutSound("voice_long", 5.0f);
        PutSound("voice_short", 0.05f);
        const std::string images = "Data\\Images\\druid\\";
        PutFramedAnimation(images + "bear_idle\\sw");
        for (const char* d : {"n", "nw", "w", "sw", "s"})
            PutFramedAnimation(images + "bear_run\\" + d);
        for (const char* d : {"s", "sw"})
            PutFramedAnimation(images + "bear_dig\\" + d);
        PutFramedAnimation(images + "bear_fun");
        PutFramedAnimation(images + "bear_fun_butterfly", {4, 32.0f, 32.0f, 0.0f, 0.0f});
        for (const char* name : {"treasure_bear_call", "treasure_bear_digging"})
            PutSound(name, 0.1f);
        PutSound("treasure_bear_run", 5.0f);
        // Registered on the game so level code that reaches for the game's ambient sound manager
        // drives this one.
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
    }
    void TearDown() override
    {
        // Stops every sound the manager holds before its handles are dropped, then unhooks it from
        // the game so nothing keeps it past the test.
        ambience->StopAll();
        game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        ClearSoundInstanceTable();
        weathertest::WeatherTest::TearDown();
    }

    // Loads the level with the ambience (a forest by default) and, when asked, a rain from its start.
    void Load(int32_t number, bool rain = false, const std::string& ambient = "Forest")
    {
        // The settings pick the ambience by name and turn music off, so only the ambience loop and
        // any weather sound play.
        std::string body = "<Field Name=\"LevelSoundSettings\"><SimpleField Name=\"Ambient\" Value=\"" +
                           ambient + "\"/><SimpleField Name=\"Music\" Value=\"None\"/></Field>";
        // Rain is added as a single Rain weather entry in the level metadata.
        if (rain)
            body += "<Field Name=\"Weather\">" +
                    weathertest::List({weathertest::Entry("Rain", "10", "0", "100")}) + "</Field>";
        folder.Put(testkit::LevelMetadataPath(number), testkit::LevelMetadataFile(body));
        // Drops cached folder listings so LoadLevel reads the metadata just written.
        fileForgetListings();
        LoadLevel(number);
        // Steps past the first second so the level's sounds are already started when the checks
        // run.
        StepPast(1.0f);
    }

    // The main building with its running feet playing.
    MainBuilding& PutMainBuilding()
    {
        ObjectEditor* kind = Kind(11, {{10, 10, 4, false}});
        kind->workerPoints.Append({10, 10, 4, false});
        MainBuilding& main = Place(CreateMainBuilding(kind, nullptr), kind, {100, 300, 60, 60});
        // The feet loop is started by hand, so a playing loop exists without any worker running.
        main.runChannel = main.runSound->Play(true);
        return main;
    }

    // The druid's bear running from its playground to a chest, its running loop on.
    DruidBear& RunningBear()
    {
        ObjectEditor* playgroundKind = Kind(124, {{32, 32, 4, false}});
        playgroundKind->workerPoints.Append({32, 32, 4, false});
        ObjectEditor* chestKind = Kind(8, {{10, 30, 4, false}});
        chestKind->workerPoints.Append({10, 30, 4, false});
        dynamic_cast<LevelMap*>(level->levelMap.Get())->Refresh(true, false);
        GameObjectEditor* placement = objects.Placement(playgroundKind);
        placement->x = 200;
        placement->y = 500;
        DruidBearPlayground& playground =
            Place(CreateDruidBearPlayground(playgroundKind, placement), playgroundKind, {200, 500, 64, 64});
        auto& bear = *dynamic_cast<DruidBear*>(playground.bear.Get());
        MapObject& chest = Place(CreateObject<MapObject>(), chestKind, {600, 200, 30, 30});
        // Gives the bear the chest as its treasure, so after three steps it is running toward it
        // with its running loop on.
        bear.treasures.Append(Handle<>::FromIndex(chest.ownHandle));
        Step(3);
        return bear;
    }

    ChannelRef Voice(const char* name)
    {
        ChannelRef played = GetSound(PoolString(name))->Play(false);
        // Listed in the manager's voices so IsQuiet takes it into account.
        ambience->voices.Append(played);
        return played;
    }

    // Pulls the mixer for the time, as the audio device would.
    static void Mix(float seconds)
    {
        // 44100 frames a second, two samples each: 0.2 seconds is 8820 frames or 17640 samples,
        // and Mix is given the frame count.
        std::vector<int16_t> out(size_t(44100.0f * seconds) * 2);
        sndState().device->Mixer().Mix(out.data(), uint32_t(out.size() / 2));
    }

    static uint32_t Position(const ChannelRef& channel)
    {
        // Playback position of the channel's current buffer, used to check that a resumed loop
        // carries on from where it stood.
        return channel->engineSound->Current()->buffer->GetPosition();
    }

    Handle<AmbientSoundManager> ambience;
};

TEST_F(AmbientSoundLevelTest, QuietOnlyWhenNoVoicePlaysAndNeverWhileTheLevelHoldsVoicesBack)
{
    Load(5);
    struct Case
    {
        const char* what;
        bool levelQuiet;
        std::vector<const char*> voices;
        bool quiet;
        // How many voices the manager still lists after IsQuiet has run.
        int32_t left;
    };
    // Only the short voice has ended when they are asked.
    const Case cases[] = {
        {"the level holds voices back", true, {"voice_short"}, false, 1},
        {"held back without any voice", true, {}, false, 0},
        {"one still speaks", false, {"voice_short", "voice_long"}, false, 1},
        {"all have ended", false, {"voice_short", "voice_short"}, true, 0},
        {"none at all", false, {}, true, 0},
    };
    // Each case starts from an empty voice list and stops its own voices at the end, so none carry
    // into the next case.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ambience->voices.Clear();
        std::vector<ChannelRef> played;
        for (const char* name : c.voices)
            played.push_back(Voice(name));
        // Long enough for voice_short to finish while voice_long still plays.
        Mix(0.2f);
        level->quiet = c.levelQuiet;
        EXPECT_EQ(ambience->IsQuiet(), c.quiet);
        ASSERT_EQ(ambience->voices.Count(), c.left);
        // When one voice remains and the level is not holding voices back, it must be voice_long,
        // second in played.
        if (c.left == 1 && !c.levelQuiet)
        {
            EXPECT_EQ(ambience->voices.ItemAt(0).Get(), played[1].Get());
        }
        for (ChannelRef& voice : played)
            sndStop(voice->engineSound);
    }
    // Reset so the level does not stay holding voices back after the test.
    level->quiet = false;
}

TEST_F(AmbientSoundLevelTest, PausedLoopsResumeWhereTheyStoodOnceEachAndStoppedOnesAreForgotten)
{
    Load(5);
    DruidBear& bear = RunningBear();
    ASSERT_TRUE(bear.runChannel && bear.runChannel->IsPlaying());
    // Placed after the bear (no step since: the building stops its feet while nobody runs).
    MainBuilding& main = PutMainBuilding();
    // The bear's loop first and the building's second, the order the level lists them in.
    const ChannelRef loops[] = {bear.runChannel, main.runChannel};
    // Moves both loops 0.3 seconds in, so their positions differ from the start.
    Mix(0.3f);
    std::vector<uint32_t> stood;
    for (const ChannelRef& loop : loops)
        stood.push_back(Position(loop));

    // The pause menu opened twice over: every loop is listed once per opening, in the level's
    // order, and none plays.
    ambience->PauseEffects(true);
    // A second pause appends both loops again instead of skipping those already listed, giving 4
    // entries that alternate bear and building.
    ambience->PauseEffects(true);
    ASSERT_EQ(ambience->pausedEffects.Count(), 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(ambience->pausedEffects.ItemAt(i).Get(), loops[i % 2].Get()) << i;
    for (const ChannelRef& loop : loops)
        EXPECT_FALSE(loop->IsPlaying());
    // Mixing while paused must not move the positions recorded above.
    Mix(0.3f);

    // StopEffects resumes each listed loop and empties the list.
    ambience->StopEffects();
    EXPECT_EQ(ambience->pausedEffects.Count(), 0);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(loops[i]->IsPlaying()) << i;
        EXPECT_EQ(Position(loops[i]), stood[i]) << i;
        EXPECT_TRUE(loops[i]->engineSound->Has(kSndLoop)) << i;
    }

    // The level's end stops them: they are forgotten, and a later resume starts nothing.
    ambience->PauseEffects(false);
    EXPECT_EQ(ambience->pausedEffects.Count(), 0);
    ambience->StopEffects();
    for (const ChannelRef& loop : loops)
        EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(AmbientSoundLevelTest, ANewStartForgetsTheLoopsPausedOnTheLevelBefore)
{
    // Leaving for the menu and loading another level must both drop the paused list and the freeze
    // flag.
    for (bool toMenu : {false, true})
    {
        SCOPED_TRACE(toMenu ? "to the menu" : "to another level");
        Load(5);
        const ChannelRef loop = PutMainBuilding().runChannel;
        ambience->PauseEffects(true);
        ASSERT_EQ(ambience->pausedEffects.Count(), 1);
        // A freeze bonus still running when the level is left.
        ambience->freezePaused = true;
        if (toMenu)
        {
            ambience->StartMenuMusic();
        }
        else
        {
            CloseLevel();
            Load(4);
        }
        EXPECT_EQ(ambience->pausedEffects.Count(), 0);
        EXPECT_FALSE(ambience->freezePaused);
        ambience->StopEffects();
        EXPECT_FALSE(loop->IsPlaying());
        // Stopped directly so the next pass starts with no loop left over.
        sndStop(loop->engineSound);
        CloseLevel();
    }
}

TEST_F(AmbientSoundLevelTest, ThePauseLeavesLevel8sAmbienceAloneOnceNothingBurnsButAlwaysPausesTheRain)
{
    struct Case
    {
        int32_t level;
        bool burning;
        bool ambiencePauses;
    };
    // Level 5, level 8 with a fire, and level 8 with no fire; only the last keeps its ambience
    // playing while paused.
    const Case cases[] = {{5, false, true}, {8, true, true}, {8, false, false}};
    for (const Case& c : cases)
    {
        // Trace value is the level times ten plus one when burning, e.g. 81 for level 8 with a
        // fire.
        SCOPED_TRACE(c.level * 10 + c.burning);
        Load(c.level, true);
        if (c.burning)
        {
            Handle<BuildingObject> fire = CreateObject<BuildingObject>();
            fire->burning = true;
            level->AddObject(fire);
        }
        ASSERT_TRUE(ambience->ambienceLoop && ambience->ambienceLoop->IsPlaying());
        ChannelRef rain;
        // Finds the rain's channel among the sounds played so far by name; a later match
        // overwrites an earlier one.
        for (const testkit::PlayedSound& played : Sounds())
            if (played.name == "rain")
                rain = played.channel;
        ASSERT_TRUE(rain && rain->IsPlaying());

        // true opens the pause and false closes it; the rain pauses in every case.
        ambience->SetAmbienceVolume(true);
        EXPECT_EQ(ambience->ambienceLoop->IsPlaying(), !c.ambiencePauses);
        EXPECT_FALSE(rain->IsPlaying());
        ambience->SetAmbienceVolume(false);
        EXPECT_TRUE(ambience->ambienceLoop->IsPlaying());
        EXPECT_TRUE(rain->IsPlaying());
        CloseLevel();
    }
}

TEST_F(AmbientSoundLevelTest, OnLevel8TheLastFireOutSilencesTheAmbienceAndThePauseMenuDoesNotBringItBack)
{
    Load(8, true);
    Handle<BuildingObject> fire = CreateObject<BuildingObject>();
    // Made burnable and set burning, so this building is the level's only fire.
    fire->fireproof = false;
    fire->burning = true;
    level->AddObject(fire);
    ASSERT_TRUE(ambience->ambienceLoop->IsPlaying());

    fire->SetBurning(false);
    // The loop is silenced but still held by the manager.
    ASSERT_NE(ambience->ambienceLoop.Get(), nullptr);
    EXPECT_FALSE(ambience->ambienceLoop->IsPlaying());
    ambience->SetAmbienceVolume(true);
    // Closing the pause must not restart a loop that the end of the fire stopped.
    ambience->SetAmbienceVolume(false);
    EXPECT_FALSE(ambience->ambienceLoop->IsPlaying());
}

TEST_F(AmbientSoundLevelTest, WithoutWeatherOrAmbienceThePauseTouchesNothing)
{
    // No ambience loop and no rain to pause.
    Load(5, false, "None");
    EXPECT_EQ(ambience->ambienceLoop.Get(), nullptr);
    ambience->SetAmbienceVolume(true);
    ambience->SetAmbienceVolume(false);
    // No weather manager on the level: the ambience alone.
    CloseLevel();
    Load(5);
    // Drops the level's weather manager so the pause acts on the ambience loop alone.
    level->weatherEffects = Handle<>();
    ambience->SetAmbienceVolume(true);
    EXPECT_FALSE(ambience->ambienceLoop->IsPlaying());
    ambience->SetAmbienceVolume(false);
    EXPECT_TRUE(ambience->ambienceLoop->IsPlaying());
}
} // namespace
