/*
 * Drives a loaded level through fixed 0.017 s updates and single draws, using the level-screen
 * fixture and its recorded GPU calls. Steps advances the level, and Panels swaps in a goals panel
 * whose time panels bound the clock. PutPicture writes a one-frame animation and loads it, and
 * Queue installs a fresh render queue as the global one. After a draw the test flushes the queue
 * and the device, then checks device.draws and device.calls, where PrimitivesAfterClear counts
 * what went into one cleared target. The tests cover quake timing and the input lock, the clocks,
 * completion, the wrong-click icon and note, the red strip, the first-second blank, the demolition
 * sign, the frame atlas, the water target and the shadow layer.
 */
#include "game/level/Level.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "engine/render/RenderBatch.h"
#include "game/app/GameInput.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GUI.h"
#include "game/app/StartTables.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TimePanelBonus.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/LevelScreenRedStrip.h"
#include "game/level/MapObject.h"
#include "game/level/ShadowMap.h"
#include "game/presentation/RenderQueue.h"
#include "LevelScreenFixture.h"
#include "game/hud/HudTestSupport.h"
#include "testkit/ScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace Game;
// Fixed update step; the clock expectations count in multiples of it, for example three steps make
// 0.051.
constexpr float kStep = 0.017f;

// Pictures the pop-up windows need, put before the wrong-click test builds its timed note.
const char* kPopUpImages[] = {"data\\images\\gui\\pop_up\\corner_top",        "data\\images\\gui\\pop_up\\corner_bot",
                              "data\\images\\gui\\pop_up\\border_top",        "data\\images\\gui\\pop_up\\border_bot",
                              "data\\images\\gui\\pop_up\\side",              "data\\images\\gui\\pop_up\\background",
                              "data\\images\\gui\\pop_up\\shadow_background", "data\\images\\gui\\pop_up\\shadow_corner",
                              "data\\images\\gui\\pop_up\\shadow_frame"};

// Builds an Earthquake metadata field from a start time and a duration; both strings are pasted in
// without escaping, so they must be plain numbers.
std::string Quake(const char* start, const char* duration)
{
    return std::string("<Field Name=\"Earthquake\"><SimpleField Name=\"time\" Value=\"") + start +
           "\"/><SimpleField Name=\"d_time\" Value=\"" + duration + "\"/></Field>";
}

class LevelFrameTest : public levelscreen::LevelScreenTest
{
protected:
    void SetUp() override
    {
        // The game fills the goal texts at start-up; the goals panel makes one item a text.
        BuildGoalTextKeys();
        LevelScreenTest::SetUp();
    }

