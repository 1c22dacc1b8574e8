// The tribes' pipes and their tree on a level: sections that start whole or broken, repairs that
// wait for the tribes' first talk, and the tree that the cleared field sets waiting until none of
// the sections of its tag is broken.
#include "tests/game/obstacles/RoadObstacleLevel.h"

#include "core/MemoryManager.h"
#include "game/app/Game.h"
#include "game/buildings/FieldObj.h"
#include "game/obstacles/TreeOUT.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/presentation/ParticlesObject.h"

namespace
{
using namespace roadtest;

// The kind id that every placement in these tests asks objects.Kind for; sections, trees and the
// variant 11 object all differ from one another only by variant.
constexpr int32_t kTribesId = 174;

// Begin starts level 5 with both goals and a fresh ambience, the placement helpers build objects
// through the level's own creation switch, and Link must run only after every object of a test is
// placed.
class TribesPipesTest : public RoadObstacleLevelTest
{
protected:
    // CreateObject looks pictures, effects and sounds up by name, so each one these objects load
    // must be registered before Begin.
    void SetUp() override
    {
        RoadObstacleLevelTest::SetUp();
        // One whole and one broken picture for each of variants 1 to 4, taken from LookOf so the
        // names match what the sections ask for.
        for (int32_t v = 1; v <= 4; ++v)
            PutPictures({TrubesObstacles::LookOf(v)->whole, TrubesObstacles::LookOf(v)->broken});
        for (const char* effect :
             {"tribes_active.pyro", "tribes_active_2.pyro", "wave_23.pyro", "wave_23_2.pyro"})
            PutEffect(effect);
        PutSound("plumbing_start");
    }
    void TearDown() override
    {
        // inputMode is a static that the tree drawing test sets to 2; without this reset the
        // editor outline would carry into every later test.
        Game::Game::inputMode = 0;
        // Drops the game's handle to the ambience that Begin installed before the base fixture
        // tears the level down.
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        RoadObstacleLevelTest::TearDown();
    }

    void Begin()
    {
        // The balance row named here is the one the sections' Info must point at.
        RoadObstacleLevelTest::Begin(5, {"part of the trube"}, nullptr, false, 1.0f);
        // Goal 139 is the talk that CompleteTalk finishes with a single unit of progress; goal 130
        // is the one broken sections link to, and each repair adds one to it.
        Goal(139, 1);
        Goal(130, 3);
        // Made only after Begin, when the game exists, and installed so that the repair test can
        // play sounds against a quiet level.
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
    }

    // An object of the tribes' kind and variant made by the level's creation switch.
    GameObject& Tribes(int32_t variant, int32_t x, int32_t y, const char* tag, bool broken = false)
    {
        // Every placement of the same id and variant gets the same kind, so the points are added
        // only on the first call; later calls would otherwise append duplicates.
        ObjectEditor* kind = objects.Kind(kTribesId, variant);
        if (kind->workerPoints.Count() == 0)
        {
            // The enter point and the worker point share one spot, which gives a worker ordered to
            // the object a place to stand.
            kind->enterPoints.Append({20, 40, 4, false});
            kind->workerPoints.Append({20, 40, 4, false});
        }
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = x;
        placement->y = y;
        // Link pairs trees with sections by this tag, so objects with different tags never see
        // each other.
        placement->tag = PoolString(tag);
        // Sets whether the section starts broken; trees and the variant 11 object are always
        // placed with false.
        placement->broken = broken;
        // The creation switch picks the class from the kind's variant, which is why Pipe and Tree
        // can cast the result.
        Handle<GameObject> made = level->CreateObject(kind, placement);
        EXPECT_NE(made.Get(), nullptr);
        level->AddObject(made);
        level->RegisterObject(made);
        return *made.Get();
    }
    TrubesObstacles& Pipe(int32_t variant, int32_t x, int32_t y, const char* tag, bool broken)
    {
        // The variant has to be one the switch turns into a section, or the cast yields null.
        return *dynamic_cast<TrubesObstacles*>(&Tribes(variant, x, y, tag, broken));
    }
    TreeOUT& Tree(int32_t kind, int32_t x, int32_t y, const char* tag)
    {
        // Kind 0 maps to variant 10 and any other kind to 12; the two give the different effect
        // files that the third test checks.
        return *dynamic_cast<TreeOUT*>(&Tribes(kind == 0 ? 10 : 12, x, y, tag));
    }
    // What the level's load does once every object stands.
    void Link()
    {
        // Walks every placed object: each tree gathers the sections of its tag and each field
        // collects its obstacles, as the level's load would do.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            if (auto* tree = dynamic_cast<TreeOUT*>(level->ObjectAt(i)))
                tree->LinkObstacles();
            if (auto* field = dynamic_cast<FieldObj*>(level->ObjectAt(i)))
                field->CollectObstacles();
        }
        // Rebuilds the level map after linking so that CellBlocked answers from the objects as
        // they now stand.
        CurrentLevelMap()->Refresh(true, false);
    }

