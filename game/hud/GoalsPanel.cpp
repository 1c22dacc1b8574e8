/*
 * Builds one goal item per goal text key, keeps them in display order through a goal-type-to-index
 * table, and on each update recounts open and complete goals, picks the items to show and slides
 * them towards their slots. Init creates the items and exactly one time panel, bonus or normal;
 * Attach and Detach add and remove that panel on the same screen as the goals panel. SortItems
 * reorders the items by the level's goal order, rebuilds the index table and snaps the items into
 * place. Update writes each item's `shown` flag and the level's completed flag, and Draw paints
 * the strip and the summary.
 */
#include "game/hud/GoalsPanel.h"

#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/app/VideoMode.h"
#include "game/gui/ControlDraw.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TimePanelBonus.h"
#include "game/level/Level.h"
#include "game/metadata/views/LevelViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
namespace
{
constexpr int32_t kItemLayer = 101;
// Only this many open goals show at once; the rest wait, in display order, until an earlier shown
// goal completes.
constexpr int32_t kMostShown = 3;
// Where the first slot stands, right of the summary text, and the room between two goals.
constexpr float kSlotStart = 256.0f;
constexpr float kSlotGap = 20.0f + 20.0f;

// Items are kept as base handles; the cast relies on every entry having been made by
// CreateGoalItem, as Init does.
GoalItem* ItemAt(const HandleArray& items, int32_t i)
{
    return static_cast<GoalItem*>(static_cast<GameObject*>(items.ItemAt(i).Get()));
}
} // namespace

bool IsBonusLevel()
{
    // Follows game, level screen and level metadata in turn; a missing link, or missing bonus
    // settings, gives false.
    auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    auto* view = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    if (view == nullptr)
        return false;
    Handle<Metadata::Level_Bonus_Settings> settings = view->GetLevelBonusSettings();
    return settings.Get() != nullptr && settings->IsLevelBonus();
}

GoalsPanel::GoalsPanel()
{
    Init();
}

void GoalsPanel::Init()
{
    panelImage = MakeAnimation("data\\images\\gui\\menu_achieve\\panel_jobs");
    experienceBand = MakeAnimation("data\\images\\gui\\menu_achieve\\experience_band");
    experiencePanel = MakeAnimation("data\\images\\gui\\menu_achieve\\expirience_panel");
    experienceStar = MakeAnimation("data\\images\\gui\\menu_achieve\\experience_star");
    // One item per goal text key, so item i starts as goal type i and typeToIndex starts as the
    // identity until SortItems reorders.
    const int32_t count = GoalTextKeys.Count();
    // The array is filled with empty handles first, so that At(i) below has an entry to assign.
    items.Clear();
    for (int32_t i = 0; i < count; ++i)
        items.Append(Handle<>());
    int32_t* indexes = typeToIndex.Allocate(count);
    for (int32_t i = 0; i < count; ++i)
        indexes[i] = 0;
    typeToIndex.SetCount(count);
    auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->levelScreen.Get()) : nullptr;
    for (int32_t i = 0; i < count; ++i)
    {
        Handle<GoalItem> item = CreateGoalItem(i);
        items.At(i) = item;
        // Without a level screen the items are created but added to no screen.
        if (screen != nullptr)
            screen->AddObject(item);
        item->layer = kItemLayer;
        item->textKey = GetGoalTextKey(i);
        typeToIndex.At(i) = i;
    }
    openCount = 0;
    doneCount = 0;
    // The same test picks the panel again in ActiveTimePanel, so both calls must see the same
    // level.
    if (IsBonusLevel())
        timePanelBonus = CreateTimePanelBonus();
    else
        timePanel = CreateTimePanel();
}

Handle<GameObject> GoalsPanel::ActiveTimePanel() const
{
    const Handle<>& panel = IsBonusLevel() ? timePanelBonus : timePanel;
    return Handle<GameObject>(panel.Slot(), panel.Slot() > 0);
}

void GoalsPanel::Attach(Handle<> screen)
{
    Control::Attach(screen);
    Handle<GameObject> panel = ActiveTimePanel();
    // Attaching the time panel to the screen makes the screen update it, which is why Update here
    // leaves it alone.
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()); target != nullptr && panel.Get() != nullptr)
        target->AddObject(panel);
}

void GoalsPanel::Detach(Handle<> screen)
{
    Control::Detach(screen);
    Handle<GameObject> panel = ActiveTimePanel();
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr || panel.Get() == nullptr)
        return;
    // Removed only when the screen still holds it.
    const int32_t index = target->objects.IndexOf(panel);
    if (index >= 0)
        target->RemoveObjectAt(index);
}

Handle<GoalItem> GoalsPanel::GetGoalItem(int32_t goalType) const
{
    const int32_t index = typeToIndex.At(goalType);
    return Handle<GoalItem>(items.At(index).Slot(), true);
}

