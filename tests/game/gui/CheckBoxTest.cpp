/*
 * Exercises the check box that CreateCheckBox builds from the two images the fixture registers
 * under the "box" prefix. A press and release toggles it and fires its callbacks, the caption sets
 * its width, and its check blend animates and decides what Draw emits. Each test drives the widget
 * directly through its mouse, Update and Draw methods and then reads its public fields.
 */
#include "game/gui/CheckBox.h"

#include "core/ThrowsZero.h"
#include "game/presentation/RenderQueue.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::CheckBox;
using guitest::Argb;

// Records the callbacks in order as text, so a test can see that onCheck fires only when the box
// becomes checked while onChange fires on every flip.
struct CheckListener : Game::GameObject
{
    void OnCheck(Handle<>) { calls += "check "; }
    void OnChange(Handle<>) { calls += "change "; }
    std::string calls;
};

class CheckBoxTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The normal image's offset and size become the box's x and width, as the layout test
        // expects (x 10, width 30).
        AddImage("box\\normal", 10.0f, 20.0f, 30.0f, 24.0f);
        AddImage("box\\checked", 0.0f, 0.0f, 16.0f, 16.0f);
    }
};

TEST_F(CheckBoxTest, AReleaseFlipsItWhereverThePointerIsAndTellsTheOwner)
{
    Handle<CheckListener> listener = CreateObject<CheckListener>();
    Handle<CheckBox> box = CreateCheckBox("box");
    box->onCheck = MakeCallback<CheckListener, &CheckListener::OnCheck>(listener);
    box->onChange = MakeCallback<CheckListener, &CheckListener::OnChange>(listener);
    // Plays() is a running count, so the later checks compare against this baseline: one play per
    // flip.
    const int plays = Plays();
    box->OnMouseDown({15.0f, 25.0f}, 0);
    EXPECT_TRUE(box->pressed);
    // The release lands far outside the box and still flips it, so the press alone decides the
    // toggle.
    box->OnMouseUp({900.0f, 900.0f}, 0);
    EXPECT_TRUE(box->checked);
    EXPECT_FALSE(box->pressed);
    EXPECT_EQ(listener->calls, "check change ");
    box->OnMouseDown({15.0f, 25.0f}, 0);
    box->OnMouseUp({15.0f, 25.0f}, 0);
    EXPECT_FALSE(box->checked);
    EXPECT_EQ(listener->calls, "check change change ");
    EXPECT_EQ(Plays() - plays, 2);

    // A disabled box ignores the press and release: no flip and no extra play.
    box->enabled = false;
    box->OnMouseDown({15.0f, 25.0f}, 0);
    box->OnMouseUp({15.0f, 25.0f}, 0);
    EXPECT_FALSE(box->checked);
    EXPECT_EQ(Plays() - plays, 2);
}

TEST_F(CheckBoxTest, CaptionWidthAndSpacing)
{
    Handle<CheckBox> plain = CreateCheckBox("box");
    EXPECT_EQ(plain->width, 30.0f);
    EXPECT_EQ(plain->spacing, 4.0f);
    EXPECT_EQ(plain->x, 10.0f);
    EXPECT_EQ(plain->checkedImage->resource.Get(), GetAnimation(PoolString("box\\checked")).Get());
    EXPECT_EQ(plain->overImage->resource.Get(), plain->normalImage->resource.Get());

    Handle<CheckBox> captioned = CreateCheckBox("box", 1, u"abab", 6.0f);
    EXPECT_TRUE(captioned->checked);
    // Captions measure 10 per letter here: 30 for the box, 6 spacing and 4 × 10 give 76; six
    // letters give 96 and one gives 46.
    EXPECT_EQ(captioned->width, 30.0f + 6.0f + 40.0f);
    captioned->SetText(PoolWString(u"ababab"));
    EXPECT_EQ(captioned->width, 96.0f);
    captioned->SetText(PoolWString(u"a"));
    EXPECT_EQ(captioned->width, 46.0f);

    const int32_t live = gMemoryManager->liveCount;
    // A missing image set makes creation throw zero without leaving any object alive.
    EXPECT_TRUE(ThrowsZero([] { CreateCheckBox("missing"); }));
    EXPECT_EQ(gMemoryManager->liveCount, live);
}

TEST_F(CheckBoxTest, BlendsFollowAndADisabledCheckedBoxShowsNoTick)
{
    Handle<CheckBox> box = CreateCheckBox("box", 1, u"a", 4.0f);
    box->Update(0.05f);
    // The blend climbs ten per second: 0.05 s reaches 0.5, and a further 0.1 s clamps it at 1.
    EXPECT_FLOAT_EQ(box->checkBlend, 0.5f);
    box->Update(0.1f);
    EXPECT_EQ(box->checkBlend, 1.0f);
    box->Draw(*queue);
    auto boxes = Boxes();
    // The box, the tick centred on it (10 + 15 - 8, 20 + 12 - 8), the caption; the over layer is
    // clear and draws nothing.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1], (guitest::GuiTest::Box{17, 24, 16, 16, Argb(255, 255, 255, 255)}));
    EXPECT_EQ(boxes[2].x, 44.0f); // 10 + 30 + 4
    EXPECT_EQ(boxes[2].y, 16.0f); // 20 + 12 - 16
    EXPECT_EQ(boxes[2].colour, Argb(255, 0, 0, 0));

    box->enabled = false;
    // While disabled, Update leaves the blend where it is, and Draw drops the tick and greys both
    // the box and the caption.
    box->Update(1.0f); // frozen
    EXPECT_EQ(box->checkBlend, 1.0f);
    box->Draw(*queue);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].colour, Argb(255, 128, 128, 128));
    EXPECT_EQ(boxes[1].colour, Argb(255, 128, 128, 128));
}
} // namespace
