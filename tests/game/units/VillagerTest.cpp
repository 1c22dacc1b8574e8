#include "game/units/Druid.h"
#include "game/units/Worker.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/ambience/FootPrint.h"
#include "game/buildings/BuildingObject.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/quests/Bonuses.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

class VillagerTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // Ten frames of 0.1 s each.
        PutVillagerAnimations({10, 64, 64, 0, 0});
        for (const char* name : {"worker_build", "worker_demolish", "worker_chop", "worker_mine", "worker_grab",
                                 "worker_grab_berry", "druid_cast", "druid_first_cast"})
            PutSound(name);
    }
    void TearDown() override
    {
        worker = Handle<Worker>();
        druid = Handle<Druid>();
        Bonus::UnitMoveSpeed = 175.0f;
        UnitLevelTest::TearDown();
    }

    static std::string Base(const OrientedAnimation& anim, int32_t d)
    {
        const Animation* a = anim.Direction(d);
        return a->resource ? std::string(a->resource->basePath.CStr()) + (a->mirrorX ? " mirrored" : "") : "";
    }

    // A work step of the name at the target, long enough to loop.
    void Work(Human& unit, const char* name, const Handle<>& target = Handle<>())
    {
        Handle<Task> step = MakeTask4(Handle<>::FromIndex(unit.ownHandle), PoolString(name), 5.0f, 0);
        step->target = target;
        unit.tasks.Append(step);
    }

    // A planned walk straight to the point.
    void WalkTo(Human& unit, IntPoint to)
    {
        Handle<Task> step = MakeTask3(Handle<>::FromIndex(unit.ownHandle), Handle<>(), PoolString(""));
        step->started = 1;
        step->route.Append(RoutePoint{to.x, to.y, 1, -1});
        unit.tasks.Append(step);
    }

    // The footprints on the level, oldest first.
    std::vector<FootPrint*> Prints()
    {
        std::vector<FootPrint*> found;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* print = dynamic_cast<FootPrint*>(level->ObjectAt(i)))
                found.push_back(print);
        return found;
    }

    // Steps the level and notes the foot of each new print ("008" or "002"), checking that it lies
    // where the unit stood.
    std::vector<std::string> WalkAndNotePrints(Human& unit, int32_t frames)
    {
        std::vector<std::string> feet;
        for (int32_t f = 0; f < frames; ++f)
        {
            const size_t before = Prints().size();
            Step();
            const std::vector<FootPrint*> prints = Prints();
            for (size_t i = before; i < prints.size(); ++i)
            {
                const FootPrint& print = *prints[i];
                EXPECT_EQ(print.x, unit.x);
                EXPECT_EQ(print.y, unit.y);
                EXPECT_EQ(print.pivotOffset.x, unit.GetHotSpot().x);
                // Made during the level's update, it is updated once in the same frame.
                EXPECT_EQ(print.alpha, 1.0f - 0.25f * kStep);
                const std::string image = print.image.Get() != nullptr ? print.image->resource->basePath.CStr() : "none";
                // Walking east (facing 2): the e images, codes 3 and -3.
                EXPECT_EQ(image.substr(0, image.size() - 3), "data\\images\\particles\\footprints\\e\\");
                feet.push_back(image.substr(image.size() - 3));
            }
        }
        return feet;
    }

    Handle<Worker> worker;
    Handle<Druid> druid;
};

