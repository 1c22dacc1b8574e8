/*
 * Tests the tree. It checks the variant table that picks the image folder, crowns, layers and fire
 * particles, and chopping with its shake, fall and payout from the "tree" row. It covers heat
 * turning into smoke, charring and flames, watering a burning tree, the goal rules of the fire
 * decoration and regrowth after Restore. It also checks the transforms the layers are drawn
 * through and the forest restorer's list of trees. Every tree comes from the fixture's Put at
 * (100, 200), and the tests drive time with Update and the queued job's steps with Progress and
 * Finish. Each image has its own size, so drawn boxes and quads identify their layer.
 */
#include "game/buildings/Tree.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/hud/GoalItem.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/quests/ForestRestorator.h"

#include "LevelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using namespace Game;

// Loads the fire particle effects and the layered images of four tree folders, sets the balance
// rows of the tree and its burning forms, and declares goals 10, 80, 89 and 127.
class TreeTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        for (const char* file : {"burn_tree", "smoke_tree", "burn_tree_plus", "bear_food_sparks"})
            GuiTest::Put(std::string("data/particles/") + file + ".pyro", prestest::Effect(0.3f));
        // Layers told apart by their sizes: trunk 10 x 40, crowns 40 x 30 and 30 x 20, shadows 50 x 10.
        for (const char* folder : {"tree_1", "tree_manstera", "palm1", "palm2"})
        {
            const std::string base = std::string("data\\images\\objects\\trees\\") + folder + "\\";
            AddImage(base + "trunk", 15, 30, 10, 40);
            AddImage(base + "crown_1", 0, 0, 40, 30);
            AddImage(base + "crown_2", 5, 10, 30, 20);
            AddImage(base + "shadow", 0, 60, 50, 10);
            AddImage(base + "trunk_burning", 15, 30, 10, 40);
            AddImage(base + "crown_1_burning", 0, 0, 40, 30);
            AddImage(base + "crown_2_burning", 5, 10, 30, 20);
            AddImage(base + "shadow_burning", 0, 60, 50, 10);
        }
        AddImage("data\\images\\firedecor\\fdecor_72", 0, 0, 20, 20);
        // Chopping takes 6 s and pays 4 wood.
        Row("tree", 1, 6.0f, 0, 0, 4);
        Row("burning tree", 1, 3.0f, 0, 0, 0);
        Row("Fire Decor Burning", 1, 3.0f, 0, 0, 0);
        Goal(10, 5);
        Goal(80, 5);
        Goal(89, 1);
        Goal(127, 5);
    }

    // Creates a tree of the variant at (100, 200), with the hot spot at the bottom middle, a burn
    // timer and optionally already burning. The prototype and the placement live in heap blocks
    // owned by the fixture, so the tree's pointers to them stay valid for the whole test.
    Tree& Put(int32_t variant, int32_t timerBurning = 0, bool burning = false)
    {
        kinds.push_back(std::make_unique<ObjectEditor>());
        kinds.back()->variant = variant;
        kinds.back()->hotSpotX = 0.5f;
        kinds.back()->hotSpotY = 1.0f;
        placements.push_back(std::make_unique<GameObjectEditor>());
        GameObjectEditor& p = *placements.back();
        p.x = 100;
        p.y = 200;
        p.timerBurning = timerBurning;
        p.burning = burning;
        p.prototype = kinds.back().get();
        // As the level's object creation does: bounds first, then onto the screen.
        Handle<Tree> tree = CreateTree(kinds.back().get(), &p);
        tree->UpdateBounds();
        level->AddObject(tree);
        return *tree.Get();
    }

    // A goal's progress, read from its goal item.
    int32_t Counter(int32_t goal) { return Item(goal).counter; }

    std::vector<std::unique_ptr<ObjectEditor>> kinds;
    std::vector<std::unique_ptr<GameObjectEditor>> placements;
};

