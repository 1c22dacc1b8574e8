/*
 * Exercises a level's tutorial tips through the fixture's helpers. Tips are written into the
 * level's metadata and started through the manager, then advanced in fixed steps while each test
 * checks the current item, its pop-up, pauses, sounds and drawn boxes. The manager keeps a queue
 * of items and flags (waiting, shown, advance, enabled). An item waits until it is ready and its
 * delay has run, then shows and pauses the level, fades in and opens its pop-up; after a close it
 * fades out before the next item is taken. The tip type and the hovered object decide whether a
 * press closes a tip and whether it reaches the target, and recorder objects count the input that
 * gets through.
 */
#include "TutorialTestSupport.h"

#include "game/app/Players.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/Button.h"
#include "game/gui/LoadButton.h"
#include "game/presentation/ParticlesObject.h"
#include "game/hud/TimePanel.h"
#include "game/quests/Bonuses.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using namespace tutorialtest;

// Counts what reaches it.
class Recorder : public GameObject
{
public:
    // Each handler only bumps its counter and never calls the base, so the counts show exactly how
    // many events an item let through to this object.
    void OnMouseDown(const FloatPoint&, int32_t) override { ++presses; }
    void OnMouseUp(const FloatPoint&, int32_t) override { ++releases; }
    void OnDoubleClick(const FloatPoint&) override { ++doubles; }
    int presses = 0;
    int releases = 0;
    int doubles = 0;
};

// A bonus's button that counts what reaches it.
class ButtonRecorder : public LoadButton
{
public:
    // Only the counters below matter to the tests; they compare them with what a bonus tutorial
    // forwards to its button.
    ButtonRecorder() : LoadButton("data\\images\\gui\\load_button", "speed", 1.0f, 1.0f) {}
    void OnMouseDown(const FloatPoint&, int32_t) override { ++presses; }
    void OnMouseUp(const FloatPoint&, int32_t) override { ++releases; }
    void OnDoubleClick(const FloatPoint&) override { ++doubles; }
    int presses = 0;
    int releases = 0;
    int doubles = 0;
};

// Fixture over TutorialTest that adds a helper placing a toggle button where a Demolition tip
// looks for it.
class Tutorials : public TutorialTest
{
protected:
    // A demolition button on the panel, as the panel makes it.
    Button& MakeDemolitionButton()
    {
        // Setting gui->demolitionButton lets a Demolition tip find the button. The rectangle (900,
        // 700, 40, 30) is where the demolition test presses at (910, 710) and what the tip's frame
        // is drawn around.
        Handle<Button> button = CreateObject<Button>();
        button->isToggle = true;
        button->x = 900.0f;
        button->y = 700.0f;
        button->width = 40.0f;
        button->height = 30.0f;
        gui->demolitionButton = button;
        level->AddObject(button);
        return *button.Get();
    }
};

TEST_F(Tutorials, TextWidthTendsToThreeByTwo)
{
    // Each case pairs a text height with the width TipTextWidth must return. A zero height still
    // gives 173, and a height of 200 gives 300, the three-by-two ratio in the test name.
    const struct
    {
        int32_t height, width;
    } cases[] = {{20, 189}, {32, 198}, {0, 173}, {200, 300}};
    for (const auto& c : cases)
        EXPECT_EQ(TipTextWidth(c.height), c.width) << c.height;
}

