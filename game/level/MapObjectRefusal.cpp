// Why a click on a map object cannot start its action: the refusal pop-ups, the replies, the
// shortfall answer and the route preview of an object that units cannot reach.
#include "game/level/MapObject.h"

#include "core/Maths.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/DruidHut.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GUI.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObjectInfo.h"
#include "game/level/PathObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/Spline.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

#include <cmath>

namespace Game
{
namespace
{
// Refusal lines and the shortfall title are drawn in this red, while the no-upgrades title uses
// the green below.
constexpr Color kRefusalRed{{191, 0, 0, 255}};
constexpr Color kRefusalTitleGreen{{74, 141, 61, 255}};

// This returns null when there is no level or when the level's panel is not a GUI, and callers
// then skip the counter highlighting.
GUI* Panel(Level* level)
{
    return level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
}

// Without the global game object the text is an empty string, so the line is still built and stays
// blank rather than failing.
PoolWString KeyText(const PoolString& key)
{
    return gGame != nullptr ? gGame->strings.GetText(key) : PoolWString();
}

// dynamic_cast gives null both for an empty pointer and for an object that is not a pop-up window,
// so every window field is read through this before use.
PopUpWindow* RefusalWindow(const Handle<>& handle)
{
    return dynamic_cast<PopUpWindow*>(handle.Get());
}

// A window counts as shown only if it exists and its shown flag is set, so an empty field reads as
// not shown.
bool RefusalShown(const Handle<>& handle)
{
    PopUpWindow* window = RefusalWindow(handle);
    return window != nullptr && window->shown;
}

Handle<TextInfo> Line(const PoolWString& text, const Color& colour)
{
    return CreateTextInfoWithFont(text, DefaultFont(), FloatPoint{}, colour);
}

// Line heights of a window from its title, as the info windows measure them.
struct LineMetrics
{
    // The title's height plus one pixel: the step from one line to the next.
    float lineHeight;
    // Half the title height, rounded; added to lineHeight it puts the second row's centre half a
    // line below the first line's step. For example, a title height of 20 gives lineHeight 21 and
    // halfLine 10, so the second row is centred at y 31.
    float halfLine;
};

// This needs row 0 to hold at least one item, because the measure is taken from the first item of
// the first row.
LineMetrics MetricsOf(PopUpWindow& window)
{
    const float height = PopUpItemHeight(*window.rows.ItemAt(0).At(0).Get());
    return {height + 1.0f, RoundHalfDown(height * 0.5f)};
}

// Builds two rows: the red title line, and the icon and number pairs for food, wood, stone, silver
// and water. Items 0 to 9 of the second row alternate icon and number.
void BuildShortfallLines(PopUpWindow* window)
{
    if (window == nullptr)
        return;
    // Clearing first lets the lines be rebuilt without stacking extra rows onto an existing
    // window.
    window->rows.Clear();
    window->rows.Append(PopUpRow{});
    window->rows.Append(PopUpRow{});
    window->rows.ItemAt(0).Append(Line(KeyText(PoolString("no resources info")), kRefusalRed));
    AppendResourcePairs(window->rows.ItemAt(1));
}

// The missing amounts of a cost set against the counters, laid out under the title.
void ShowShortfall(PopUpWindow& window, const RowAmounts& cost, float dt, Handle<GameObject> anchor)
{
    Level* level = CurrentLevel();
    // Fewer than two rows means BuildShortfallLines has not filled the window, so there is nothing
    // to lay out.
    if (level == nullptr || window.rows.Count() < 2)
        return;
    const LineMetrics m = MetricsOf(window);
    // Each entry is the cost minus what the counter has available, and only positive values are
    // short. For example, food cost 30 with 12 available shows 18, while wood cost 5 with 40
    // available gives -35 and its pair is hidden.
    const int32_t missing[5] = {cost.food - level->AvailableAmount(Level::FoodCounter),
                                cost.wood - level->AvailableAmount(Level::WoodCounter),
                                cost.stone - level->AvailableAmount(Level::StoneCounter),
                                cost.silver - level->AvailableAmount(Level::SilverCounter),
                                cost.water - level->AvailableAmount(Level::WaterCounter)};
    PopUpRow& row = window.rows.ItemAt(1);
    bool any = false;
    for (int32_t amount : missing)
        any = any || amount > 0;
    // When no resource is short, the whole pair row is hidden instead of showing five zeroes.
    if (any)
    {
        row.At(0)->shown = true;
        // Number items sit at 1, 3, 5, 7 and 9, each with its icon just before it. So i = 4
        // (water) sets number 9 and icon 8.
        for (int32_t i = 0; i < 5; ++i)
            SetInfoRowValue(row, 1 + 2 * i, missing[i]);
    }
    else
    {
        HideInfoRow(row);
    }
    // The pair row is centred on lineHeight + halfLine, below the title.
    PlaceInfoRow(row, m.lineHeight + m.halfLine, dt);
    // The frame must be laid out before snapping and centring, because both of those read the
    // frame's targets.
    window.Layout(0.0f, 0.0f, anchor);
    // A negative dt (the creating call passes -1) snaps the frame into place, so a new window
    // appears where it belongs instead of sliding there.
    if (dt < 0.0f)
        SnapPopUp(window);
    CenterInfoRow(window.rows.ItemAt(0), window);
    CenterInfoRow(row, window);
}

// Removes a hidden window once faded out, or at once when its reason has gone.
void RemoveWhenGone(MapObject& object, Handle<>& field, bool reasonGone)
{
    // A window that is still shown is never removed. A hidden one goes once its fade reaches 0, or
    // at once when reasonGone is true.
    PopUpWindow* window = RefusalWindow(field);
    if (window != nullptr && !window->shown && (window->fade == 0.0f || reasonGone))
        object.RemoveInfoWindow(field);
}
} // namespace

// If the slot is still playing, the new reply is dropped, so one slot never voices two replies on
// top of each other.
void MapObject::SayReply(const char* name, ChannelRef& slot)
{
    if (slot.Get() != nullptr && slot->IsPlaying())
        return;
    // A name with no sound resource plays nothing and leaves the slot as it was.
    ResourceTableRef<SoundResource> sound = GetSound(PoolString(name));
    if (!sound)
        return;
    slot = sound->PlayAt(512.0f, false);
    // Unit replies wait until it has been said.
    if (auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get())
                                          : nullptr)
        ambience->voices.Append(slot);
}

