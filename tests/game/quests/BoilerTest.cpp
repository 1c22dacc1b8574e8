/*
 * Tests a cooking pot that accepts druid orders only after goal 96 is complete and before goal 98
 * is complete. A queued order takes wood and can be cancelled for a refund. The order's cast step
 * starts steam and a sound, shows the stirring image and hides the level's first druid until the
 * cast ends. The fixture supplies the pot's two images, its particle effect and the "cauldron"
 * sound entry, starts the wood counter at 5 and sets goals 96 and 98.
 */
#include "game/quests/Boiler.h"

#include "engine/sound/SoundLibEntry.h"
#include "game/buildings/DruidHut.h"
#include "game/hud/GoalItem.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SoundManager.h"
#include "game/units/Druid.h"

#include "game/buildings/LevelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

class BoilerTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        // The pot's box (4, 10, 40, 30) and the stirring's (6, 2, 50, 20): the union is (4, 2, 52, 38).
        AddImage("data\\images\\npcs\\other\\boiler", 4, 10, 40, 30);
        AddImage("data\\images\\npcs\\other\\boiler\\animation", 6, 2, 50, 20);
        GuiTest::Put("data/particles/boiler_paticle.pyro", prestest::Effect(0.3f));
        // A mono 8-bit 22050 Hz WAV of 20000 identical samples. The device is reset before the
        // sound manager is rebuilt, so the new manager reads this file through the sound.ini entry
        // written above.
        const auto wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(20000, 0xA0));
        folder.Put("sfx/cauldron.wav", std::string(wav.begin(), wav.end()));
        folder.Put("data/sound.ini", "[cauldron]\nname=sfx\\cauldron.wav\n");
        ResetSoundDevice();
        RemakeSoundManager();
        Row("boiler", 1, 0.0f, 2, 0, 0);
        SetCounter(Level::WoodCounter, 5);
        Goal(96, 1);
        Goal(98, 2);
        // With the image union's offset of (4, 2), this placement puts the pot at (104, 202).
        placement.x = 100;
        placement.y = 200;
    }
    void TearDown() override
    {
        if (hut.Get() != nullptr)
        {
            // The hut and its druid name each other: unlink them before the level goes.
            hut->druid = Handle<>();
            level->druidHuts.Clear();
            hut = Handle<DruidHut>();
        }
        LevelObjectTest::TearDown();
    }

    // The placement record is linked before the pot joins the level, and the bounds are updated
    // last, once the pot is in the level.
    Boiler& Put()
    {
        Handle<Boiler> made = CreateBoiler();
        made->placementRecord = &placement;
        level->AddObject(made);
        made->UpdateBounds();
        return *made.Get();
    }

    // A druid hut with its druid, and that druid in the level's list.
    Druid& AddHut()
    {
        hut = CreateDruidHut();
        Handle<Druid> druid = CreateDruid(hut);
        hut->druid = druid;
        level->druidHuts.Append(hut);
        level->AddObject(druid);
        return *druid.Get();
    }

    // Clears the device log first so that only this draw's boxes count. The list has one alpha
    // (the colour's top byte) per box drawn, so its length tells how many images appeared.
    std::vector<uint32_t> Alphas(GameObject& object)
    {
        device.ClearLog();
        object.Draw(*queue);
        std::vector<uint32_t> alphas;
        for (const Box& b : Boxes())
            alphas.push_back(b.colour >> 24);
        return alphas;
    }

    // Gives goal 96 its single unit of progress; the tokens must land before the goal counts as
    // complete.
    void CompleteHerbs()
    {
        Item(96).AddProgressFrom(1, Handle<>());
        LandTokens();
    }

    // The name of the last sound played.
    static std::string LastSound()
    {
        // An empty name means no channel exists or the last channel has no engine sound.
        const int32_t n = gSoundManager->channels.Count();
        if (n == 0)
            return "";
        SoundLibEntry* entry = gSoundManager->channels.At(n - 1)->engineSound;
        return entry != nullptr ? entry->name.c_str() : "";
    }

    GameObjectEditor placement;
    Handle<DruidHut> hut;
};

