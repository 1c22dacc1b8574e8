/*
 * Exercises AnimatedButton's delayed appear and disappear, and LoadButton's charging, draining and
 * jumping. SetUp registers images for the "b" template and the "lb" load button states, and
 * creates a Listener that records each sender's slot. Load hooks that listener to both onFull and
 * onClick, so each test tells fills from clicks by the count and order of recorded senders. Tests
 * move time with explicit Update deltas and read charge, appear, delay and the drawn vertices
 * directly.
 */
#include "game/gui/AnimatedButton.h"
#include "game/gui/LoadButton.h"

#include "game/level/Level.h"
#include "game/presentation/RenderQueue.h"
#include "testkit/LevelFixture.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Game::AnimatedButton;
using Game::LoadButton;

// Records the slot of every sender it is called with, in call order.
struct Listener : Game::GameObject
{
    void OnEvent(Handle<> sender) { senders.push_back(sender.Slot()); }
    std::vector<int32_t> senders;
};

class AnimatedButtonTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        AddImage("b\\normal", 0.0f, 0.0f, 40.0f, 20.0f);
        for (const char* name : {"lb\\normal", "lb\\bonus", "lb\\bonus_gray", "lb\\load"})
            AddImage(name, 0.0f, 0.0f, 32.0f, 32.0f);
        listener = CreateObject<Listener>();
    }
    void TearDown() override
    {
        // Releases the listener and any level screen a test set before the base fixture tears
        // down.
        listener = Handle<Listener>();
        game->levelScreen = Handle<>();
        GuiTest::TearDown();
    }

    Handle<LoadButton> Load(float chargeTime, float drainTime)
    {
        // Charge and drain times are in seconds: a full charge takes chargeTime and a full drain
        // takes drainTime.
        Handle<LoadButton> button = CreateLoadButton("lb", "bonus", chargeTime, drainTime);
        button->onFull = MakeCallback<Listener, &Listener::OnEvent>(listener);
        button->onClick = MakeCallback<Listener, &Listener::OnEvent>(listener);
        return button;
    }

    Handle<Listener> listener;
};

TEST_F(AnimatedButtonTest, ADelayedButtonWaitsThenGrowsAlongItsCurves)
{
    Handle<AnimatedButton> button = CreateAnimatedButton("b");
    button->x = 100.0f;
    button->y = 200.0f;
    button->showTarget = true;
    button->delay = 0.5f;
    button->delayCap = 0.5f;
    // The delay counts down at 3 per second: 1/6 s.
    button->Update(1.0f / 12.0f);
    EXPECT_EQ(button->appear, 0.0f);
    button->Update(1.0f / 12.0f);
    EXPECT_EQ(button->delay, 0.0f);
    EXPECT_EQ(button->appear, 0.0f);
    // Nothing drawn at appear 0, enabled and visible as it is.
    button->Draw(*queue);
    EXPECT_TRUE(Boxes().empty());

    // Appear also rises at 3 per second: 1/6 s takes it from 0 to 0.5.
    button->Update(1.0f / 6.0f);
    EXPECT_FLOAT_EQ(button->appear, 0.5f);
    // At half way: the sine ease-in-out of both curves at 0.5 / 0.75 and 0.5.
    const float k = (std::sin(0.5f / 0.75f * 3.1415927f - 1.5707964f) + 1.0f) / 2.0f;
    const float s = 1.1f * k;
    const float a = -0.1f + 0.1f * 0.5f;
    button->Draw(*queue);
    queue->Flush();
    grFlush();
    ASSERT_FALSE(device.draws.empty());
    const auto& tl = device.draws[0].vertices[0];
    // The top-left corner (100, 200) turned and scaled about the centre (120, 210).
    const float dx = -20.0f * s, dy = -10.0f * s;
    EXPECT_NEAR(tl.x, 120.0f + dx * std::cos(a) - dy * std::sin(a), 0.01f);
    EXPECT_NEAR(tl.y, 210.0f + dx * std::sin(a) + dy * std::cos(a), 0.01f);
    device.ClearLog();

    button->Update(1.0f / 6.0f);
    EXPECT_EQ(button->appear, 1.0f);
    // Hidden again: it shrinks at the same rate.
    button->showTarget = false;
    // At 3 per second, 1/3 s takes appear from 1 back to 0.
    button->Update(1.0f / 3.0f);
    EXPECT_EQ(button->appear, 0.0f);
}

