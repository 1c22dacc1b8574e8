/*
 * Tests the two quest gates, Gate and Gate2, on a test level. Each fixture loads pictures, object
 * rows, translations and goal items, then places a gate from an editor kind and a placement
 * record. The tests drive the gate through mouse events, OnActivate, Update and the steps of the
 * job it queues for workers or druids. After each step they read the level's counters, played
 * sounds, goal items and drawn boxes. GateTest covers locking, refusals, the level-18 opening and
 * the decoration variant; StoneGateTest follows the stone gate from druid study through stone
 * insertion to its opening animation.
 */
#include "game/quests/Gate.h"
#include "game/quests/Gate2.h"

#include "game/buildings/DruidHut.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectSelection.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/types/Editor.h"
#include "game/units/Druid.h"

#include "QuestObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;
using questtest::kTitle;
using questtest::QuestObjectTest;

// Fixture for the gate whose pictures come from the tutorial end gate folder: two leaves and a
// five-frame middle.
class GateTest : public QuestObjectTest
{
public:
    void SetUp() override
    {
        QuestObjectTest::SetUp();
        // Five frames for the middle; the decoration test counts on this number to expect frame 4.
        PutFrames("data\\images\\gates\\tutorialendgate\\gate_animation", 5);
        // The left leaf sits at offset 0 and the right leaf at offset 50, which the draw test
        // reads back as x 300 and 350.
        AddImage("data\\images\\gates\\tutorialendgate\\gate_left", 0, 0, 20, 30);
        AddImage("data\\images\\gates\\tutorialendgate\\gate_right", 50, 0, 20, 30);
        // The row makes the opening take 2.0 s of work and cost one wood; the tests see the wood
        // counter go from 5 to 4 when an order is taken.
        Row("tutorial end gate", 1, 2.0f, 1, 0, 0);
        // Four characters that measure 40 wide; the hover test checks this width for the title.
        Translate("tutorial end gate info", u"aaaa");
        // Two characters, 20 wide: the locked line under the title.
        Translate("gate profit info", u"bb");
        // Goal 56 is the key: once it has progress, the gate unlocks whatever its order.
        Goal(56, 1);
        // Goal 57 is the gate's own goal: linked while the gate stands and counted when it opens.
        Goal(57, 1);
        // Level 18 with its flag set is the one state in which Update makes the gate orderable;
        // the opening test flips both.
        level->levelNumber = 18;
        level->level18Flag = true;
    }

    // Variant picks the kind (0 the working gate, -1 the decoration, 3 an unknown one); order is
    // written into the placement, and -1 leaves it below the unlocking value.
    Gate& PutGate(int32_t variant = 0, int32_t order = -1)
    {
        ObjectEditor* kind = Kind(variant);
        return Put(CreateGate(kind), kind, Placement(order));
    }
};