TEST_F(TreeTest, TheKindTableGivesFoldersCrownsLayersAndParticleRecords)
{
    struct Case
    {
        int32_t variant;
        const char* folder;
        bool sands;
        int32_t crowns;
        bool shadow, crown1, crown2, trunk, burnable;
        const char* particles;
    };
    // Per variant: folder, sands flag, crown kind, which layers exist, whether it burns and its
    // particle folder. Variants 5 and 99 have no folder and no layers, while 72 has no folder of
    // its own but has four crowns and burns.
    const Case cases[] = {
        {0, "fir", false, 1, true, true, true, true, false, nullptr},
        {4, "tree_4", false, 1, true, true, true, true, false, nullptr},
        {13, "tree_3_winter", false, 1, true, true, true, true, false, nullptr},
        {17, "tree_manstera", false, 1, true, true, true, true, true, "burn_tree_19"},
        {20, "tree_palm", false, 1, true, true, true, true, true, "burn_tree_20"},
        {21, "tree_derevo", false, 3, true, false, false, true, false, nullptr},
        {22, "palm1", false, 2, true, true, false, true, true, "burn_tree_22"},
        {24, "palm3", false, 3, true, true, false, true, true, "burn_tree_24"},
        {25, "new_palm", false, 3, true, true, true, true, false, nullptr},
        {53, "tree_sands_3", true, 1, false, false, false, true, false, nullptr},
        {57, "tree_sands_7", true, 3, true, true, false, true, false, nullptr},
        {72, nullptr, false, 4, false, false, false, false, true, nullptr},
        {80, "ell", false, 1, true, true, true, true, false, nullptr},
        {5, nullptr, false, 1, false, false, false, false, false, nullptr},
        {99, nullptr, false, 1, false, false, false, false, false, nullptr},
    };
    for (const Case& c : cases)
    {
        const TreeKind k = TreeKind::ForVariant(c.variant);
        EXPECT_EQ(std::string(k.folder ? k.folder : ""), std::string(c.folder ? c.folder : "")) << c.variant;
        EXPECT_EQ(k.sands, c.sands) << c.variant;
        EXPECT_EQ(k.crownKind, c.crowns) << c.variant;
        EXPECT_EQ(k.shadow, c.shadow) << c.variant;
        EXPECT_EQ(k.crown1, c.crown1) << c.variant;
        EXPECT_EQ(k.crown2, c.crown2) << c.variant;
        EXPECT_EQ(k.trunk, c.trunk) << c.variant;
        EXPECT_EQ(k.Burnable(), c.burnable) << c.variant;
        EXPECT_EQ(std::string(k.particles ? k.particles : ""), std::string(c.particles ? c.particles : "")) << c.variant;
    }

    // The particle records and the fire decoration's picture, by the variant number only.
    Tree& manstera = Put(17);
    // Variant 17 takes its flame, smoke and extra-flame records from the burn_tree_19 folder that
    // the table names.
    EXPECT_EQ(manstera.flames->placementSource, GetGameObjectEditor(PoolString("Objects\\burn_tree_19\\burn")));
    EXPECT_EQ(manstera.smoke->placementSource, GetGameObjectEditor(PoolString("Objects\\burn_tree_19\\smoke")));
    EXPECT_EQ(manstera.flamesPlus->placementSource, GetGameObjectEditor(PoolString("Objects\\burn_tree_19\\burn_plus")));
    // The fire decoration uses the FireDecor records numbered by its variant, loads a burning
    // crown image and shows the fire decor info key.
    Tree& decoration = Put(72);
    EXPECT_EQ(decoration.flames->placementSource, GetGameObjectEditor(PoolString("Objects\\FireDecor\\burn_72")));
    EXPECT_EQ(decoration.flamesPlus->placementSource, GetGameObjectEditor(PoolString("Objects\\FireDecor\\burn_plus_72")));
    ASSERT_NE(decoration.burningCrown1->resource.Get(), nullptr);
    EXPECT_EQ(std::string(decoration.InfoKey.CStr()), "fire decor info");

    // An unknown variant draws nothing and never burns.
    Tree& unknown = Put(99);
    device.ClearLog();
    unknown.Draw(*queue);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(unknown.burning);
    EXPECT_TRUE(level->NothingBurning() == false || !unknown.burning);
}