TEST_F(VillagerTest, TheWorkersSeventeenSetsAndTheDruidsSeven)
{
    gMemoryManager->randomSeed = 77;
    worker = CreateWorker();
    ASSERT_EQ(worker->animations.Count(), 17);
    // The idle clock is the generator's first draw.
    gMemoryManager->randomSeed = 77;
    const float first = RandomFloat(0.0f, 1.0f);
    EXPECT_EQ(worker->FindAnimation(PoolString("idle"))->clock, first);
    EXPECT_EQ(worker->activeAnim.Slot(), worker->FindAnimation(PoolString("idle"))->ownHandle);
    EXPECT_FALSE(worker->outside);
    struct Row
    {
        const char* name;
        float frameTime; // 0: the animation's own (0.1 here)
    };
    for (const Row& row : std::vector<Row>{{"move", 0.05f},
                                          {"carry", 0.05f},
                                          {"water_pour", 0.04f},
                                          {"boat", 0.04f},
                                          {"happy1", 0.075f},
                                          {"happy2", 0.075f},
                                          {"build", 0.0f},
                                          {"ferry", 0.0f}})
    {
        const OrientedAnimation* anim = worker->FindAnimation(PoolString(row.name));
        ASSERT_NE(anim, nullptr) << row.name;
        if (row.frameTime > 0.0f)
        {
            EXPECT_EQ(anim->Direction(0)->frameTime, row.frameTime) << row.name;
        }
    }
    // "demolish" shows the build images.
    EXPECT_EQ(Base(*worker->FindAnimation(PoolString("demolish")), 4), "data\\images\\morlan\\build\\s");
    // Five-image sets: n, nw, w, sw, s placed n, ne, e, se, s, sw, w, nw.
    const std::vector<std::string> boat = {"n", "nw mirrored", "w mirrored", "sw mirrored", "s", "sw", "w", "nw"};
    for (int32_t d = 0; d < 8; ++d)
        EXPECT_EQ(Base(*worker->FindAnimation(PoolString("boat")), d), "data\\images\\morlan\\boat\\" + boat[size_t(d)]);
    // Idle: one image, mirrored for n, sw, w and nw.
    for (int32_t d = 0; d < 8; ++d)
        EXPECT_EQ(worker->FindAnimation(PoolString("idle"))->Direction(d)->mirrorX, d == 0 || d >= 5) << d;
    EXPECT_EQ(Base(*worker->onlyBoatAnim.Get(), 2), "data\\images\\morlan\\only_boat\\w mirrored");

    druid = CreateDruid(Handle<>());
    EXPECT_EQ(druid->animations.Count(), 7);
    EXPECT_TRUE(druid->outside);
    const std::vector<std::string> cast = {"n", "nw mirrored", "e", "sw mirrored", "s", "sw", "e mirrored", "nw"};
    for (int32_t d = 0; d < 8; ++d)
    {
        EXPECT_EQ(Base(*druid->FindAnimation(PoolString("cast")), d), "data\\images\\druid\\cast\\" + cast[size_t(d)]);
        EXPECT_EQ(Base(*druid->FindAnimation(PoolString("boat")), d), "data\\images\\druid\\boat\\" + boat[size_t(d)]);
        EXPECT_EQ(Base(*druid->FindAnimation(PoolString("freeze_Start")), d), "data\\images\\druid\\freeze\\start");
    }
    EXPECT_EQ(Base(*druid->castEffect.Get(), 0), "data\\images\\druid\\magika\\n");
}

TEST_F(VillagerTest, RunAndCarryFramesFollowTheWalkingSpeed)
{
    LoadLevel(5);
    worker = CreateWorker();
    druid = CreateDruid(Handle<>());
    for (const auto& [walking, frame] : std::vector<std::pair<float, float>>{{175.0f, 0.05f}, {262.5f, 0.05f / 1.5f}})
    {
        Bonus::UnitMoveSpeed = walking;
        worker->ApplySpeed();
        druid->ApplySpeed();
        EXPECT_NEAR(worker->runAnim->Direction(0)->frameTime, frame, 1e-6) << walking;
        EXPECT_NEAR(worker->carryAnim->Direction(3)->frameTime, frame, 1e-6) << walking;
        EXPECT_NEAR(druid->runAnim->Direction(0)->frameTime, frame, 1e-6) << walking;
        EXPECT_EQ(worker->speed, walking);
    }
}