namespace
{
// A one-line refusal in red, anchored to the object and put on the level screen.
void BuildRefusal(MapObject& object, Handle<>& field, const char* key)
{
    // The window lives for 3 seconds. The field is set before the rows are filled, so the object
    // holds the window even if no level takes it.
    Handle<PopUpWindow> window = CreateTimedPopUpWindow(3.0f);
    field = window;
    window->rows.Append(PopUpRow{});
    window->rows.ItemAt(0).Append(Line(KeyText(PoolString(key)), kRefusalRed));
    // The window is anchored to the object's own handle, so it is placed relative to the object.
    window->Layout(0.0f, 0.0f, Handle<GameObject>::FromIndex(object.ownHandle));
    // Without a current level, the window exists in the field but is not put on any screen.
    if (Level* level = CurrentLevel())
        level->AddObject(window);
}
} // namespace

void MapObject::ShowUnusablePopup()
{
    // NeedsDefreezeDruid picks which text explains why the object cannot be used.
    BuildRefusal(*this, UnusableWindow, NeedsDefreezeDruid ? "cant use defreez druid" : "cant use that");
}

void MapObject::ShowNoPathPopup()
{
    BuildRefusal(*this, NoPathWindow, "no path");
}

// For a druid job the text narrows the cause. With no huts it is "no druid huts". With huts that
// are all frozen it is "all druid huts frozen". With any hut not frozen it is "no druids". For
// example, two huts with one frozen gives "no druids".
void MapObject::ShowNoUnitsPopup()
{
    const char* key = "no workers";
    if (druidJob)
    {
        Level* level = CurrentLevel();
        if (level == nullptr || level->druidHuts.Count() == 0)
        {
            key = "no druid huts";
        }
        else
        {
            key = "all druid huts frozen";
            for (int32_t i = 0; i < level->druidHuts.Count(); ++i)
            {
                auto* hut = dynamic_cast<BuildingObject*>(level->druidHuts.ItemAt(i).Get());
                if (hut != nullptr && !hut->IsFrozen())
                {
                    key = "no druids";
                    break;
                }
            }
        }
    }
    BuildRefusal(*this, NoUnitsWindow, key);
}