TEST_F(BoilerTest, ThePotTakesOrdersOnlyBetweenTheHerbsAndTheLastCooking)
{
    Boiler& pot = Put();
    // 100 + 4 and 200 + 2 give the position, and the union's 52 by 38 gives the size.
    EXPECT_EQ((std::vector<float>{pot.x, pot.y, pot.width, pot.height}), (std::vector<float>{104, 202, 52, 38}));
    EXPECT_TRUE(pot.druidJob);
    for (int i = 0; i < 3; ++i)
    {
        pot.Update(0.01f);
        EXPECT_FALSE(pot.hittable);
    }
    CompleteHerbs();
    pot.Update(0.01f);
    EXPECT_TRUE(pot.hittable);
    // The last cooking done: never again, though the herbs stay gathered.
    Item(98).AddProgressFrom(2, Handle<>());
    LandTokens();
    pot.Update(0.01f);
    EXPECT_FALSE(pot.hittable);
    pot.Update(0.01f);
    EXPECT_FALSE(pot.NormalSelectable);
}

TEST_F(BoilerTest, WithoutAHutTheCookingIsRefusedAndAQueuedOneIsRefundedOnCancel)
{
    AddMainBuilding(false);
    CompleteHerbs();
    Boiler& pot = Put();
    // Without a hut nothing is queued and the 5 wood stay.
    pot.StartAction();
    EXPECT_EQ(Druids().jobs.Count(), 0);
    EXPECT_EQ(Amount(Level::WoodCounter), 5);

    AddHut();
    pot.StartAction();
    // With a hut, an order costs 2 wood (5 to 3).
    EXPECT_EQ(Amount(Level::WoodCounter), 3);
    EXPECT_EQ(Druids().jobs.Count(), 1);
    // A press with button -1 on the pot cancels the queued order: the wood comes back, the job is
    // dropped, the timer returns to -1 and the steam stops.
    pot.OnMouseDown(FloatPoint(110, 210), -1);
    EXPECT_EQ(Amount(Level::WoodCounter), 5);
    EXPECT_EQ(Druids().jobs.Count(), 0);
    EXPECT_EQ(pot.WorkTimer, -1.0f);
    EXPECT_FALSE(pot.steam->started);
}

TEST_F(BoilerTest, ADruidCooksForTwoCastCyclesHidingTheFirstDruidOfTheLevel)
{
    AddMainBuilding(false);
    CompleteHerbs();
    // The first druid of the list is not the cook's hut's.
    Handle<Druid> wanderer = CreateDruid(Handle<>());
    level->AddObject(wanderer);
    wanderer->outside = true;
    Druid& cook = AddHut();
    cook.outside = true;
    Boiler& pot = Put();
    pot.Update(0.01f);
    // The stirring is not drawn at all until a druid cooks.
    EXPECT_EQ(Alphas(pot), (std::vector<uint32_t>{255}));

    pot.StartAction();
    GlobalTask& job = QueuedJob(Druids());
    EXPECT_TRUE(job.druidJob);
    Task& cast = StepOf(job, 0, 0);
    EXPECT_EQ(Name(cast), "cast");
    EXPECT_EQ(cast.workFlag, 0);
    // Twice the cast's 25 frames of 0.1 s.
    EXPECT_NEAR(cast.duration, 5.0f, 1e-5f);
    // Calling onStart with the task's own handle begins the cooking without a druid walking there.
    cast.onStart.Invoke(Handle<>::FromIndex(cast.ownHandle));
    EXPECT_EQ(pot.WorkTimer, 0.0f);
    EXPECT_FALSE(pot.NormalSelectable);
    EXPECT_TRUE(pot.steam->started);
    EXPECT_EQ(LastSound(), "cauldron");

    // The first progress tick hides the level's first druid, not the cook, and draws the stirring
    // as a second box.
    Progress(cast, 1.0f);
    EXPECT_FALSE(wanderer->outside);
    EXPECT_TRUE(cook.outside);
    EXPECT_EQ(Alphas(pot), (std::vector<uint32_t>{255, 255}));
    // A second tick leaves the list alone.
    wanderer->outside = true;
    Progress(cast, 2.0f);
    EXPECT_TRUE(wanderer->outside);
    wanderer->outside = false;

    // Finishing shows the hidden druid again and adds one to goal 98.
    Finish(cast);
    EXPECT_TRUE(wanderer->outside);
    EXPECT_EQ(Item(98).GetProgress(), 1);
    EXPECT_EQ(pot.WorkTimer, -1.0f);
    EXPECT_FALSE(pot.steam->started);
    EXPECT_EQ(Alphas(pot), (std::vector<uint32_t>{255}));
    // One more cooking wanted: clickable again on the next update.
    EXPECT_FALSE(pot.NormalSelectable);
    pot.Update(0.01f);
    EXPECT_TRUE(pot.hittable);
}
} // namespace
