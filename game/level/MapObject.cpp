/*
 * Gives every clickable level object its click rules, per-frame state and on-screen helpers: the
 * tick and cross icons, the selection ring, the busy bytes and two blink channels. Init creates
 * the icons, ring, bar and sounds, and Attach and Detach put the icons and ring on the game screen
 * and take them off again. A left click on an idle object either starts its action or explains the
 * refusal through OnActivate, and button -1 on an ordered object cancels its queued jobs. Update
 * runs every frame: it recomputes the affordability flags and ring state, drives the info windows,
 * places the icons over the hot spot and steps the blinks. WorkTimer is the shared state that most
 * of these decisions read.
 */
#include "game/level/MapObject.h"

#include "core/Maths.h"
#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/Factory.h"
#include "game/buildings/House.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/gui/ProgressBar.h"
#include "game/hud/GUI.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObjectInfo.h"
#include "game/level/ObjectSelection.h"
#include "game/level/PathObject.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"

#include <algorithm>

namespace Game
{
namespace
{
GameScreen* CurrentScreen()
{
    // Null when there is no game or when the current screen is not a GameScreen, so callers skip
    // screen work.
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

bool DemolitionMode(Level* level)
{
    // Demolition mode is read from the level panel; no level, or a panel that is not a GUI, counts
    // as normal mode.
    auto* gui = level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
    return gui != nullptr && gui->demolitionMode != 0;
}

bool WindowShown(const Handle<>& window)
{
    // An empty handle, or one that is not a pop-up window, counts as not shown.
    auto* popUp = dynamic_cast<PopUpWindow*>(window.Get());
    return popUp != nullptr && popUp->shown;
}

void HideWindow(const Handle<>& window)
{
    // Only clears the shown byte: the window stays in the level list until UpdateInfoWindows finds
    // it faded and removes it.
    if (auto* popUp = dynamic_cast<PopUpWindow*>(window.Get()))
        popUp->shown = false;
}

// A sound record of the name, silent when the library has none.
SoundRef NamedSound(const char* name)
{
    return SoundRef(GetSound(PoolString(name)).Get());
}

Handle<InfoIcon> RestingIcon(const char* image)
{
    // An icon whose image is null is returned as created, without the one-shot setup.
    Handle<InfoIcon> icon = CreateInfoIcon(image);
    // Played once and left on the last frame: the icon only fades.
    if (icon->image.Get() != nullptr)
    {
        icon->image->repeatCount = 1;
        icon->image->elapsed = 10000.0f;
    }
    return icon;
}

// One step of a blink channel; the channel runs only while the caller says so.
void StepBlink(float& value, bool& rising, int32_t& count, float dt)
{
    // The level moves 3 per second and is clamped to 0..1. For example, with dt 0.1 a rising pulse
    // goes 0.3, 0.6, 0.9 and then 1.0, so one rise takes about a third of a second.
    value = std::clamp(rising ? value + 3.0f * dt : value - 3.0f * dt, 0.0f, 1.0f);
    // The exact comparison works because the clamp returns exactly 1.0 at the top.
    if (value == 1.0f)
        rising = false;
    // Each fall to 0 counts one pulse. A count of 0 restarts, so a fresh blink gives two pulses,
    // and the second fall ends it. A count forced to 99 reaches 100 on the next fall and ends at
    // once.
    if (value <= 0.0f)
    {
        ++count;
        if (count < 2)
        {
            value = 0.0f;
            rising = true;
        }
        else
        {
            // -1 marks the channel idle, and Update's ">= 0" test then stops stepping it.
            value = -1.0f;
        }
    }
}
} // namespace

MapObject::MapObject()
{
    Init();
}

MapObject::~MapObject() = default;

// Resets every field to its idle default and creates the helper objects. UnitsAvailable starts
// false here and becomes true only when Update recomputes it for an object with a balance row.
void MapObject::Init()
{
    WorkIconAnchorX = 0.5f;
    WorkIconAnchorY = 0.5f;
    NeedsDefreezeDruid = false;
    hittable = glowOnHover = true;
    hovered = druidJob = false;
    Affordable = UpgradeAffordable = true;
    UnitsAvailable = MaxedMarker = DemolishSelectable = false;
    NormalSelectable = Usable = QuestMet = true;
    WorkFade = 0.0f;
    spareValue = 0;
    // -1 is idle, so a left click is accepted straight away.
    WorkTimer = -1.0f;
    // Without a row, Update skips affordability, the ring state and the info windows entirely.
    Info = UpgradeInfo = nullptr;
    LoadIcon = MakeAnimation("data\\images\\gui\\icons\\load");
    Handle<ProgressBar> bar = CreateProgressBar("data\\images\\gui\\progress_bar\\small_green_bar\\", 0);
    bar->SetValue(0.0f);
    InfoProgressBar = bar;
    YesIcon = RestingIcon("data\\images\\gui\\yes");
    NoIcon = RestingIcon("data\\images\\gui\\no");
    WrongClickSound = NamedSound("wrongclick");
    Selection = CreateObjectSelection();
    // The ring names its owner without keeping it alive: the two never form a cycle.
    Selection->owner = Handle<>::Attach(ownHandle);
    // Both blink channels start idle. SetSelected is what starts them.
    BlinkA = BlinkB = -1.0f;
    BlinkUpA = BlinkUpB = false;
    BlinkCountA = BlinkCountB = 0;
    OwnInfo.ResetData();
    TutorialDoneWhenEmpty = false;
    WaypointClickSound = NamedSound("waypoint_click");
}

// The icons and ring are shared with the screen's draw list. The screen parameter is unused, and
// the current screen is looked up instead.
void MapObject::Attach(Handle<>)
{
    if (GameScreen* screen = CurrentScreen())
    {
        // The InfoIcon handles are re-typed by slot so the screen takes them as game objects.
        screen->AddObject(Handle<GameObject>::FromIndex(YesIcon.Slot()));
        screen->AddObject(Handle<GameObject>::FromIndex(NoIcon.Slot()));
        screen->AddObject(Selection);
    }
    WorkPointBusy.Clear();
    // Busy bytes are indexed by enter point; kinds may list more enter points than work points.
    int32_t count = 0;
    // Without an editor record the busy array stays empty. With 2 worker points and 3 enter points
    // it gets 3 zero bytes.
    if (editorRecord != nullptr)
        count = std::max(editorRecord->workerPoints.Count(), editorRecord->enterPoints.Count());
    for (int32_t i = 0; i < count; ++i)
        WorkPointBusy.Append(0);
}

void MapObject::Detach(Handle<>)
{
    // Windows are only hidden here; the icons and ring leave the screen right away.
    HideWindows();
    if (GameScreen* screen = CurrentScreen())
    {
        screen->RemoveObject(YesIcon);
        screen->RemoveObject(NoIcon);
        screen->RemoveObject(Selection);
    }
}

void MapObject::OnMouseDown(const FloatPoint&, int32_t button)
{
    // An object waiting for removal ignores all input.
    if (removeRequested)
        return;
    // Only an idle object reacts to button 0. A button-0 click while the object is ordered or
    // working does nothing.
    if (WorkTimer < 0.0f && button == 0)
    {
        // Any failed condition sends the click to OnActivate, which explains the refusal; no
        // action starts and no waypoint sound plays.
        if (!reachable || !Affordable || !UnitsAvailable || !QuestMet)
        {
            OnActivate();
            return;
        }
        StartAction();
        if (WaypointClickSound.Get() != nullptr)
            WaypointClickSound->PlayAt(512.0f, false);
        return;
    }
    // Button -1 cancels only while the timer is exactly 0. Once work is under way (above 0), the
    // press is ignored.
    if (WorkTimer == 0.0f && button == -1)
        FinishAction();
}

void MapObject::OnMouseUp(const FloatPoint&, int32_t)
{
    if (removeRequested)
        return;
    // The ring hides while the object is ordered or working; Update shows it again when the timer
    // is idle or at 1.0.
    if (WorkTimer >= 0.0f && Selection.Get() != nullptr)
        Selection->hidden = true;
}

void MapObject::OnMouseEnter()
{
    // The hovered flag is what UpdateInfoWindows reads to decide whether to open a window.
    if (!removeRequested)
        hovered = true;
}

void MapObject::OnMouseLeave()
{
    if (removeRequested)
        return;
    hovered = false;
    // Leaving the object hides every window so that they fade out.
    HideWindows();
}

// The base class does nothing on click.
void MapObject::StartAction() {}

void MapObject::FinishAction()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // Druid jobs sit in a separate queue from worker jobs.
    auto* queue = dynamic_cast<GlobalTaskManager*>((druidJob ? level->druidQueue : level->workerQueue).Get());
    // If the queue is missing or reports nothing finished, the object stays in its ordered state.
    if (queue == nullptr || !queue->FinishTasksOf(Handle<>::FromIndex(ownHandle)))
        return;
    if (auto* icon = dynamic_cast<InfoIcon*>(YesIcon.Get()))
        icon->Hide(0.0f);
    WorkTimer = -1.0f;
    // All enter points are freed together, because every job of the object was dropped.
    for (int32_t i = 0; i < WorkPointBusy.Count(); ++i)
        WorkPointBusy.ItemAt(i) = 0;
}

// The loop also visits this object, so a pulse it runs on the other channel is ended too.
void MapObject::SetSelected(bool channel)
{
    if (LevelMap* map = CurrentLevelMap())
        for (int32_t i = 0; i < map->trackedObjects.Count(); ++i)
        {
            auto* other = dynamic_cast<MapObject*>(map->trackedObjects.ItemAt(i).Get());
            if (other == nullptr)
                continue;
            if (!channel && other->BlinkB > 0.0f)
            {
                // A count of 99 plus a falling direction lets the running pulse fall once more and
                // then end. Update steps a channel only while the other is at or below 0, so the
                // new blink waits for that fall.
                other->BlinkCountB = 99;
                other->BlinkUpB = false;
            }
            if (channel && other->BlinkA > 0.0f)
            {
                other->BlinkCountA = 99;
                other->BlinkUpA = false;
            }
        }
    // The count is reset even for a pulse already running. That pulse keeps its level and
    // direction, and gives one more pulse after its current fall.
    float& value = channel ? BlinkB : BlinkA;
    (channel ? BlinkCountB : BlinkCountA) = 0;
    if (value > 0.0f)
        return;
    // A channel that is idle or between pulses starts from 0 and rises.
    value = 0.0f;
    (channel ? BlinkUpB : BlinkUpA) = true;
}

void MapObject::HideWindows()
{
    // Covers all twelve window fields, including the two spare ones.
    for (const Handle<>* window : {&UnusableWindow, &NoPathWindow, &NoUnitsWindow, &InfoWindow, &NoResourcesWindow,
                                   &NoUpgradeResourcesWindow, &DemolitionWindow, &NoDemolitionResourcesWindow,
                                   &NoUpgradesWindow, &NoQuestWindow, &spareWindow1, &spareWindow2})
        HideWindow(*window);
}

void MapObject::ResetInfo()
{
    HideWindows();
    FadeRoutePreviews();
    if (auto* icon = dynamic_cast<InfoIcon*>(NoIcon.Get()))
        icon->Hide(-1.0f);
    if (auto* icon = dynamic_cast<InfoIcon*>(YesIcon.Get()))
        icon->Show(0.0f);
}

void MapObject::FadeRoutePreviews()
{
    if (Level* level = CurrentLevel())
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* path = dynamic_cast<PathObject*>(level->ObjectAt(i)))
                path->fade = 1.0f;
}

