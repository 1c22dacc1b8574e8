/*
 * Tests how the screen keeps its object list and routes pointer input, using recording objects.
 * Each Recorder subclass appends "name event" strings to the shared gCalls log, and the tests
 * compare that log with the exact order of attach, detach, mouse, update and link-release calls
 * they expect. The fixture gives every test a fresh GameScreen and an empty log, and drops the
 * screen before the animation table and the game are torn down. Hit tests are compared by handle
 * slot, where 0 means no object was picked. Reference counts are read with CountOf on a slot.
 */
#include "game/objects/GameScreen.h"

#include "game/gui/Button.h"
#include "game/gui/PopUpWindow.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/types/Editor.h"
#include "game/presentation/ResourceTables.h"
#include "testkit/GameFixture.h"
#include "testkit/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Game::GameObject;
using Game::GameScreen;

// Shared by every Recorder, whatever its base. It is cleared in SetUp and again before each
// sequence a test compares, so entries from earlier steps do not leak into later expectations. For
// example, the "attach" entries that Add produces are cleared that way.
std::vector<std::string> gCalls;

// Records every call that reaches it, prefixed with its name.
template <class Base> struct Recorder : Base
{
    // The name is kept as a std::string so Note can build each entry by plain concatenation.
    explicit Recorder(const char* name) : name(name) {}

    void Note(const std::string& what) { gCalls.push_back(name + " " + what); }
    void Attach(Handle<>) override { Note("attach"); }
    void Detach(Handle<>) override { Note("detach"); }
    void ReleaseLinks() override { Note("links"); }
    // The button code is written into the entry, so the log tells the left button (0) from the
    // right (-1) used in the press tests.
    void OnMouseDown(const FloatPoint&, int32_t b) override { Note("down " + std::to_string(b)); }
    void OnMouseMove(const FloatPoint&, int32_t b) override { Note("move " + std::to_string(b)); }
    void OnMouseUp(const FloatPoint&, int32_t b) override { Note("up " + std::to_string(b)); }
    void OnMouseHover(const FloatPoint&) override { Note("hover"); }
    void OnDoubleClick(const FloatPoint&) override { Note("double"); }
    void OnMouseWheel(float) override { Note("wheel"); }
    void OnMouseEnter() override { Note("enter"); }
    void OnMouseLeave() override { Note("leave"); }
    // Logs first and runs the hook afterwards. A hook that removes or adds objects therefore shows
    // its effects after this object's "update" entry, which the update-order test relies on.
    void Update(float) override
    {
        Note("update");
        if (onUpdate)
            onUpdate();
    }

    std::string name;
    // An optional per-object hook run from Update. Tests use it to request removal, add an object
    // or remove another object in the middle of an update; left empty it does nothing.
    std::function<void()> onUpdate;
};

using Plain = Recorder<GameObject>;
using ButtonRecorder = Recorder<Game::Button>;
using MapRecorder = Recorder<Game::MapObject>;

class GameScreenTest : public GameFixture
{
protected:
    // The base fixture must run first so the game exists. The log is then emptied, and the
    // map-object animations are registered before any object is created.
    void SetUp() override
    {
        GameFixture::SetUp();
        gCalls.clear();
        testkit::PutMapObjectAnimations();
        screen = CreateObject<GameScreen>();
    }
    void TearDown() override
    {
        // The screen handle is released before the animation table is cleared and the base fixture
        // is torn down, so the screen and its objects go while the game still exists.
        screen = Handle<GameScreen>();
        ClearAnimationTable();
        GameFixture::TearDown();
    }

    // Places a named recording object in screen coordinates and adds it to the screen, which logs
    // an "attach". Passing false for hittable gives an object that a test never expects the hit
    // test to pick.
    template <class T = Plain> Handle<T> Add(const char* name, float x, float y, float w, float h, bool hittable = true)
    {
        Handle<T> object = CreateObject<T>(name);
        object->x = x;
        object->y = y;
        object->width = w;
        object->height = h;
        object->hittable = hittable;
        screen->AddObject(object);
        return object;
    }

    // Reduces the hit test's result to a slot, so 0 means the point found nothing.
    int32_t HitSlot(float x, float y) { return screen->HitTestObjects(FloatPoint(x, y)).Slot(); }

    Handle<GameScreen> screen;
};