TEST_F(Tutorials, TipsShowInFileOrderOneAtATimeWithTheLevelPaused)
{
    MakeDemolitionButton();
    // Two tips in file order: a Goals tip with a 0.1 s delay, then a Demolition tip that needs the
    // button made above.
    StartTips({{.text = "first", .type = TipType::Goals, .delay = 0.1f}, {.text = "second", .type = TipType::Demolition}});
    ASSERT_NE(dynamic_cast<TutorialItemGoals*>(Item()), nullptr);
    EXPECT_EQ(ItemText(), "first");
    // Before any step the first item exists but is not ready yet, so the manager is waiting.
    EXPECT_TRUE(manager->waiting);

    // Ready on the first step; the delay runs from there: 0.1 s is six steps, the seventh shows.
    Step(6);
    EXPECT_FALSE(manager->waiting);
    EXPECT_FALSE(manager->shown);
    EXPECT_FALSE(level->timeStopped);
    Step();
    EXPECT_TRUE(manager->shown);
    EXPECT_TRUE(level->timeStopped);
    EXPECT_TRUE(manager->IsTipOpen());

    // most keeps the largest pop-up count seen on any step, so the final check proves two pop-ups
    // were never up together.
    int most = 0;
    for (int i = 0; i < 25; ++i)
    {
        Step();
        most = std::max(most, PopUpsOnScreen());
    }
    ASSERT_NE(PopUp(), nullptr);
    // Any press closes the goals tip; the level stays paused until it has faded out.
    manager->OnMouseDown(FloatPoint(10.0f, 10.0f), 0);
    EXPECT_FALSE(Item()->active);
    EXPECT_TRUE(level->timeStopped);
    // The cap of 100 steps makes a tip that never finishes fail the count check instead of hanging
    // the test.
    int steps = 0;
    while (!manager->advance && steps < 100)
    {
        Step();
        ++steps;
        most = std::max(most, PopUpsOnScreen());
    }
    // Twenty steps to fade out, the close on the next.
    EXPECT_EQ(steps, 21);
    EXPECT_FALSE(level->timeStopped);
    EXPECT_TRUE(manager->waiting);
    EXPECT_EQ(PopUpsOnScreen(), 0);
    // After the close the manager waits again but still holds the first item.
    EXPECT_EQ(ItemText(), "first");
    // The next tip's item comes on the next step; ready and without delay, it shows at once.
    Step();
    ASSERT_NE(dynamic_cast<TutorialItemDemolition*>(Item()), nullptr);
    EXPECT_EQ(ItemText(), "second");
    // The queue now holds only the current item, so the finished tip has left it.
    EXPECT_EQ(manager->queue.Count(), 1);
    EXPECT_TRUE(manager->shown);
    EXPECT_TRUE(level->timeStopped);
    EXPECT_EQ(most, 1);
}

TEST_F(Tutorials, AnUnknownTypeIsDroppedOnTheNextUpdate)
{
    WriteTips({{.text = "odd"}, {.text = "next", .type = TipType::Goals}});
    // Type is overwritten after writing with a value the manager does not handle. Start then
    // leaves no item and sets advance, and the next step moves on to the following tip.
    MetadataNative::gMetadata.Level.Tutorial.ItemAt(0)->Type = 9;
    manager->Start();
    EXPECT_EQ(Item(), nullptr);
    EXPECT_TRUE(manager->advance);
    Step();
    ASSERT_NE(Item(), nullptr);
    EXPECT_EQ(ItemText(), "next");
    EXPECT_EQ(manager->queue.Count(), 1);
}

TEST_F(Tutorials, ALevelWithoutTipsStaysIdle)
{
    // With no tips, no item is ever created and the level is never paused.
    WriteTips({});
    manager->Start();
    Step(5);
    EXPECT_EQ(Item(), nullptr);
    EXPECT_FALSE(level->timeStopped);
}

TEST_F(Tutorials, StopHidesTheTipAndEmptiesTheQueue)
{
    StartTips({{.text = "a"}, {.text = "b"}});
    ASSERT_GT(StepUntilShown(), 0);
    Step(25);
    ASSERT_NE(PopUp(), nullptr);
    // Plays counts sounds played. Stop must play exactly one, drop the current tip, empty the
    // queue and switch the manager off.
    const int before = Plays();
    manager->Stop();
    EXPECT_EQ(Plays(), before + 1); // "dialogue_close"
    EXPECT_EQ(Item(), nullptr);
    EXPECT_EQ(manager->queue.Count(), 0);
    EXPECT_FALSE(manager->enabled);
    // The dropped tip's pop-up does not stay behind on the screen.
    EXPECT_EQ(PopUpsOnScreen(), 0);
    // Later steps must not restart anything once the manager is disabled.
    Step(30);
    EXPECT_EQ(Item(), nullptr);
}