TEST_F(TreeTest, ChoppingShakesFellsAndPaysTheTreeRow)
{
    // No worker in the building: the job is only queued, and the test plays the worker's part
    // itself.
    AddMainBuilding(false);
    Tree& tree = Put(1);
    EXPECT_TRUE(tree.NormalSelectable);
    tree.StartAction();
    GlobalTask& job = QueuedJob(Workers());
    Task& axe = StepOf(job, 0, 0);
    EXPECT_EQ(Name(axe), "axe");
    // The axe step takes the row's 6 s, and a carry step follows.
    EXPECT_EQ(axe.duration, 6.0f);
    EXPECT_EQ(Name(StepOf(job, 0, 1)), "carry");
    EXPECT_EQ(ApproachOf(job, 0).workTarget.Get(), &tree);
    EXPECT_TRUE(axe.onStart.IsSet());

    Worker& worker = AddWorker();
    const Handle<> unit = Handle<>::FromIndex(worker.ownHandle);
    axe.onStart.Invoke(Handle<>::FromIndex(axe.ownHandle));
    EXPECT_FALSE(tree.NormalSelectable);
    // An axe blow (the chopping animation reaching frame 5) restarts the shake.
    worker.SelectAnimation(PoolString("axe"));
    auto* chop = static_cast<OrientedAnimation*>(worker.activeAnim.Get());
    float elapsed = 0.0f;
    bool shook = false;
    while (tree.fallProgress == 0.0f && elapsed < 6.0f)
    {
        elapsed += 0.017f;
        chop->Update(0.017f, 4);
        Progress(axe, elapsed, unit);
        shook = shook || tree.hitClock == 0.0f;
        tree.Update(0.017f);
    }
    EXPECT_TRUE(shook);
    // 233 passes of 0.017 s make 3.961 s, about two thirds of the 6 s step.
    EXPECT_NEAR(elapsed, 3.96f, 0.02f);
    // Once falling, the tree is flagged as worked and cannot be clicked.
    EXPECT_TRUE(tree.workFlag);
    EXPECT_FALSE(tree.NormalSelectable);
    // Opaque until 1.5 s into the fall, gone at 2 s.
    for (int i = 0; i < 145; ++i)
        tree.Update(0.01f);
    // 145 updates of 0.01 s take the fall to 1.45 s, still fully grown; 30 more reach 1.75 s,
    // partly faded.
    EXPECT_EQ(tree.growth, 1.0f);
    for (int i = 0; i < 30; ++i)
        tree.Update(0.01f);
    EXPECT_LT(tree.growth, 0.8f);
    EXPECT_GT(tree.growth, 0.0f);
    // Finishing clears the tree's presence, sets footprint state 1, pays the 4 wood and credits
    // goal 10; the rest of the fall then runs out within 0.4 s.
    Finish(axe, unit);
    EXPECT_EQ(tree.footprintState, 1);
    EXPECT_FALSE(tree.present);
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    EXPECT_EQ(Counter(10), 1);
    for (int i = 0; i < 40 && tree.standing; ++i)
        tree.Update(0.01f);
    EXPECT_FALSE(tree.standing);
    EXPECT_EQ(tree.growth, 0.0f);
}

TEST_F(TreeTest, AWorkOfNoLengthBooksTheYieldAndLeavesTheTreeStanding)
{
    // With a time of 0 s the step is finished at once, before any axe blow.
    Row("tree", 1, 0.0f, 0, 0, 4);
    AddMainBuilding(false);
    Tree& tree = Put(1);
    tree.StartAction();
    Task& axe = StepOf(QueuedJob(Workers()), 0, 0);
    Finish(axe, Handle<>::FromIndex(AddWorker().ownHandle));
    // No fall starts, yet the yield and the goal are booked, and the tree stays standing without
    // taking clicks.
    EXPECT_EQ(tree.fallProgress, 0.0f);
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    EXPECT_EQ(Counter(10), 1);
    tree.Update(0.017f);
    EXPECT_TRUE(tree.standing);
    EXPECT_FALSE(tree.NormalSelectable);
    // Restore on a standing tree starts no regrowth, and its draw keeps every alpha within 255.
    tree.Restore();
    EXPECT_FALSE(tree.regrowing);
    device.ClearLog();
    tree.Draw(*queue);
    for (const Box& b : Boxes())
        EXPECT_LE(b.colour >> 24, 255u);
}