    void TearDown() override
    {
        // The global pointer is cleared before the queue it points at is destroyed, so it is never
        // left pointing at freed memory.
        gRenderQueue = nullptr;
        queue.reset();
        LevelScreenTest::TearDown();
        // Runs after the base teardown, the reverse of the order in SetUp.
        ReleaseGoalTextKeys();
    }

    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            level->Update(kStep);
    }

    // A goals panel with a time panel and a bonus time panel of the lengths given (0: none).
    GoalsPanel& Panels(float length, float bonusLength)
    {
        auto* gui = dynamic_cast<GUI*>(level->panel.Get());
        // The pictures are put first; the GUI's own goals panel only appears once they exist.
        for (const char* name :
             {"panel_jobs", "experience_band", "expirience_panel", "experience_star", "goal_token", "time_band_ice",
              "time_panel", "time_band", "time_band_frozen", "time_band_green"})
            testkit::PutAnimation(std::string("data\\images\\gui\\menu_achieve\\") + name);
        testkit::PutAnimation("data\\images\\gui\\icons\\star");
        // The panel's own goals panel (made once these pictures exist) gives way to the test's.
        if (gui->goalsPanel.Get() != nullptr)
            level->RemoveObject(gui->goalsPanel);
        Handle<GoalsPanel> goals = CreateGoalsPanel();
        gui->goalsPanel = goals;
        // Both bands are cleared first, so a length of 0 leaves that panel absent; Panels(0.1f,
        // 0.0f) gives only a time panel of 0.1.
        goals->timePanel = Handle<>();
        goals->timePanelBonus = Handle<>();
        if (length > 0.0f)
        {
            Handle<TimePanel> band = CreateTimePanel();
            band->bandLength = length;
            goals->timePanel = band;
        }
        if (bonusLength > 0.0f)
        {
            Handle<TimePanelBonus> band = CreateTimePanelBonus();
            band->bandLength = bonusLength;
            goals->timePanelBonus = band;
        }
        // The reference points into the panel that gui->goalsPanel now keeps alive after the local
        // handle goes.
        return *goals.Get();
    }

    // A one-frame picture of the size at the origin, written as an animation with its sheet.
    void PutPicture(const std::string& folderPath, const std::string& name, int w, int h)
    {
        // The sheet is always 4 x 4; the sprite size written to the XML gives the picture its w x
        // h.
        Put(folderPath + "/" + name + "_00.png", prestest::SolidPng(4, 4));
        folder.Put(folderPath + "/" + name + ".xml", "<animation name=\"" + name + "\"><frame><sprite width=\"" +
                                                         std::to_string(w) + "\" height=\"" + std::to_string(h) +
                                                         "\" x=\"0\" y=\"0\"/></frame></animation>");
        fileForgetListings();
        std::string path = folderPath + "/" + name + ".xml";
        // The load uses the same backslash form as the other picture paths in this document.
        for (char& c : path)
            if (c == '/')
                c = '\\';
        LoadAnimationFile(PoolString(path.c_str()));
    }

    // Primitives drawn from the first clear of the colour on to the next switch of render target.
    int PrimitivesAfterClear(uint32_t argb)
    {
        // draws counts every draw call seen so far, including those before the clear, so it
        // indexes device.draws in step with the calls.
        int draws = 0;
        bool inside = false;
        int primitives = 0;
        for (const host::GpuCall& call : device.calls)
        {
            const bool draw = call.op == host::GpuOp::DrawPrimitive || call.op == host::GpuOp::DrawIndexedPrimitive;
            // a[1] holds the clear colour; the first matching clear opens the window, and the next
            // render-target switch ends the count.
            if (call.op == host::GpuOp::Clear && uint32_t(call.a[1]) == argb && !inside)
                inside = true;
            else if (inside && call.op == host::GpuOp::SetRenderTarget)
                break;
            else if (inside && draw)
                primitives += device.draws[size_t(draws)].primitiveCount;
            draws += draw;
        }
        return primitives;
    }

    RenderQueue& Queue()
    {
        // Each call replaces the previous queue, and BeginFrame must succeed before anything is
        // drawn into it.
        queue = std::make_unique<RenderQueue>();
        gRenderQueue = queue.get();
        EXPECT_TRUE(queue->BeginFrame());
        return *queue;
    }

    std::unique_ptr<RenderQueue> queue;
};

TEST_F(LevelFrameTest, TheEscapeLockEndsOnceTheLevelTimePassesThreeSeconds)
{
    Load(5);
    ASSERT_TRUE(game->levelStart);
    // At exactly 3.0 the lock stays through a step; at 3.001 it ends.
    level->levelTime = 3.0f;
    Steps(1);
    EXPECT_TRUE(game->levelStart);
    level->levelTime = 3.001f;
    Steps(1);
    EXPECT_FALSE(game->levelStart);
}

TEST_F(LevelFrameTest, EachStepKeepsTheGamesInputModeOfThatStep)
{
    Load(5);
    // Each step stores the mode that was set during it, so a later change shows up after the next
    // step.
    Game::Game::inputMode = 2;
    Steps(1);
    EXPECT_EQ(level->previousInputMode, 2);
    Game::Game::inputMode = 0;
    Steps(1);
    EXPECT_EQ(level->previousInputMode, 0);
}