TEST_F(Tutorials, WithTipsOffOnlyTheCurrentItemRuns)
{
    StartTips({{.text = "a"}, {.text = "b"}});
    // Tips are switched off after Start, so the first item is already current and is the only one
    // that runs.
    player->ShowTips = false;
    Step(30);
    // Not important: it closed at once, and the tutorial holds at it.
    EXPECT_EQ(ItemText(), "a");
    EXPECT_FALSE(Item()->active);
    EXPECT_EQ(Item()->fade, 0.0f);
    EXPECT_FALSE(manager->shown);
    EXPECT_FALSE(level->timeStopped);
    // Turning tips back on lets the held tutorial move on within a single step.
    player->ShowTips = true;
    Step();
    EXPECT_EQ(ItemText(), "b");
}

TEST_F(Tutorials, AnImportantTipShowsWithTipsOffWithoutPause)
{
    // An important tip ignores ShowTips. After 21 steps it is fully faded in with its pop-up
    // shown, yet the manager never marks itself shown or pauses the level.
    StartTips({{.text = "a", .important = true}});
    player->ShowTips = false;
    Step(21);
    EXPECT_TRUE(Item()->active);
    EXPECT_EQ(Item()->fade, 1.0f);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_TRUE(PopUp()->shown);
    // No box to switch tips off when they are off already.
    EXPECT_EQ(PopUp()->controls.Count(), 0);
    EXPECT_FALSE(manager->shown);
    EXPECT_TRUE(manager->waiting);
    EXPECT_FALSE(level->timeStopped);
}

TEST_F(Tutorials, TheItemFadesSoundsAndOpensItsPopUpInPlace)
{
    StartTips({{.text = "tip"}});
    // Counting from the step that shows the tip, fade grows by 3 × kStep per step.
    ASSERT_GT(StepUntilShown(), 0);
    const int before = Plays();
    // Five item steps reach 0.255; the sixth plays the opening sound.
    Step(5);
    EXPECT_FLOAT_EQ(Item()->fade, 5 * 3 * kStep);
    EXPECT_EQ(Plays(), before);
    Step();
    EXPECT_EQ(Plays(), before + 1);
    // The pop-up opens only on the step where fade reaches 1. After 5 + 1 + 13 = 19 steps it is
    // still absent, and the 20th brings it.
    Step(13);
    EXPECT_EQ(PopUp(), nullptr);
    Step();
    EXPECT_EQ(Item()->fade, 1.0f);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(PopUpsOnScreen(), 1);
    EXPECT_TRUE(PopUp()->shown);
    EXPECT_EQ(PopUp()->layer, 517);
    // Placed at once: the frame stands at its target.
    EXPECT_EQ(PopUp()->frameX.t, 1.0f);
    EXPECT_EQ(PopUp()->frameY.t, 1.0f);
    EXPECT_EQ(PopUp()->x, PopUp()->frameX.target);
    // Centred 60 above the goals strip (40 high).
    EXPECT_FLOAT_EQ(PopUp()->frameY.target + PopUp()->frameHeight.target, 768.0f - 40.0f - 60.0f);
    EXPECT_FLOAT_EQ(PopUp()->frameX.target + PopUp()->frameWidth.target / 2.0f, 512.0f);
    // No further sound plays while the tip stays open.
    Step(30);
    EXPECT_EQ(Plays(), before + 1);

    // Hidden: the pop-up is told to go and leaves the screen once it has closed.
    Item()->Hide();
    EXPECT_EQ(Plays(), before + 2);
    EXPECT_FALSE(PopUp()->shown);
    // Four steps are enough for the closing pop-up to be removed.
    Step(4);
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_EQ(PopUpsOnScreen(), 0);
}