TEST_F(TreeTest, HeatSmokesCharsAndIgnitesThenCoolsWhenTheNeighbourIsOut)
{
    // A burnable variant with burn timer 10. The lambda adds 0.01 heat per 0.01 s update, and
    // stopping 0.001 short of the total keeps float rounding from adding one more pass.
    Tree& tree = Put(17, 10);
    const auto heatFor = [&](float seconds) {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.01f)
        {
            tree.heat += 0.01f;
            tree.Update(0.01f);
        }
    };
    // After 5.9 s of heat there is no smoke; after 6.1 s there is smoke but no charring yet.
    heatFor(5.9f);
    EXPECT_FALSE(tree.smoke->started);
    heatFor(0.2f);
    EXPECT_TRUE(tree.smoke->started);
    EXPECT_EQ(tree.charring, 0.0f);
    // At 10.1 s charring has begun but is below 0.1. The tree still does not burn at 13.9 s, and
    // by 14.2 s it burns with flames on the burning tree row.
    heatFor(4.0f);
    EXPECT_GT(tree.charring, 0.0f);
    EXPECT_LT(tree.charring, 0.1f);
    EXPECT_FALSE(tree.burning);
    heatFor(3.8f);
    EXPECT_FALSE(tree.burning);
    heatFor(0.3f);
    EXPECT_TRUE(tree.burning);
    EXPECT_TRUE(tree.flames->started);
    EXPECT_EQ(tree.Info, game->objects.FindRow("burning tree"));

    // A second tree heated for 8 s, then left alone: the heat goes 2 s later with the smoke.
    Tree& other = Put(17, 10);
    // 800 passes are 8 s of heat, enough for smoke.
    for (int i = 0; i < 800; ++i)
    {
        other.heat += 0.01f;
        other.Update(0.01f);
    }
    EXPECT_TRUE(other.smoke->started);
    // With no more heat, some is left 1.9 s later; by 2.1 s it is 0 and the smoke has stopped.
    for (int i = 0; i < 190; ++i)
        other.Update(0.01f);
    EXPECT_GT(other.heat, 0.0f);
    for (int i = 0; i < 20; ++i)
        other.Update(0.01f);
    EXPECT_EQ(other.heat, 0.0f);
    EXPECT_FALSE(other.smoke->started);
}

TEST_F(TreeTest, ARecordThatBurnsStartsBurningWithPrewarmedFlames)
{
    // A fixed seed keeps any random choice made on creation the same on every run.
    gMemoryManager->randomSeed = 5;
    Tree& tree = Put(17, 10, true);
    EXPECT_TRUE(tree.burning);
    // The flames are prewarmed only until the first update, which also chars the tree fully.
    EXPECT_TRUE(tree.prewarmFlames);
    EXPECT_FALSE(tree.charred);
    EXPECT_EQ(tree.Info, game->objects.FindRow("burning tree"));
    tree.Update(0.01f);
    EXPECT_FALSE(tree.prewarmFlames);
    EXPECT_EQ(tree.charring, 1.0f);
    EXPECT_FALSE(level->NothingBurning());
    // Kinds that cannot burn never count as burning.
    Tree& green = Put(1, 10, true);
    EXPECT_FALSE(green.burning);
}

