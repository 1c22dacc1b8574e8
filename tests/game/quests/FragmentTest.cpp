/*
 * Tests Fragment quest items on a test level. A fragment's variant number selects its picture,
 * info key, objects row and goal. A pick-up is ordered as a worker job whose action step fades the
 * picture, counts the goal once past a point and stops the fragment blocking. The tomahawk variant
 * stays hidden until a runner drops it. SetUp registers one image per table row plus the goals,
 * Put builds a kind record and a placement for each fragment, Alphas reads back one draw, and
 * TearDown clears the level's runner state before the base teardown.
 */
#include "game/quests/Fragment.h"

#include "game/buildings/BuildPlace.h"
#include "game/hud/GoalItem.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SplineEffect.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "game/units/RandomGenerationNPC.h"
#include "game/units/StaticNPC.h"

#include "game/buildings/LevelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// One expected outcome per variant; the strings are compared exactly as they stand, so they must
// match the objects rows and keys spelled the same way.
struct VariantCase
{
    int32_t variant;
    const char* image; // lower case, as the table looks names up
    const char* infoKey;
    const char* row;
    int32_t goal;
};

// Order matters: SetUp registers images in this order, so images[i] belongs to kVariants[i] in the
// first test; variants not listed here, such as 0, 15 and -3, are used as the outside-the-table
// case.
const VariantCase kVariants[] = {
    {1, "data\\images\\objects\\questitems\\statue\\part_1", "statue fragment info", "statue fragment", 83},
    {6, "data\\images\\objects\\questitems\\statue\\part_6", "statue fragment info", "statue fragment", 83},
    {7, "data\\images\\objects\\questitems\\medication\\toxicplants", "toxicPlants info", "tixic plants", 95},
    {8, "data\\images\\objects\\questitems\\medication\\cooltree", "coolTree info", "cool tree", 96},
    {9, "data\\images\\parsingship\\map", "map info", "map parsing ship", 100},
    {10, "data\\images\\levels\\level_17\\tamohawk", "tamohawk info", "tamohawk", 119},
    {11, "data\\images\\levels\\level_18\\_w_1", "statue fragment info", "statue fragment", 83},
    {12, "data\\images\\levels\\level_18\\_s_1", "statue fragment info", "statue fragment", 83},
    {13, "data\\images\\levels\\level_18\\_s_2", "statue fragment info", "statue fragment", 83},
    {14, "data\\images\\levels\\level_29\\pitcher", "pitcher info", "pitcher", 141},
};

class FragmentTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        // Each image gets its own width (20, 21, … 29), so the width check in the first test can
        // tell the pictures apart; that test expects a placement at (100, 200) to give a rectangle
        // at (102, 203).
        float w = 20.0f;
        for (const VariantCase& c : kVariants)
            images.push_back(AddImage(c.image, 2, 3, w++, 10));
        // One goal per distinct id in the table, so every listed variant finds a goal item to link
        // to.
        for (int32_t goal : {83, 95, 96, 100, 119, 141})
            Goal(goal, 2);
    }
    void TearDown() override
    {
        // Only the tomahawk test sets these, and they refer to objects of that test; they are
        // cleared before the base teardown.
        level->runnerFragment = Handle<>();
        level->runnerNpc = Handle<>();
        level->fragmentRunners.Clear();
        LevelObjectTest::TearDown();
    }

    // A fragment of the variant whose record stands at the point.
    Fragment& Put(int32_t variant, FloatPoint at = {100, 200})
    {
        // Records are kept in vectors of unique_ptr so their addresses stay fixed while the
        // vectors grow and outlive the fragments that hold pointers to them, such as
        // placementRecord.
        kinds.push_back(std::make_unique<ObjectEditor>());
        kinds.back()->variant = variant;
        placements.push_back(std::make_unique<GameObjectEditor>());
        placements.back()->x = int32_t(at.x);
        placements.back()->y = int32_t(at.y);
        Handle<Fragment> made = CreateFragment(kinds.back().get());
        made->placementRecord = placements.back().get();
        level->AddObject(made);
        // The rectangle that the tests compare against the picture's box is read after this call.
        made->UpdateBounds();
        return *made.Get();
    }

    // The alphas of the quads one draw of the object puts out; none for a clear picture.
    std::vector<uint32_t> Alphas(GameObject& object)
    {
        // Clearing the log first leaves only this draw's boxes; the top byte of each colour is the
        // alpha, so a half fade reads 127.
        device.ClearLog();
        object.Draw(*queue);
        std::vector<uint32_t> alphas;
        for (const Box& b : Boxes())
            alphas.push_back(b.colour >> 24);
        return alphas;
    }

    // Task callbacks are invoked with the handle built from the object's own index.
    static Handle<> Self(const __BaseClass__& object) { return Handle<>::FromIndex(object.ownHandle); }

    std::vector<AnimationResource*> images;
    std::vector<std::unique_ptr<ObjectEditor>> kinds;
    std::vector<std::unique_ptr<GameObjectEditor>> placements;
};