// Each group of expectations builds on the objects added before it. Back and front stay on the
// screen, locked or unhittable, while the touch, camera and modal cases run.
TEST_F(GameScreenTest, HitTestPicksTheFrontmostOrTheNearestTouchCentre)
{
    Game::ObjectEditor left;
    left.touchX = -40.0f;
    left.touchY = 0.0f;
    left.touchWidth = 40.0f;
    left.touchHeight = 10.0f;
    // Both records have touch rectangles 40 wide: left starts 40 units before its object's x and
    // right starts 10 units after it.
    Game::ObjectEditor right = left;
    right.touchX = 10.0f;

    Handle<Plain> back = Add("back", 0.0f, 0.0f, 100.0f, 100.0f);
    Handle<Plain> front = Add("front", 50.0f, 50.0f, 100.0f, 100.0f);
    // The point (60,60) lies in back (0..100) and in front (50..150); front, added later, wins.
    // The point (10,10) lies only in back.
    EXPECT_EQ(HitSlot(60.0f, 60.0f), front.Slot());
    EXPECT_EQ(HitSlot(10.0f, 10.0f), back.Slot());

    // Only touch rectangles hold the points: the nearer centre wins, a tie goes to the end.
    Handle<Plain> a = Add("a", 300.0f, 300.0f, 10.0f, 10.0f);
    a->editorRecord = &right; // touch 310..350
    Handle<Plain> b = Add("b", 370.0f, 300.0f, 10.0f, 10.0f);
    b->editorRecord = &left; // touch 330..370
    // At x=335 both touch rectangles hold the point: a's (310..350, centre 330) and b's (330..370,
    // centre 350). The point is 5 from a's centre and 15 from b's, so a wins.
    EXPECT_EQ(HitSlot(335.0f, 305.0f), a.Slot());
    // At x=345 the distances are reversed (15 from a's centre, 5 from b's), so b wins.
    EXPECT_EQ(HitSlot(345.0f, 305.0f), b.Slot());
    // At x=340 both centres are 10 away; the tie goes to b, the later object in the list.
    EXPECT_EQ(HitSlot(340.0f, 305.0f), b.Slot());

    // Locked kinds and unhittable objects are passed over.
    Game::ObjectEditor locked;
    locked.lock = true;
    // Only front's record is locked, so the same point now falls through to back underneath it.
    front->editorRecord = &locked;
    EXPECT_EQ(HitSlot(60.0f, 60.0f), back.Slot());
    // With back unhittable as well, nothing remains under (60,60).
    back->hittable = false;
    EXPECT_EQ(HitSlot(60.0f, 60.0f), 0);

    // Off the screen: only controls are hit, the camera shifts world objects only.
    Handle<Plain> far = Add("far", 1030.0f, 0.0f, 50.0f, 50.0f);
    Handle<ButtonRecorder> farControl = Add<ButtonRecorder>("farControl", 1030.0f, 100.0f, 50.0f, 50.0f);
    // Only the camera's target is set, and the expectations follow it at once. The point (40,10)
    // picks nothing even though far lies 1000 units to the right, while the control at 1030 is
    // still hit at its own coordinates.
    screen->camera->x.target = -1000.0f;
    EXPECT_EQ(HitSlot(40.0f, 10.0f), 0);
    EXPECT_EQ(HitSlot(1040.0f, 110.0f), farControl.Slot());
    screen->camera->x.target = 100.0f;
    Handle<Plain> world = Add("world", 0.0f, 600.0f, 50.0f, 50.0f);
    // With the target at 100, the world object (x 0..50) is hit at screen x 120 and missed at x
    // 20, so world objects are tested 100 units to the left of the pointer.
    EXPECT_EQ(HitSlot(120.0f, 610.0f), world.Slot());
    EXPECT_EQ(HitSlot(20.0f, 610.0f), 0);

    // An open modal dialog wins for any point.
    screen->modalStack.Append(back);
    // The point (900,700) is far outside back's rectangle and back is unhittable, yet the dialog
    // on the modal stack is returned.
    EXPECT_EQ(HitSlot(900.0f, 700.0f), back.Slot());
}