TEST_F(Tutorials, TheTextIsLaidOutWiderThanTwoHundredWhenItIsLong)
{
    // Twenty short words make text long enough that wrapping it at 200 gives a height whose
    // TipTextWidth is above 200.
    std::string words;
    for (int i = 0; i < 20; ++i)
        words += i ? " aa" : "aa";
    StartTips({{.text = words.c_str()}});
    ASSERT_GT(StepUntilShown(), 0);
    Step(21);
    ASSERT_NE(PopUp(), nullptr);
    // The key is missing from the strings: the key itself is the text.
    const TextInfo& cell = *PopUp()->rows.At(0).At(0).Get();
    // The probe wraps the same text at 200. The laid-out cell must be wider than 200 but no wider
    // than the computed width, and so shorter than the probe.
    const Handle<FormattedText> probe = CreateWrappedFormattedText(Item()->text, DefaultFont(), 200);
    const int32_t w = TipTextWidth(probe->height);
    EXPECT_GT(w, 200);
    EXPECT_GT(cell.text->width, 200);
    EXPECT_LE(cell.text->width, w);
    EXPECT_LT(cell.text->height, probe->height);
}

TEST_F(Tutorials, TheDisableTipsBoxSwitchesTipsAndSavesThePlayers)
{
    StartTips({{.text = "tip"}});
    ASSERT_GT(StepUntilShown(), 0);
    Step(21);
    ASSERT_NE(PopUp(), nullptr);
    ASSERT_EQ(PopUp()->controls.Count(), 1);
    auto* box = dynamic_cast<CheckBox*>(PopUp()->controls.ItemAt(0).Get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(hudtest::Narrow(box->text), "disable tips");
    // saved reloads the players and reads the first one's ShowTips, giving true when none load. It
    // then points currentPlayer back at the fixture's player.
    const auto saved = [&]
    {
        PoolArray<Handle<>> players;
        Game::LoadPlayers(players);
        game->currentPlayer = player;
        return players.Count() > 0 ? dynamic_cast<Player*>(players.At(0).Get())->ShowTips : true;
    };
    // Each release on the box toggles ShowTips and must store the change straight away.
    box->OnMouseUp(FloatPoint(0.0f, 0.0f), 0);
    EXPECT_FALSE(player->ShowTips);
    EXPECT_FALSE(saved());
    box->OnMouseUp(FloatPoint(0.0f, 0.0f), 0);
    EXPECT_TRUE(player->ShowTips);
    EXPECT_TRUE(saved());
}

TEST_F(Tutorials, BaseMouseRules)
{
    Handle<Recorder> target = CreateObject<Recorder>();
    level->AddObject(target);
    Handle<Recorder> other = CreateObject<Recorder>();
    level->AddObject(other);
    // Both types run on a plain TutorialItem with the same target; the hovered object decides what
    // a press means.
    for (TipType type : {TipType::Info, TipType::Click})
    {
        Handle<TutorialItem> item = CreateObject<TutorialItem>();
        item->tip.Type = int32_t(type);
        item->target = target;
        target->presses = 0;
        Hover(other);
        item->OnMouseDown(FloatPoint(1.0f, 1.0f), 0);
        // An "Info" tip goes on any press; others only on a press on the target, which still gets it.
        EXPECT_EQ(item->active, type != TipType::Info);
        EXPECT_EQ(target->presses, 0);
        if (type == TipType::Click)
        {
            Hover(target);
            item->OnMouseDown(FloatPoint(1.0f, 1.0f), 0);
            EXPECT_FALSE(item->active);
            EXPECT_EQ(target->presses, 1);
        }
        // active is reset by hand so the release and double-click checks each start from an open
        // tip. Both close the tip and reach the target for both types, which gives the final
        // counts of 2.
        item->active = true;
        Hover(target);
        item->OnMouseUp(FloatPoint(1.0f, 1.0f), 0);
        EXPECT_FALSE(item->active);
        item->active = true;
        item->OnDoubleClick(FloatPoint(1.0f, 1.0f));
        EXPECT_FALSE(item->active);
    }
    EXPECT_EQ(target->releases, 2);
    EXPECT_EQ(target->doubles, 2);
}

TEST_F(Tutorials, GoalsTipDimsAboveTheStrip)
{
    StartTips({{.text = "tip"}});
    ASSERT_GT(StepUntilShown(), 0);
    Step(10);
    // fade is read before drawing because the expected dim alpha is half the fade scaled to 255,
    // placed in the top byte.
    const float fade = Item()->fade;
    // The result of this first Boxes call is discarded, so the boxes compared are the ones from
    // this Draw.
    Boxes();
    manager->Draw(*queue);
    const std::vector<Box> boxes = Boxes();
    ASSERT_GE(boxes.size(), 2u);
    const uint32_t alpha = uint32_t(fade * 0.5f * 255.0f);
    // The dim box runs from x −171, is 1366 wide and reaches down to 728, the top of the 40-high
    // strip.
    EXPECT_EQ(boxes[0], (Box{-171.0f, 0.0f, 1366.0f, 728.0f, alpha << 24}));
    // The arrow (20 x 30 at offset 1, 2) centred above the strip, bobbing between 0 and 10 up.
    const float bob = 5.0f * (std::sin(3.0f * Item()->time) + 1.0f);
    EXPECT_FLOAT_EQ(boxes[1].x, 502.0f + 1.0f);
    EXPECT_FLOAT_EQ(boxes[1].y, 728.0f - 30.0f - bob + 2.0f);
}

TEST_F(Tutorials, TimeTipRaisesThePanelsOwnTipAndClosesInRelax)
{
    GoalsPanel& goals = *panel.Get();
    Handle<TimePanel> band = CreateTimePanel();
    band->x = 400.0f;
    band->y = 700.0f;
    band->width = 200.0f;
    band->height = 60.0f;
    goals.timePanel = band;
    Handle<PopUpWindow> panelTip = CreatePopUpWindow();
    band->tip = panelTip;
    panelTip->layer = 105;
    // While the time tip runs, the panel's own tip is raised from layer 105 to 515 along with the
    // item and the manager.
    StartTips({{.text = "time", .type = TipType::Time}});
    ASSERT_GT(StepUntilShown(), 0);
    Step();
    EXPECT_EQ(panelTip->layer, 515);
    EXPECT_EQ(Item()->layer, 515);
    EXPECT_EQ(manager->layer, 515);

    // The arrow gives way while the panel's own tip is up, and comes back slowly.
    auto* time = static_cast<TutorialItemTime*>(Item());
    EXPECT_EQ(time->arrowAlpha, 1.0f);
    panelTip->shown = true;
    // Seven steps take the arrow fully out. Once the panel tip hides, the arrow climbs back by
    // kStep a step, reaching 10 × kStep after ten steps.
    Step(7);
    EXPECT_EQ(time->arrowAlpha, 0.0f);
    panelTip->shown = false;
    Step(10);
    EXPECT_FLOAT_EQ(time->arrowAlpha, 10 * kStep);

    // A press hides it only while the pointer rests on the panel.
    Hover(gui);
    manager->OnMouseDown(FloatPoint(1.0f, 1.0f), 0);
    EXPECT_TRUE(time->active);
    Hover(band);
    manager->OnMouseDown(FloatPoint(1.0f, 1.0f), 0);
    EXPECT_FALSE(time->active);
    // Once the tip has closed and faded out, the panel tip is back on layer 105 and the level runs
    // again.
    Step(30);
    EXPECT_EQ(panelTip->layer, 105);
    EXPECT_FALSE(level->timeStopped);
}

TEST_F(Tutorials, TimeTipClosesByItselfInRelax)
{
    Handle<TimePanel> band = CreateTimePanel();
    panel->timePanel = band;
    Handle<PopUpWindow> panelTip = CreatePopUpWindow();
    band->tip = panelTip;
    panelTip->layer = 105;
    // With SelectedMode 0, the case the test name calls relax, the time tip closes on its first
    // step after showing. It never fades in or raises the panel tip.
    player->SelectedMode = 0;
    StartTips({{.text = "time", .type = TipType::Time}});
    ASSERT_GT(StepUntilShown(), 0);
    Step();
    EXPECT_FALSE(Item()->active);
    EXPECT_TRUE(manager->advance);
    EXPECT_FALSE(level->timeStopped);
    EXPECT_EQ(panelTip->layer, 105);
    EXPECT_EQ(Item()->fade, 0.0f);
}

TEST_F(Tutorials, TimeTipDrawsTheBarTheDimFrameAndTheArrow)
{
    Handle<TimePanel> band = CreateTimePanel();
    band->x = 400.0f;
    band->y = 700.0f;
    band->width = 200.0f;
    band->height = 60.0f;
    panel->timePanel = band;
    StartTips({{.text = "time", .type = TipType::Time}});
    ASSERT_GT(StepUntilShown(), 0);
    Step(20);
    Boxes();
    manager->Draw(*queue);
    const std::vector<Box> boxes = Boxes();
    // Six boxes: the time bar redrawn in white over its own rectangle, four dim boxes around it,
    // then the arrow. The dim boxes are above down to 700, below from 760 for 8, left up to x 400,
    // and right from x 600.
    ASSERT_EQ(boxes.size(), 6u);
    // At full fade the dim alpha is 1 × 0.5 × 255 = 127.5, truncated to 127.
    const uint32_t dim = uint32_t(127) << 24;
    EXPECT_EQ(boxes[0], (Box{400.0f, 700.0f, 200.0f, 60.0f, 0xFFFFFFFFu}));
    EXPECT_EQ(boxes[1], (Box{-171.0f, 0.0f, 1366.0f, 700.0f, dim}));
    EXPECT_EQ(boxes[2], (Box{-171.0f, 760.0f, 1366.0f, 8.0f, dim}));
    EXPECT_EQ(boxes[3], (Box{-171.0f, 700.0f, 571.0f, 60.0f, dim}));
    EXPECT_EQ(boxes[4], (Box{600.0f, 700.0f, 795.0f, 60.0f, dim}));
    const float bob = 5.0f * (std::sin(3.0f * Item()->time) + 1.0f);
    // The arrow is 20 wide, so centring it on the 200-wide bar gives (200 − 20) / 2 = 90; it also
    // stands 5 higher than over the strip.
    EXPECT_FLOAT_EQ(boxes[5].x, 400.0f + 90.0f + 1.0f);
    EXPECT_FLOAT_EQ(boxes[5].y, 700.0f - 30.0f - 5.0f - bob + 2.0f);
}

TEST_F(Tutorials, DemolitionTipPassesThePressAndClosesOnTheRelease)
{
    Button& button = MakeDemolitionButton();
    int clicks = 0;
    Handle<Recorder> counter = CreateObject<Recorder>();
    button.onClick.target = counter;
    // onClick counts its calls on counter, showing that the release ran the button's click.
    button.onClick.function = [](__BaseClass__* target, Handle<>) -> int32_t
    {
        ++static_cast<Recorder*>(target)->presses;
        return 0;
    };
    StartTips({{.text = "demolish", .type = TipType::Demolition}});
    ASSERT_GT(StepUntilShown(), 0);
    Step(21);
    // Outside the button nothing happens.
    manager->OnMouseDown(FloatPoint(10.0f, 10.0f), 0);
    EXPECT_EQ(button.pressed, 0);
    // A press inside the button's rectangle reaches it but leaves the tip open. The release then
    // closes the tip, toggles the button on and fires onClick once.
    manager->OnMouseDown(FloatPoint(910.0f, 710.0f), 0);
    EXPECT_EQ(button.pressed, 1);
    EXPECT_TRUE(Item()->active);
    manager->OnMouseUp(FloatPoint(910.0f, 710.0f), 0);
    EXPECT_FALSE(Item()->active);
    EXPECT_TRUE(button.toggledOn);
    clicks = counter->presses;
    EXPECT_EQ(clicks, 1);

    Boxes();
    // fade is forced to 1 so the drawn boxes come out at full size and full dim.
    Item()->fade = 1.0f;
    manager->Draw(*queue);
    const std::vector<Box> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 6u);
    // The frame scaled into (907, 697, 50, 44); the arrow under it, mirrored.
    EXPECT_EQ(boxes[0], (Box{907.0f, 697.0f, 50.0f, 44.0f, 0xFFFFFFFFu}));
    EXPECT_EQ(boxes[4], (Box{957.0f, 697.0f, 288.0f, 44.0f, uint32_t(127) << 24}));
}