// The cases run in turn on one fixture, so the key case comes last: once goal 56 has progress it
// stays found for any later case.
TEST_F(GateTest, TheKeyOrAnOrderOfAHundredOrMoreUnlocksTheGate)
{
    const struct
    {
        bool keyFound;
        int32_t order;
        // An order of 99 stays locked while 100 unlocks, so the limit is "100 or more".
        bool locked;
    } cases[] = {{false, -1, true}, {false, 99, true}, {false, 100, false}, {true, -1, false}};
    for (const auto& c : cases)
    {
        // Labels a failure with the case's key flag and order.
        SCOPED_TRACE(std::to_string(c.keyFound) + " " + std::to_string(c.order));
        if (c.keyFound)
            Item(56).AddProgressFrom(1, Handle<>());
        // Each case places a fresh gate; the earlier ones stay on the level.
        Gate& gate = PutGate(0, c.order);
        EXPECT_EQ(gate.IsLocked(), c.locked);
        gate.OnMouseEnter();
        gate.Update(0.01f);
        // The selection shows state 2 only while the gate is locked.
        EXPECT_EQ(gate.Selection->state == 2, c.locked);

        // The hover window: the title, and while locked the "gate profit info" line under it.
        PopUpWindow* window = Window(gate.InfoWindow);
        ASSERT_NE(window, nullptr);
        // The window has two rows whether locked or not; only the second row's content changes.
        ASSERT_EQ(window->rows.Count(), 2);
        TextInfo& title = *window->rows.ItemAt(0).At(0).Get();
        EXPECT_EQ(title.text->width, 40);
        EXPECT_TRUE(title.colour.target == kTitle);
        ASSERT_EQ(window->rows.ItemAt(1).Count(), c.locked ? 1 : 0);
        if (c.locked)
        {
            TextInfo& line = *window->rows.ItemAt(1).At(0).Get();
            EXPECT_EQ(line.text->width, 20);
            EXPECT_TRUE(line.colour.target == kBlack);
            // Centred on (h + 1) + h / 2 with the title 32 high: its top at 49 - 16.
            EXPECT_EQ(line.offsetY.target, 33.0f);
        }

        // A click: refused while locked, with nothing paid; else the workers' job.
        const int32_t wrongClicks = Played("wrongclick");
        // (310, 210) lies inside the gate, whose left leaf draws at x 300.
        gate.OnMouseDown({310.0f, 210.0f}, 0);
        EXPECT_EQ(Played("wrongclick") - wrongClicks, c.locked ? 1 : 0);
        EXPECT_EQ(dynamic_cast<InfoIcon*>(gate.NoIcon.Get())->shown, c.locked);
        EXPECT_EQ(Workers().jobs.Count(), c.locked ? 0 : 1);
        // The wood is taken only when the click is accepted: 5 stays 5 while locked, else 4.
        EXPECT_EQ(Amount(Level::WoodCounter), c.locked ? 5 : 4);
        // WorkTimer is -1 while idle and 0 once an order is queued.
        EXPECT_EQ(gate.WorkTimer, c.locked ? -1.0f : 0.0f);
        if (!c.locked)
        {
            // The accepted order is ended and the stock put back to 5, so the next case starts
            // from the same counters.
            gate.FinishAction();
            SetCounter(Level::WoodCounter, 5);
        }
        // Ends the hover before the next case places its gate.
        gate.OnMouseLeave();
    }
    // No click in any case reaches the missing-worker refusal.
    EXPECT_EQ(Played("no_worker"), 0);
}

// OnActivate's refusal is tried with the timer idle (-1), finished (1), mid-work (0.5) and just
// ordered (0), and with the road blocked or units available.
TEST_F(GateTest, ARefusalShowsTheCrossOnlyWhenIdleThenThePathOrTheMissingWorkers)
{
    const struct
    {
        float workTimer;
        bool reachable;
        bool units;
        // The table shows that the cross and its click sound come only when WorkTimer is -1 or 1,
        // and that an unreachable gate shows the path window instead of the missing-workers
        // window.
        bool cross, path, noUnits;
    } cases[] = {
        {-1.0f, true, false, true, false, true},  {1.0f, true, false, true, false, true},
        {0.5f, true, false, false, false, true},  {0.0f, true, false, false, false, true},
        {-1.0f, false, false, true, true, false}, {-1.0f, true, true, true, false, false},
    };
    // The people counter's icon, as the panel's load makes it.
    AddImage("data\\images\\gui\\resource_icons\\blank_peoples", 0, 0, 10, 10);
    // The people icon must exist for the missing-workers refusal to make it glow.
    gui->peopleIcon = CreateAnimationObject(PoolString("Data\\Images\\GUI\\resource_icons\\blank_peoples"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.workTimer) + " " + std::to_string(c.reachable) +
                     std::to_string(c.units));
        Gate& gate = PutGate();
        gate.WorkTimer = c.workTimer;
        gate.reachable = c.reachable;
        gate.UnitsAvailable = c.units;
        auto* people = dynamic_cast<GameObject*>(gui->peopleIcon.Get());
        // Reset before each case because the refusal only ever sets the glow; the last case checks
        // it stays off.
        people->glowOnHover = false;
        // Cleared so the 10.0 the cross sets can be told apart from a value left by the previous
        // case.
        gate.pressTimer = 0.0f;
        const int32_t wrongClicks = Played("wrongclick");
        gate.OnActivate();
        EXPECT_EQ(dynamic_cast<InfoIcon*>(gate.NoIcon.Get())->shown, c.cross);
        EXPECT_EQ(Played("wrongclick") - wrongClicks, c.cross ? 1 : 0);
        EXPECT_EQ(gate.pressTimer, c.cross ? 10.0f : 0.0f);
        EXPECT_EQ(Window(gate.NoPathWindow) != nullptr && Window(gate.NoPathWindow)->shown, c.path);
        EXPECT_EQ(Window(gate.NoUnitsWindow) != nullptr && Window(gate.NoUnitsWindow)->shown, c.noUnits);
        // The people icon glows exactly when the missing-workers window shows.
        EXPECT_EQ(people->glowOnHover, c.noUnits);
    }
    EXPECT_EQ(Played("no_worker"), 0);
    EXPECT_EQ(Played("worker_no_path"), 0);
    // Across all six refusals nothing is paid, nothing is queued and no worker sound plays.
    EXPECT_EQ(Amount(Level::WoodCounter), 5);
    EXPECT_EQ(Workers().jobs.Count(), 0);
}

