/*
 * Tests the timing, pointer routing and drawing of info icons. Show and Hide take a delay in
 * seconds, where -1 acts at once in these tests, and Update advances the wait and then the fade
 * between 0 and 1. The animated variant scales along curves while it pops in and out. Pointer
 * events on an icon go to its owner, which IconOwner records into a shared list that SetUp clears.
 */
#include "game/gui/InfoIcon.h"

#include "game/app/StartTables.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::GameObject;
using Game::InfoIcon;

// Names of the owner callbacks in call order; cleared in SetUp so each test compares only its own
// calls.
std::vector<std::string> gOwnerCalls;

struct IconOwner : GameObject
{
    void OnMouseDown(const FloatPoint&, int32_t) override { gOwnerCalls.push_back("down"); }
    void OnMouseMove(const FloatPoint&, int32_t) override { gOwnerCalls.push_back("move"); }
    void OnMouseUp(const FloatPoint&, int32_t) override { gOwnerCalls.push_back("up"); }
    void OnDoubleClick(const FloatPoint&) override { gOwnerCalls.push_back("double"); }
    void OnMouseHover(const FloatPoint&) override { gOwnerCalls.push_back("hover"); }
    void OnMouseEnter() override { gOwnerCalls.push_back("enter"); }
    void OnMouseLeave() override { gOwnerCalls.push_back("leave"); }
};

class InfoIconTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        BuildStartCurves();
        gOwnerCalls.clear();
        // The 16 by 16 icon image sits at offset (2, 3); the melting icon needs its own image name
        // to be present.
        AddImage("icon", 2.0f, 3.0f, 16.0f, 16.0f);
        AddImage("data\\images\\gui\\icons\\melting_icon", 0.0f, 0.0f, 16.0f, 16.0f);
    }

    // Steps in 0.01 s ticks. The 0.0001 margin keeps float error from adding a tick, so Run(0.49)
    // gives 49 updates and Run(0.02) gives 2.
    static void Run(InfoIcon& icon, float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.0001f; t += 0.01f)
            icon.Update(0.01f);
    }
};

TEST_F(InfoIconTest, ShowAndHideWaitThenFade)
{
    // The width comes from the 16-pixel image, and the editor record points at the icon's own
    // editor.
    Handle<InfoIcon> icon = CreateInfoIcon("icon");
    EXPECT_EQ(icon->width, 16.0f);
    EXPECT_EQ(icon->editorRecord, &icon->ownEditor);
    icon->Show(0.5f);
    EXPECT_TRUE(icon->fading);
    // Worked timing for a 0.5 s delay: at 0.49 s the fade is still 0, at 0.51 s it has started,
    // and by 0.85 s it is 1 with fading cleared.
    Run(*icon.Get(), 0.49f);
    EXPECT_EQ(icon->fade, 0.0f);
    Run(*icon.Get(), 0.02f);
    EXPECT_GT(icon->fade, 0.0f);
    Run(*icon.Get(), 0.34f);
    EXPECT_EQ(icon->fade, 1.0f);
    EXPECT_FALSE(icon->fading);

    // Showing a shown icon changes nothing, not even the wait.
    const float elapsed = icon->elapsed;
    icon->Show(5.0f);
    EXPECT_EQ(icon->elapsed, elapsed);
    EXPECT_EQ(icon->delay, 0.5f);

    // A hide during a delayed show restarts the wait; the fade then goes back from where it was.
    icon->Hide(-1.0f);
    EXPECT_EQ(icon->fade, 0.0f);
    icon->Hide(0.0f); // already hidden: nothing
    EXPECT_EQ(icon->delay, -1.0f);
    icon->Show(0.0f);
    Run(*icon.Get(), 0.15f);
    const float half = icon->fade;
    // The hide resets elapsed to 0 and holds the fade at its middle value through the 0.3 s wait,
    // then fades it out within the next 0.3 s.
    icon->Hide(0.3f);
    EXPECT_EQ(icon->elapsed, 0.0f);
    Run(*icon.Get(), 0.29f);
    EXPECT_EQ(icon->fade, half);
    Run(*icon.Get(), 0.3f);
    EXPECT_EQ(icon->fade, 0.0f);

    // Shown at once: fading stays set, the delay of -1 is never reached.
    icon->Show(-1.0f);
    EXPECT_EQ(icon->fade, 1.0f);
    Run(*icon.Get(), 1.0f);
    EXPECT_TRUE(icon->fading);
}