// The object is hovered before the press, so it gets enter and hover; the later hover away gives
// leave. Move and up still reach it because it took the press.
TEST_F(GameScreenTest, PressesFollowTheObjectThatTookThem)
{
    Handle<Plain> object = Add("obj", 0.0f, 0.0f, 100.0f, 100.0f);
    object->takesFocus = true;
    object->glowOnHover = true;
    screen->OnMouseHover(FloatPoint(10.0f, 10.0f));
    screen->OnMouseDown(FloatPoint(10.0f, 10.0f), 0);
    EXPECT_EQ(game->focusObject.Slot(), object.Slot());
    // The press resets the object's press timer to zero.
    EXPECT_EQ(object->pressTimer, 0.0f);
    screen->OnMouseHover(FloatPoint(500.0f, 500.0f));
    screen->OnMouseMove(FloatPoint(500.0f, 500.0f), 0);
    screen->OnMouseUp(FloatPoint(500.0f, 500.0f), 0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"obj attach", "obj enter", "obj hover", "obj down 0", "obj leave",
                                                "obj move 0", "obj up 0"}));
    // Releasing the button removes its press record.
    EXPECT_EQ(screen->touches.Count(), 0);

    // Left then right: two records, the right button's first.
    screen->OnMouseHover(FloatPoint(10.0f, 10.0f));
    screen->OnMouseDown(FloatPoint(10.0f, 10.0f), 0);
    // The right button (-1) is pressed while the left is still down, giving one record per button.
    screen->OnMouseDown(FloatPoint(10.0f, 10.0f), -1);
    ASSERT_EQ(screen->touches.Count(), 2);
    EXPECT_EQ(screen->touches.At(0).key, -1);
    EXPECT_EQ(screen->touches.At(1).key, 0);
    EXPECT_EQ(CountOf(object.Slot()), 6u); // test, list, hover, focus, two touches
    // Each release removes its own button's record, so the list is empty again for the next part.
    screen->OnMouseUp(FloatPoint(), -1);
    screen->OnMouseUp(FloatPoint(), 0);

    // Empty ground clears the focus and stores a record that reaches nobody.
    screen->OnMouseHover(FloatPoint(500.0f, 500.0f));
    screen->OnMouseDown(FloatPoint(500.0f, 500.0f), 0);
    EXPECT_EQ(game->focusObject.Slot(), 0);
    EXPECT_EQ(screen->touches.Count(), 1);
    gCalls.clear();
    // The double click and the release go to the record stored for empty ground. Neither reaches
    // any object, yet the release still removes the record.
    screen->OnDoubleClick(FloatPoint(), 0);
    screen->OnMouseUp(FloatPoint(), 0);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(screen->touches.Count(), 0);
}

// Input is restricted only after both objects are added, so their attach entries are cleared and
// do not appear in the log.
TEST_F(GameScreenTest, RestrictedInputReachesOnlyButtonsAndSomeDialogs)
{
    Handle<ButtonRecorder> button = Add<ButtonRecorder>("button", 0.0f, 0.0f, 100.0f, 100.0f);
    button->takesFocus = true;
    Handle<MapRecorder> map = Add<MapRecorder>("map", 200.0f, 0.0f, 100.0f, 100.0f);
    screen->inputRestricted = true;
    gCalls.clear();
    // Each point gets hover, down, double click, wheel and up: first over the button, then over
    // the map object.
    for (const FloatPoint& p : {FloatPoint(10.0f, 10.0f), FloatPoint(210.0f, 10.0f)})
    {
        screen->OnMouseHover(p);
        screen->OnMouseDown(p, 0);
        screen->OnDoubleClick(p, 0);
        screen->OnMouseWheel(1.0f);
        screen->OnMouseUp(p, 0);
    }
    // The log holds only the button's enter, hover, down and up, plus the leave from the hover
    // onto the map object. The double click, the wheel and every call to the map object are
    // dropped.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"button enter", "button hover", "button down 0", "button up 0",
                                                "button leave"}));
    // The focus still changes: the map object does not take it.
    EXPECT_EQ(game->focusObject.Slot(), 0);
    // Hover tracking is not restricted: the map object becomes the hovered object even though it
    // logged no enter.
    EXPECT_EQ(screen->hoveredObject.Slot(), map.Slot());
}