TEST_F(LevelFrameTest, AQuakeLocksInputShakesAndRunsItsTimerOnlyWhileDueAndUnpaused)
{
    // The quake starts at 0.1 s and has a duration of 0; the timer starts at 2.0 after loading.
    PutMetadata(5, Quake("0.1", "0"));
    Load(5);
    EXPECT_EQ(level->quakeTimer, 2.0f);
    // An object whose job is ordered but not begun, and one being worked on.
    Handle<MapObject> ordered = CreateObject<MapObject>();
    Handle<MapObject> working = CreateObject<MapObject>();
    level->AddObject(ordered);
    level->AddObject(working);
    // Each step tests the clock before advancing it: the seventh starts at 0.102.
    Steps(6);
    EXPECT_FALSE(level->inputRestricted);
    EXPECT_FALSE(level->quakeActive);
    // The seed is reset around the draw, so u equals the level's next random draw and the quake
    // length can be predicted: u lies in [0, 1), so the time left is between 1 and 2.5 before the
    // step is taken off.
    gMemoryManager->randomSeed = 99;
    const float u = float(RandomStep() >> 16) / 65536.0f;
    gMemoryManager->randomSeed = 99;
    ordered->WorkTimer = 0.0f;
    working->WorkTimer = 0.25f;
    // A queued global job targets the ordered object with one unit needed; the quake's start calls
    // it off.
    Handle<GlobalTask> job = CreateGlobalTask();
    job->target = ordered;
    job->unitsNeeded = 1;
    QueueGlobalTask(job);
    Steps(1);
    EXPECT_TRUE(level->inputRestricted);
    EXPECT_TRUE(level->quakeActive);
    EXPECT_FALSE(level->quakeFlag);
    // The ordered action is called off as the quake starts; the running one goes on.
    EXPECT_EQ(ordered->WorkTimer, -1.0f);
    EXPECT_NE(working->WorkTimer, -1.0f);
    EXPECT_FLOAT_EQ(level->quakeTimeLeft, 1.0f + 1.5f * u - kStep);
    // 2.0 less dt, clamped to 1, less dt again.
    EXPECT_FLOAT_EQ(level->quakeTimer, 1.0f - kStep);

    // While the level is paused, the quake timer keeps its value.
    level->paused = true;
    const float held = level->quakeTimer;
    Steps(10);
    EXPECT_EQ(level->quakeTimer, held);
    level->paused = false;

    // Runs out; once the shake has died out the input comes back.
    Steps(200);
    EXPECT_EQ(level->quakeTimer, 0.0f);
    EXPECT_FALSE(level->quakeActive);
    EXPECT_FALSE(level->inputRestricted);
}

// The level's quake gives back only its own hold: the winning sequence, begun during the shake,
// keeps the input locked after the shake until its own result dialog opens.
TEST_F(LevelFrameTest, TheQuakesEndLeavesTheWinningSequencesLockInPlace)
{
    // The sequence's label and result dialog: their fonts and pictures.
    testkit::PutScreenFonts(folder, {"cooper46bold"});
    for (const hudtest::ImageSize& image : hudtest::kGoalImages)
        testkit::PutAnimation(image.name);
    PutMetadata(5, Quake("0.1", "0"));
    Load(5);
    // Steps until the shake begins, with at most 20 tries.
    for (int i = 0; i < 20 && !level->quakeActive; ++i)
        Steps(1);
    ASSERT_TRUE(level->quakeActive);
    // Completing during the shake makes the completion manager on the next step, and that manager
    // takes its own hold on the input.
    level->completed = true;
    Steps(1);
    auto* manager = dynamic_cast<LevelCompletedManager*>(level->completedManager.Get());
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(level->HoldsInput(manager->ownHandle));

    // Runs until the shake has ended and the timer has reached 0, with at most 400 steps.
    for (int i = 0; i < 400 && (level->quakeActive || level->quakeTimer > 0.0f); ++i)
        Steps(1);
    ASSERT_FALSE(level->quakeActive);
    ASSERT_LT(manager->stage, 2);
    Steps(1);
    // The input is still locked even though the level's own hold is gone, because the manager's
    // hold remains.
    EXPECT_TRUE(level->inputRestricted);
    EXPECT_FALSE(level->HoldsInput(level->ownHandle));

    // The dialog's stage gives the sequence's hold back: nothing is left holding.
    for (int i = 0; i < 400 && manager->stage < 2; ++i)
        Steps(1);
    ASSERT_EQ(manager->stage, 2);
    EXPECT_FALSE(level->inputRestricted);
}