TEST_F(AnimatedButtonTest, ALoadButtonFillsFiresOncePerFillAndClicksOnlyWhenFull)
{
    Handle<LoadButton> button = Load(1.0f, 2.0f);
    EXPECT_FALSE(button->updateWhenPaused);
    // With a 1 s charge time, 0.5 s fills half way.
    button->Update(0.5f);
    EXPECT_FLOAT_EQ(button->charge, 0.5f);
    // Below full: no press sound, no click, no highlight.
    const int plays = Plays();
    button->hovered = true;
    button->OnMouseDown(FloatPoint(5.0f, 5.0f), 0);
    button->OnMouseUp(FloatPoint(5.0f, 5.0f), 0);
    EXPECT_EQ(Plays(), plays);
    button->Update(0.25f);
    // The hover set above is cleared by Update while the button is below full.
    EXPECT_FALSE(button->hovered);
    EXPECT_TRUE(listener->senders.empty());

    button->Update(0.25f);
    EXPECT_EQ(button->charge, 1.0f);
    // Reaching full calls onFull once, with the button's own slot.
    EXPECT_EQ(listener->senders, std::vector<int32_t>{button.Slot()});
    button->Update(0.25f);
    // Back to full without passing through exactly 0: no second call.
    button->charge = 0.5f;
    button->Update(0.5f);
    EXPECT_EQ(listener->senders.size(), 1u);
    // Only a refill from exactly 0 to full calls onFull again.
    button->charge = 0.0f;
    button->Update(1.0f);
    EXPECT_EQ(listener->senders.size(), 2u);

    // Full: the press sounds and the release inside clicks whatever clickable says.
    listener->senders.clear();
    button->clickable = false;
    button->OnMouseDown(FloatPoint(5.0f, 5.0f), 0);
    EXPECT_EQ(Plays(), plays + 1);
    button->OnMouseUp(FloatPoint(5.0f, 5.0f), 0);
    EXPECT_EQ(listener->senders, std::vector<int32_t>{button.Slot()});
    // A release outside the button gives no click even though it is full.
    button->OnMouseUp(FloatPoint(50.0f, 5.0f), 0);
    EXPECT_EQ(listener->senders.size(), 1u);
}

TEST_F(AnimatedButtonTest, ALoadButtonDrainsJumpsAndStandsWhileTheLevelTimeStands)
{
    Handle<LoadButton> button = Load(1.0f, 2.0f);
    button->charge = 1.0f;
    button->enabled = false;
    button->draining = true;
    // With a 2 s drain time the charge falls 0.5 per second, so 1.5 s takes 1.0 to 0.25. The next
    // step stops at 0 and ends draining.
    button->Update(1.5f);
    EXPECT_FLOAT_EQ(button->charge, 0.25f);
    button->Update(1.5f);
    EXPECT_EQ(button->charge, 0.0f);
    EXPECT_FALSE(button->draining);

    // A jump overrides filling and ends on crossing its target.
    button->enabled = true;
    button->jumpTarget = 0.5f;
    button->jumpRate = 1.0f;
    button->Update(0.1f);
    // From 0, the first 0.1 s step of the jump reaches 0.3. The target stays set until the charge
    // passes it.
    EXPECT_FLOAT_EQ(button->charge, 0.3f);
    EXPECT_EQ(button->jumpTarget, 0.5f);
    button->Update(0.1f);
    // Passing the target resets it to -1 and the rate to 0, and leaves the charge at least 0.6.
    EXPECT_EQ(button->jumpTarget, -1.0f);
    EXPECT_EQ(button->jumpRate, 0.0f);
    EXPECT_GE(button->charge, 0.6f);
    // A jump at rate 0 never ends.
    button->charge = 0.2f;
    button->jumpTarget = 0.5f;
    button->Update(1.0f);
    EXPECT_FLOAT_EQ(button->charge, 0.2f);
    EXPECT_EQ(button->jumpTarget, 0.5f);

    // While the level's time stands nothing fills, jumps or drains.
    testkit::PutLevelAnimations();
    Handle<Game::Level> level = CreateLevel(1);
    game->levelScreen = level;
    level->timeStopped = true;
    button->jumpRate = 1.0f;
    button->Update(0.1f);
    EXPECT_FLOAT_EQ(button->charge, 0.2f);
    button->jumpTarget = -1.0f;
    button->Update(0.1f);
    EXPECT_FLOAT_EQ(button->charge, 0.2f);
    button->enabled = false;
    button->draining = true;
    button->Update(0.1f);
    EXPECT_FLOAT_EQ(button->charge, 0.2f);
    level->timeStopped = false;
    // When time runs again, the drain set while it stood resumes at 0.5 per second: 0.2 s takes
    // 0.2 to 0.1.
    button->Update(0.2f);
    EXPECT_FLOAT_EQ(button->charge, 0.1f);
}
} // namespace