// The input lock's holders, each a screen object: "a+" holds for a, "a-" releases a's hold, "a x"
// takes a off the screen; after each step the flag, and whether a press reaches a map object.
TEST_F(GameScreenTest, TheInputLockIsOpenExactlyWhenNoHolderKeepsIt)
{
    // Each case pairs a name with steps; each step holds an action string and the flag value
    // expected after it.
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, bool>> steps;
    } cases[] = {
        {"one holder sets and clears", {{"a+", true}, {"a-", false}}},
        {"holding twice is holding once", {{"a+", true}, {"a+", true}, {"a-", false}}},
        {"overlapping holders", {{"a+", true}, {"b+", true}, {"a-", true}, {"b-", false}}},
        {"a clear by one who holds nothing",
         {{"a+", true}, {"b-", true}, {"b+", true}, {"b-", true}, {"a-", false}}},
        {"a holder that leaves without clearing",
         {{"a+", true}, {"b+", true}, {"a x", true}, {"b x", false}}},
    };
    // Each case starts on a fresh screen, so holds from one case never carry into the next.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        screen = CreateObject<GameScreen>();
        Handle<MapRecorder> target = Add<MapRecorder>("map", 200.0f, 0.0f, 100.0f, 100.0f);
        // The holders are unhittable and lie far below the probe point (210,10), so the probing
        // press never lands on them.
        const Handle<Plain> holders[2] = {Add("a", 0.0f, 300.0f, 10.0f, 10.0f, false),
                                          Add("b", 0.0f, 400.0f, 10.0f, 10.0f, false)};
        for (const auto& [step, locked] : c.steps)
        {
            SCOPED_TRACE(step);
            // The first character picks the holder ('a' is 0, 'b' is 1) and the second the action;
            // anything other than '+' or '-' removes the holder.
            const Handle<Plain>& holder = holders[step[0] - 'a'];
            if (step[1] == '+')
                screen->HoldInput(holder.Slot());
            else if (step[1] == '-')
                screen->ReleaseInput(holder.Slot());
            else
                screen->RemoveObject(holder);
            EXPECT_EQ(screen->inputRestricted, locked);
            // After each step the holder counts as holding only after '+'. A release or a removal
            // drops its hold, and one release undoes any number of holds.
            EXPECT_EQ(screen->HoldsInput(holder.Slot()), step[1] == '+');
            gCalls.clear();
            screen->OnMouseHover(FloatPoint(210.0f, 10.0f));
            screen->OnMouseDown(FloatPoint(210.0f, 10.0f), 0);
            screen->OnMouseUp(FloatPoint(210.0f, 10.0f), 0);
            // A press on the map object is the probe: it must reach the object exactly when the
            // flag is down.
            const bool reached = std::find(gCalls.begin(), gCalls.end(), "map down 0") != gCalls.end();
            EXPECT_EQ(reached, !locked);
        }
    }
}

TEST_F(GameScreenTest, UpdateRemovesFinishedObjectsAndRunsAddedOnes)
{
    Handle<Plain> a = Add("a", 0.0f, 0.0f, 10.0f, 10.0f);
    Handle<Plain> b = Add("b", 0.0f, 0.0f, 10.0f, 10.0f);
    Handle<Plain> c = Add("c", 0.0f, 0.0f, 10.0f, 10.0f);
    // Object a asks for its own removal from inside its update.
    a->onUpdate = [&] { a->removeRequested = true; };
    // Object b adds d once and then clears its hook, so d is added only on the first update.
    b->onUpdate = [&] { Add("d", 0.0f, 0.0f, 1.0f, 1.0f); b->onUpdate = nullptr; };
    gCalls.clear();
    screen->Update(0.017f);
    // Object a detaches right after its own update and d attaches the moment it is added. Object d
    // is also updated in this same pass, after c.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a update", "a detach", "b update", "d attach", "c update",
                                                "d update"}));
    // Three objects remain: b, c and d.
    EXPECT_EQ(screen->objects.Count(), 3);
    EXPECT_TRUE(c->updated);
    // Only the test's handle is left on a once the screen has let it go.
    EXPECT_EQ(CountOf(a.Slot()), 1u);

    // B removes the object before it and asks to leave: B goes, C is updated once.
    screen = CreateObject<GameScreen>();
    Handle<Plain> first = Add("first", 0.0f, 0.0f, 1.0f, 1.0f);
    Handle<Plain> second = Add("second", 0.0f, 0.0f, 1.0f, 1.0f);
    Handle<Plain> third = Add("third", 0.0f, 0.0f, 1.0f, 1.0f);
    second->onUpdate = [&] {
        screen->RemoveObject(first);
        second->removeRequested = true;
    };
    gCalls.clear();
    screen->Update(0.017f);
    // First is updated before second removes it. Both detach right after second's update, in that
    // order, and third is still updated exactly once.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first update", "second update", "first detach", "second detach",
                                                "third update"}));
    ASSERT_EQ(screen->objects.Count(), 1);
    EXPECT_EQ(screen->objects.ItemAt(0).Slot(), third.Slot());
}