// An order of 100 makes the gate open without the key, so only the level's signal decides whether
// it can be ordered.
TEST_F(GateTest, OnlyTheLevelEighteenSignalLetsWorkersOpenItAndTheOpeningFreesTheRoad)
{
    Gate& gate = PutGate(0, 100);
    EXPECT_TRUE(gate.Selection->big);
    EXPECT_TRUE(gate.blocking);
    EXPECT_EQ(gate.goalLink.Get(), &Item(57));
    EXPECT_TRUE(gate.TutorialDoneWhenEmpty);
    // A wrong level number keeps the gate unselectable even with the flag set.
    level->levelNumber = 5;
    gate.Update(0.01f);
    EXPECT_FALSE(gate.NormalSelectable);
    level->levelNumber = 18;
    level->level18Flag = false;
    gate.Update(0.01f);
    EXPECT_FALSE(gate.NormalSelectable);
    level->level18Flag = true;
    gate.Update(0.01f);
    EXPECT_TRUE(gate.NormalSelectable);

    gate.OnMouseDown({310.0f, 210.0f}, 0);
    // The click queues one worker job; its first unit's first step is the opening action.
    GlobalTask& job = QueuedJob(Workers());
    Task& step = StepOf(job, 0, 0);
    EXPECT_EQ(Name(step), "action");
    EXPECT_EQ(step.duration, 2.0f);
    // The work-speed bonus leaves the opening as long as it is.
    EXPECT_EQ(step.workFlag, 0);
    // Invoking onStart stands for the worker starting the work: it consumes the level's flag, so
    // Update cannot make the gate selectable again.
    step.onStart.Invoke(Handle<>::FromIndex(step.ownHandle));
    EXPECT_FALSE(gate.NormalSelectable);
    EXPECT_FALSE(level->level18Flag);
    gate.Update(0.01f);
    EXPECT_FALSE(gate.NormalSelectable);

    // The leaves and the middle follow the work; the middle stands still until the gate is open.
    Progress(step, 1.5f);
    EXPECT_EQ(gate.openFraction, 0.75f);
    EXPECT_EQ(gate.WorkTimer, 0.75f);
    // Twenty updates of 0.05 s are a full second, yet the middle stays on frame 0 and the
    // footprint stays closed.
    for (int i = 0; i < 20; ++i)
        gate.Update(0.05f);
    EXPECT_EQ(gate.middleAnimation->frame, 0);
    EXPECT_EQ(gate.footprintState, 0);

    // The flag is raised again so the test can show that finishing clears it.
    level->level18Flag = true;
    Finish(step);
    EXPECT_EQ(gate.openFraction, 1.0f);
    EXPECT_EQ(gate.WorkTimer, -1.0f);
    EXPECT_EQ(gate.footprintState, 1);
    EXPECT_FALSE(gate.blocking);
    EXPECT_FALSE(level->level18Flag);
    // The finish counts goal 57 once and drops the gate's link to it.
    EXPECT_EQ(Item(57).counter, 1);
    EXPECT_EQ(gate.goalLink.Get(), nullptr);
    EXPECT_EQ(gate.AuxObject.Get(), nullptr);
    EXPECT_EQ(Played("big_gate_open"), 1);

    // The middle plays once and stays on its last frame.
    for (int i = 0; i < 40; ++i)
        gate.Update(0.05f);
    EXPECT_EQ(gate.middleAnimation->frame, LastFrame(*gate.middleAnimation.Get()));
    // An open gate is not orderable again.
    EXPECT_FALSE(gate.NormalSelectable);

    // Drawn left leaf, middle, right leaf at the placement plus each picture's offset.
    device.ClearLog();
    gate.Draw(*queue);
    const std::vector<Box> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    // Left leaf at 300 + 0, middle at 305, right leaf at 300 + 50.
    EXPECT_EQ(boxes[0].x, 300.0f);
    EXPECT_EQ(boxes[1].x, 305.0f);
    EXPECT_EQ(boxes[2].x, 350.0f);
    for (const Box& b : boxes)
        EXPECT_EQ(b.colour, 0xFFFFFFFFu);
}