TEST_F(FragmentTest, EachVariantTakesItsPictureRowAndGoal)
{
    // Index i pairs each variant with images[i] as SetUp registered them.
    for (size_t i = 0; i < std::size(kVariants); ++i)
    {
        const VariantCase& c = kVariants[i];
        Fragment& f = Put(c.variant);
        EXPECT_EQ(f.mainImage->resource.Get(), images[i]) << c.variant;
        EXPECT_EQ(std::string(f.InfoKey.CStr()), c.infoKey) << c.variant;
        EXPECT_EQ(f.Info, game->objects.FindRow(c.row)) << c.variant;
        EXPECT_EQ(f.goalLink.Get(), &Item(c.goal)) << c.variant;
        // The rectangle is the picture's box at the record.
        EXPECT_EQ((std::vector<float>{f.x, f.y, f.width}), (std::vector<float>{102, 203, images[i]->box.width}))
            << c.variant;
        // Only variant 10 starts hidden and unselectable and uses its second effect in place of
        // the first.
        const bool tomahawk = c.variant == 10;
        EXPECT_EQ(f.shown, !tomahawk) << c.variant;
        EXPECT_EQ(f.NormalSelectable, !tomahawk) << c.variant;
        EXPECT_EQ(f.secondEffectInUse, tomahawk) << c.variant;
        EXPECT_TRUE(f.blocking) << c.variant;
    }
    // Outside the table: nothing to show, count or order, and nothing fails.
    Row("statue fragment", 1, 2.0f, 0, 0, 0);
    // A row and a main building give a known variant all it needs to order a job, so an empty job
    // list here shows that the variant alone refuses the order.
    AddMainBuilding(true);
    for (int32_t variant : {0, 15, -3})
    {
        Fragment& f = Put(variant);
        EXPECT_EQ(f.mainImage.Get(), nullptr) << variant;
        EXPECT_EQ(f.Info, nullptr) << variant;
        EXPECT_EQ(f.goalLink.Get(), nullptr) << variant;
        f.StartAction();
        EXPECT_EQ(Workers().jobs.Count(), 0) << variant;
        EXPECT_EQ(f.WorkTimer, -1.0f) << variant;
        // Elapsed 0.9 of 1.0 would be past the counting point for a known variant, yet progress,
        // done and update must still count and draw nothing.
        Handle<Task> step = MakeTask4(Handle<>(), PoolString("action"), 1.0f, 1);
        step->elapsed = 0.9f;
        f.OnWorkProgress(step);
        f.OnWorkDone(step);
        f.Update(0.1f);
        EXPECT_TRUE(Alphas(f).empty()) << variant;
    }
}