TEST_F(GameScreenTest, PauseHighlightAndCamera)
{
    Handle<Plain> still = Add("still", 0.0f, 0.0f, 100.0f, 100.0f);
    Handle<Plain> runs = Add("runs", 200.0f, 0.0f, 100.0f, 100.0f);
    // While paused, only objects flagged to run when paused get their update.
    runs->updateWhenPaused = true;
    runs->glowOnHover = true;
    screen->paused = true;
    screen->OnMouseHover(FloatPoint(210.0f, 10.0f));
    gCalls.clear();
    screen->Update(0.1f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"runs update"}));
    EXPECT_FALSE(still->updated);
    // Hovered, the highlight rises by 5 per second: 0.1 s gives 0.5.
    EXPECT_FLOAT_EQ(runs->highlight, 0.5f);
    screen->Update(0.15f);
    // Another 0.15 s would reach 1.25; the value is clamped to 1.
    EXPECT_EQ(runs->highlight, 1.0f);

    // Away from the pointer it falls only once the press timer is past 0.75.
    screen->paused = false;
    screen->OnMouseHover(FloatPoint(900.0f, 700.0f));
    runs->pressTimer = 0.5f;
    screen->Update(0.1f);
    // A press timer of 0.5 holds the highlight at 1 even with the pointer away.
    EXPECT_EQ(runs->highlight, 1.0f);
    runs->pressTimer = 0.8f;
    screen->Update(0.1f);
    // Past 0.75 it falls at the same rate: 0.1 s takes it from 1 to 0.5, and the next 0.2 s would
    // reach -0.5, which is clamped to 0.
    EXPECT_FLOAT_EQ(runs->highlight, 0.5f);
    screen->Update(0.2f);
    EXPECT_EQ(runs->highlight, 0.0f);

    Game::CameraClass& camera = *screen->camera.Get();
    camera.x = AnimatedFloat{100.0f, 0.0f, 0.0f, 0.5f, 1};
    camera.y = AnimatedFloat{50.0f, 0.0f, 0.0f, 0.0f, 1};
    screen->Update(0.1f);
    // With 0.5 as the fourth field, a 0.1 s update moves t by 0.1 / 0.5 = 0.2. With 0 in that
    // field, as for y, t goes straight to 1.
    EXPECT_FLOAT_EQ(camera.x.t, 0.2f);
    EXPECT_EQ(camera.y.t, 1.0f);
}