// Variant -1 is placed already open and is never orderable.
TEST_F(GateTest, TheDecorationGateStandsOpenFourSecondsInAndUnknownVariantsAreEmpty)
{
    // 5 frames of 0.1 s are over by 4 s: the last frame at once.
    Gate& shortOne = PutGate(-1);
    EXPECT_EQ(shortOne.openFraction, 1.0f);
    EXPECT_EQ(shortOne.footprintState, 1);
    EXPECT_FALSE(shortOne.blocking);
    EXPECT_EQ(shortOne.middleAnimation->frame, 4);
    // Never interactive, the level's signal notwithstanding.
    shortOne.Update(0.01f);
    EXPECT_FALSE(shortOne.NormalSelectable);
    EXPECT_FALSE(shortOne.hittable);
    // The decoration still links goal 57 though it can never be ordered.
    EXPECT_EQ(shortOne.goalLink.Get(), &Item(57));

    // 60 frames: frame 40 at first, then on to the last.
    PutFrames("data\\images\\gates\\tutorialendgate\\gate_animation", 60);
    Gate& longOne = PutGate(-1);
    // Four seconds at 0.1 s a frame gives frame 40 of 0 to 59.
    EXPECT_EQ(longOne.middleAnimation->frame, 40);
    // Sixty updates of 0.05 s are 3 s, more than the 1.9 s from frame 40 to 59, and the middle
    // stops on 59.
    for (int i = 0; i < 60; ++i)
        longOne.Update(0.05f);
    EXPECT_EQ(longOne.middleAnimation->frame, 59);

    // Variant 3 has no row: no info, no boxes drawn and no info window.
    Gate& unknown = PutGate(3);
    EXPECT_EQ(unknown.Info, nullptr);
    device.ClearLog();
    unknown.Draw(*queue);
    EXPECT_TRUE(Boxes().empty());
    unknown.ShowInfoWindows(-1.0f);
    EXPECT_EQ(unknown.InfoWindow.Get(), nullptr);
}

// Fixture for Gate2 on level 36: one closed picture, a four-frame opening animation and two rows,
// one per work stage.
class StoneGateTest : public QuestObjectTest
{
public:
    void SetUp() override
    {
        QuestObjectTest::SetUp();
        PutFrames("data\\images\\gates_36\\gate_animation", 4);
        AddImage("data\\images\\levels\\level_36\\gates3_sw_0000", 0, 0, 60, 40);
        // The study row; its 0.0 is not the cast's length, which the test reads from the step
        // itself.
        Row("stone_gate", 1, 0.0f, 1, 0, 0);
        // The insert row asks 2 where the study row asks 1, and the insert job queues two approach
        // runs; its work lasts 3.0 s and costs one wood.
        Row("stone_gate_insert_stones", 2, 3.0f, 1, 0, 0);
        for (int32_t type : {113, 114, 115})
            Goal(type, 1);
        level->levelNumber = 36;
    }