TEST_F(FragmentTest, ACollectedPickUpCountsOnceFromItselfFadesAndStopsBlocking)
{
    Row("statue fragment", 1, 2.0f, 1, 0, 0);
    // With wood at 5, starting the pick-up takes 1 and leaves 4.
    SetCounter(Level::WoodCounter, 5);
    AddMainBuilding(true);
    Worker& worker = *workers.back().Get();
    Fragment& statue = Put(1, {100, 200});
    Fragment& wall = Put(11, {300, 100});

    statue.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    // The job holds an approach step without a name, then an action of the row's 2.0 s and a carry
    // to the main building.
    GlobalTask& job = QueuedJob(Workers());
    EXPECT_EQ(Name(ApproachOf(job, 0)), "");
    Task& action = StepOf(job, 0, 0);
    Task& carry = StepOf(job, 0, 1);
    EXPECT_EQ(Name(action), "action");
    EXPECT_EQ(action.duration, 2.0f);
    EXPECT_EQ(action.workFlag, 1);
    EXPECT_EQ(Name(carry), "carry");
    EXPECT_EQ(carry.target.Slot(), level->mainBuilding.Slot());
    // Starting the action marks the fragment as being worked on, so the next Update clears
    // hittable.
    action.onStart.Invoke(Self(action));
    statue.Update(0.01f);
    EXPECT_FALSE(statue.hittable);

    // Half done: half faded, nothing counted yet.
    Progress(action, 1.0f);
    EXPECT_EQ(statue.WorkTimer, 0.5f);
    EXPECT_EQ(Alphas(statue), std::vector<uint32_t>{127});
    EXPECT_EQ(Item(83).GetProgress(), 0);
    // Past 0.6: counted once, the sparkle at the pivot point, no longer blocking.
    Progress(action, 1.4f);
    // 1.4 s is 0.7 of the step and 1.6 s is 0.8; the goal reads 1 after both, showing the second
    // call past the point counts nothing more.
    Progress(action, 1.6f);
    EXPECT_EQ(Item(83).GetProgress(), 1);
    EXPECT_EQ(statue.goalLink.Get(), nullptr);
    EXPECT_TRUE(statue.firstEffect->started);
    EXPECT_EQ(statue.firstEffect->offsetX, statue.x + statue.width * 0.5f);
    EXPECT_EQ(statue.firstEffect->offsetY, statue.y + statue.height * 0.5f);
    EXPECT_FALSE(statue.blocking);
    EXPECT_FALSE(statue.NormalSelectable);
    // After the finish the timer is back at -1, footprintState is 1 and the picture is no longer
    // drawn.
    Finish(action);
    EXPECT_EQ(Item(83).GetProgress(), 1);
    EXPECT_EQ(statue.WorkTimer, -1.0f);
    EXPECT_EQ(statue.footprintState, 1);
    EXPECT_TRUE(Alphas(statue).empty());
    // The carry's end leaves nothing for the stores.
    worker.cargo.woodProfit = 3;
    carry.unit = Handle<>::FromIndex(worker.ownHandle);
    carry.onEnd.Invoke(Self(carry));
    EXPECT_EQ(worker.cargo.woodProfit, 0);

    // The wall fragment of level 18 counts the same, from its own place, without the sparkle.
    Handle<Task> step = MakeTask4(Handle<>(), PoolString("action"), 2.0f, 1);
    // 1.5 of 2.0 s is 0.75, past the counting point, so the shared statue goal goes from 1 to 2
    // and a single token flies from the wall's centre.
    step->elapsed = 1.5f;
    wall.OnWorkProgress(step);
    EXPECT_EQ(Item(83).GetProgress(), 2);
    EXPECT_FALSE(wall.firstEffect->started);
    ASSERT_EQ(Tokens().size(), 1u);
    EXPECT_EQ(Tokens()[0]->x, wall.x + wall.width * 0.5f);
}

// The collect sparkle lives on the level screen, whose update runs it at its authored pace.
TEST_F(FragmentTest, TheCollectSparkleRunsAtTheLevelsPace)
{
    Fragment& statue = Put(1, {100, 200});
    Handle<Task> step = MakeTask4(Handle<>(), PoolString("action"), 2.0f, 1);
    step->elapsed = 1.5f;
    statue.OnWorkProgress(step);
    ParticlesObject& sparkle = *statue.firstEffect.Get();
    ASSERT_TRUE(sparkle.started);
    ASSERT_GT(sparkle.items.Count(), 0);
    const float before = sparkle.items.ItemAt(sparkle.items.Count() - 1).time;
    for (int32_t i = 0; i < 10; ++i)
        level->Update(0.017f);
    EXPECT_NEAR(sparkle.items.ItemAt(sparkle.items.Count() - 1).time - before, 0.17f, 1e-4f);
}

TEST_F(FragmentTest, DoneFreesTheBuildPlaceItCovered)
{
    std::unique_ptr<Editor> placeKind(EditorRegistry::Get().CreateByType(14));
    std::unique_ptr<Editor> fragmentKind(EditorRegistry::Get().CreateByType(158));
    auto* fragmentKindRecord = dynamic_cast<ObjectEditor*>(fragmentKind.get());
    ASSERT_NE(fragmentKindRecord, nullptr);
    fragmentKindRecord->variant = 1;
    GameObjectEditor spot;
    spot.x = 100;
    spot.y = 200;
    // The build place is 40 × 40 at (100, 200), under the fragment placed at the same spot.
    Handle<BuildPlace> place = CreateBuildPlace(dynamic_cast<ObjectEditor*>(placeKind.get()), &spot);
    place->editorRecord = dynamic_cast<ObjectEditor*>(placeKind.get());
    place->x = 100;
    place->y = 200;
    place->width = place->height = 40;
    level->AddObject(place);
    Handle<Fragment> fragment = CreateFragment(fragmentKindRecord);
    fragment->placementRecord = &spot;
    level->AddObject(fragment);
    fragment->UpdateBounds();
    // The overlap check disables the covered place; OnWorkDone must enable it again.
    level->CheckBuildPlaceOverlaps();
    EXPECT_FALSE(place->enabled);
    Handle<Task> step = MakeTask4(Handle<>(), PoolString("action"), 2.0f, 1);
    fragment->OnWorkDone(step);
    EXPECT_TRUE(place->enabled);
    // Both objects refer to records on this test's stack, so they are removed before those records
    // go.
    level->RemoveObject(fragment);
    level->RemoveObject(place);
}

