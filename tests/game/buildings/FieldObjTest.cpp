/*
 * Tests for the field building. The fixture registers the patch, field and grass-stem images,
 * three garden points 10 units apart, a "field" balance row and goals 139 and 131, and places the
 * field at (100,100) with tag "t1". Each test builds the field through Field() and adds road
 * obstacles or tagged tree-outs to the level. It then drives CollectObstacles, Update,
 * SetupPatches or a harvest job and checks which objects the field claims, when it turns ready,
 * unlocked and selectable, and what a harvest pays.
 */
#include "game/buildings/FieldObj.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/buildings/Grass.h"
#include "game/hud/GoalItem.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/obstacles/TreeOUT.h"

#include "LevelObjectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class FieldObjTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        AddImage("data\\images\\tribes\\patches", 0, 0, 100, 60);
        AddImage("data\\images\\tribes\\field", 0, 0, 100, 60);
        for (const char* name : {"stem2", "stemcut2", "shadow_stem2", "shadow_stemcut2"})
            AddImage(std::string("data\\images\\grass\\") + name, 0, 0, 6, 12);
        // The garden list is global metadata, so it is cleared here and again in TearDown;
        // otherwise points from one test would add patches to the next.
        auto& garden = MetadataNative::gMetadata.Objects.Buildings.Factories.Field.Garden;
        garden.Clear();
        for (int i = 0; i < 3; ++i)
        {
            auto* point = new MetadataNative::GardenList();
            // Points at x 0, 10 and 20 (y 20); the patches built from them are offset by the
            // placement, giving base x 100, 110 and 120.
            point->Position = FloatPoint{float(10 * i), 20.0f};
            garden.Append(point);
        }
        Row("field", 1, 2.0f, 0, 6, 0);
        Goal(139, 1);
        Goal(131, 1);
        placement.x = 100;
        placement.y = 100;
        // CollectObstacles matches tree-outs against this tag.
        placement.tag = PoolString("t1");
    }
    void TearDown() override
    {
        MetadataNative::gMetadata.Objects.Buildings.Factories.Field.Garden.Clear();
        LevelObjectTest::TearDown();
    }

    FieldObj& Field()
    {
        // UpdateBounds runs before the field joins the level, so its bounds cover the 100 by 60
        // field image at the placement, from 100 to 200 across and 100 to 160 down; the obstacle
        // test depends on these edges.
        Handle<FieldObj> field = CreateFieldObj(&kind, &placement);
        field->UpdateBounds();
        level->AddObject(field);
        return *field.Get();
    }

    // Adds a plain road obstacle whose box starts at (x, y); only its centre decides whether the
    // field claims it.
    RoadObstacle& Obstacle(float x, float y, float w, float h)
    {
        Handle<RoadObstacle> o = CreateObject<RoadObstacle>();
        o->x = x;
        o->y = y;
        o->width = w;
        o->height = h;
        level->AddObject(o);
        return *o.Get();
    }

    ObjectEditor kind;
    GameObjectEditor placement;
};

TEST_F(FieldObjTest, ObstaclesBelongByTheirCentreAndTreeOutsByTheirTag)
{
    FieldObj& field = Field();
    Obstacle(140, 140, 20, 20);            // centre inside
    Obstacle(90, 90, 20, 20);              // centre on the left and top edges: in
    Obstacle(190, 140, 20, 20);            // centre on the right edge: out
    Obstacle(140, 150, 20, 20);            // centre on the bottom edge: out
    Handle<TreeOUT> same = CreateTreeOUT(0);
    GameObjectEditor sameTag;
    sameTag.tag = PoolString("t1");
    same->placementRecord = &sameTag;
    level->AddObject(same);
    // "t12" begins with "t1" but is not equal to it, so it shows the match is on the whole tag.
    Handle<TreeOUT> other = CreateTreeOUT(1);
    GameObjectEditor otherTag;
    otherTag.tag = PoolString("t12");
    other->placementRecord = &otherTag;
    level->AddObject(other);
    field.CollectObstacles();
    // Two claimed: only the centres (150,150) and (100,100) fall in the box, whose left and top
    // edges count and right and bottom edges do not.
    EXPECT_EQ(field.roadObstacles.Count(), 2);
    ASSERT_EQ(field.treeOuts.Count(), 1);
    EXPECT_EQ(field.treeOuts.ItemAt(0).Get(), same.Get());
    // Collecting also starts the 40 s rest and builds one grass patch per garden point.
    EXPECT_EQ(field.restTimer, 40.0f);
    ASSERT_EQ(field.patches.Count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        auto* stalk = dynamic_cast<Grass*>(field.patches.ItemAt(i).Get());
        EXPECT_EQ(stalk->baseX, 100.0f + 10.0f * float(i));
        // Which patches start cut is random; a cut patch waits between 37 and 40 s to regrow.
        if (stalk->cut)
        {
            EXPECT_GE(stalk->regrowDelay, 37.0f);
            EXPECT_LE(stalk->regrowDelay, 40.0f);
        }
    }
}

