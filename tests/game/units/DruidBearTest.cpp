/*
 * Checks DruidBear as run by its DruidBearPlayground on a level walled at column 60. It covers
 * creation and removal with the playground, play on a timer or a hover, and digging at chests with
 * its call, run and digging sounds. SetUp registers animations and sounds, loads the level and
 * defines the kinds the helpers place. Tests add a playground, which makes the bear, may append
 * chests to bear.treasures, then advance with Step or StepUntil and read flags, step names,
 * animations and sound counts.
 */
#include "game/units/DruidBear.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/buildings/MainBuilding.h"
#include "game/level/LevelMap.h"
#include "game/level/Task.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/units/DruidBearPlayground.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// A wall at column 60 with no gap: chests beyond it cannot be reached. The playground lies west.
class DruidBearTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        const std::string images = "Data\\Images\\druid\\";
        PutFramedAnimation(images + "bear_idle\\sw");
        for (const char* d : {"n", "nw", "w", "sw", "s"})
            PutFramedAnimation(images + "bear_run\\" + d);
        for (const char* d : {"s", "sw"})
            PutFramedAnimation(images + "bear_dig\\" + d);
        PutFramedAnimation(images + "bear_fun");
        // Four butterfly frames: the fun step's duration is checked as four times this animation's
        // frame time.
        PutFramedAnimation(images + "bear_fun_butterfly", {4, 32.0f, 32.0f, 0.0f, 0.0f})->frames.Count();
        for (const char* name : {"treasure_bear_call", "treasure_bear_run", "treasure_bear_digging"})
            PutSound(name, 0.1f);
        // An impassable column at x 60 over every row.
        SetTerrain(60, 0, 60, kRows - 1, 0);
        LoadLevel(5);
        ambience = CreateObject<AmbientSoundManager>();
        // The bear's sounds go through this manager; the dig test toggles its freezePaused flag.
        game->ambientSoundManager = ambience;
        ObjectEditor* mainKind = Kind(11, {{10, 10, 4, false}});
        mainKind->workerPoints.Append({10, 10, 4, false});
        Place(CreateMainBuilding(mainKind, nullptr), mainKind, {100, 300, 60, 60});
        playgroundKind = Kind(124, {{32, 32, 4, false}});
        playgroundKind->workerPoints.Append({32, 32, 4, false});
        chestKind = Kind(8, {{10, 30, 4, false}});
        chestKind->workerPoints.Append({10, 30, 4, false});
        Map().Refresh(true, false);
    }
    void TearDown() override
    {
        // The game's reference is cleared along with the fixture's handle before the base
        // TearDown.
        game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        UnitLevelTest::TearDown();
    }

    LevelMap& Map() { return *dynamic_cast<LevelMap*>(level->levelMap.Get()); }

    DruidBear& AddPlayground(float x = 200, float y = 500)
    {
        GameObjectEditor* placement = objects.Placement(playgroundKind);
        placement->x = int32_t(x);
        placement->y = int32_t(y);
        Handle<DruidBearPlayground> made = CreateDruidBearPlayground(playgroundKind, placement);
        playground = &Place(made, playgroundKind, {x, y, 64, 64});
        // The playground makes the bear; its position is the work point 32,32 shifted by 64, so
        // 200,500 gives 168,468.
        return *dynamic_cast<DruidBear*>(playground->bear.Get());
    }

    MapObject& AddChest(float x, float y)
    {
        Handle<MapObject> chest = CreateObject<MapObject>();
        return Place(chest, chestKind, {x, y, 30, 30});
    }

    static Handle<> Of(const GameObject& o) { return Handle<>::FromIndex(o.ownHandle); }

    // Checks done before every frame and once after the last, so it is true at once if done
    // already holds and false only after all limit frames fail.
    bool StepUntil(const std::function<bool()>& done, int32_t limit = 3000)
    {
        for (int32_t i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    // Counts how often the named sound appears in SoundNames.
    int32_t Count(const char* name)
    {
        int32_t n = 0;
        for (const std::string& s : SoundNames())
            n += s == name;
        return n;
    }
    static const char* StepName(const DruidBear& bear)
    {
        auto* step = dynamic_cast<Task*>(bear.currentTask.Get());
        // Empty when the bear has no current Task, so callers compare strings without a null
        // check.
        return step != nullptr ? step->name.CStr() : "";
    }

    Handle<AmbientSoundManager> ambience;
    ObjectEditor* playgroundKind = nullptr;
    ObjectEditor* chestKind = nullptr;
    DruidBearPlayground* playground = nullptr;
};

TEST_F(DruidBearTest, ThePlaygroundMakesTheBearAtItsWorkPointAndTheLevelKnowsIt)
{
    DruidBear& bear = AddPlayground();
    EXPECT_EQ(level->bearPlayground.Slot(), playground->ownHandle);
    EXPECT_GE(level->objects.IndexOf(Of(bear)), 0);
    EXPECT_EQ(bear.x, 200.0f + 32.0f - 64.0f);
    EXPECT_EQ(bear.y, 500.0f + 32.0f - 64.0f);
    EXPECT_EQ(bear.speed, 125.0f);
    EXPECT_EQ(bear.width, 128.0f);
    EXPECT_TRUE(bear.atHome);
    EXPECT_FALSE(bear.busy);
    EXPECT_EQ(bear.digWait, 5.0f);
    EXPECT_GE(bear.funTimer, 15.0f);
    EXPECT_LE(bear.funTimer, 20.0f);
    for (const char* name : {"idle", "move", "dig", "fun"})
        EXPECT_NE(bear.FindAnimation(PoolString(name)), nullptr) << name;
    // The dig look: se is the only mirror.
    const OrientedAnimation& dig = *bear.FindAnimation(PoolString("dig"));
    for (int32_t d = 0; d < 8; ++d)
        EXPECT_EQ(dig.Direction(d)->mirrorX, d == 3 ? 1 : 0) << d;
    EXPECT_EQ(playground->width, 64.0f);
    EXPECT_FALSE(playground->NormalSelectable);
    const Handle<> held = Of(bear);
    // Removing the playground also takes the bear out of the level's objects.
    level->RemoveObject(Of(*playground));
    EXPECT_LT(level->objects.IndexOf(held), 0);
}

TEST_F(DruidBearTest, ItPlaysWhenItsTimerRunsOutOrOnAHoverAfterItsCooldown)
{
    DruidBear& bear = AddPlayground();
    Step();
    EXPECT_TRUE(bear.hittable);
    // A nearly spent timer makes play pending within two frames and sets a hover cooldown between
    // 4.9 and 10.
    bear.funTimer = 0.02f;
    Step(2);
    EXPECT_TRUE(bear.funPending);
    EXPECT_GE(bear.hoverCooldown, 4.9f);
    EXPECT_LE(bear.hoverCooldown, 10.0f);
    Step(2);
    // Play runs as a "fun" step lasting four butterfly frames and shows funAnim; once it ends
    // another animation is active.
    ASSERT_EQ(std::string(StepName(bear)), "fun");
    auto* step = dynamic_cast<Task*>(bear.currentTask.Get());
    EXPECT_FLOAT_EQ(step->duration, 4.0f * bear.butterflyAnim->frameTime);
    EXPECT_EQ(bear.activeAnim.Slot(), bear.funAnim.Slot());
    ASSERT_TRUE(StepUntil([&] { return bear.tasks.Count() == 0; }));
    EXPECT_NE(bear.activeAnim.Slot(), bear.funAnim.Slot());

    // A hover within the cooldown does nothing; after it the play waits for the next update, and a
    // leave before that cancels it.
    bear.OnMouseEnter();
    EXPECT_FALSE(bear.funPending);
    bear.hoverCooldown = 0.0f;
    bear.OnMouseEnter();
    EXPECT_TRUE(bear.funPending);
    // An accepted hover sets the cooldown to at least 10.
    EXPECT_GE(bear.hoverCooldown, 10.0f);
    bear.OnMouseLeave();
    Step();
    EXPECT_EQ(bear.tasks.Count(), 0);
    bear.hoverCooldown = 0.0f;
    bear.OnMouseEnter();
    Step(2);
    EXPECT_EQ(std::string(StepName(bear)), "fun");
}

TEST_F(DruidBearTest, ItDigsAtTheLastReachableChestUntilTheChestIsBeingOpened)
{
    DruidBear& bear = AddPlayground();
    // far lies beyond the wall; first and second are reachable, with second appended last.
    MapObject& far = AddChest(800, 300);
    MapObject& first = AddChest(300, 200);
    MapObject& second = AddChest(400, 200);
    for (MapObject* chest : {&far, &first, &second})
        bear.treasures.Append(Of(*chest));
    Step();
    // One frame picks second, drops both reachable chests from treasures so only far remains, and
    // gives the bear one task away from home.
    EXPECT_TRUE(bear.busy);
    EXPECT_FALSE(bear.atHome);
    EXPECT_EQ(bear.digTarget.Slot(), second.ownHandle);
    ASSERT_EQ(bear.treasures.Count(), 1);
    EXPECT_EQ(bear.treasures.At(0).Slot(), far.ownHandle);
    ASSERT_EQ(bear.tasks.Count(), 1);
    Step();
    EXPECT_FALSE(bear.hittable);
    // The call sound follows one frame later and the run sound the frame after, with the bear no
    // longer hittable.
    EXPECT_EQ(Count("treasure_bear_call"), 1);
    Step();
    EXPECT_EQ(Count("treasure_bear_run"), 1);

    // Called again on arrival; digs 5 s with its loop, the run loop stopped.
    ASSERT_TRUE(StepUntil([&] { return std::string(StepName(bear)) == "dig"; }));
    Step();
    EXPECT_EQ(Count("treasure_bear_call"), 2);
    EXPECT_EQ(Count("treasure_bear_digging"), 1);
    EXPECT_EQ(bear.runChannel.Get(), nullptr);
    // Held effects silence the loop; it starts again when they clear.
    ambience->freezePaused = true;
    Step();
    EXPECT_EQ(bear.digChannel.Get(), nullptr);
    ambience->freezePaused = false;
    Step();
    EXPECT_NE(bear.digChannel.Get(), nullptr);
    // Digging ends within 400 frames; the next frame releases the dig channel.
    ASSERT_TRUE(StepUntil([&] { return !bear.busy; }, 400));
    Step();
    EXPECT_EQ(bear.digChannel.Get(), nullptr);

    // A chest still waiting for a path holds the bear where it is: nothing else happens.
    Step(int32_t(6.0f / kStep));
    EXPECT_EQ(bear.tasks.Count(), 0);
    // Dropping the first chest's job for the second's set the wait to 15 s.
    EXPECT_EQ(bear.digWait, 15.0f);

    // The chest is not opened: a dig again once the wait is over.
    bear.treasures.Clear();
    const int32_t calls = Count("treasure_bear_call");
    // Just short of the 15 s wait no new call is heard; the dig and its call follow within 30 more
    // frames.
    Step(int32_t(14.8f / kStep));
    EXPECT_EQ(Count("treasure_bear_call"), calls);
    ASSERT_TRUE(StepUntil([&] { return std::string(StepName(bear)) == "dig"; }, 30));
    EXPECT_EQ(Count("treasure_bear_call"), calls + 1);
    EXPECT_FALSE(bear.busy);
    EXPECT_EQ(bear.digWait, 15.0f);

    // Being opened: home, where it is hoverable again.
    second.WorkTimer = 0.0f;
    Step();
    // The zeroed WorkTimer makes the bear drop its dig target and head home.
    EXPECT_EQ(bear.digTarget.Slot(), 0);
    ASSERT_TRUE(StepUntil([&] { return bear.atHome; }));
    Step();
    EXPECT_TRUE(bear.hittable);
}

TEST_F(DruidBearTest, AChestComingOutDuringARepeatDigIsTakenAtOnce)
{
    DruidBear& bear = AddPlayground();
    MapObject& first = AddChest(300, 200);
    bear.treasures.Append(Of(first));
    Step();
    ASSERT_TRUE(StepUntil([&] { return !bear.busy && bear.tasks.Count() == 0; }));
    // A tiny digWait starts the repeat dig within 10 frames; a chest added during it becomes the
    // target on the next frame and resets the wait to 15.
    bear.digWait = 0.01f;
    ASSERT_TRUE(StepUntil([&] { return std::string(StepName(bear)) == "dig"; }, 10));
    MapObject& next = AddChest(350, 400);
    bear.treasures.Append(Of(next));
    Step();
    EXPECT_EQ(bear.digTarget.Slot(), next.ownHandle);
    EXPECT_EQ(bear.digWait, 15.0f);
    EXPECT_TRUE(bear.busy);
    ASSERT_EQ(bear.tasks.Count(), 1);
}

TEST_F(DruidBearTest, AwayWithoutTargetOrChestsItStands)
{
    DruidBear& bear = AddPlayground();
    // Away, with no treasures and no dig target, 200 frames leave position and tasks unchanged and
    // no play pending.
    bear.atHome = false;
    const FloatPoint at{bear.x, bear.y};
    Step(200);
    EXPECT_EQ(bear.tasks.Count(), 0);
    EXPECT_EQ(bear.x, at.x);
    EXPECT_EQ(bear.y, at.y);
    EXPECT_FALSE(bear.funPending);
}
} // namespace