TEST_F(LevelFrameTest, WithoutQuakeMetadataTheInputLockIsLeftAlone)
{
    Load(5);
    // Either value of the lock survives 120 steps untouched, and no quake begins.
    for (bool locked : {true, false})
    {
        level->inputRestricted = locked;
        Steps(120);
        EXPECT_EQ(level->inputRestricted, locked);
        EXPECT_FALSE(level->quakeActive);
    }
}

TEST_F(LevelFrameTest, LevelTwentyFourShakesOnUntilBothHoldsAreSet)
{
    PutMetadata(24, Quake("0.01", "0"));
    Load(24);
    // With flag 1 at 0, the timer is still above 0.9 after 300 steps (5.1 s); setting flag 1 lets
    // it run out within the next 400.
    level->quakeFlags[1] = 0;
    level->quakeFlags[2] = 1;
    Steps(300);
    EXPECT_GT(level->quakeTimer, 0.9f);
    EXPECT_TRUE(level->inputRestricted);
    level->quakeFlags[1] = 1;
    Steps(400);
    EXPECT_EQ(level->quakeTimer, 0.0f);
    EXPECT_FALSE(level->inputRestricted);
}

TEST_F(LevelFrameTest, ClocksStopAtThePanelLengthAndWhilePausedStoppedOrCompleted)
{
    Load(5);
    Panels(0.1f, 0.0f);
    Steps(3);
    // Both clocks run at first: three steps give 0.051.
    EXPECT_FLOAT_EQ(level->levelTime, 3 * kStep);
    EXPECT_FLOAT_EQ(level->elapsed, 3 * kStep);
    Steps(10);
    // Ten more steps would pass 0.1, but the level time stops at the time panel's length.
    EXPECT_EQ(level->levelTime, 0.1f);

    struct Case
    {
        const char* what;
        bool paused, stopped, completed;
        bool levelTimeRuns, elapsedRuns;
    };
    // Pausing stops every clock; stopping the time or completing the level stops only the level
    // time. The water time moves with elapsed.
    for (const Case& c : {Case{"paused", true, false, false, false, false},
                          Case{"time stopped", false, true, false, false, true},
                          Case{"completed", false, false, true, false, true}})
    {
        SCOPED_TRACE(c.what);
        Load(5);
        Panels(10.0f, 0.0f);
        level->paused = c.paused;
        level->timeStopped = c.stopped;
        level->completed = c.completed;
        Steps(4);
        EXPECT_EQ(level->levelTime > 0.0f, c.levelTimeRuns);
        EXPECT_EQ(level->elapsed > 0.0f, c.elapsedRuns);
        EXPECT_EQ(level->waterTime > 0.0f, c.elapsedRuns);
    }
    // Without a time panel the bonus time panel bounds the clock.
    Load(5);
    // With no time panel, the level time stops at the bonus panel's 0.05.
    Panels(0.0f, 0.05f);
    Steps(10);
    EXPECT_EQ(level->levelTime, 0.05f);
}

TEST_F(LevelFrameTest, ACompletedLevelStartsItsCompletionOnceAndABonusLevelCompletesOnItsTime)
{
    Load(5);
    Steps(2);
    EXPECT_EQ(level->completedManager.Slot(), 0);
    level->completed = true;
    Steps(1);
    auto* manager = dynamic_cast<LevelCompletedManager*>(level->completedManager.Get());
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->started);
    const int32_t slot = level->completedManager.Slot();
    Steps(3);
    // Further steps keep the same manager in the same slot, and only one such manager exists.
    EXPECT_EQ(level->completedManager.Slot(), slot);
    EXPECT_EQ(Count<LevelCompletedManager>(), 1);

    PutMetadata(6, "<Field Name=\"Level_Bonus_Settings\"><SimpleField Name=\"Level_Bonus\" Value=\"true\"/></Field>");
    Load(6);
    // On the bonus level the 0.1 bonus length, not the time panel's 100, decides completion: 0.085
    // is short of it and 0.102 reaches it.
    Panels(100.0f, 0.1f);
    Steps(5); // elapsed 0.085
    EXPECT_FALSE(level->completed);
    Steps(1);
    EXPECT_TRUE(level->completed);
}

