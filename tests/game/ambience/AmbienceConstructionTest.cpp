/*
 * Builds every ambience class through its Create function and checks that each is released again.
 * It also checks a few construction details: a rain stops its looping sound when its last handle
 * goes, wisps point their editor record at their own record, and the managers start zeroed and
 * enabled. The fixture adds the map-object animations, one footprint picture and the editor
 * registry on top of the engine sound fixture, and TearDown undoes them in reverse order. The kind
 * and placement members are default records handed to every creator that takes an editor.
 */
#include "engine/sound/SoundLib.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "game/ambience/AdditionObves.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/Bird.h"
#include "game/ambience/BirdsManager.h"
#include "game/ambience/Blizzard.h"
#include "game/ambience/BoatWave.h"
#include "game/ambience/DecorationAnimals.h"
#include "game/ambience/DecorationObject.h"
#include "game/ambience/EditParticlesObject.h"
#include "game/ambience/Firework.h"
#include "game/ambience/Fish.h"
#include "game/ambience/FishManager.h"
#include "game/ambience/FishSpawnZone.h"
#include "game/ambience/FootPrint.h"
#include "game/ambience/Lightning.h"
#include "game/ambience/Lily.h"
#include "game/ambience/Ring.h"
#include "game/ambience/Wave.h"
#include "game/ambience/WeatherEffectManager.h"
#include "game/ambience/WeatherEffects.h"
#include "game/ambience/Wisp.h"
#include "game/ambience/Wisps.h"
#include "testkit/ClassTable.h"
#include "testkit/LevelFixture.h"
#include "testkit/EngineSoundFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class AmbienceConstructionTest : public EngineSoundFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so its state brackets everything
        // this fixture adds.
        EngineSoundFixture::SetUp();
        // Every map object loads its icons, progress bar and ring images.
        testkit::PutMapObjectAnimations();
        // A footprint of code 2 loads its picture when it is made.
        testkit::PutAnimation("data\\images\\particles\\footprints\\ne\\008");
        // The firework takes its particle settings from the registry.
        EditorRegistry::Create();
    }
    void TearDown() override
    {
        EditorRegistry::Destroy();
        // Empties the animation table filled in SetUp so the next test starts without those
        // pictures.
        ClearAnimationTable();
        EngineSoundFixture::TearDown();
    }
    // Default-constructed kind record shared by the creators that take an ObjectEditor; none of
    // its fields are set.
    ObjectEditor kind;
    // Default placement record for the creators that take a GameObjectEditor.
    GameObjectEditor placement;
};