    void CompleteTalk()
    {
        // A single unit of progress is enough to finish goal 139; the completion itself may only
        // register on a later step, hence the loop.
        LevelGoal(139).AddProgress(1);
        StepUntil([&] { return LevelGoal(139).IsComplete(); });
        // Stops the test at once if the talk never completes, since every later check relies on
        // repairs being offered.
        ASSERT_TRUE(LevelGoal(139).IsComplete());
    }

    Handle<AmbientSoundManager> ambience;
};

// Before the talk no section can be selected; afterwards only the broken ones can, and pressing a
// whole one queues nothing.
TEST_F(TribesPipesTest, SectionsShowTheirPicturesAndOnlyBrokenOnesOfferARepairOnceTheTalkIsDone)
{
    Begin();
    std::vector<TrubesObstacles*> broken;
    std::vector<TrubesObstacles*> whole;
    for (int32_t v = 1; v <= 4; ++v)
    {
        // All eight sections share tag t1, with the broken row at y 400 and the whole row at y
        // 500.
        broken.push_back(&Pipe(v, 200 + 100 * v, 400, "t1", true));
        whole.push_back(&Pipe(v, 200 + 100 * v, 500, "t1", false));
    }
    Link();
    Step(3);
    for (int32_t v = 1; v <= 4; ++v)
    {
        TrubesObstacles& b = *broken[size_t(v - 1)];
        TrubesObstacles& w = *whole[size_t(v - 1)];
        const std::string what = std::to_string(v);
        // Animation keys are looked up lowercased, so the picture names from LookOf are lowered
        // before the comparison.
        EXPECT_EQ(b.wholeImage->resource.Get(),
                  GetAnimation(PoolString(TrubesObstacles::LookOf(v)->whole).ToLower()).Get())
            << what;
        EXPECT_EQ(b.brokenImage->resource.Get(),
                  GetAnimation(PoolString(TrubesObstacles::LookOf(v)->broken).ToLower()).Get())
            << what;
        EXPECT_EQ(b.Info, &BalanceRow("part of the trube")) << what;
        // Only broken sections are checked for a link to goal 130's item, which is the goal that a
        // repair counts toward.
        EXPECT_EQ(b.goalLink.Get(), LevelGoalItem(130).Get()) << what;
        EXPECT_EQ(std::string(b.InfoKey.CStr()), "boats_obstacles_info_destroy") << what;
        EXPECT_EQ(std::string(w.InfoKey.CStr()), "boats_obstacles_info") << what;
        EXPECT_EQ(b.width, kWidth) << what;
        // Broken and idle: the factors 2 and -1 wrap to 254 and 1.
        EXPECT_EQ(DrawnAlphas(b), (std::vector<uint32_t>{254u, 1u})) << what;
        EXPECT_EQ(DrawnAlphas(w), std::vector<uint32_t>{255u}) << what;
        EXPECT_FALSE(b.NormalSelectable) << what;
        EXPECT_FALSE(w.NormalSelectable) << what;
        // A whole section holds its work timer at 1.0; the broken one pressed below shows -1 until
        // a repair starts.
        EXPECT_EQ(w.WorkTimer, 1.0f) << what;
    }
    // A section never blocks a road.
    EXPECT_FALSE(CellBlocked(310, 410));
    // Pressed before the talk, the broken section starts no work and its timer stays at -1.
    Press(Inside(*broken[0]));
    EXPECT_EQ(broken[0]->WorkTimer, -1.0f);

    CompleteTalk();
    Step();
    for (size_t i = 0; i < 4; ++i)
    {
        // After the talk both flags come on for broken sections and stay off for whole ones.
        EXPECT_TRUE(broken[i]->NormalSelectable && broken[i]->hittable) << i;
        EXPECT_FALSE(whole[i]->NormalSelectable || whole[i]->hittable) << i;
    }
    Press(Inside(*whole[0]));
    EXPECT_EQ(whole[0]->WorkTimer, 1.0f);
    EXPECT_EQ(QueuedJob(*whole[0]), nullptr);

    // A variant no prototype carries draws nothing.
    ObjectEditor odd;
    odd.variant = 7;
    GameObjectEditor where;
    // A kind with variant 7 and a bare placement, made directly rather than through the level.
    Handle<TrubesObstacles> stray = CreateTrubesObstacles(&odd, &where);
    EXPECT_TRUE(DrawnAlphas(*stray.Get()).empty());
    // Update still runs on a section that has no look.
    stray->Update(kStep);
}