    void TearDown() override
    {
        // The hut and its druid name each other.
        if (hut.Get() != nullptr)
            hut->druid = Handle<>();
        // The level's hut list is emptied before the fixture's handle is dropped.
        level->druidHuts.Clear();
        hut = Handle<DruidHut>();
        QuestObjectTest::TearDown();
    }

    // The gate's draw: the alpha of each picture, in order.
    std::vector<uint32_t> Alphas(Gate2& gate)
    {
        device.ClearLog();
        gate.Draw(*queue);
        std::vector<uint32_t> out;
        for (const Box& b : Boxes())
            out.push_back(b.colour >> 24);
        return out;
    }

    // Set only by the test that needs a druid, so teardown checks it for null.
    Handle<DruidHut> hut;
};

TEST_F(StoneGateTest, ADruidStudiesItWorkersInsertTheStonesAndItOpensOnItsLastFrame)
{
    ObjectEditor* kind = Kind(0);
    Gate2& gate = Put(CreateGate2(kind), kind, Placement());
    // Stage 0 is work for a druid, not for workers.
    EXPECT_TRUE(gate.druidJob);
    EXPECT_TRUE(gate.NormalSelectable);
    EXPECT_EQ(gate.goalLink.Get(), &Item(113));
    EXPECT_EQ(gate.Info, game->objects.FindRow("stone_gate"));
    EXPECT_EQ(std::string(gate.InfoKey.CStr()), "gate info");

    // No druid hut: the study cannot be timed and nothing is paid.
    gate.StartAction();
    // Without a hut nothing is queued and the wood stays at 5.
    EXPECT_EQ(Druids().jobs.Count(), 0);
    EXPECT_EQ(Amount(Level::WoodCounter), 5);

    hut = CreateDruidHut();
    hut->druid = CreateDruid(hut);
    level->druidHuts.Append(hut);
    // With one hut and its druid the order goes through and costs one wood.
    gate.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    GlobalTask& study = QueuedJob(Druids());
    EXPECT_TRUE(study.druidJob);
    Task& cast = StepOf(study, 0, 0);
    EXPECT_EQ(Name(cast), "cast");
    EXPECT_EQ(cast.workFlag, 0);
    // The cast starting makes the gate unorderable for the length of the work.
    cast.onStart.Invoke(Handle<>::FromIndex(cast.ownHandle));
    EXPECT_FALSE(gate.NormalSelectable);
    // The cast leaves the stones unseen: only the closed picture shows.
    Progress(cast, cast.duration * 0.5f);
    // Half the cast's duration gives WorkTimer 0.5 while the stones' progress stays at 0.
    EXPECT_EQ(gate.WorkTimer, 0.5f);
    EXPECT_EQ(gate.insertProgress, 0.0f);
    EXPECT_EQ(Alphas(gate), (std::vector<uint32_t>{255u}));
    Finish(cast);
    // The finish moves to stage 1, counts goal 113, swaps in the insert row and hands the next
    // order to workers.
    EXPECT_EQ(gate.stage, 1);
    EXPECT_EQ(gate.WorkTimer, -1.0f);
    EXPECT_EQ(Item(113).counter, 1);
    EXPECT_EQ(gate.goalLink.Get(), nullptr);
    EXPECT_EQ(gate.Info, game->objects.FindRow("stone_gate_insert_stones"));
    EXPECT_FALSE(gate.druidJob);

    // Ordered again only once the stones are found.
    gate.Update(0.01f);
    EXPECT_FALSE(gate.NormalSelectable);
    // Goal 114's token must land before Update lets the gate be ordered again.
    Item(114).AddProgressFrom(1, Handle<>());
    LandTokens();
    gate.Update(0.01f);
    EXPECT_TRUE(gate.NormalSelectable);

    gate.StartAction();
    // The second order costs one more wood: 4 to 3.
    EXPECT_EQ(Amount(Level::WoodCounter), 3);
    GlobalTask& insert = QueuedJob(Workers());
    EXPECT_FALSE(insert.druidJob);
    ASSERT_EQ(insert.approachTasks.Count(), 2);
    for (int32_t unit = 0; unit < 2; ++unit)
    {
        EXPECT_EQ(Name(ApproachOf(insert, unit)), "run");
        // Each unit runs to its own work point: 1 for the first and 2 for the second.
        EXPECT_EQ(ApproachOf(insert, unit).workPoint, unit + 1);
    }
    Task& action = StepOf(insert, 0, 0);
    EXPECT_EQ(Name(action), "action");
    EXPECT_EQ(action.workFlag, 1);
    EXPECT_EQ(action.duration, 3.0f);
    action.onStart.Invoke(Handle<>::FromIndex(action.ownHandle));
    // 1.5 s of 3.0 s gives 0.5; the stones draw first at trunc(0.5 x 255) = 127 and the closed
    // picture after them at 255.
    Progress(action, 1.5f);
    EXPECT_EQ(gate.insertProgress, 0.5f);
    EXPECT_EQ(Alphas(gate), (std::vector<uint32_t>{127u, 255u}));

    // The insert's end counts goal 115, plays the opening sound and makes stage 2, during which
    // the gate can't be ordered.
    Finish(action);
    EXPECT_EQ(gate.stage, 2);
    EXPECT_EQ(Item(115).counter, 1);
    EXPECT_FALSE(gate.NormalSelectable);
    EXPECT_EQ(Played("gate_open_36lvl"), 1);
    // Still closed while the gate swings open; free once its last frame shows.
    EXPECT_EQ(gate.footprintState, 0);
    EXPECT_EQ(Alphas(gate), (std::vector<uint32_t>{255u}));
    // The loop is capped at 100 updates so a gate that never reaches stage 3 fails instead of
    // hanging.
    int32_t updates = 0;
    while (gate.stage == 2 && updates < 100)
    {
        EXPECT_EQ(gate.footprintState, 0);
        gate.Update(0.05f);
        ++updates;
    }
    EXPECT_EQ(gate.stage, 3);
    EXPECT_EQ(gate.footprintState, 1);
    EXPECT_EQ(gate.gateAnimation->frame, 3);
    // More than six updates of 0.05 s, so the opening runs past 0.3 s.
    EXPECT_GT(updates, 6);
}