TEST_F(Tutorials, BonusTipWaitsForTheBarAndStartsTheBonusThroughItsButton)
{
    Handle<Bonus> bonus = CreateObject<Bonus>();
    Handle<ButtonRecorder> button = CreateObject<ButtonRecorder>();
    button->x = 300.0f;
    button->y = 720.0f;
    button->width = 40.0f;
    button->height = 40.0f;
    bonus->button = button;
    Handle<ParticlesObject> particles = bonus->readyParticles;
    // The bonus's ready particles start on layer 105. While the tip runs they are lifted to 515,
    // and they drop back once it has faded out.
    ASSERT_EQ(particles->layer, 105);
    MetadataNative::TutorialTip tip;
    tip.Type = int32_t(TipType::Click);
    tip.Trigger = int32_t(TutorialTrigger::ObjectAvailable);
    Handle<BonusTutorial> item = CreateBonusTutorial(&tip, bonus);
    EXPECT_EQ(item->layer, 515);
    // With the ObjectAvailable trigger, the item is ready only once the bonus is available.
    EXPECT_FALSE(item->IsReady());
    bonus->available = true;
    EXPECT_TRUE(item->IsReady());

    item->Update(kStep);
    EXPECT_EQ(particles->layer, 515);
    EXPECT_GT(item->fade, 0.0f);
    // Not on the button: nothing.
    Hover(particles);
    item->OnMouseDown(FloatPoint(1.0f, 1.0f), 0);
    EXPECT_EQ(button->presses, 0);
    Hover(button);
    // Only a press on the bonus's own button is forwarded to it; the release that follows closes
    // the tip.
    item->OnMouseDown(FloatPoint(310.0f, 730.0f), 0);
    EXPECT_EQ(button->presses, 1);
    EXPECT_TRUE(item->active);
    item->OnMouseUp(FloatPoint(310.0f, 730.0f), 0);
    EXPECT_EQ(button->releases, 1);
    EXPECT_FALSE(item->active);
    for (int i = 0; i < 30; ++i)
        item->Update(kStep);
    EXPECT_EQ(item->fade, 0.0f);
    EXPECT_EQ(particles->layer, 105);

    // Before it has faded in, a bonus that is running ends the tip.
    Handle<BonusTutorial> again = CreateBonusTutorial(&tip, bonus);
    bonus->active = true;
    again->Update(kStep);
    EXPECT_FALSE(again->active);
    EXPECT_EQ(again->fade, 0.0f);

    // Any other trigger is ready at once; an "Info" tip goes on any press.
    tip.Trigger = int32_t(TutorialTrigger::None);
    tip.Type = int32_t(TipType::Info);
    bonus->available = false;
    Handle<BonusTutorial> info = CreateBonusTutorial(&tip, bonus);
    EXPECT_TRUE(info->IsReady());
    info->OnMouseDown(FloatPoint(1.0f, 1.0f), 0);
    EXPECT_FALSE(info->active);
}

TEST_F(Tutorials, TheLevelStartsItsTutorialOnItsSecondStep)
{
    // Writing the tips does not start them. The first level update leaves the queue empty, the
    // second fills it, and the third does not add the tip again.
    WriteTips({{.text = "a"}});
    level->Update(kStep);
    EXPECT_EQ(manager->queue.Count(), 0);
    level->Update(kStep);
    EXPECT_EQ(manager->queue.Count(), 1);
    ASSERT_NE(Item(), nullptr);
    level->Update(kStep);
    EXPECT_EQ(manager->queue.Count(), 1);
}
} // namespace