TEST_F(TribesPipesTest, ARepairCrossFadesRaisesDustCountsForItsGoalAndPlaysWhateverTheAmbience)
{
    Begin();
    TrubesObstacles& pipe = Pipe(2, 400, 300, "t1", true);
    Link();
    CompleteTalk();
    // The level past its time keeps the ambience from being quiet.
    level->quiet = true;
    ASSERT_FALSE(ambience->IsQuiet());
    Order(pipe);
    // The step names are kept exactly as the order produces them, including "moovie".
    EXPECT_EQ(StepsOfOrder(pipe), (std::vector<std::string>{"", "action", "moovie"}));
    GlobalTask* job = QueuedJob(pipe);
    ASSERT_NE(job, nullptr);
    auto* steps = dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get());
    // The second sub-task of the first work task targets the main building.
    EXPECT_EQ(dynamic_cast<Task*>(steps->subTasks.ItemAt(1).Get())->target.Slot(),
              level->mainBuilding.Slot());

    // Stops partway through the fade: the timer has passed 0.2 but has not reached 1.
    StepUntil([&] { return pipe.WorkTimer > 0.2f; });
    ASSERT_LT(pipe.WorkTimer, 1.0f);
    const float w = pipe.WorkTimer;
    // Each picture's alpha is truncated through int32: with w = 0.4 the first gets (1 - 0.4) * 255
    // = 153 and the second gets 0.4 * 255 = 102.
    EXPECT_EQ(DrawnAlphas(pipe),
              (std::vector<uint32_t>{uint32_t(int32_t((1.0f - w) * 255.0f)), uint32_t(int32_t(w * 255.0f))}));
    EXPECT_EQ(pipe.dust->started, 1);
    EXPECT_GE(level->objects.IndexOf(Handle<>::FromIndex(pipe.dust->ownHandle)), 0);
    // The dust effect is centred horizontally on the section: x plus half of its width.
    EXPECT_EQ(pipe.dust->offsetX, pipe.x + pipe.width / 2.0f);

    StepUntil([&] { return !pipe.broken; });
    EXPECT_EQ(pipe.WorkTimer, 1.0f);
    EXPECT_EQ(pipe.dust->started, 0);
    // The repair plays its start sound exactly once even though the level is flagged quiet, and
    // unlike the tree's chopping it plays no work_finish.
    EXPECT_EQ(Count("plumbing_start"), 1);
    EXPECT_EQ(Count("work_finish"), 0);
    // The goal link is cleared once the repair is counted, so goal 130 ends at 1 from this single
    // repair.
    EXPECT_EQ(pipe.goalLink.Get(), nullptr);
    EXPECT_EQ(LevelGoal(130).GetProgress(), 1);
    Step();
    EXPECT_FALSE(pipe.NormalSelectable);
    // One step later the section is back to a single, fully opaque whole picture and can no longer
    // be selected.
    EXPECT_EQ(DrawnAlphas(pipe), std::vector<uint32_t>{255u});
}