TEST_F(InfoIconTest, ThePointerGoesToTheOwner)
{
    Handle<InfoIcon> icon = CreateInfoIcon("icon");
    // The icon becomes hittable only once it is both shown and owned; Update sets the flag.
    icon->Show(-1.0f);
    icon->Update(0.01f);
    EXPECT_FALSE(icon->hittable); // no owner
    Handle<IconOwner> owner = CreateObject<IconOwner>();
    icon->owner = owner;
    icon->Update(0.01f);
    EXPECT_TRUE(icon->hittable && icon->glowOnHover);
    const FloatPoint p(1.0f, 1.0f);
    icon->OnMouseDown(p, 0);
    icon->OnMouseMove(p, 0);
    icon->OnMouseUp(p, 0);
    icon->OnDoubleClick(p);
    icon->OnMouseEnter();
    icon->OnMouseHover(p);
    icon->OnMouseLeave();
    // With ignoreHover set, enter, hover and leave are dropped, while a mouse down still reaches
    // the owner.
    icon->ignoreHover = true;
    icon->OnMouseEnter();
    icon->OnMouseHover(p);
    icon->OnMouseLeave();
    icon->OnMouseDown(p, 0);
    EXPECT_EQ(gOwnerCalls,
              (std::vector<std::string>{"down", "move", "up", "double", "enter", "hover", "leave", "down"}));
    icon->Hide(-1.0f);
    icon->Update(0.01f);
    EXPECT_FALSE(icon->hittable);
    // Detach with an empty handle clears the owner link.
    icon->Detach(Handle<>());
    EXPECT_EQ(icon->owner.Slot(), 0);
}

TEST_F(InfoIconTest, DrawingFollowsTheFadeAndTheScaleCurves)
{
    Handle<Game::AnimatedInfoIcon> icon = CreateAnimatedInfoIcon("icon");
    icon->x = 100.4f;
    icon->y = 50.6f;
    icon->Show(-1.0f);
    icon->Update(0.4f); // popValue 0.4: the show curve's 1.25
    icon->Draw(*queue);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The 16-pixel width times the 1.25 scale gives 20.
    EXPECT_FLOAT_EQ(boxes[0].w, 20.0f);
    // About the centre (108.4, 58.6): the part at (102, 54) moves out by a quarter.
    EXPECT_FLOAT_EQ(boxes[0].x, 108.4f + (102.0f - 108.4f) * 1.25f);
    EXPECT_EQ(boxes[0].colour, guitest::Argb(255, 255, 255, 255));

    icon->Hide(-1.0f);
    // Setting fade to 0.5 after the hide gives alpha 127 in the top byte of the colour.
    icon->fade = 0.5f;
    icon->Update(0.1f); // popValue 0.3: the hide curve's 0.9
    icon->Draw(*queue);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(boxes[0].w, 16.0f * 0.9f);
    EXPECT_EQ(boxes[0].colour >> 24, 127u);

    // Under the additive blend preset the icon draws no quad.
    queue->SetBlendPreset(&BlendAdditive);
    icon->Draw(*queue);
    queue->SetBlendPreset(nullptr);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoIconTest, AMeltingIconRestartsItsPhaseOnceFadedOut)
{
    // A melting icon starts 0 wide. With intensity 1, its phase reaches 1 within 0.25 s of an
    // instant show, and once a 0.4 s hide has faded it out, the phase is back to 0 and nothing is
    // drawn.
    Handle<Game::MeltingIcon> icon = CreateMeltingIcon();
    EXPECT_EQ(icon->width, 0.0f);
    icon->intensity = 1.0f;
    icon->Show(-1.0f);
    icon->Update(0.25f);
    EXPECT_FLOAT_EQ(icon->phase, 1.0f);
    icon->Hide(0.0f);
    icon->Update(0.2f);
    EXPECT_GT(icon->phase, 0.0f);
    icon->Update(0.2f);
    EXPECT_EQ(icon->fade, 0.0f);
    EXPECT_EQ(icon->phase, 0.0f);
    icon->Draw(*queue);
    EXPECT_TRUE(Boxes().empty());
}
} // namespace
