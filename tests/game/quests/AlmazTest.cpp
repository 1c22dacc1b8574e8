#include "game/quests/Almaz.h"

#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SplineEffect.h"
#include "game/types/Editor.h"

#include "game/buildings/LevelObjectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class AlmazTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        // Both pictures with their boxes at the origin: the lying one 20 x 10, the large one 40 x 40.
        AddImage("data\\images\\almaz\\almaz_litle", 0, 0, 20, 10);
        AddImage("data\\images\\almaz\\almaz", 0, 0, 40, 40);
        for (const char* effect : {"almaz_blink", "almaz-kamaz"})
            GuiTest::Put(std::string("data/particles/") + effect + ".pyro", prestest::Effect(0.3f));
        fileForgetListings();
        Row("almaz", 1, 2.0f, 2, 0, 0);
        SetCounter(Level::WoodCounter, 5);
        Goal(112, 1);
        placement.x = 100;
        placement.y = 200;
    }
    void TearDown() override
    {
        Game::Game::inputMode = 0;
        LevelObjectTest::TearDown();
    }

    Almaz& Put()
    {
        Handle<Almaz> made = CreateAlmaz(&kind, &placement);
        level->AddObject(made);
        return *made.Get();
    }

    // The quads of one draw of the object.
    std::vector<Box> Drawn(GameObject& object)
    {
        device.ClearLog();
        object.Draw(*queue);
        return Boxes();
    }

    ObjectEditor kind;
    GameObjectEditor placement;
};