void MapObject::ShowNoQuestPopup()
{
    BuildRefusal(*this, NoQuestWindow, "no quest passed");
}

void MapObject::BuildNoResourcesLines()
{
    BuildShortfallLines(RefusalWindow(NoResourcesWindow));
}

void MapObject::BuildNoDemolitionResourcesLines()
{
    BuildShortfallLines(RefusalWindow(NoDemolitionResourcesWindow));
}

// Unlike the shortfall windows, this title is the object's own info text in green, followed by a
// black "no upgrades" line.
void MapObject::BuildNoUpgradesLines()
{
    PopUpWindow* window = RefusalWindow(NoUpgradesWindow);
    if (window == nullptr)
        return;
    window->rows.Clear();
    window->rows.Append(PopUpRow{});
    window->rows.Append(PopUpRow{});
    window->rows.ItemAt(0).Append(Line(KeyText(InfoKey), kRefusalTitleGreen));
    window->rows.ItemAt(1).Append(Line(KeyText(PoolString("no upgrades")), kBlack));
}

void MapObject::ShowNoResourcesPopup(float dt)
{
    if (Info == nullptr)
        return;
    // A dt of exactly -1 means first show: a fresh window is created and filled. Any other dt only
    // re-lays out the existing window with current counts.
    if (dt == -1.0f)
    {
        Handle<PopUpWindow> window = NewLevelPopUp(3.0f);
        NoResourcesWindow = window;
        BuildNoResourcesLines();
        window->shown = true;
    }
    PopUpWindow* window = RefusalWindow(NoResourcesWindow);
    if (window == nullptr)
        return;
    // The cost the info window shows for the object in its present state.
    RowAmounts cost{};
    auto* building = dynamic_cast<BuildingObject*>(this);
    // This picks the same cost the shortfall highlight uses. Non-buildings, demolition mode and
    // broken buildings use set 0 of Info. A collect flag uses set 2. Otherwise the upgrade row's
    // set 0 is used. With none of these the cost stays zero and the pair row hides.
    if (building == nullptr || PanelDemolitionMode() || building->IsBroken())
        cost = CostOf(*Info, 0);
    else if (HasCollectFlag(*this))
        cost = CostOf(*Info, 2);
    else if (UpgradeInfo != nullptr)
        cost = CostOf(*UpgradeInfo, 0);
    ShowShortfall(*window, cost, dt, Handle<GameObject>::FromIndex(ownHandle));
}

void MapObject::ShowNoDemolitionResourcesPopup(float dt)
{
    if (Info == nullptr)
        return;
    // Same first-show rule as ShowNoResourcesPopup, but the cost is always demolition set 1.
    if (dt == -1.0f)
    {
        Handle<PopUpWindow> window = NewLevelPopUp(3.0f);
        NoDemolitionResourcesWindow = window;
        BuildNoDemolitionResourcesLines();
        window->shown = true;
    }
    if (PopUpWindow* window = RefusalWindow(NoDemolitionResourcesWindow))
        ShowShortfall(*window, CostOf(*Info, 1), dt, Handle<GameObject>::FromIndex(ownHandle));
}

void MapObject::ShowNoUpgradesPopup(float dt)
{
    if (Info == nullptr)
        return;
    if (dt == -1.0f)
    {
        Handle<PopUpWindow> window = NewLevelPopUp(3.0f);
        NoUpgradesWindow = window;
        BuildNoUpgradesLines();
        window->shown = true;
    }
    PopUpWindow* window = RefusalWindow(NoUpgradesWindow);
    // Only the second line is positioned here, because this window has no resource pairs to
    // update.
    if (window == nullptr || window->rows.Count() < 2)
        return;
    const LineMetrics m = MetricsOf(*window);
    PlaceInfoRow(window->rows.ItemAt(1), m.lineHeight + m.halfLine, dt);
    window->Layout(0.0f, 0.0f, Handle<GameObject>::FromIndex(ownHandle));
    if (dt < 0.0f)
        SnapPopUp(*window);
    CenterInfoRow(window->rows.ItemAt(0), *window);
    CenterInfoRow(window->rows.ItemAt(1), *window);
}

