/*
 * Runs the tutorial end gate as a locked, then workable, then open obstacle. Init loads the images
 * for variant 0 or -1, links the open goal as the tip's aux object, and sets variant -1 open at
 * once. IsLocked tests the key goal and the placement order. StartAction either refuses through
 * OnActivate or queues a single-step work cycle: its progress copies WorkTimer into openFraction,
 * and its end frees the footprint, credits the goal, plays the sound and clears the level flag.
 * Update allows orders only while the level-18 flag is set, and once the gate is open it plays the
 * middle animation to its last frame.
 */
#include "game/quests/Gate.h"

#include "core/Maths.h"
#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObjectInfo.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/level/TaskCreators.h"
#include "game/presentation/Animation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

namespace Game
{
namespace
{
// Colour of the info window's title row.
constexpr Color kTitleGreen{{74, 141, 61, 255}};
// The key goal that unlocks the gate and the goal its opening advances.
constexpr int32_t kKeyGoal = 56;
// Credited once by OnOpenDone, which then drops the link.
constexpr int32_t kOpenGoal = 57;
// A placement "order" from this value on opens the gate without the key.
constexpr int32_t kKeyWaived = 100;

// With no game, the text is empty.
PoolWString Text(const PoolString& key)
{
    return gGame != nullptr ? gGame->strings.GetText(key) : PoolWString();
}

void RefreshLevelMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void PlayAtGate(const char* name, float x)
{
    if (SoundResource* sound = GetSound(PoolString(name)).Get())
        sound->PlayAt(x, false);
}

// Update reads this flag to decide whether the gate takes orders, so clearing it at the start and
// at the end of the opening stops new orders.
void ClearGateSignal()
{
    if (Level* level = CurrentLevel())
        level->level18Flag = false;
}

// A missing sheet counts as finished, so Update stops advancing it; with 8 frames, frame 7 is the
// last.
bool OnLastFrame(const Animation& animation)
{
    const AnimationResource* sheet = animation.resource.Get();
    return sheet == nullptr || animation.frame >= sheet->FrameCount() - 1;
}

// Skips layers that are missing or have no resource, so a gate with partial images still draws.
void DrawLayer(Animation* animation, RenderQueue& queue, FloatPoint at)
{
    if (animation != nullptr && animation->resource.Get() != nullptr)
        animation->Draw(queue, at, kWhite);
}
} // namespace

Gate::Gate(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Gate::Init(ObjectEditor* editorRecord)
{
    if (Selection.Get() != nullptr)
        Selection->big = true;
    openFraction = 0.0f;
    footprintState = 0;
    RefreshLevelMap();
    blocking = true;
    // Without an editor record the variant is 0. Any variant other than 0 or -1 loads no images
    // and leaves Info null, which makes ShowInfoWindows return early.
    const int32_t variant = editorRecord != nullptr ? editorRecord->variant : 0;
    if (variant == 0 || variant == -1)
    {
        middleAnimation = ImageOrBlank("data\\images\\gates\\TutorialEndGate\\gate_animation");
        leftLeaf = ImageOrBlank("data\\images\\gates\\TutorialEndGate\\gate_left");
        rightLeaf = ImageOrBlank("data\\images\\gates\\TutorialEndGate\\gate_right");
        Info = gGame != nullptr ? gGame->objects.FindRow("tutorial end gate") : nullptr;
        InfoKey = PoolString("tutorial end gate info");
    }
    if (variant == -1)
    {
        // Scenery: open from the start, its animation well into its only pass.
        openFraction = 1.0f;
        WorkTimer = -1.0f;
        footprintState = 1;
        RefreshLevelMap();
        blocking = false;
        NormalSelectable = false;
        middleAnimation->repeatCount = 1;
        middleAnimation->elapsed += 4.0f;
        // Picks the shown frame from the shifted elapsed time; openFraction 1 then lets Update
        // play out the rest.
        middleAnimation->UpdateFrame();
    }
    // A tip pointing at the gate lasts while the goal is held.
    goalLink = LevelGoalItem(kOpenGoal);
    // The tip and the goal share one link; OnOpenDone clears both.
    AuxObject = goalLink;
    TutorialDoneWhenEmpty = true;
}

bool Gate::IsLocked() const
{
    Handle<> key = LevelGoalItem(kKeyGoal);
    auto* goal = dynamic_cast<GoalItem*>(key.Get());
    const bool found = goal != nullptr && goal->done;
    const int32_t order = placementRecord != nullptr ? placementRecord->order : -1;
    // If the key is not found, order 99 locks the gate and order 100 opens it; with no placement
    // the order is -1, so only the key unlocks it.
    return !found && order < kKeyWaived;
}

void Gate::Update(float dt)
{
    MapObject::Update(dt);
    if (IsLocked() && Selection.Get() != nullptr)
        Selection->state = 2;
    // Only the level-18 signal lets workers at the gate; an open gate takes no more orders.
    Level* level = CurrentLevel();
    // Recomputed on every update, so OnOpenStart's false lasts only because it also clears the
    // flag.
    NormalSelectable =
        openFraction < 1.0f && level != nullptr && level->levelNumber == 18 && level->level18Flag;
    // Once open, the animation advances each update until its last frame and then holds there.
    if (openFraction == 1.0f && middleAnimation.Get() != nullptr && !OnLastFrame(*middleAnimation.Get()))
        middleAnimation->Advance(dt);
}

void Gate::UpdateBounds()
{
    SetBoundsFromImage(*this, middleAnimation.Get());
}

void Gate::Draw(RenderQueue& queue)
{
    // Left leaf, middle, then right leaf, so the right leaf is drawn over the others.
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    DrawLayer(leftLeaf.Get(), queue, at);
    DrawLayer(middleAnimation.Get(), queue, at);
    DrawLayer(rightLeaf.Get(), queue, at);
}

void Gate::StartAction()
{
    // A locked gate gets the refusal feedback instead of a job.
    if (IsLocked())
    {
        OnActivate();
        return;
    }
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::SingleStep;
    cycle.speedBonusFlag = 0;
    cycle.makeStep = &MakeActionTask;
    cycle.hooks.onStart = MakeCallback<Gate, &Gate::OnOpenStart>(self);
    cycle.hooks.onProgress = MakeCallback<Gate, &Gate::OnOpenProgress>(self);
    cycle.hooks.onEnd = MakeCallback<Gate, &Gate::OnOpenDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void Gate::OnOpenStart(Handle<>)
{
    NormalSelectable = false;
    ClearGateSignal();
}

void Gate::OnOpenProgress(Handle<> task)
{
    // openFraction copies WorkTimer right after StandardStepProgress handles the task, so the gate
    // follows the opening work.
    StandardStepProgress(this, task);
    openFraction = WorkTimer;
}

void Gate::OnOpenDone(Handle<>)
{
    openFraction = 1.0f;
    WorkTimer = -1.0f;
    footprintState = 1;
    RefreshLevelMap();
    blocking = false;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, SelfHandle(*this));
    goalLink = Handle<>();
    AuxObject = Handle<>();
    PlayAtGate("big_gate_open", x);
    ClearGateSignal();
}

void Gate::OnActivate()
{
    HideWindows();
    // A negative WorkTimer (idle) or 1 (done) gives the no-icon, a 10-second press timer and the
    // wrong-click sound; during work these are skipped.
    if (WorkTimer < 0.0f || WorkTimer == 1.0f)
    {
        if (auto* icon = dynamic_cast<InfoIcon*>(NoIcon.Get()))
            icon->Show(0.0f);
        pressTimer = 10.0f;
        if (WrongClickSound.Get() != nullptr)
            WrongClickSound->PlayAt(x, false);
    }
    // An unreachable gate shows the worker path and stops there.
    if (!reachable)
    {
        ShowWorkerPath();
        return;
    }
    if (UnitsAvailable)
        return;
    // A slot of 0 or less is taken to mean the window does not exist yet, so it is created before
    // it is marked shown.
    if (NoUnitsWindow.Slot() <= 0)
        ShowNoUnitsPopup();
    if (auto* window = dynamic_cast<PopUpWindow*>(NoUnitsWindow.Get()))
        window->shown = true;
    if (Level* level = CurrentLevel())
        if (auto* gui = dynamic_cast<GUI*>(level->panel.Get()))
            gui->HighlightResources(false, false, false, false, true, false);
}

// Rebuilds two rows: the green title from InfoKey, and the text in black only when it is not
// empty.
void Gate::BuildResourceLines(const PoolWString& text, const PoolWString&)
{
    auto* window = dynamic_cast<PopUpWindow*>(InfoWindow.Get());
    if (Info == nullptr || window == nullptr)
        return;
    window->rows.Clear();
    window->rows.Append(PopUpRow{});
    window->rows.Append(PopUpRow{});
    window->rows.ItemAt(0).Append(
        CreateTextInfoWithFont(Text(InfoKey), DefaultFont(), FloatPoint{}, kTitleGreen));
    if (text.Length() > 0)
        window->rows.ItemAt(1).Append(CreateTextInfoWithFont(text, DefaultFont(), FloatPoint{}, kBlack));
}

void Gate::ShowInfoWindows(float t)
{
    if (Info == nullptr)
        return;
    const bool locked = IsLocked();
    // A negative t creates the window, adds it to the level and fills it, with the profit text
    // only while the gate is locked.
    if (t < 0.0f)
    {
        Handle<PopUpWindow> created = CreatePopUpWindow();
        InfoWindow = created;
        if (Level* level = CurrentLevel())
            level->AddObject(created);
        BuildResourceLines(locked ? Text(PoolString("gate profit info")) : PoolWString(), PoolWString());
        created->shown = true;
    }
    auto* window = dynamic_cast<PopUpWindow*>(InfoWindow.Get());
    // Without both rows and a title item, there is nothing to lay out.
    if (window == nullptr || window->rows.Count() < 2 || window->rows.ItemAt(0).Count() == 0)
        return;
    if (locked)
    {
        const float h = PopUpItemHeight(*window->rows.ItemAt(0).At(0).Get());
        // Places the second row below the title; a title 20 high gives 21 + RoundHalfDown(10) =
        // 31.
        PlaceInfoRow(window->rows.ItemAt(1), (h + 1.0f) + RoundHalfDown(h * 0.5f), t);
    }
    window->Layout(0.0f, 0.0f, Handle<GameObject>::FromIndex(ownHandle));
    // Snapped only when the window is created.
    if (t < 0.0f)
        SnapPopUp(*window);
    CenterInfoRow(window->rows.ItemAt(0), *window);
    if (locked)
        CenterInfoRow(window->rows.ItemAt(1), *window);
}
} // namespace Game

Handle<Game::Gate> CreateGate(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Gate>(editorRecord);
}
