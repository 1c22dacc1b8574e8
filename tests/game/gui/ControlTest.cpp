/*
 * Checks how a Control routes input, updates and drawing to its children. A fixture root at (100,
 * 50) holds Probe children, and each probe appends a line naming itself and the event to a shared
 * log. Take drains that log, so each test compares the exact sequence of calls. The tests cover
 * hit testing and press capture, hover and wheel routing, focus on press, children added during an
 * update, the draw transform and the release of the tree.
 */
#include "game/gui/Control.h"

#include "core/ThrowsZero.h"
#include "game/app/Game.h"
#include "game/presentation/RenderQueue.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Game::Control;
using Game::GameObject;

// Shared by all probes; SetUp clears it and Take empties it, so every test starts from an empty
// log.
std::vector<std::string> gCalls;

std::string At(const FloatPoint& p)
{
    // Coordinates are truncated to int for the log, so 15.9 reads as 15.
    return "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
}

// A child control that notes what reaches it.
struct Probe : Control
{
    explicit Probe(const char* name) : name(name) {}
    void Note(const std::string& what) { gCalls.push_back(name + " " + what); }
    void OnMouseDown(const FloatPoint& p, int32_t) override { Note("down " + At(p)); }
    void OnMouseMove(const FloatPoint& p, int32_t) override { Note("move " + At(p)); }
    void OnMouseUp(const FloatPoint& p, int32_t) override { Note("up " + At(p)); }
    void OnMouseHover(const FloatPoint& p) override { Note("hover " + At(p)); }
    void OnMouseEnter() override { Note("enter"); }
    void OnMouseLeave() override { Note("leave"); }
    void OnMouseWheel(float s) override { Note("wheel " + std::to_string(int(s))); }
    void Update(float) override
    {
        Note("update");
        if (onUpdate)
            onUpdate();
    }
    void Draw(RenderQueue& queue) override
    {
        Note("draw");
        // Keeps the transform in force at draw time, so a test can check the offset the parent
        // applied.
        seen = queue.transform2D;
    }
    std::string name;
    std::function<void()> onUpdate;
    Transform2D seen{};
};

class ControlTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        gCalls.clear();
        root = CreateObject<Control>();
        root->x = 100.0f;
        root->y = 50.0f;
    }
    void TearDown() override
    {
        // Releases the root, and through it its children, before the base fixture tears down.
        root = Handle<Control>();
        GuiTest::TearDown();
    }

    Handle<Probe> Child(const char* name, float x, float y, float w, float h)
    {
        Handle<Probe> child = CreateObject<Probe>(name);
        child->x = x;
        child->y = y;
        child->width = w;
        child->height = h;
        root->AddChild(child);
        return child;
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(gCalls);
        return out;
    }

    Handle<Control> root;
};

using Calls = std::vector<std::string>;

TEST_F(ControlTest, PointsArePassedInTheChildsFrameToTheTopmostChild)
{
    Handle<Probe> a = Child("a", 10.0f, 20.0f, 30.0f, 30.0f);
    Handle<Probe> b = Child("b", 30.0f, 20.0f, 30.0f, 30.0f);
    EXPECT_EQ(a->parent.Slot(), root.Slot());
    // A Slot of 0 is the empty handle: the root and a probe never added have no parent.
    EXPECT_EQ(root->GetParent().Slot(), 0);
    EXPECT_EQ(CreateObject<Probe>("x")->GetParent().Slot(), 0);

    // The root-relative point (15, 25) lies inside a (10..40, 20..50) only. a takes the capture,
    // so the move and release that follow reach a wherever they fall.
    root->OnMouseDown({115.0f, 75.0f}, 0); // a only
    root->OnMouseMove({200.0f, 300.0f}, 0);
    root->OnMouseUp({0.0f, 0.0f}, 0); // outside, still a's
    root->OnMouseMove({115.0f, 75.0f}, 0);   // no capture: nothing
    root->OnMouseDown({135.0f, 75.0f}, 0);   // the overlap: b, the higher index
    root->OnMouseDown({160.0f, 75.0f}, 0);   // b's right edge: nothing, the capture cleared
    root->OnMouseMove({135.0f, 75.0f}, 0);
    root->OnMouseUp({135.0f, 75.0f}, 0);
    root->OnMouseDown({135.0f, 100.0f}, 0);  // bottom edge: nothing
    // A child gets points in the frame its own x and y are given in: its parent's.
    EXPECT_EQ(Take(), (Calls{"a down (15,25)", "a move (100,250)", "a up (-100,-50)", "b down (35,25)"}));
    // The right and bottom edges are exclusive, so x 60 and y 50 miss. A press that hits nothing
    // also drops b's capture, so the later move and release at (135, 75) reached no one, and no
    // capture is left.
    EXPECT_EQ(root->capturedChild.Slot(), 0);
}