void MapObject::UpdateAffordability(Level& level, bool demolition)
{
    // Everything defaults to true, so a building whose chosen row is null (no upgrade left) never
    // shows a shortage.
    Affordable = UpgradeAffordable = UnitsAvailable = true;
    if (auto* building = dynamic_cast<BuildingObject*>(this))
    {
        const ObjectInfo* row = nullptr;
        int32_t set = 0;
        // The first matching case wins. In demolition mode every building is priced by its
        // demolition costs, and a broken factory is priced by its normal (set 0) costs rather than
        // its collect costs.
        if (demolition)
        {
            row = Info;
            set = 1;
        }
        else if (building->IsBroken())
        {
            row = Info;
            set = 0;
        }
        else if (dynamic_cast<MainBuilding*>(this) != nullptr)
        {
            row = UpgradeInfo;
        }
        else if (dynamic_cast<Factory*>(this) != nullptr)
        {
            row = Info;
            set = 2;
        }
        else if (auto* house = dynamic_cast<House*>(this))
        {
            // A house that is upgrading, burning, burnt, part-built or holding profit is priced by
            // its collect costs; otherwise it is priced by its next upgrade.
            const bool busy = house->upgrading || house->burning || house->burnt ||
                              (house->buildProgress > 0.0f && house->buildProgress < 1.0f) ||
                              HasPositiveProfit(OwnInfo);
            if (busy)
            {
                row = Info;
                set = 2;
            }
            else
            {
                row = UpgradeInfo;
            }
        }
        if (row != nullptr)
        {
            Affordable = level.HasResources(row, set);
            UnitsAvailable = level.HasWorkers(row, set);
        }
        return;
    }
    const int32_t set = demolition ? 1 : 0;
    Affordable = level.HasResources(Info, set);
    // Non-buildings use normal or demolition costs. Their workers are checked against set 3 when
    // the job needs a druid.
    UnitsAvailable = level.HasWorkers(Info, druidJob ? 3 : set);
}