// Reports true if any of the twelve window fields holds a window whose shown flag is set.
bool MapObject::IsAnyInfoWindowShown() const
{
    for (const Handle<>* window : {&UnusableWindow, &InfoWindow, &NoPathWindow, &NoResourcesWindow,
                                   &NoUpgradeResourcesWindow, &NoUnitsWindow, &NoUpgradesWindow, &DemolitionWindow,
                                   &NoDemolitionResourcesWindow, &NoQuestWindow, &spareWindow1, &spareWindow2})
        if (RefusalShown(*window))
            return true;
    return false;
}

// Resource windows hide once the matching affordability flag is true. Shown ones are re-laid out
// so their numbers follow the counters. Then hidden windows are removed.
void MapObject::UpdateRefusalWindows(float dt)
{
    const bool demolition = PanelDemolitionMode();
    // Normal mode updates the plain resource window. Demolition mode updates the demolition
    // window, but only when the object can be selected for demolition.
    if (!demolition)
    {
        if (Affordable)
            if (PopUpWindow* window = RefusalWindow(NoResourcesWindow))
                window->shown = false;
        if (RefusalShown(NoResourcesWindow))
            ShowNoResourcesPopup(dt);
    }
    else if (DemolishSelectable)
    {
        if (Affordable)
            if (PopUpWindow* window = RefusalWindow(NoDemolitionResourcesWindow))
                window->shown = false;
        if (RefusalShown(NoDemolitionResourcesWindow))
            ShowNoDemolitionResourcesPopup(dt);
    }
    if (UpgradeAffordable)
        if (PopUpWindow* window = RefusalWindow(NoUpgradeResourcesWindow))
            window->shown = false;

    // Once the reason flag (usable, reachable, units, quest) turns true, a hidden window is
    // removed at once instead of waiting for its fade.
    RemoveWhenGone(*this, UnusableWindow, Usable);
    RemoveWhenGone(*this, NoPathWindow, reachable);
    RemoveWhenGone(*this, NoUnitsWindow, UnitsAvailable);
    RemoveWhenGone(*this, NoQuestWindow, QuestMet);
    // Resource and upgrade windows pass false, so they are removed only after fading out.
    for (Handle<>* field : {&NoResourcesWindow, &NoDemolitionResourcesWindow, &NoUpgradesWindow,
                            &NoUpgradeResourcesWindow})
        RemoveWhenGone(*this, *field, false);
    RemoveWhenGone(*this, spareWindow1, reachable);
    RemoveWhenGone(*this, spareWindow2, reachable);
}