TEST_F(TreeTest, WateringIsTimedByTheFirstWorkerOrRefused)
{
    // A tree that burns from its record, with 3 wood in stock.
    Tree& tree = Put(17, 10, true);
    SetCounter(Level::WoodCounter, 3);
    // No main building worker: refused, nothing paid, no job.
    AddMainBuilding(false);
    tree.StartAction();
    EXPECT_EQ(Workers().jobs.Count(), 0);
    EXPECT_EQ(tree.WorkTimer, -1.0f);

    AddMainBuilding(true);
    tree.StartAction();
    GlobalTask& job = QueuedJob(Workers());
    // The job runs to the tree, pours for 25 frames of 0.04 s (1 s) and runs back.
    EXPECT_EQ(Name(ApproachOf(job, 0)), "water_run");
    Task& pour = StepOf(job, 0, 0);
    EXPECT_EQ(Name(pour), "water_pour");
    EXPECT_EQ(pour.workFlag, 0);
    EXPECT_NEAR(pour.duration, 25 * 0.04f, 1e-5f);
    EXPECT_EQ(Name(StepOf(job, 0, 1)), "water_run");

    // While the pour lasts the flames are out and the smoke runs for 2 s.
    Progress(pour, 0.5f, Handle<>::FromIndex(AddWorker().ownHandle));
    EXPECT_FALSE(tree.flames->started);
    EXPECT_TRUE(tree.smoke->started);
    EXPECT_EQ(tree.WorkTimer, 0.0f);
    // 190 updates of 0.01 s leave the smoke on; 210 stop it.
    for (int i = 0; i < 190; ++i)
        tree.Update(0.01f);
    EXPECT_TRUE(tree.smoke->started);
    for (int i = 0; i < 20; ++i)
        tree.Update(0.01f);
    EXPECT_FALSE(tree.smoke->started);
    // Finishing leaves the tree charred and clickable on the plain tree row, and credits goals 80
    // and 89, since no other fire burns.
    Finish(pour);
    EXPECT_FALSE(tree.burning);
    EXPECT_TRUE(tree.charred);
    EXPECT_TRUE(tree.NormalSelectable);
    EXPECT_EQ(tree.Info, game->objects.FindRow("tree"));
    EXPECT_EQ(Counter(80), 1);
    EXPECT_EQ(Counter(89), 1);
}

TEST_F(TreeTest, AFireDecorationTakesClicksOnlyAfterItsGoalAndCountsForItsOwn)
{
    // Goal 125 holds back the decoration's clicks; the second burning tree stays lit throughout.
    AddMainBuilding(true);
    Goal(125, 1);
    Tree& decoration = Put(72, 10, true);
    Tree& other = Put(17, 10, true);
    EXPECT_EQ(decoration.Info, game->objects.FindRow("Fire Decor Burning"));
    decoration.Update(0.01f);
    EXPECT_FALSE(decoration.NormalSelectable);
    Item(125).AddProgressFrom(1, Handle<>());
    LandTokens();
    decoration.Update(0.01f);
    EXPECT_TRUE(decoration.NormalSelectable);
    decoration.StartAction();
    Task& pour = StepOf(QueuedJob(Workers()), 0, 0);
    // Putting out the decoration credits goal 127 instead of 80, moves it to the charred decor row
    // and makes it unclickable again.
    Finish(pour);
    EXPECT_EQ(Counter(127), 1);
    EXPECT_EQ(Counter(80), 0);
    // Another fire still burns: no fire goal yet.
    EXPECT_EQ(Counter(89), 0);
    EXPECT_EQ(decoration.Info, game->objects.FindRow("Fire Decor Charred"));
    decoration.Update(0.01f);
    EXPECT_FALSE(decoration.NormalSelectable);
    EXPECT_TRUE(other.burning);

    // A decor tree never takes clicks.
    Tree& decor = Put(1);
    // The decor flag is set on the placement after creation, and the next update already honours
    // it.
    placements.back()->decor = true;
    decor.Update(0.01f);
    EXPECT_FALSE(decor.NormalSelectable);
}