TEST_F(FieldObjTest, OvergrownUntilClearedThenFadesRestsAndIsHarvested)
{
    FieldObj& field = Field();
    RoadObstacle& heap = Obstacle(140, 140, 20, 20);
    field.CollectObstacles();
    // With the heap still enabled the field stays overgrown and not ready.
    field.Update(0.5f);
    EXPECT_FALSE(field.ready);
    EXPECT_EQ(field.overgrowth, 1.0f);
    heap.enabled = false;
    // Goal 139 not complete: ready but not unlocked, goal 131 not credited.
    field.Update(0.5f);
    EXPECT_TRUE(field.ready);
    EXPECT_FALSE(field.unlocked);
    // Completing goal 139 and landing its tokens lets the next update unlock the field and credit
    // goal 131.
    Item(139).AddProgressFrom(1, Handle<>());
    LandTokens();
    field.Update(0.5f);
    EXPECT_TRUE(field.unlocked);
    EXPECT_EQ(Item(131).counter, 1);
    field.Update(0.5f);
    // The credit to goal 131 is given once, not on every update after unlocking.
    EXPECT_EQ(Item(131).counter, 1);
    // The patches fade in 3 s (a step more for the sum of small steps); clickable only when the
    // 40 s rest is over.
    for (int i = 0; i < 151; ++i)
        field.Update(0.01f);
    // Counting from the update that found the heap gone, 3 × 0.5 s plus 151 × 0.01 s gives 3.01 s;
    // 150 steps would reach 3 s only in exact arithmetic.
    EXPECT_EQ(field.overgrowth, 0.0f);
    EXPECT_FALSE(field.NormalSelectable);
    // Another 37 s brings the time since CollectObstacles to about 40.5 s, past the 40 s rest set
    // there.
    for (int i = 0; i < 3700; ++i)
        field.Update(0.01f);
    EXPECT_TRUE(field.NormalSelectable);

    // A harvest pays the "field" row and rests the field again.
    AddMainBuilding(false);
    field.StartAction();
    // The job's first worker approaches with a move and then runs the action step.
    GlobalTask& job = QueuedJob(Workers());
    EXPECT_EQ(Name(ApproachOf(job, 0)), "move");
    Task& work = StepOf(job, 0, 0);
    EXPECT_EQ(Name(work), "action");
    Progress(work, 1.0f);
    EXPECT_EQ(field.WorkTimer, 0.5f);
    Finish(work, Handle<>::FromIndex(AddWorker().ownHandle));
    // Finishing with a worker ends the work, restarts the 40 s rest and pays the 6 food of the
    // field row.
    EXPECT_EQ(field.WorkTimer, -1.0f);
    EXPECT_EQ(field.restTimer, 40.0f);
    EXPECT_EQ(Amount(Level::FoodCounter), 6);
}

TEST_F(FieldObjTest, AHeldTreeOutKeepsTheFieldOvergrown)
{
    FieldObj& field = Field();
    Handle<TreeOUT> tree = CreateTreeOUT(0);
    GameObjectEditor tag;
    tag.tag = PoolString("t1");
    tree->placementRecord = &tag;
    level->AddObject(tree);
    field.CollectObstacles();
    // The first update with a matching tree-out marks the field ready and holds the tree.
    field.Update(0.1f);
    EXPECT_TRUE(field.ready);
    EXPECT_TRUE(tree->held);
    // Not released: the next frame the field is not ready.
    field.Update(0.1f);
    EXPECT_FALSE(field.ready);
    // Releasing the tree restores readiness on the next update.
    tree->held = false;
    field.Update(0.1f);
    EXPECT_TRUE(field.ready);
}

TEST_F(FieldObjTest, FourRandomIndicesMayNameNoPoint)
{
    FieldObj& field = Field();
    // Reseeding to 9 lets the test draw the same four indices SetupPatches draws; each lies in 0
    // to 3, so a 3, or a repeat, keeps no further point.
    gMemoryManager->randomSeed = 9;
    int32_t kept[4];
    for (int32_t& k : kept)
        k = RandomInt(0, 3);
    gMemoryManager->randomSeed = 9;
    field.SetupPatches();
    for (int32_t i = 0; i < 3; ++i)
    {
        const bool keep = i == kept[0] || i == kept[1] || i == kept[2] || i == kept[3];
        // Points named by a draw stay uncut; every other patch starts cut.
        EXPECT_EQ(dynamic_cast<Grass*>(field.patches.ItemAt(i).Get())->cut, !keep) << i;
    }
}
} // namespace