namespace
{
// Builds the window on first use, then shows it.
void ShowRefusal(MapObject& object, Handle<>& field, void (MapObject::*build)())
{
    // A slot of 0 or below counts as no window yet. The build method then fills the field, and the
    // window is shown either way.
    if (field.Slot() <= 0)
        (object.*build)();
    if (PopUpWindow* window = RefusalWindow(field))
        window->shown = true;
}

void ShowTimedRefusal(MapObject& object, Handle<>& field, void (MapObject::*build)(float))
{
    // The build method gets -1, the dt that makes it create the window and snap it open.
    if (field.Slot() <= 0)
        (object.*build)(-1.0f);
    if (PopUpWindow* window = RefusalWindow(field))
        window->shown = true;
}

// The counters that are short blink, so do the objects that yield them, and the most missing
// resource is named.
void Shortfall(MapObject& object, const ObjectInfo* row, int32_t set)
{
    Level* level = CurrentLevel();
    if (row == nullptr || level == nullptr)
        return;
    const RowAmounts cost = CostOf(*row, set);
    const int32_t food = cost.food - level->AvailableAmount(Level::FoodCounter);
    const int32_t wood = cost.wood - level->AvailableAmount(Level::WoodCounter);
    const int32_t stone = cost.stone - level->AvailableAmount(Level::StoneCounter);
    const int32_t silver = cost.silver - level->AvailableAmount(Level::SilverCounter);
    const int32_t water = cost.water - level->AvailableAmount(Level::WaterCounter);
    // The level and the panel are told which of the five resources are short. The panel's fifth
    // flag stays false here; NoUnits is the one that raises it.
    level->HighlightProducers(food > 0, wood > 0, stone > 0, silver > 0, water > 0);
    if (GUI* gui = Panel(level))
        gui->HighlightResources(food > 0, wood > 0, stone > 0, silver > 0, false, water > 0);
    // The signed differences are passed on, so surplus amounts arrive as zero or negative values.
    level->PlayMissingResourceSound(food, wood, stone, silver, Handle<>::FromIndex(object.ownHandle), water);
}

void NoUnits(MapObject& object)
{
    // A druid job with no huts also lands here, and ShowNoUnitsPopup then picks its druid-specific
    // text.
    ShowRefusal(object, object.NoUnitsWindow, &MapObject::ShowNoUnitsPopup);
    if (GUI* gui = Panel(CurrentLevel()))
        gui->HighlightResources(false, false, false, false, true, false);
    // The reply plays in RefusalVoice, so a repeated click while it is still playing stays silent.
    MapObject::SayReply("no_worker", object.RefusalVoice);
}

// The red cross over the object and the wrong-click sound at it; the press glow ends.
void Cross(MapObject& object)
{
    if (auto* icon = dynamic_cast<InfoIcon*>(object.NoIcon.Get()))
        icon->Show(0.0f);
    if (object.WrongClickSound.Get() != nullptr)
        object.WrongClickSound->PlayAt(object.x, false);
    // The timer is set to a fixed value so the press glow ends.
    object.pressTimer = 10.0f;
}
} // namespace

void MapObject::OnActivate()
{
    HideWindows();
    // The object is idle when no work timer runs (negative) or when it is exactly 1.0. For
    // example, 0.5 is busy, so most refusals below are skipped.
    const bool idle = WorkTimer < 0.0f || WorkTimer == 1.0f;
    // An unusable object refuses only when idle. When busy it falls through to the other checks.
    if (!Usable && idle)
    {
        ShowRefusal(*this, UnusableWindow, &MapObject::ShowUnusablePopup);
        return;
    }
    Level* level = CurrentLevel();
    // Druid jobs are checked in this order: hut count, reach, resources, units. A busy druid job
    // returns before showing anything.
    if (druidJob)
    {
        if (!idle)
            return;
        Cross(*this);
        if (level == nullptr || level->druidHuts.Count() == 0)
        {
            NoUnits(*this);
            return;
        }
        // The no-path preview runs from the closest hut whose druid can be reached, rather than
        // from the main building.
        if (!reachable)
        {
            ShowWorkerPath();
            SayReply("druid_no_path", RefusalVoice);
            return;
        }
        if (!Affordable)
        {
            ShowTimedRefusal(*this, NoResourcesWindow, &MapObject::ShowNoResourcesPopup);
            return;
        }
        if (!UnitsAvailable)
            NoUnits(*this);
        return;
    }

    // Route previews fade on every non-druid click, even when the object is busy and nothing else
    // happens.
    FadeRoutePreviews();
    if (!idle)
        return;
    if (auto* icon = dynamic_cast<InfoIcon*>(YesIcon.Get()))
        icon->Hide(-1.0f);
    Cross(*this);
    if (!reachable)
    {
        ShowWorkerPath();
        SayReply("worker_no_path", NoPathVoice);
        return;
    }
    auto* building = dynamic_cast<BuildingObject*>(this);
    // A building whose build place is disabled gets the no-path refusal even though it is
    // reachable.
    if (building != nullptr)
        if (auto* place = dynamic_cast<BuildPlace*>(building->place.Get()); place != nullptr && !place->IsEnabled())
        {
            ShowRefusal(*this, NoPathWindow, &MapObject::ShowNoPathPopup);
            return;
        }
    if (!QuestMet)
    {
        ShowRefusal(*this, NoQuestWindow, &MapObject::ShowNoQuestPopup);
        return;
    }
    if (!Affordable)
    {
        // In demolition mode the shortfall is measured against demolition set 1.
        if (PanelDemolitionMode())
        {
            ShowTimedRefusal(*this, NoDemolitionResourcesWindow, &MapObject::ShowNoDemolitionResourcesPopup);
            Shortfall(*this, Info, 1);
            return;
        }
        ShowTimedRefusal(*this, NoResourcesWindow, &MapObject::ShowNoResourcesPopup);
        // This is the same order as the cost choice in ShowNoResourcesPopup, minus the demolition
        // check already handled above.
        if (building == nullptr)
            Shortfall(*this, Info, 0);
        else if (building->IsBroken())
            Shortfall(*this, Info, 0);
        else if (HasCollectFlag(*this))
            Shortfall(*this, Info, 2);
        else if (UpgradeInfo != nullptr)
            Shortfall(*this, UpgradeInfo, 0);
        return;
    }
    if (!UnitsAvailable)
    {
        NoUnits(*this);
        return;
    }
    // All checks have passed. Only an object with no upgrade row gets a refusal here; otherwise
    // nothing is shown.
    if (UpgradeInfo == nullptr)
        ShowTimedRefusal(*this, NoUpgradesWindow, &MapObject::ShowNoUpgradesPopup);
}