TEST_F(VillagerTest, WorkSoundsOnTheirKeyFrames)
{
    LoadLevel(5);
    ObjectEditor* bushKind = Kind(2);
    MapObject& bush = Place(CreateObject<MapObject>(), bushKind, {300, 300, 20, 20});
    bush.InfoKey = PoolString("bush info");
    MapObject& other = Place(CreateObject<MapObject>(), Kind(2), {400, 300, 20, 20});
    BuildingObject& building = Place(CreateObject<BuildingObject>(), Kind(13), {500, 300, 20, 20});
    struct Row
    {
        const char* step;
        Handle<> target;
        std::vector<std::string> sounds; // in one loop of ten frames
    };
    const std::vector<Row> rows = {
        {"build", {}, {"worker_build"}},
        {"demolish", {}, {"worker_demolish"}},
        {"axe", {}, {"worker_chop"}},
        {"pick", {}, {"worker_mine"}},
        {"action", Handle<>::FromIndex(bush.ownHandle), {"worker_grab_berry", "worker_grab_berry"}},
        {"action", Handle<>::FromIndex(other.ownHandle), {"worker_grab", "worker_grab"}},
        {"action", Handle<>::FromIndex(building.ownHandle), {}},
        {"talk", {}, {}},
    };
    for (const Row& row : rows)
    {
        worker = CreateWorker();
        AddUnit(worker, {100, 100});
        worker->outside = true;
        Work(*worker.Get(), row.step, row.target);
        const size_t before = Sounds().size();
        Step(59); // a little over one loop of ten 0.1 s frames
        std::vector<std::string> played;
        for (size_t i = before; i < Sounds().size(); ++i)
            played.push_back(Sounds()[i].name);
        EXPECT_EQ(played, row.sounds) << row.step;
        level->RemoveObject(worker);
    }

    // The druid: the first cast sound opens the cast, the plain one follows each loop.
    druid = CreateDruid(Handle<>());
    AddUnit(druid, {100, 200});
    Work(*druid.Get(), "cast");
    size_t before = Sounds().size();
    Step(130);
    std::vector<std::string> played;
    for (size_t i = before; i < Sounds().size(); ++i)
        played.push_back(Sounds()[i].name);
    EXPECT_EQ(played, (std::vector<std::string>{"druid_first_cast", "druid_cast", "druid_cast"}));
    // The effect shows the body's frame.
    EXPECT_EQ(druid->castEffect->Direction(druid->facing)->frame,
              static_cast<OrientedAnimation*>(druid->activeAnim.Get())->Direction(druid->facing)->frame);
    druid->ClearTasks();
    Work(*druid.Get(), "dig");
    before = Sounds().size();
    Step(59);
    played.clear();
    for (size_t i = before; i < Sounds().size(); ++i)
        played.push_back(Sounds()[i].name);
    EXPECT_EQ(played, (std::vector<std::string>{"worker_grab", "worker_grab"}));
    // A druid keeps its Task lists through ReleaseLinks: leaving the screen empties them.
    level->RemoveObject(druid);
}

TEST_F(VillagerTest, OnSnowWalkersLeavePrintsThatFadeAndGo)
{
    for (const char* direction : {"n", "ne", "e", "se", "s"})
        for (const char* foot : {"008", "002"})
            PutFramedAnimation(std::string("data\\images\\particles\\footprints\\") + direction + "\\" + foot);
    // Snow over rows 10 to 30 (y about 100 to 310), ordinary ground below; what counts is the
    // cell under the unit's anchor (its corner plus its hot spot).
    SetTerrain(0, 10, 101, 30, kSnow);
    LoadLevel(5);

    // The worker's feet at frames 1 (code +) and 6 (code -) of its ten-frame walk of 0.05 s a frame:
    // four prints in 1.02 s, alternating.
    worker = CreateWorker();
    AddUnit(worker, {100, 150});
    worker->outside = true;
    WalkTo(*worker.Get(), {900, 150});
    std::vector<std::string> feet = WalkAndNotePrints(*worker.Get(), 60);
    ASSERT_EQ(feet.size(), 4u);
    for (size_t i = 1; i < feet.size(); ++i)
        EXPECT_NE(feet[i], feet[i - 1]) << i;

    // They fade a quarter a second and go after four seconds.
    level->RemoveObject(worker);
    const std::vector<FootPrint*> left = Prints();
    ASSERT_EQ(left.size(), 4u);
    const float last = left.back()->alpha;
    Step(118); // about 2 s
    EXPECT_EQ(Prints().size(), 4u);
    EXPECT_NEAR(left.back()->alpha, last - 0.25f * kStep * 118.0f, 1e-3);
    EXPECT_LT(left.front()->alpha, left.back()->alpha);
    Step(120);
    EXPECT_TRUE(Prints().empty());

    // The druid: frames 2 and 8 one foot (code -), 5 the other (code +).
    druid = CreateDruid(Handle<>());
    AddUnit(druid, {100, 200});
    WalkTo(*druid.Get(), {900, 200});
    druid->ApplySpeed();
    feet = WalkAndNotePrints(*druid.Get(), 30);
    EXPECT_EQ(feet, (std::vector<std::string>{"002", "008", "002"}));
    druid->ClearTasks();
    level->RemoveObject(druid);
    Step(240);

    // None off the snow, none while working on it.
    worker = CreateWorker();
    AddUnit(worker, {100, 500});
    worker->outside = true;
    WalkTo(*worker.Get(), {900, 500});
    Step(60);
    worker->ClearTasks();
    Work(*worker.Get(), "build");
    worker->y = 150;
    Step(60);
    EXPECT_TRUE(Prints().empty());
}

TEST_F(VillagerTest, AMissingImageFailsTheCreation)
{
    ClearAnimationTable();
    EXPECT_THROW(CreateWorker(), int);
    EXPECT_THROW(CreateDruid(Handle<>()), int);
}
} // namespace