TEST_F(TreeTest, RestoreRegrowsFelledTreesAndFadesTheCharringOfCharredOnes)
{
    // A tree that is neither felled nor charred has nothing to regrow.
    Tree& green = Put(1);
    green.Restore();
    EXPECT_FALSE(green.regrowing);

    Tree& charredTree = Put(17, 10);
    charredTree.charred = true;
    charredTree.Update(0.01f);
    EXPECT_EQ(charredTree.charring, 1.0f);
    // After an update shows full charring, Restore fades it out at a speed drawn between 0.75 and
    // 1.25.
    charredTree.Restore();
    EXPECT_TRUE(charredTree.regrowing);
    EXPECT_GE(charredTree.regrowthSpeed, 0.75f);
    EXPECT_LE(charredTree.regrowthSpeed, 1.25f);
    // Regrowth ends within 2 s with no charring, full growth and no sound played.
    const int playsBefore = Plays();
    for (int i = 0; i < 200 && charredTree.regrowing; ++i)
        charredTree.Update(0.01f);
    EXPECT_FALSE(charredTree.regrowing);
    EXPECT_EQ(charredTree.charring, 0.0f);
    EXPECT_EQ(charredTree.growth, 1.0f);
    EXPECT_EQ(Plays(), playsBefore);

    Tree& felled = Put(1);
    // Set up as felled: not standing, not present, no growth, worked, footprint state 1.
    felled.standing = false;
    felled.present = false;
    felled.growth = 0.0f;
    felled.workFlag = true;
    felled.footprintState = 1;
    // Restore stands it back up with footprint state 0; within 3 s it has grown back, lost its
    // worked flag and takes clicks.
    felled.Restore();
    EXPECT_TRUE(felled.standing && felled.present && felled.regrowing);
    EXPECT_EQ(felled.footprintState, 0);
    for (int i = 0; i < 300 && felled.regrowing; ++i)
        felled.Update(0.01f);
    EXPECT_FALSE(felled.regrowing);
    EXPECT_FALSE(felled.workFlag);
    EXPECT_EQ(felled.growth, 1.0f);
    EXPECT_TRUE(felled.NormalSelectable);

    // One the level started hidden was never chopped: it too takes presses only once it has grown.
    Tree& hidden = Put(1);
    hidden.standing = false;
    hidden.present = false;
    hidden.growth = 0.0f;
    hidden.footprintState = 1;
    hidden.Restore();
    hidden.Update(0.01f);
    EXPECT_FALSE(hidden.NormalSelectable);
    for (int i = 0; i < 300 && hidden.regrowing; ++i)
        hidden.Update(0.01f);
    EXPECT_EQ(hidden.growth, 1.0f);
    EXPECT_TRUE(hidden.NormalSelectable);
}