void MapObject::ShowWorkerPath()
{
    // A non-druid job passes an empty handle, and PreviewRoute then starts from the main building.
    if (!druidJob)
    {
        PreviewRoute(Handle<>());
        return;
    }
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());
    // Huts whose druid is free; when every druid is busy, every hut that has one.
    PoolArray<DruidHut*> candidates;
    // The first pass keeps only huts whose druid is not busy. If that finds none, the second pass
    // takes every hut that has a druid.
    for (bool anyDruid : {false, true})
    {
        for (int32_t i = 0; i < level->druidHuts.Count(); ++i)
        {
            auto* hut = dynamic_cast<DruidHut*>(level->druidHuts.ItemAt(i).Get());
            auto* druid = hut != nullptr ? dynamic_cast<Human*>(hut->druid.Get()) : nullptr;
            if (druid != nullptr && (anyDruid || !druid->busy))
                candidates.Append(hut);
        }
        if (candidates.Count() > 0)
            break;
    }
    // The goal comes from the editor record's first worker point, so a missing record throws the
    // int 0.
    if (editorRecord == nullptr)
        throw 0;
    const WorkPoint& point = editorRecord->workerPoints.At(0);
    // The worker point is an offset added to the object's truncated position.
    const IntPoint goal{int32_t(x) + point.x, int32_t(y) + point.y};
    float best = 999999.0f;
    Handle<> start;
    // The hut with the shortest path length wins; on equal lengths the earlier hut is kept. With
    // no map or no candidates, start stays empty and the main building is used.
    for (int32_t i = 0; map != nullptr && i < candidates.Count(); ++i)
    {
        DruidHut* hut = candidates.ItemAt(i);
        auto* druid = dynamic_cast<ActiveObject*>(hut->druid.Get());
        if (druid == nullptr)
            continue;
        Route route;
        map->FindPath(hut->druid, goal, route, false);
        const float length = druid->PathLength(route);
        if (length < best)
        {
            best = length;
            start = Handle<>::FromIndex(hut->ownHandle);
        }
    }
    PreviewRoute(start);
}