TEST_F(GameScreenTest, EarthquakeRisesAndFades)
{
    // A negative duration is used as its magnitude: both starts leave 1.5 s to run.
    for (float duration : {1.5f, -1.5f})
    {
        Handle<GameScreen> quake = CreateObject<GameScreen>();
        quake->StartEarthquake(duration);
        EXPECT_TRUE(quake->quakeActive);
        EXPECT_EQ(quake->quakeTimeLeft, 1.5f);
        float t = 0.0f;
        int steps = 0;
        auto runTo = [&](float until) {
            // The 1e-4 margin keeps accumulated float error in t from adding one more 0.017 s step
            // at each target time.
            while (t < until - 1e-4f)
            {
                quake->Update(0.017f);
                t += 0.017f;
                ++steps;
            }
        };
        runTo(1.02f);
        // By about 1.02 s the intensity has risen to full while the quake still runs.
        EXPECT_EQ(quake->quakeIntensity, 1.0f);
        EXPECT_TRUE(quake->quakeActive);
        runTo(1.6f);
        // By 1.6 s the 1.5 s have passed and the quake is no longer active.
        EXPECT_FALSE(quake->quakeActive);
        runTo(3.0f);
        // By 3 s the intensity has fallen back to zero.
        EXPECT_EQ(quake->quakeIntensity, 0.0f);
    }

    // Paused, or the level's quiet flag: nothing starts.
    screen->paused = true;
    screen->StartEarthquake(1.0f);
    EXPECT_FALSE(screen->quakeActive);
    screen->paused = false;
    // The level needs its own animations. Afterwards the table is cleared and the map-object
    // animations are put back, so the rest of the test sees the fixture's state.
    testkit::PutLevelAnimations();
    Handle<Game::Level> level = CreateLevel(1);
    level->quiet = true;
    game->levelScreen = level;
    screen->StartEarthquake(1.0f);
    EXPECT_FALSE(screen->quakeActive);
    level->quiet = false;
    screen->StartEarthquake(1.0f);
    EXPECT_TRUE(screen->quakeActive);
    // The game's level reference is released before the test's own handle.
    game->levelScreen = Handle<>();
    level = Handle<Game::Level>();
    ClearAnimationTable();
    testkit::PutMapObjectAnimations();

    // While it runs a map object's info window closes.
    Handle<MapRecorder> map = Add<MapRecorder>("map", 0.0f, 0.0f, 10.0f, 10.0f);
    // The pop-up window's images are registered under the gui\pop_up folder before the window is
    // created.
    for (const char* image : {"corner_top", "corner_bot", "border_top", "border_bot", "side", "background",
                              "shadow_background", "shadow_corner", "shadow_frame"})
    {
        const PoolString name = PoolString::Concat(PoolString("data\\images\\gui\\pop_up\\"), PoolString(image));
        AnimationTable.Insert(name, new AnimationResource(name));
    }
    Handle<Game::PopUpWindow> window = CreatePopUpWindow();
    window->shown = true;
    map->InfoWindow = window;
    map->hovered = true;
    // The quake started just above is still running, and one update closes the shown info window
    // and clears the hovered flag.
    screen->Update(0.017f);
    EXPECT_FALSE(window->shown);
    EXPECT_FALSE(map->hovered);
}

TEST_F(GameScreenTest, ListAddsRemovesAndTearsDownInOrder)
{
    Handle<Plain> a = Add("a", 0.0f, 0.0f, 1.0f, 1.0f);
    Handle<Plain> b = Add("b", 0.0f, 0.0f, 1.0f, 1.0f);
    // The screen is held only by the test; each object is held by the test and by the screen's
    // list.
    EXPECT_EQ(CountOf(screen.Slot()), 1u);
    EXPECT_EQ(CountOf(a.Slot()), 2u);

    HandleArray mirror;
    mirror.Append(b);
    mirror.Append(a);
    // A list registered here is kept in step with the screen's own list: removing an object
    // removes it from the mirror as well.
    screen->mirrorLists.Append(&mirror);
    // An index past either end throws an int and leaves both lists as they were.
    EXPECT_THROW(screen->RemoveObjectAt(2), int);
    EXPECT_THROW(screen->RemoveObjectAt(-1), int);
    EXPECT_EQ(screen->objects.Count(), 2);
    gCalls.clear();
    screen->RemoveObject(a);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a detach"}));
    EXPECT_EQ(mirror.Count(), 1);
    EXPECT_EQ(CountOf(a.Slot()), 1u);
    // A second removal of the same object does nothing: no second detach is logged.
    screen->RemoveObject(a);
    EXPECT_EQ(gCalls.size(), 1u);
    // Unregistering the mirror first lets b stay in it after the screen is gone, which gives b's
    // final count of 2.
    screen->mirrorLists.Clear();

    // Destruction: every object drops its links first; no detach.
    Handle<Plain> c = Add("c", 0.0f, 0.0f, 1.0f, 1.0f);
    const int32_t cSlot = c.Slot();
    // With the test's handle dropped, only the screen holds c.
    c = Handle<Plain>();
    gCalls.clear();
    screen = Handle<GameScreen>();
    // Destruction calls ReleaseLinks on b and c in list order and logs no detach.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b links", "c links"}));
    // Object c's block entry is freed, since the screen held its last reference.
    EXPECT_EQ(MemoryManager::Entry(cSlot).data, nullptr);
    EXPECT_EQ(CountOf(b.Slot()), 2u); // the test's and the mirror's
}
} // namespace