TEST_F(LevelFrameTest, TheWrongClickIconTimesOutAndTheNoteLeavesAtFadeExactlyZero)
{
    for (const char* name : kPopUpImages)
        testkit::PutAnimation(name);
    Load(5);
    auto* icon = dynamic_cast<InfoIcon*>(level->wrongClickIcon.Get());
    icon->Show(0.0f);
    // With 0.03 s left, the icon survives two steps and goes on the third, where the time is set
    // to exactly 0.
    level->wrongClickTime = 0.03f;
    Steps(2);
    EXPECT_TRUE(icon->shown);
    Steps(1);
    EXPECT_FALSE(icon->shown);
    EXPECT_EQ(level->wrongClickTime, 0.0f);

    Handle<PopUpWindow> note = CreateTimedPopUpWindow(1.0f);
    level->AddObject(note);
    level->outOfScreenNote = note;
    note->shown = false;
    note->fade = 0.5f;
    // The note's own update lowers its fade; the level removes it once it is exactly 0.
    int steps = 0;
    // The loop checks that the note is never seen at fade 0 while the level still holds it, so the
    // removal happens in the same step the fade reaches 0; the loop gives up after 200 steps.
    while (level->outOfScreenNote.Slot() > 0 && steps < 200)
    {
        EXPECT_NE(note->fade, 0.0f);
        Steps(1);
        ++steps;
    }
    EXPECT_EQ(level->outOfScreenNote.Slot(), 0);
    EXPECT_EQ(level->objects.IndexOf(note), -1);
}

TEST_F(LevelFrameTest, TheRedStripFlashesTwiceOverBothSideBands)
{
    Handle<LevelScreenRedStrip> strip = CreateLevelScreenRedStrip();
    // As made: idle.
    strip->Update(0.1f);
    EXPECT_EQ(strip->intensity, 0.0f);
    strip->pulses = 2;
    strip->rising = true;
    std::vector<float> peaks;
    int steps = 0;
    // Runs the two pulses down at 60 steps a second, with at most 1000 steps.
    while (strip->pulses > 0 && steps < 1000)
    {
        strip->Update(1.0f / 60.0f);
        ++steps;
    }
    // Two flashes of 2/3 s each: 80 steps of 1/60 s, and a step more where a sum falls short of 1.
    EXPECT_GE(steps, 80);
    EXPECT_LE(steps, 84);
    EXPECT_EQ(strip->intensity, 0.0f);

    strip->intensity = 1.0f;
    RenderQueue& q = Queue();
    // The log is cleared after the queue is set up, so only the strip's draws are recorded.
    device.ClearLog();
    strip->Draw(q);
    q.Flush();
    grFlush();
    ASSERT_FALSE(device.draws.empty());
    int quads = 0;
    for (const host::RecordedDraw& d : device.draws)
        for (const host::RecordedVertex& v : d.vertices)
        {
            // trunc(1 x 0.35 x 255) = 89.
            EXPECT_EQ(v.diffuse >> 24, 89u);
            EXPECT_EQ(v.diffuse & 0x00FFFFFFu, 0x00FF0000u);
            ++quads;
        }
    // Counts vertices across all the strip's draws: twelve in total, all the same translucent red.
    EXPECT_EQ(quads, 12);
}

TEST_F(LevelFrameTest, NothingIsDrawnInTheFirstSecond)
{
    Load(7);
    RenderQueue& q = Queue();
    // Just under one second has passed, so the level draws nothing and clears nothing.
    level->elapsed = 0.99f;
    device.ClearLog();
    level->Draw(q);
    q.Flush();
    grFlush();
    EXPECT_TRUE(device.draws.empty());
    EXPECT_TRUE(device.CallsOf(host::GpuOp::Clear).empty());
}