int32_t GoalsPanel::CompareOrder(const Handle<>& a, const Handle<>& b)
{
    const auto* first = static_cast<GoalItem*>(static_cast<GameObject*>(a.Get()));
    const auto* second = static_cast<GoalItem*>(static_cast<GameObject*>(b.Get()));
    // Ascending goal order: orders 3 and 1 give 2, so the second item sorts first.
    return first->GetOrder() - second->GetOrder();
}

void GoalsPanel::SortItems()
{
    items.Sort(0, items.Count() - 1, &GoalsPanel::CompareOrder);
    // Rebuilds the index so GetGoalItem follows the new positions; if type 5 now sits at index 0,
    // typeToIndex[5] becomes 0.
    for (int32_t i = 0; i < items.Count(); ++i)
        typeToIndex.At(ItemAt(items, i)->goalType) = i;
    // A zero-length update sets the `shown` flags and slot targets before the items run.
    Update(0.0f);
    // Every item starts at its slot, fully faded in or out.
    for (int32_t i = 0; i < items.Count(); ++i)
        ItemAt(items, i)->Update(10.0f);
}

void GoalsPanel::Update(float dt)
{
    Control::Update(dt);
    openCount = 0;
    doneCount = 0;
    // The level counts as completed only when at least one goal has a target and every such goal
    // is complete.
    bool allDone = true;
    bool noGoal = true;
    int32_t shownSoFar = 0;
    for (int32_t i = 0; i < items.Count(); ++i)
    {
        GoalItem* item = ItemAt(items, i);
        const int32_t target = item->GetTarget();
        const bool complete = item->IsComplete();
        if (target > 0)
        {
            if (complete)
                ++doneCount;
            else
            {
                ++openCount;
                allDone = false;
            }
            noGoal = false;
        }
        // Complete goals and goals with target 0 never show; the rest show in display order while
        // unlocked and fewer than three are shown.
        item->shown = !complete && target >= 1 && shownSoFar < kMostShown && item->IsUnlocked();
        if (item->shown)
            ++shownSoFar;
    }
    if (auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr)
        level->completed = allDone && !noGoal;

    // Each shown, slotted item gets the running offset, then the offset grows by its text width
    // plus the gap: widths 100 and 80 give slots 0 and 140.
    float slot = 0.0f;
    for (int32_t i = 0; i < items.Count(); ++i)
    {
        GoalItem* item = ItemAt(items, i);
        if (!item->shown || item->noSlot)
            continue;
        if (slot != item->slideX.target)
            RetargetAnimated(item->slideX, slot);
        slot += (item->textObject.Get() != nullptr ? float(item->textObject->width) : 0.0f) + kSlotGap;
    }
    // Restarted every frame towards slot + 256, so each item glides a fixed share of the way.
    const float offScreen = 1024.0f + 2.0f * float(WideScreenOffset);
    for (int32_t i = 0; i < items.Count(); ++i)
    {
        GoalItem* item = ItemAt(items, i);
        if (!item->shown)
            continue;
        // A goal without a slot slides off to the right; its target stops growing once off screen.
        const float target = item->noSlot && item->slideX.target > offScreen ? item->slideX.target
                                                                             : item->slideX.target + kSlotStart;
        RetargetAnimated(item->slideX, target);
    }
    // The time panel is not updated here: the screen it was attached to updates it once per step,
    // and a second update would run its counts and fills at twice their rates.
}

void GoalsPanel::Draw(RenderQueue& queue)
{
    // The strip spans both widescreen bands and sits on the bottom edge of the 768-high screen.
    const float band = float(WideScreenOffset);
    const Color white{{255, 255, 255, 255}};
    if (panelImage.Get() != nullptr)
    {
        const float h = FrameH(panelImage);
        panelImage->DrawScaled(queue, FloatRect{-band, 768.0f - h, 1024.0f + 2.0f * band, h}, 0.0f,
                               FloatPoint(0.5f, 0.5f), white);
    }
    // Uses the counts of the last Update, so the summary disappears on the update in which the
    // last open goal completes.
    if (openCount == 0)
        return;
    const FontRef font = DefaultFont();
    if (font)
        queue.DrawText(CreateFormattedText(SummaryText(), font), FloatPoint(-band, 748.0f), white);
}

PoolWString GoalsPanel::SummaryText() const
{
    // Example: two complete and one open goal give "header | goals summary 2/3: ".
    PoolWString text = CurrentGoalLevel().BuildHeaderText();
    text.Append(PoolWString(u" | "));
    text.Append(gGame->strings.GetText(PoolString("goals summary")));
    text.Append(PoolWString(u" "));
    text.Append(PoolWString::FromInt(doneCount));
    text.Append(PoolWString(u"/"));
    text.Append(PoolWString::FromInt(doneCount + openCount));
    text.Append(PoolWString(u": "));
    return text;
}
} // namespace Game

Handle<Game::GoalsPanel> CreateGoalsPanel()
{
    return CreateObject<Game::GoalsPanel>();
}