void MapObject::PreviewRoute(Handle<> start)
{
    // The no-path window is shown before any route checks, so it appears even when no preview can
    // be drawn.
    ShowRefusal(*this, NoPathWindow, &MapObject::ShowNoPathPopup);
    Level* level = CurrentLevel();
    auto* map = level != nullptr ? dynamic_cast<LevelMap*>(level->levelMap.Get()) : nullptr;
    auto* from = dynamic_cast<GameObject*>(start.Slot() > 0 ? start.Get()
                                                            : level != nullptr ? level->mainBuilding.Get() : nullptr);
    if (from == nullptr || map == nullptr || map->Grid() == nullptr || editorRecord == nullptr)
        return;
    PassGrid& grid = *map->Grid();

    // The obstacles that can be cleared are left out of the marks, so the way goes through them.
    // The marks go to the scratch flags: units keep searching the cell flags.
    PoolArray<Handle<>> blocking;
    PoolArray<Handle<>> others;
    for (int32_t i = 0; i < map->obstacleObjects.Count(); ++i)
    {
        const Handle<>& object = map->obstacleObjects.ItemAt(i);
        auto* o = dynamic_cast<GameObject*>(object.Get());
        (o != nullptr && o->blocking ? blocking : others).Append(object);
    }
    // Only the non-blocking obstacles are marked, into the scratch flags the searches below read.
    map->MarkObstacles(map->scratchFlags, others);

    const IntPoint from0 = LevelMap::EntrancePoint(*from);
    Route best;
    IntPoint bestGoal{};
    float bestLength = -1.0f;
    const PoolArray<WorkPoint>& points = editorRecord->workerPoints;
    // Each worker point is tried as a goal, and the one with the shortest measured route is kept.
    for (int32_t p = 0; p < points.Count(); ++p)
    {
        const IntPoint goal{int32_t(x) + points.ItemAt(p).x, int32_t(y) + points.ItemAt(p).y};
        Route route;
        if (!grid.FindPath(from0, goal, &map->scratchFlags, route, -1) || route.Count() == 0)
            continue;
        // The route is still in cells here: the first leg is measured from the pixel start as it is.
        float length = std::hypot(float(route.ItemAt(0).x - from0.x), float(route.ItemAt(0).y - from0.y));
        for (int32_t i = 0; i + 1 < route.Count(); ++i)
        {
            const RoutePoint& a = route.ItemAt(i);
            const RoutePoint& b = route.ItemAt(i + 1);
            // A non-negative code means the leg follows a spline, and its length is the spline's
            // length. Codes from 10000 up refer to spline code - 10000, so 10003 reads spline 3.
            if (a.code >= 0)
            {
                const Handle<Spline> spline = map->SplineAt(a.code < 10000 ? a.code : a.code - 10000);
                if (spline.Get() != nullptr)
                    length += spline->length;
            }
            else
            {
                length += std::hypot(float(b.x - a.x), float(b.y - a.y));
            }
        }
        // The first found route is always taken, and later ones replace it only when strictly
        // shorter.
        if (bestLength < 0.0f || length < bestLength)
        {
            best = route;
            bestGoal = goal;
            bestLength = length;
        }
    }
    // When no worker point can be reached, nothing is drawn; the no-path window stays.
    if (bestLength < 0.0f)
        return;

    // stopIndex becomes the earliest route index that enters any blocking object's footprint. For
    // example, object A first met at 7 and B at 4 gives 4, and both are selected.
    int32_t stopIndex = -1;
    for (int32_t i = 0; i < blocking.Count(); ++i)
    {
        auto* object = dynamic_cast<GameObject*>(blocking.ItemAt(i).Get());
        const PoolArray<CellOffset>* footprint = object != nullptr ? LevelMap::Footprint(*object) : nullptr;
        if (footprint == nullptr)
            continue;
        int32_t first = -1;
        IntPoint cell;
        for (int32_t c = 0; c < footprint->Count(); ++c)
        {
            if (!map->FootprintCell(*object, footprint->ItemAt(c), cell))
                continue;
            for (int32_t r = 0; r < best.Count(); ++r)
                if (best.ItemAt(r).x == cell.x && best.ItemAt(r).y == cell.y && (first < 0 || r < first))
                    first = r;
        }
        if (first < 0)
            continue;
        if (auto* mapObject = dynamic_cast<MapObject*>(object))
            mapObject->SetSelected(true);
        if (stopIndex < 0 || first < stopIndex)
            stopIndex = first;
    }
    // The footprint compare above needs cell coordinates, so the route is turned into points only
    // after it.
    grid.RouteFromCells(bestGoal, best);
    // A far-off stop point is used when no blocking object lies on the route.
    FloatPoint stop{100000.0f, 100000.0f};
    if (stopIndex >= 0)
        stop = FloatPoint{float(best.At(stopIndex).x), float(best.At(stopIndex).y)};
    // The start point goes in front with code -1 (a straight leg) and the terrain of the cell
    // under it, before smoothing.
    best.InsertAt(0, {from0.x, from0.y, grid.CellAt(grid.PointToCell(from0)).terrain, -1});
    grid.SmoothRoute(&map->scratchFlags, best);
    level->AddObject(CreatePathObject(&best, stop));
}
} // namespace Game