int32_t MapObject::RingState(bool demolition) const
{
    // While ordered or working the ring always shows state 0, whatever the flags say.
    if (WorkTimer >= 0.0f)
        return 0;
    if (!reachable || !Usable)
        return 2;
    // Demolition mode skips the quest, maxed and build-place checks, because it returns here.
    if (demolition)
        return !Affordable ? 1 : !UnitsAvailable ? 3 : 0;
    int32_t state = 0;
    // For example, an affordable object with no free units gives 3, and one with the quest unmet
    // gives 1 even if units are also missing.
    if (!QuestMet || !Affordable)
        state = 1;
    else if (!UnitsAvailable)
        state = 3;
    else if (MaxedMarker && UpgradeInfo == nullptr && !HasPositiveProfit(OwnInfo))
    {
        // The const_cast only feeds dynamic_cast; nothing is modified through it.
        auto* self = const_cast<MapObject*>(this);
        auto* house = dynamic_cast<House*>(self);
        if ((house != nullptr && !house->IsBroken()) || dynamic_cast<MainBuilding*>(self) != nullptr)
            state = 1;
    }
    // A disabled build place overrides every normal-mode state with 2.
    if (auto* building = dynamic_cast<const BuildingObject*>(this))
        if (auto* place = dynamic_cast<BuildPlace*>(building->place.Get()); place != nullptr && !place->IsEnabled())
            state = 2;
    return state;
}