TEST_F(StoneGateTest, TheStonesKeepTheAlphaTheInsertLeftAndFewEnterPointsLeaveTheChoiceToTheRoutes)
{
    ObjectEditor* kind = Kind(0);
    // With the third enter point removed the gate keeps just one usable work point.
    kind->enterPoints.RemoveAt(2);
    Gate2& gate = Put(CreateGate2(kind), kind, Placement());
    // Stage 1 is set by hand to skip the druid's study.
    gate.stage = 1;
    gate.druidJob = false;
    gate.Info = game->objects.FindRow("stone_gate_insert_stones");
    gate.StartAction();
    GlobalTask& insert = QueuedJob(Workers());
    EXPECT_EQ(ApproachOf(insert, 0).workPoint, 1);
    // The second unit is given -1, leaving its spot to the route finding.
    EXPECT_EQ(ApproachOf(insert, 1).workPoint, -1);

    // The alpha wraps as trunc(p x 255) mod 256 and stays where the work stopped.
    Task& action = StepOf(insert, 0, 0);
    // The insert lasts 3.0 s: 0.3 s gives 0.1 and trunc(25.5) = 25; 2.7 s gives 0.9 and
    // trunc(229.5) = 229.
    for (const auto& [elapsed, alpha] : std::vector<std::pair<float, uint32_t>>{{0.3f, 25u}, {2.7f, 229u}})
    {
        Progress(action, elapsed);
        // The Update between the work and the draw leaves the alpha where the work put it.
        gate.Update(0.01f);
        EXPECT_EQ(Alphas(gate).at(0), alpha);
    }
    // A work of no length reports -1: the byte wraps to 1.
    action.duration = 0.0f;
    Progress(action, 0.0f);
    EXPECT_EQ(gate.insertProgress, -1.0f);
    EXPECT_EQ(Alphas(gate).at(0), 1u);
}
} // namespace