TEST_F(FragmentTest, AStepOfNoLengthStillCountsThePickUpOnceWhenDone)
{
    Fragment& plant = Put(7);
    // With a duration of 0 the progress call changes neither timer and counts nothing; only done
    // counts, and a second done adds nothing.
    Handle<Task> step = MakeTask4(Handle<>(), PoolString("action"), 0.0f, 1);
    plant.OnWorkProgress(step);
    EXPECT_EQ(plant.WorkTimer, -1.0f);
    EXPECT_EQ(plant.collectProgress, -1.0f);
    EXPECT_EQ(Item(95).GetProgress(), 0);
    plant.OnWorkDone(step);
    plant.OnWorkDone(step);
    EXPECT_EQ(Item(95).GetProgress(), 1);
    EXPECT_TRUE(plant.firstEffect->started);
    EXPECT_FALSE(plant.NormalSelectable);
    EXPECT_TRUE(Alphas(plant).empty());
}

TEST_F(FragmentTest, TheTomahawkStaysHiddenUntilARunnerDropsItThenFadesIn)
{
    // At (-30, -30) and before any drop, neither Update nor Draw reveals the tomahawk.
    Fragment& tomahawk = Put(10, {-30, -30});
    tomahawk.Update(0.5f);
    EXPECT_FALSE(tomahawk.hittable);
    EXPECT_TRUE(Alphas(tomahawk).empty());
    EXPECT_FALSE(tomahawk.secondEffect->started);

    // The one runner left reveals it at its anchor: its work point (5, 7) past its corner.
    testkit::PutAnimation("data\\images\\levels\\level_17\\1_random");
    testkit::PutAnimation("data\\images\\gui\\NPCDialog\\quest");
    ObjectEditor runnerKind;
    runnerKind.workerPoints.Append(WorkPoint{5, 7, 0, false});
    // The runner stands at (200, 300) with work point (5, 7), so the drop anchor is (205, 307).
    Handle<RandomGenerationNPC> runner = CreateRandomGenerationNPC(1);
    runner->editorRecord = &runnerKind;
    runner->x = 200;
    runner->y = 300;
    level->AddObject(runner);
    Handle<StaticNPC> child = CreateStaticNPC(nullptr);
    level->runnerFragment = Handle<>::FromIndex(tomahawk.ownHandle);
    level->runnerNpc = child;
    level->fragmentRunners.Append(runner);
    // With this runner the only one in fragmentRunners, the drop reveals the linked fragment at
    // the anchor and starts its second effect.
    level->DropRunnerQuestItem(runner);
    ASSERT_TRUE(tomahawk.shown);
    EXPECT_TRUE(tomahawk.secondEffect->started);
    // Its second effect at the corner plus the rectangle's size times the pivot (0.5, 0.5).
    EXPECT_EQ(tomahawk.secondEffect->offsetX, float(int32_t(205 - tomahawk.width * 0.5f)) + tomahawk.width * 0.5f);
    EXPECT_EQ(tomahawk.secondEffect->offsetY, float(int32_t(307 - 5.0f)) + 5.0f);

    // A second's fade-in; clickable while idle with its goal pending. The level's update also runs
    // the effect.
    level->Update(0.5f);
    EXPECT_TRUE(tomahawk.hittable);
    // The picture at half alpha, then its second effect's particles.
    const std::vector<uint32_t> fading = Alphas(tomahawk);
    ASSERT_GT(fading.size(), 1u);
    EXPECT_EQ(fading[0], 127u);
    tomahawk.Update(0.6f);
    EXPECT_EQ(tomahawk.fade, 1.0f);
    // Worked on: no longer offered.
    Row("tamohawk", 1, 2.0f, 0, 0, 0);
    AddMainBuilding(true);
    tomahawk.StartAction();
    Task& action = StepOf(QueuedJob(Workers()), 0, 0);
    action.onStart.Invoke(Self(action));
    tomahawk.Update(0.01f);
    EXPECT_FALSE(tomahawk.hittable);
    // runnerKind is local to this test, so the runner's pointer to it is cleared before the runner
    // leaves the level.
    runner->editorRecord = nullptr;
    level->RemoveObject(runner);
}
} // namespace