void MapObject::Update(float dt)
{
    Level* level = CurrentLevel();
    // During a quake or while input is restricted, the icons are not moved, WorkFade freezes and
    // the ring state is not refreshed.
    if (level != nullptr && (level->quakeActive || level->inputRestricted))
    {
        HideWindows();
        // The blinks wait for the level to take input again; the glow of a pulse caught half way
        // falls meanwhile as a pulse does, rather than standing over the object as a steady light.
        for (float& glow : highlightLevels)
            if (glow > 0.0f)
                glow = std::max(glow - 3.0f * dt, 0.0f);
        return;
    }
    const bool demolition = DemolitionMode(level);
    // Each mode has its own clickability and glow flag.
    hittable = glowOnHover = demolition ? DemolishSelectable : NormalSelectable;

    if (Info != nullptr && level != nullptr)
    {
        UpdateAffordability(*level, demolition);
        if (Selection.Get() != nullptr)
            Selection->state = RingState(demolition);
        UpdateInfoWindows(dt);
    }

    // Fades in toward 1 while ordered or working and out toward 0 when idle, at 3 per second.
    WorkFade = std::clamp(WorkTimer >= 0.0f ? WorkFade + 3.0f * dt : WorkFade - 3.0f * dt, 0.0f, 1.0f);

    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    // The pivot is the editor hot spot as a fraction of the size. For example, x 100, width 64 and
    // hot spot 0.5 give 132; without a record the pivot is the top-left corner.
    const float pivotX = x + (editorRecord != nullptr ? editorRecord->hotSpotX : 0.0f) * width;
    const float pivotY = y + (editorRecord != nullptr ? editorRecord->hotSpotY : 0.0f) * height;
    const auto place = [&](InfoIcon& icon) {
        icon.x = pivotX - FrameW(icon.image) * 0.5f;
        icon.y = pivotY - FrameH(icon.image) * 0.5f;
    };
    if (auto* yes = dynamic_cast<InfoIcon*>(YesIcon.Get()))
    {
        yes->SetDrawOrderRelative(self, 1.0f);
        // The tick stays only while the timer is exactly 0 (ordered); any other timer value starts
        // hiding it.
        if (yes->shown && !yes->fading && WorkTimer != 0.0f)
            yes->Hide(0.0f);
        place(*yes);
    }
    if (auto* no = dynamic_cast<InfoIcon*>(NoIcon.Get()))
    {
        no->SetDrawOrderRelative(self, 1.0f);
        const bool refusalShown = WindowShown(NoResourcesWindow) || WindowShown(NoUpgradeResourcesWindow) ||
                                  WindowShown(NoUnitsWindow) || WindowShown(NoDemolitionResourcesWindow) ||
                                  WindowShown(NoPathWindow) || WindowShown(NoQuestWindow);
        // The cross stays only while one of the listed refusal windows is shown.
        if (no->shown && !refusalShown)
            no->Hide(0.0f);
        place(*no);
    }
    if (Selection.Get() != nullptr)
    {
        // The editor flag decides whether the ring is drawn over or under the object.
        const bool inFront = editorRecord != nullptr && editorRecord->selectionOverlap;
        Selection->SetDrawOrderRelative(self, inFront ? 1.0f : -1.0f);
        // The ring comes back when idle or finished, undoing OnMouseUp's hiding.
        if (WorkTimer < 0.0f || WorkTimer == 1.0f)
            Selection->hidden = false;
    }

    // The channels exclude each other. When both sit at 0, A steps first, and its rise above 0
    // keeps B waiting.
    if (BlinkA >= 0.0f && BlinkB <= 0.0f)
    {
        StepBlink(BlinkA, BlinkUpA, BlinkCountA, dt);
        highlightLevels[0] = BlinkA;
    }
    if (BlinkB >= 0.0f && BlinkA <= 0.0f)
    {
        StepBlink(BlinkB, BlinkUpB, BlinkCountB, dt);
        highlightLevels[1] = BlinkB;
    }

    // An open tip pointing at this object keeps its windows out of the tip's way.
    if (level != nullptr)
        if (auto* tutorial = dynamic_cast<TutorialManager*>(level->tutorialManager.Get());
            tutorial != nullptr && tutorial->IsTipOpen() && tutorial->Current()->target.Slot() == ownHandle)
            HideWindows();
}
} // namespace Game