TEST_F(AmbienceConstructionTest, EveryClassBuildsAndReleasesThroughItsCreator)
{
    // Two live game objects serve as the screen and owner arguments some creators need; they are
    // passed along with the cases to ExpectEachBuildsAndReleases.
    Handle<> screen = CreateObject<GameObject>();
    Handle<> object = CreateObject<GameObject>();
    const IntPoint cell{3, 4};
    const FloatPoint point{1.0f, 2.0f};
    // Each case pairs a class name with a factory; Blizzard and Wisps appear twice to cover both
    // their argument-free and their argument-taking creators.
    const std::vector<ClassCase> cases = {
        {"AdditionObves", [&] { return Handle<>(CreateAdditionObves("name", "name", &placement)); }},
        {"AmbientSoundManager", [] { return Handle<>(CreateAmbientSoundManager()); }},
        {"Bird", [] { return Handle<>(CreateBird(2)); }},
        {"BirdsManager", [] { return Handle<>(CreateBirdsManager()); }},
        {"Blizzard", [] { return Handle<>(CreateBlizzard()); }},
        {"Blizzard", [] { return Handle<>(CreateBlizzard(1)); }},
        {"BoatWave", [] { return Handle<>(CreateBoatWave(0.5f)); }},
        {"DecorationElk", [&] { return Handle<>(CreateDecorationElk(&kind)); }},
        {"DecorationGoose", [&] { return Handle<>(CreateDecorationGoose(&kind)); }},
        {"DecorationHedgehog", [&] { return Handle<>(CreateDecorationHedgehog(&kind)); }},
        {"DecorationStoat", [&] { return Handle<>(CreateDecorationStoat(&kind)); }},
        {"DecorationJumpingStoat", [&] { return Handle<>(CreateDecorationJumpingStoat(&kind)); }},
        {"DecorationButterfly", [&] { return Handle<>(CreateDecorationButterfly(&kind)); }},
        {"DecorationRabbit", [&] { return Handle<>(CreateDecorationRabbit(&kind)); }},
        {"DecorationFrog", [&] { return Handle<>(CreateDecorationFrog(&kind)); }},
        {"DecorationEagleNest", [&] { return Handle<>(CreateDecorationEagleNest(&kind)); }},
        {"DecorationLizzard", [&] { return Handle<>(CreateDecorationLizzard(&kind)); }},
        {"DecorationBeaver", [&] { return Handle<>(CreateDecorationBeaver(&kind)); }},
        {"DecorationPanda", [&] { return Handle<>(CreateDecorationPanda(&kind, &placement)); }},
        {"DecorationPelican", [&] { return Handle<>(CreateDecorationPelican(&kind, &placement)); }},
        {"DecorationObject", [&] { return Handle<>(CreateDecorationObject(screen, &kind, &placement)); }},
        {"EditParticlesObject", [&] { return Handle<>(CreateEditParticlesObject(&kind, &placement)); }},
        {"Firework", [&] { return Handle<>(CreateFirework(&cell, 0.5f)); }},
        {"Fish", [&] { return Handle<>(CreateFish(object, 2)); }},
        {"FishManager", [] { return Handle<>(CreateFishManager()); }},
        {"FishSpawnZone", [] { return Handle<>(CreateFishSpawnZone()); }},
        {"FootPrint", [&] { return Handle<>(CreateFootPrint(2, &point, &point)); }},
        {"Lightning", [] { return Handle<>(CreateLightning()); }},
        {"Lily", [&] { return Handle<>(CreateLily(&kind)); }},
        {"Ring", [&] { return Handle<>(CreateRing(&point, &point, &point)); }},
        {"Wave", [&] { return Handle<>(CreateWave(&kind, &placement)); }},
        {"WeatherEffectManager", [] { return Handle<>(CreateWeatherEffectManager()); }},
        {"Rain", [&] { return Handle<>(CreateRain(0.5f, 0.5f, object)); }},
        {"SnowFall", [&] { return Handle<>(CreateSnowFall(0.5f, 0.5f, object)); }},
        {"Wisp", [&] { return Handle<>(CreateWisp(object, 2)); }},
        {"Wisps", [] { return Handle<>(CreateWisps()); }},
        {"Wisps", [] { return Handle<>(CreateWisps(2)); }},
    };
    ExpectEachBuildsAndReleases(cases, {&screen, &object});
}

TEST_F(AmbienceConstructionTest, RainStopsItsLoopBeforeItGoes)
{
    // One pass with the loop attached to the rain and one without, so the second pass shows the
    // rain stops only a channel it holds.
    for (const bool withChannel : {true, false})
    {
        SCOPED_TRACE(withChannel);
        // Starts a looping sound and keeps its engine entry so its state can still be read after
        // the rain has dropped the channel.
        ChannelRef loop(new SoundChannel(StartLoop()));
        SoundLibEntry* sound = loop->engineSound;
        {
            // The inner block holds the rain's only handle, so the rain is released when the block
            // closes, before the check below.
            Handle<Rain> rain = CreateRain(50.0f, 0.0f, Handle<>());
            if (withChannel)
                rain->channel = loop;
        }
        // Attached, the loop is stopped by the rain's release; unattached, it keeps playing.
        EXPECT_EQ(sndIsPlaying(sound), !withChannel);
    }
}

TEST_F(AmbienceConstructionTest, WispsKeepTheirOwnKindRecord)
{
    // Both the default creator and the one given 0 must leave editorRecord pointing at the
    // object's own ownRecord.
    for (Handle<Wisps> wisps : {CreateWisps(), CreateWisps(0)})
        EXPECT_EQ(wisps->editorRecord, &wisps->ownRecord);
}

TEST_F(AmbienceConstructionTest, ManagersStartEnabledAndTheAmbienceOutOfMenuMode)
{
    Handle<FishManager> fish = CreateFishManager();
    EXPECT_TRUE(fish->enabled);
    EXPECT_EQ(fish->elapsed, 0.0f);
    Handle<BirdsManager> birds = CreateBirdsManager();
    EXPECT_TRUE(birds->enabled);
    EXPECT_EQ(birds->elapsed, 0.0f);
    Handle<AmbientSoundManager> ambience = CreateAmbientSoundManager();
    EXPECT_FALSE(ambience->menu);
    EXPECT_EQ(ambience->fade, 0.0f);
    EXPECT_EQ(ambience->elapsed, 0.0f);
    // Unlike the fish and bird managers, the ambience manager is flagged to keep updating while
    // the game is paused.
    EXPECT_TRUE(ambience->updateWhenPaused);
}
} // namespace