TEST_F(AlmazTest, TheWorkedCrystalFliesToTheMiddleGrowingAndStaysAboveTheLevel)
{
    MainBuilding& main = AddMainBuilding(true);
    main.x = 400.0f;
    main.y = 500.0f;
    main.width = 60.0f;
    kind.depth = 7.0f;
    Almaz& crystal = Put();
    EXPECT_EQ((std::vector<float>{crystal.x, crystal.y, crystal.width, crystal.height}),
              (std::vector<float>{100, 200, 20, 10}));
    EXPECT_TRUE(crystal.NormalSelectable);
    // Lying: the large picture at a tenth of the small one, on the same centre, behind it.
    std::vector<Box> lying = Drawn(crystal);
    ASSERT_EQ(lying.size(), 2u);
    EXPECT_EQ((std::vector<float>{lying[0].w, lying[0].h, lying[1].w, lying[1].h}), (std::vector<float>{20, 10, 2, 1}));
    EXPECT_FLOAT_EQ(lying[1].x + lying[1].w / 2, lying[0].x + lying[0].w / 2);
    EXPECT_FLOAT_EQ(lying[1].y + lying[1].h / 2, lying[0].y + lying[0].h / 2);
    EXPECT_LT(crystal.DrawOrderKey(), main.DrawOrderKey());

    crystal.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 3);
    GlobalTask& job = QueuedJob(Workers());
    EXPECT_EQ(Name(ApproachOf(job, 0)), "");
    ASSERT_EQ(dynamic_cast<Task*>(job.workTasks.ItemAt(0).Get())->subTasks.Count(), 1);
    Task& action = StepOf(job, 0, 0);
    EXPECT_EQ(Name(action), "action");
    EXPECT_EQ(action.duration, 2.0f);
    EXPECT_EQ(action.workFlag, 1);
    action.onStart.Invoke(Handle<>::FromIndex(action.ownHandle));
    EXPECT_FALSE(crystal.NormalSelectable);
    Progress(action, 0.5f);
    EXPECT_EQ(crystal.WorkTimer, 0.25f);
    Finish(action);
    EXPECT_TRUE(crystal.flying);
    EXPECT_EQ(Item(112).GetProgress(), 1);
    // The token starts at the main building.
    ASSERT_EQ(Tokens().size(), 1u);
    EXPECT_EQ(Tokens()[0]->x, 430.0f);
    EXPECT_TRUE(crystal.sparkle->started);
    EXPECT_GT(crystal.DrawOrderKey(), main.DrawOrderKey());

    // Half a second: halfway to (492, 384), scale 10.05, no dust yet.
    crystal.Update(0.5f);
    EXPECT_FLOAT_EQ(crystal.home.x, 296.0f);
    EXPECT_FLOAT_EQ(crystal.home.y, 292.0f);
    EXPECT_FLOAT_EQ(crystal.scale, 10.05f);
    EXPECT_FALSE(crystal.dust->started);
    // The sparkle just behind the crystal at its corner, the dust 10 above it, up and left of it.
    crystal.Update(0.0f);
    EXPECT_NEAR(crystal.sparkle->DrawOrderKey(), crystal.DrawOrderKey() - 1.0f, 0.02f);
    EXPECT_NEAR(crystal.dust->DrawOrderKey(), crystal.DrawOrderKey() + 10.0f, 0.02f);
    EXPECT_EQ((std::vector<float>{crystal.sparkle->offsetX, crystal.sparkle->offsetY, crystal.dust->offsetX,
                                  crystal.dust->offsetY}),
              (std::vector<float>{296.0f, 292.0f, 121.0f, 227.0f}));
    // Past 15 the dust starts and its second begins.
    crystal.Update(0.3f);
    EXPECT_TRUE(crystal.dust->started);
    EXPECT_FLOAT_EQ(crystal.endTimer, 0.7f);
    // A step past 20 stays there, the corner overshooting by the same share of the flight.
    crystal.Update(0.3f);
    EXPECT_FLOAT_EQ(crystal.scale, 0.1f + 1.1f * 19.9f);
    EXPECT_FLOAT_EQ(crystal.home.x, 100.0f + 1.1f * 392.0f);
    const FloatPoint landed = crystal.home;
    crystal.Update(0.3f);
    crystal.Update(0.3f);
    EXPECT_EQ(crystal.home.x, landed.x);
    EXPECT_TRUE(crystal.dust->started);
    // A second after it started the dust stops, lingering, and never starts again.
    crystal.Update(0.3f);
    EXPECT_FALSE(crystal.dust->started);
    EXPECT_TRUE(crystal.dust->lingering);
    EXPECT_EQ(crystal.endTimer, 0.0f);
    crystal.Update(0.3f);
    EXPECT_FALSE(crystal.dust->started);
    const std::vector<Box> shown = Drawn(crystal);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FLOAT_EQ(shown[1].w, 20.0f * crystal.scale);
    EXPECT_FLOAT_EQ(shown[1].h, 10.0f * crystal.scale);

    // The prototype and the shared effect records are as loaded: a second crystal of the kind and
    // another user of the sparkle's settings draw at their own places.
    EXPECT_EQ(kind.depth, 7.0f);
    EXPECT_EQ(crystal.sparkle->editorRecord->depth, 0.0f);
    Almaz& next = Put();
    EXPECT_LT(next.DrawOrderKey(), main.DrawOrderKey());
    Handle<ParticlesObject> other = MakeParticlesObject(
        "data\\particles\\almaz_blink.pyro", GetGameObjectEditor(PoolString("Objects\\Trol\\almazDust")), 1);
    other->y = 100.0f;
    EXPECT_LT(other->DrawOrderKey(), main.DrawOrderKey());
}

TEST_F(AlmazTest, ACancelWhileQueuedRefundsAndLeavesTheCrystalClickable)
{
    AddMainBuilding(true);
    Almaz& crystal = Put();
    crystal.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 3);
    EXPECT_EQ(crystal.WorkTimer, 0.0f);
    crystal.OnMouseDown(FloatPoint(105, 205), -1);
    EXPECT_EQ(Amount(Level::WoodCounter), 5);
    EXPECT_EQ(crystal.WorkTimer, -1.0f);
    EXPECT_EQ(Workers().jobs.Count(), 0);
    crystal.Update(0.01f);
    EXPECT_TRUE(crystal.hittable);
    EXPECT_FALSE(crystal.flying);
}

TEST_F(AlmazTest, InTheLevelEditorTheCrystalFollowsItsRecord)
{
    Almaz& crystal = Put();
    placement.x = 300;
    placement.y = 50;
    crystal.Update(0.01f);
    EXPECT_EQ(crystal.home.x, 100.0f);
    Game::Game::inputMode = 2;
    crystal.Update(0.01f);
    EXPECT_EQ(crystal.home.x, 300.0f);
    EXPECT_EQ(crystal.home.y, 50.0f);
    EXPECT_EQ(Drawn(crystal)[0].x, 300.0f);
}
} // namespace