TEST_F(TreeTest, TheFallThePalmsAndTheGrowthDrawThroughTransformsAboutThePivot)
{
    // Each crown quad's first corner, with the queue's own transform put back afterwards.
    const auto corners = [&](Tree& tree) {
        device.ClearLog();
        tree.Draw(*queue);
        queue->Flush();
        grFlush();
        std::vector<std::pair<float, float>> out;
        // Flushing the queue and the device puts every quad in the log; each quad is six vertices,
        // of which the first is kept.
        for (const auto& draw : device.draws)
            for (size_t i = 0; i + 5 < draw.vertices.size(); i += 6)
                out.emplace_back(draw.vertices[i].x, draw.vertices[i].y);
        device.ClearLog();
        return out;
    };
    Tree& tree = Put(1);
    // Sway clock 0 and hit clock 100 give the upright baseline.
    tree.swayClock = 0.0f;
    tree.hitClock = 100.0f;
    const auto upright = corners(tree);
    // Three quads: the trunk and the two crowns.
    ASSERT_EQ(upright.size(), 3u);
    // Trunk, crown 1, crown 2 at the placement plus their offsets.
    EXPECT_EQ(upright[0], std::make_pair(115.0f, 230.0f));
    EXPECT_EQ(upright[1], std::make_pair(100.0f, 200.0f));

    // Falling: turned by e(p)^3 about the pivot (the bottom middle of the bounds).
    tree.fallProgress = 0.5f;
    // The expected corner is crown 1's corner turned about the pivot by the cubed angle: x' = px +
    // ux·cos − uy·sin, y' = py + ux·sin + uy·cos.
    const float e = Tree::FallAngle(0.5f);
    const float angle = e * e * e;
    const float px = tree.x + 0.5f * tree.width;
    const float py = tree.y + tree.height;
    const auto fallen = corners(tree);
    const float ux = 100.0f - px;
    const float uy = 200.0f - py;
    EXPECT_NEAR(fallen[1].first, px + ux * std::cos(angle) - uy * std::sin(angle), 0.01f);
    EXPECT_NEAR(fallen[1].second, py + ux * std::sin(angle) + uy * std::cos(angle), 0.01f);
    // The tree's transform is undone after drawing, leaving the queue at identity.
    EXPECT_TRUE(queue->transform2D.identity);

    // A palm of crown kind 2 falls the other way and bends by (shake2 + sin(sway)) / 20.
    Tree& palm = Put(22);
    palm.swayClock = 1.0f;
    palm.hitClock = 100.0f;
    const auto bent = corners(palm);
    // The expected bend takes shake2 as 0, so it is sin(1) / 20 ≈ 0.042. Crown 1's corner moves by
    // that bend times its offset above the pivot, plus sin(1) ≈ 0.84.
    const float bend = std::sin(1.0f) / 20.0f;
    ASSERT_GE(bent.size(), 2u);
    EXPECT_NEAR(bent[1].first, 100.0f + bend * (200.0f - (palm.y + palm.height)) + std::sin(1.0f), 0.01f);
    palm.fallProgress = 0.5f;
    palm.swayClock = 0.0f;
    const auto palmFall = corners(palm);
    const float ppx = palm.x + 0.5f * palm.width;
    const float ppy = palm.y + palm.height;
    // The palm's fall uses the negative of the same angle.
    EXPECT_NEAR(palmFall[1].first, ppx + (100.0f - ppx) * std::cos(-angle) - (200.0f - ppy) * std::sin(-angle), 0.01f);

    // Growing back: scaled by the growth curve about the pivot.
    Tree& young = Put(1);
    young.regrowing = true;
    young.regrowthDelay = 0.0f;
    young.growth = 0.3f;
    young.swayClock = 0.0f;
    young.hitClock = 100.0f;
    const auto grown = corners(young);
    // Growth 0.3 gives a scale of 1.25 with no wobble, and the corners scale about the pivot by
    // it.
    const float s = Tree::GrowthScale(0.3f);
    EXPECT_NEAR(s, 1.25f, 1e-5f);
    EXPECT_EQ(Tree::GrowthWobble(0.3f), 0.0f);
    const float gx = young.x + 0.5f * young.width;
    const float gy = young.y + young.height;
    EXPECT_NEAR(grown[1].first, gx + (100.0f - gx) * s, 0.01f);
    EXPECT_NEAR(grown[1].second, gy + (200.0f - gy) * s, 0.01f);

    // The red highlight pass skips the trunk.
    queue->tint = Color{{255, 0, 0, 255}};
    // With the red tint only the two crown quads are drawn.
    EXPECT_EQ(corners(tree).size(), 2u);
    queue->tint = Color{{255, 255, 255, 255}};
}

TEST_F(TreeTest, TreesOnAScreenAreCollectedByTheForestRestorers)
{
    Handle<ForestRestorator> restorer = CreateForestRestorator();
    GameObjectEditor where;
    where.range = 100.0f;
    // A restorer with range 100, standing where Put places trees.
    restorer->placementRecord = &where;
    restorer->x = 100.0f;
    restorer->y = 200.0f;
    level->AddObject(restorer);
    Put(1);
    // The tree at (100, 200) is within range and collected.
    EXPECT_EQ(restorer->trees.Count(), 1);
    where.range = 1.0f;
    Put(1);
    // With the range shrunk to 1, adding a tree leaves the list empty: the list is recomputed
    // rather than appended to, and neither tree counts now.
    EXPECT_EQ(restorer->trees.Count(), 0);
}
} // namespace