TEST_F(TribesPipesTest, TheFieldSetsTheTreeWaitingAndItWakesOnceNoneOfItsSectionsIsBroken)
{
    Begin();
    // Seeding just before the first tree is placed lets the check below count how many random
    // draws creating it makes.
    gMemoryManager->randomSeed = 4242;
    TreeOUT& tree = Tree(0, 600, 200, "t1");
    // The effects start some seconds into their lives: one raw step, then one for the fraction.
    EXPECT_EQ(gMemoryManager->randomSeed, (4242u * 214013u + 2531011u) * 214013u + 2531011u);
    // Tree kind 1 on tag t2, then two broken sections (t1 and t2), a whole t1 section and the t1
    // variant 11 object.
    TreeOUT& second = Tree(1, 700, 200, "t2");
    TrubesObstacles& first = Pipe(1, 300, 300, "t1", true);
    Pipe(3, 400, 300, "t2", true);
    TrubesObstacles& last = Pipe(4, 500, 300, "t1", false);
    Tribes(11, 100, 300, "t1");
    Link();
    // Linked by tag, in screen order.
    ASSERT_EQ(tree.linkedObstacles.Count(), 2);
    EXPECT_EQ(tree.linkedObstacles.ItemAt(0).Get(), &first);
    EXPECT_EQ(tree.linkedObstacles.ItemAt(1).Get(), &last);
    // The second tree links only the broken section tagged t2.
    EXPECT_EQ(second.linkedObstacles.Count(), 1);

    // The effect file and settings names that each tree kind should load.
    struct Expected
    {
        TreeOUT* tree;
        const char* active;
        const char* activeSettings;
        const char* wave;
        const char* waveSettings;
    };
    for (const Expected& e : {Expected{&tree, "data\\particles\\tribes_active.pyro", "trivbes\\treeOUT",
                                       "data\\particles\\wave_23.pyro", "trivbes\\treeOUT_2_2_1"},
                              Expected{&second, "data\\particles\\tribes_active_2.pyro", "trivbes\\treeOUT_2",
                                       "data\\particles\\wave_23_2.pyro", "trivbes\\treeOUT_2_2_2"}})
    {
        EXPECT_EQ(std::string(e.tree->activeEffect->fileName.CStr()), e.active);
        EXPECT_EQ(e.tree->activeEffect->placementSource, GetGameObjectEditor(PoolString(e.activeSettings)));
        EXPECT_EQ(std::string(e.tree->waveEffect->fileName.CStr()), e.wave);
        EXPECT_EQ(e.tree->waveEffect->placementSource, GetGameObjectEditor(PoolString(e.waveSettings)));
        // The owner draws them; they live on the level beside it.
        EXPECT_EQ(e.tree->activeEffect->selfManaged, 0);
        EXPECT_EQ(e.tree->waveEffect->selfManaged, 0);
        EXPECT_GE(level->objects.IndexOf(Handle<>::FromIndex(e.tree->waveEffect->ownHandle)), 0);
        // Both trees are 20 by 20, which fixes the effect offsets checked below.
        EXPECT_EQ(e.tree->width, 20.0f);
        EXPECT_EQ(e.tree->height, 20.0f);
        EXPECT_FALSE(e.tree->NormalSelectable);
    }
    EXPECT_EQ(tree.x, 600.0f);

    // The cleared field sets its tree waiting; a broken section of its tag holds it.
    Step(3);
    // The field has set the tree waiting, but the broken section first, tagged t1, keeps it held.
    EXPECT_TRUE(tree.held);
    EXPECT_EQ(tree.activeEffect->started, 0);
    EXPECT_EQ(tree.waveEffect->started, 0);
    // For x = 600 the active effect sits at 600 + 10 + 20 = 630; for y = 200 the wave sits at 200
    // + 10 - 20 = 190.
    EXPECT_EQ(tree.activeEffect->offsetX, tree.x + 10.0f + 20.0f);
    EXPECT_EQ(tree.waveEffect->offsetY, tree.y + 10.0f - 20.0f);

    // Repaired by a worker: the next step wakes it, both effects run and the field goes on.
    CompleteTalk();
    // The last t1 section is already whole, so repairing first leaves no broken section of the
    // tree's tag.
    Order(first);
    StepUntil([&] { return !first.broken; });
    Step();
    EXPECT_EQ(tree.activeEffect->started, 1);
    EXPECT_EQ(tree.waveEffect->started, 1);
    // The second tree is neither held nor running its effect.
    EXPECT_FALSE(second.held);
    EXPECT_EQ(second.activeEffect->started, 0);

    // Drawn: the wave at half size turned by -1.5, the outline only in the editor's input mode.
    Step(30);
    // Drawing outside the editor's input mode gives the baseline count of draws.
    const size_t plain = DrawnAlphas(tree).size();
    EXPECT_EQ(tree.waveEffect->placementRecord->size, 0.5f);
    EXPECT_EQ(tree.waveEffect->placementRecord->rotation, -1.5f);
    Game::Game::inputMode = 2;
    const std::vector<uint32_t> framed = DrawnAlphas(tree);
    EXPECT_GT(framed.size(), plain);
    // In input mode 2 the extra draws are the outline, and the first one drawn is fully opaque.
    EXPECT_EQ(framed.front(), 255u);
}

// Its only section carries tag t3, so the tree links nothing and nothing holds it back.
TEST_F(TribesPipesTest, ATreeWithoutSectionsOfItsTagWakesAsSoonAsTheFieldSetsIt)
{
    Begin();
    TreeOUT& tree = Tree(1, 600, 200, "t1");
    Pipe(1, 300, 300, "t3", true);
    Tribes(11, 100, 300, "t1");
    Link();
    EXPECT_EQ(tree.linkedObstacles.Count(), 0);
    // Allows at most 5 steps for the field to set the tree and for both effects to start.
    StepUntil([&] { return tree.activeEffect->started == 1; }, 5);
    EXPECT_EQ(tree.activeEffect->started, 1);
    EXPECT_EQ(tree.waveEffect->started, 1);
}
} // namespace