TEST_F(LevelFrameTest, InDemolitionModeTheTargetSignsAnIdleDemolishableObjectElseTheCursorFollowsThePointer)
{
    // The fixture's empty demolition pictures get a frame each: the sign 20 x 10, the cursor 30 x 16.
    for (const auto& [name, w, h] : {std::tuple{"demolition_icon_off", 20.0f, 10.0f},
                                      std::tuple{"demolition_icon_on", 30.0f, 16.0f}})
    {
        AnimationResource* resource =
            testkit::PutAnimation(std::string("data\\images\\GUI\\demolition_button\\") + name);
        AnimationFrame frame;
        AnimationPart part;
        part.sheet = 0;
        part.width = w;
        part.height = h;
        part.texture = {0.0f, 0.0f, 4.0f, 4.0f};
        frame.Append(part);
        resource->frames.Clear();
        resource->frames.Append(frame);
        resource->realWidth = w;
        resource->realHeight = h;
        resource->box = {0.0f, 0.0f, w, h};
        Put(std::string("data/images/gui/demolition_button/") + name + "_00.png", prestest::SolidPng(4, 4));
    }
    Load(5);
    auto* gui = dynamic_cast<GUI*>(level->panel.Get());
    ASSERT_NE(gui, nullptr);
    // The demolition mode is on, and elapsed is 1.0, so the level draws.
    gui->demolitionMode = 1;
    level->elapsed = 1.0f;
    LastPointerPosition = FloatPoint{500.0f, 400.0f};
    Handle<MapObject> house = CreateObject<MapObject>();
    house->x = 300.0f;
    house->y = 200.0f;
    house->width = 60.0f;
    house->height = 40.0f;
    level->hoveredObject = house;
    RenderQueue& q = Queue();
    struct Case
    {
        bool demolishable;
        float workTimer;
        float left, top, width; // the last quad drawn
    };
    // Without an editor record the anchor is the object's corner: (300 - (10 - 2), 200 - (5 + 7)).
    for (const Case& c : {Case{true, -1.0f, 292.0f, 188.0f, 20.0f}, Case{true, 0.5f, 485.0f, 392.0f, 30.0f},
                          Case{false, -1.0f, 485.0f, 392.0f, 30.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.demolishable << " " << c.workTimer);
        house->DemolishSelectable = c.demolishable;
        house->WorkTimer = c.workTimer;
        device.ClearLog();
        level->Draw(q);
        q.Flush();
        grFlush();
        ASSERT_FALSE(device.draws.empty());
        const std::vector<host::RecordedVertex>& quad = device.draws.back().vertices;
        ASSERT_GE(quad.size(), 4u);
        float left = quad[0].x, top = quad[0].y, right = quad[0].x;
        for (const host::RecordedVertex& v : quad)
        {
            left = std::min(left, v.x);
            top = std::min(top, v.y);
            right = std::max(right, v.x);
        }
        // Pixel centres: the device's vertices stand half a pixel up and left.
        EXPECT_NEAR(left, c.left, 0.51f);
        EXPECT_NEAR(top, c.top, 0.51f);
        EXPECT_NEAR(right - left, c.width, 0.01f);
    }
    // Drops the level's reference to the house before the test ends.
    level->hoveredObject = Handle<GameObject>();
}

TEST_F(LevelFrameTest, TheDrawnFrameLeavesTheFrameAtlasTakingNoRegions)
{
    Load(5);
    RenderQueue& q = Queue();
    // Not yet drawing: the atlas is left as it is; a queue without one gets one from the frame.
    for (const auto& [elapsed, withAtlas, accepting] :
         std::vector<std::tuple<float, bool, bool>>{{0.5f, true, true}, {1.0f, true, false}, {1.0f, false, false}})
    {
        SCOPED_TRACE(testing::Message() << elapsed << " " << withAtlas);
        q.frameAtlas.reset();
        if (withAtlas)
            q.frameAtlas = std::make_unique<FrameAtlas>();
        level->elapsed = elapsed;
        level->Draw(q);
        // An atlas exists afterwards if one was given or if the frame was drawn.
        ASSERT_EQ(q.frameAtlas != nullptr, withAtlas || elapsed >= 1.0f);
        EXPECT_EQ(q.frameAtlas->accepting, accepting);
    }
}

TEST_F(LevelFrameTest, TheWaterTargetTakesTheWaterAndTheCausticsQuads)
{
    // A 1024 x 768 water picture for level 7, loaded before the level so that the water target is
    // made.
    PutPicture("data/images/levels/level_07", "water", 1024, 768);
    RenderQueue& q = Queue();
    for (bool special : {false, true})
    {
        SCOPED_TRACE(special);
        Load(7);
        ASSERT_NE(level->waterTarget.Get(), nullptr);
        level->specialWater = special;
        level->elapsed = 1.0f;
        level->waterTime = 0.5f;
        device.ClearLog();
        level->Draw(q);
        q.Flush();
        grFlush();
        // Counts the primitives drawn into the target cleared to white: 42 normally and 802 with
        // special water.
        EXPECT_EQ(PrimitivesAfterClear(0xFFFFFFFFu), special ? 2 * 401 : 2 * 21);
        // The ripple mesh draws the target in its 21 batches: 20 of 600 triangles and one of 180.
        int full = 0, last = 0;
        for (const host::RecordedDraw& d : device.draws)
        {
            full += d.primitiveCount == 600;
            last += d.primitiveCount == 180;
        }
        EXPECT_EQ(full, 20);
        EXPECT_EQ(last, 1);
    }
}

TEST_F(LevelFrameTest, ShadowLayerClearsByStrengthLaysItsPuffsAndDrawsOnlyUpdatedObjects)
{
    testkit::PutAnimation("Data\\Images\\Particles\\fog");
    RenderQueue& q = Queue();
    // The clear's alpha falls as strength rises: 255 at 0, 252 at 1, and 0 at 100 and above.
    for (const auto& [strength, alpha] :
         std::vector<std::pair<float, uint32_t>>{{1.0f, 252}, {0.0f, 255}, {100.0f, 0}, {250.0f, 0}})
    {
        Handle<ShadowMap> layer = CreateShadowMap(1, strength);
        device.ClearLog();
        layer->RenderToTarget(q);
        const auto clears = device.CallsOf(host::GpuOp::Clear);
        ASSERT_EQ(clears.size(), 1u);
        EXPECT_EQ(uint32_t(clears[0].a[1]), alpha << 24 | 0x00FFFFFFu) << strength;
    }
    // 88 puffs, column by column, five draws each; the night layer draws none.
    gMemoryManager->randomSeed = 5;
    Handle<ShadowMap> fog = CreateShadowMap(1, 1.0f);
    Handle<ShadowMap> night = CreateShadowMap(0, 1.0f);
    const uint32_t after = gMemoryManager->randomSeed;
    gMemoryManager->randomSeed = 5;
    for (int i = 0; i < 88 * 5; ++i)
        RandomStep();
    EXPECT_EQ(gMemoryManager->randomSeed, after);
    ASSERT_EQ(fog->puffs.Count(), 88);
    EXPECT_EQ(night->puffs.Count(), 0);
    for (int32_t i = 0; i < 88; ++i)
    {
        // Eight puffs per column over eleven columns, each within 50 of its 100-unit grid point,
        // with widths from 200 to 300.
        const int32_t column = i / 8, row = i % 8;
        EXPECT_NEAR(fog->puffs.At(i).x, 100.0f * column, 50.0f);
        EXPECT_NEAR(fog->puffs.At(i).y, 100.0f * row, 50.0f);
        EXPECT_GE(fog->puffs.At(i).width, 200.0f);
        EXPECT_LE(fog->puffs.At(i).width, 300.0f);
    }
    EXPECT_EQ(fog->time, 1000.0f);
    EXPECT_EQ(fog->layer, 30);

    // Drawn over the wide screen with the second preset, tinted by its mode.
    for (int32_t mode : {0, 1})
    {
        Handle<ShadowMap> layer = CreateShadowMap(mode, 1.0f);
        device.ClearLog();
        const BlendPreset* before = q.SelectedPreset();
        layer->Draw(q);
        // Drawing restores whatever blend preset was selected before.
        EXPECT_EQ(q.SelectedPreset(), before);
        q.Flush();
        grFlush();
        ASSERT_EQ(device.draws.size(), 1u);
        for (const host::RecordedVertex& v : device.draws[0].vertices)
            EXPECT_EQ(v.diffuse, mode == 1 ? 0xFFFFFFFFu : 0xFFFFFFF0u);
    }
}

} // namespace