TEST_F(ControlTest, HoverMovesFromChildToChildAndTheWheelFollowsIt)
{
    Child("a", 10.0f, 20.0f, 30.0f, 30.0f);
    Child("b", 50.0f, 20.0f, 30.0f, 30.0f);
    // The wheel goes only to the hovered child, so with none hovered it reaches no one.
    root->OnMouseWheel(1.0f); // nothing hovered
    root->OnMouseHover({115.0f, 75.0f});
    // Hovering again inside a only repeats hover. Crossing to b sends a its leave, then enter and
    // hover to b, and hovering over empty space sends b its leave.
    root->OnMouseHover({116.0f, 75.0f});
    root->OnMouseHover({155.0f, 75.0f});
    root->OnMouseWheel(-2.0f);
    root->OnMouseHover({300.0f, 75.0f});
    EXPECT_EQ(Take(), (Calls{"a enter", "a hover (15,25)", "a hover (16,25)", "a leave", "b enter",
                             "b hover (55,25)", "b wheel -2", "b leave"}));
}

TEST_F(ControlTest, InvisibleChildrenTakeInputAndUpdatesAndNewChildrenAreUpdatedInThePass)
{
    Handle<Probe> a = Child("a", 10.0f, 20.0f, 30.0f, 30.0f);
    // With hittable false, a still takes the press, as the expected log shows.
    a->hittable = false;
    root->OnMouseDown({115.0f, 75.0f}, 0);
    // Adds one child during the update pass, and the count guard keeps it to one. The log shows
    // that the new child is updated in the same pass.
    a->onUpdate = [&]
    {
        if (root->children.Count() == 1)
            Child("late", 0.0f, 0.0f, 1.0f, 1.0f);
    };
    root->Update(0.017f);
    EXPECT_EQ(Take(), (Calls{"a down (15,25)", "a update", "late update"}));
}

TEST_F(ControlTest, AChildThatTakesFocusGetsItAfterItsPress)
{
    Handle<Probe> plain = Child("plain", 0.0f, 0.0f, 10.0f, 10.0f);
    Handle<Probe> focusing = Child("focusing", 20.0f, 0.0f, 10.0f, 10.0f);
    focusing->takesFocus = true;
    Handle<GameObject> other = CreateObject<GameObject>();
    game->focusObject = other;
    // (5, 5) in the root's frame hits plain, which does not take focus, so the focus stays on
    // other.
    root->OnMouseDown({105.0f, 55.0f}, 0);
    EXPECT_EQ(game->focusObject.Slot(), other.Slot());
    // (25, 5) hits focusing, which takes the focus after handling its press.
    root->OnMouseDown({125.0f, 55.0f}, 0);
    EXPECT_EQ(game->focusObject.Slot(), focusing.Slot());
    root->OnMouseDown({500.0f, 55.0f}, 0); // nothing hit: the focus stays
    EXPECT_EQ(game->focusObject.Slot(), focusing.Slot());
}

TEST_F(ControlTest, ChildrenDrawInOrderUnderTheShiftedTransformWhichIsRestored)
{
    Handle<Probe> a = Child("a", 0.0f, 0.0f, 10.0f, 10.0f);
    Handle<Probe> b = Child("b", 0.0f, 0.0f, 10.0f, 10.0f);
    // A non-identity starting transform shows that the children get the root's offset composed
    // with it, not in place of it.
    const Transform2D before = Transform2D::Scale(2.0f);
    queue->transform2D = before;
    root->Draw(*queue);
    EXPECT_EQ(Take(), (Calls{"a draw", "b draw"}));
    // The translation comes first: (1, 1) goes to (101, 51), then doubles.
    for (const Transform2D& t : {a->seen, b->seen})
    {
        // Row-vector form: x' = x·m[0][0] + y·m[1][0] + m[2][0], and the same for y with column 1.
        EXPECT_FLOAT_EQ(1.0f * t.m[0][0] + 1.0f * t.m[1][0] + t.m[2][0], 202.0f);
        EXPECT_FLOAT_EQ(1.0f * t.m[0][1] + 1.0f * t.m[1][1] + t.m[2][1], 102.0f);
    }
    EXPECT_EQ(0, std::memcmp(queue->transform2D.m, before.m, sizeof before.m));
}

TEST_F(ControlTest, GetAtThrowsZeroOutsideTheListAndDestructionReleasesTheTree)
{
    Handle<Probe> a = Child("a", 0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_EQ(root->children.GetAt(0).Slot(), a.Slot());
    // Indices past the end and negative indices both throw zero.
    EXPECT_TRUE(ThrowsZero([&] { root->children.GetAt(1); }));
    EXPECT_TRUE(ThrowsZero([&] { root->children.GetAt(-1); }));
    // The press and hover leave the root holding a as its captured and hovered child. The final
    // check shows that those references do not keep a alive once both handles are dropped.
    root->OnMouseDown({105.0f, 55.0f}, 0);
    root->OnMouseHover({105.0f, 55.0f});
    const int32_t slot = a.Slot();
    a = Handle<Probe>();
    root = Handle<Control>();
    EXPECT_EQ(MemoryManager::Entry(slot).data, nullptr);
}
} // namespace
