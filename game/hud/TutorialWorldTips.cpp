/*
 * Drives the tutorial tips that point at level objects. A tip asks IsReady whether it may show,
 * and the answer goes through a trigger table that maps each trigger code of the tip data to a
 * test. Once a tip shows, RunWorldCycle closes it when its target gets busy, loses its linked
 * object or no longer fits the tip; otherwise it steps the fade, pop-up, timer and arrow.
 * MapObjectTutorial keeps the object handed to it and follows a build place to the building raised
 * on it. BuildPlaceObjectTutorial picks its own target on every check, either from a candidate
 * list or from the level's gardens. Draw lights the target with a shadow and an additive glow and
 * bobs an arrow over it, and Layout puts the pop-up above that arrow.
 */
#include "game/hud/TutorialItems.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/Factory.h"
#include "game/buildings/FoodFactory3.h"
#include "game/buildings/House.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/Tree.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/ArrowIcon.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/ValueObject.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/MapObjectInfo.h"
#include "game/level/ObjectSelection.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"

#include <cmath>
#include <iterator>

// The tips over level objects: a map object a tutorial zone found, or a build place or garden the
// tip picks itself.
namespace Game
{
namespace
{
using MetadataNative::TutorialTrigger;

// What a trigger tests: a resource amount against the tip's value, the free workers, flags of the
// target, or a state of a building target.
enum class Check
{
    None,
    Amount,
    WorkerFree,
    Available,
    HasResources,
    // Repair, Demolish, Upgrade and Collect are the building checks, which TriggerHolds hands to
    // BuildingReady.
    Repair,
    Demolish,
    Upgrade,
    Collect
};

// Applied as (available amount) compare (tip value): Less with 3 wood and a value of 5 holds.
enum class Compare
{
    Greater,
    GreaterOrEqual,
    Equal,
    Less,
    LessOrEqual
};

// The counter is read only by Amount rows and is 0 in the others; the comparison is used by Amount
// rows only.
struct TriggerRow
{
    Check check;
    int32_t counter;
    Compare compare;
};

// Short names so that each table row fits on one line.
constexpr int32_t F = Level::FoodCounter, Wo = Level::WoodCounter, St = Level::StoneCounter,
                  Si = Level::SilverCounter, Wa = Level::WaterCounter;
constexpr Compare G = Compare::Greater, GE = Compare::GreaterOrEqual, E = Compare::Equal, L = Compare::Less,
                  LE = Compare::LessOrEqual;

// Every trigger of the tip data, by its code.
constexpr TriggerRow kTriggers[] = {
    {Check::None, 0, G},
    {Check::Amount, F, G},
    {Check::Amount, F, GE},
    {Check::Amount, F, E},
    {Check::Amount, F, L},
    {Check::Amount, F, LE},
    {Check::Amount, Wo, G},
    {Check::Amount, Wo, GE},
    {Check::Amount, Wo, E},
    {Check::Amount, Wo, L},
    {Check::Amount, Wo, LE},
    {Check::Amount, St, G},
    {Check::Amount, St, GE},
    {Check::Amount, St, E},
    {Check::Amount, St, L},
    {Check::Amount, St, LE},
    {Check::Amount, Si, G},
    {Check::Amount, Si, GE},
    {Check::Amount, Si, E},
    {Check::Amount, Si, L},
    {Check::Amount, Si, LE},
    {Check::Amount, Wa, G},
    {Check::Amount, Wa, GE},
    {Check::Amount, Wa, E},
    {Check::Amount, Wa, L},
    {Check::Amount, Wa, LE},
    {Check::WorkerFree, 0, GE},
    {Check::Available, 0, G},
    {Check::HasResources, 0, G},
    {Check::Repair, 0, G},
    {Check::Demolish, 0, G},
    {Check::Upgrade, 0, G},
    {Check::Collect, 0, G},
};
// Keeps the row index equal to the trigger code. Code 0 tests nothing. Codes 1 to 25 are the five
// comparisons for food, wood, stone, silver and water in that order, so code 7 is wood
// GreaterOrEqual and holds when at least TriggerValue wood is available. Codes 26 to 32 are the
// worker, flag and building checks.
static_assert(std::size(kTriggers) == size_t(TutorialTrigger::BuildingCanCollect) + 1);

bool Compared(float amount, Compare compare, float value)
{
    switch (compare)
    {
    case Compare::Greater:
        return amount > value;
    case Compare::GreaterOrEqual:
        return amount >= value;
    case Compare::Equal:
        return amount == value;
    case Compare::Less:
        return amount < value;
    case Compare::LessOrEqual:
        return amount <= value;
    }
    // Reached only for a value outside the five enumerated comparisons.
    return false;
}

// Sets the current tutorial manager's advance flag; the callers use it when the target can no
// longer fit the tip. Without a manager it does nothing.
void DropTip()
{
    if (TutorialManager* manager = CurrentTutorialManager())
        manager->advance = true;
}

// A negative WorkTimer means no work is running on the object; ElementQueue sets it to -1 when its
// talk ends.
bool Idle(const MapObject& o)
{
    return o.WorkTimer < 0.0f;
}

// The object counts a tip over it as done once its linked object is gone.
bool LinkGone(const MapObject& o)
{
    // A slot of 0 or below means the linked handle holds no object.
    return o.TutorialDoneWhenEmpty && o.AuxObject.Slot() <= 0;
}

// True when the object holds a positive amount of any of the five resources.
bool HoldsAnything(const ObjectInfo& held)
{
    return held.foodProfit > 0 || held.woodProfit > 0 || held.stoneProfit > 0 || held.silverProfit > 0 ||
           held.waterProfit > 0;
}

bool WindowShown(const Handle<>& window)
{
    // Only a PopUpWindow can count as shown; any other object or an empty handle gives false.
    const auto* popUp = dynamic_cast<PopUpWindow*>(window.Get());
    return popUp != nullptr && popUp->shown;
}

bool ShowsInfoWindow(const MapObject& o)
{
    // Checks each of the object's ten windows, and the first one shown ends the search.
    for (const Handle<>* window :
         {&o.InfoWindow, &o.UnusableWindow, &o.NoPathWindow, &o.NoResourcesWindow, &o.NoUpgradeResourcesWindow,
          &o.NoUnitsWindow, &o.NoUpgradesWindow, &o.DemolitionWindow, &o.NoDemolitionResourcesWindow,
          &o.NoQuestWindow})
        if (WindowShown(*window))
            return true;
    return false;
}

Handle<Animation> AnimationOf(const Handle<>& image)
{
    // Puts the image's slot in a typed handle when the image is an animation; any other image
    // gives an empty handle.
    return dynamic_cast<Animation*>(image.Get()) != nullptr ? Handle<Animation>(image.Slot(), true)
                                                            : Handle<Animation>();
}

bool LargeSelection(const MapObject& o)
{
    // An object with no selection counts as small.
    return o.Selection.Get() != nullptr && o.Selection->big;
}

// Free workers as the level counts them when it asks for workers.
float FreeWorkers(Level& level)
{
    const float total = level.Counter(Level::PeopleCounter).total.target;
    // With waiting allowed the whole target total counts; otherwise the available amount is taken
    // off, so a total of 10 with 3 available gives 7.
    return level.WaitingAllowed() ? total : total - float(level.AvailableAmount(Level::PeopleCounter));
}

// The state a building trigger asks of its target; a target of another class drops the tip.
bool BuildingReady(Check check, MapObject& target, Level& level)
{
    auto* building = dynamic_cast<BuildingObject*>(&target);
    if (building == nullptr)
    {
        DropTip();
        return false;
    }
    // The main building is never repaired or demolished through a tip.
    const bool main = dynamic_cast<MainBuilding*>(building) != nullptr;
    switch (check)
    {
    case Check::Repair:
    {
        // Ready when the building is usable, broken, affordable, not the main building and idle. A
        // building that is not broken drops the tip; every other failure just waits.
        const bool broken = building->IsBroken();
        if (building->Usable && broken && level.HasResources(building->Info, 0) && !main && Idle(*building))
            return true;
        if (!broken)
            DropTip();
        return false;
    }
    // Demolish waits on every failure and never drops the tip.
    case Check::Demolish:
        return building->Usable && level.HasResources(building->Info, 1) && !main && Idle(*building);
    case Check::Upgrade:
    {
        // A house that still holds resources cannot be upgraded through the tip.
        const bool holds = dynamic_cast<House*>(building) != nullptr && HoldsAnything(building->OwnInfo);
        if (building->Usable && !building->IsBroken() && building->UpgradeInfo != nullptr &&
            level.HasResources(building->UpgradeInfo, 0) && Idle(*building) && !holds)
            return true;
        // Only a building with no upgrade left drops the tip; other failures wait.
        if (building->UpgradeInfo == nullptr)
            DropTip();
        return false;
    }
    // The building must be usable, whole, affordable and idle. It also needs a WorkTimer of
    // exactly -1 and must be either a house holding something or a factory; any other class drops
    // the tip.
    case Check::Collect:
        if (!(building->Usable && !building->IsBroken() && level.HasResources(building->Info, 2) && Idle(*building)))
            return false;
        if (dynamic_cast<House*>(building) != nullptr)
            return building->WorkTimer == -1.0f && HoldsAnything(building->OwnInfo);
        if (dynamic_cast<Factory*>(building) != nullptr)
            return building->WorkTimer == -1.0f;
        DropTip();
        return false;
    default:
        return false;
    }
}

// Whether the tip's trigger holds for the target; codes past the table hold.
bool TriggerHolds(const MetadataNative::TutorialTip& tip, MapObject& target)
{
    // Codes below 0 or past the table's end count as holding, so the tip shows without a test.
    if (tip.Trigger < 0 || tip.Trigger >= int32_t(std::size(kTriggers)))
        return true;
    const TriggerRow& row = kTriggers[tip.Trigger];
    // The level checks give false when there is no tutorial level; None, Available and
    // HasResources do not need one.
    Level* level = TutorialLevel();
    switch (row.check)
    {
    case Check::None:
        return true;
    case Check::Amount:
        return level != nullptr && Compared(float(level->AvailableAmount(row.counter)), row.compare, float(tip.TriggerValue));
    case Check::WorkerFree:
        return level != nullptr && FreeWorkers(*level) >= float(tip.TriggerValue);
    case Check::Available:
        return target.Usable;
    case Check::HasResources:
        // The target must be affordable, have units available and be usable.
        return target.Affordable && target.UnitsAvailable && target.Usable;
    default:
        return level != nullptr && BuildingReady(row.check, target, *level);
    }
}

// The build place the shop was opened for is the one pointed at.
} // namespace

MapObject* WorldObjectTutorial::TargetObject() const
{
    // Null when the handle is empty or holds something other than a map object.
    return dynamic_cast<MapObject*>(target.Get());
}

void WorldObjectTutorial::RunWorldCycle(float dt, bool mapObjectTip)
{
    MapObject* object = TargetObject();
    if (object == nullptr)
        return;
    // closing starts from CloseDue, and each target class adds its own reasons. The build-place
    // reasons apply only when mapObjectTip is true, which only MapObjectTutorial passes.
    bool closing = CloseDue();
    const bool busy = !Idle(*object) || LinkGone(*object);
    // A building also closes an upgrade tip once it has no upgrade left.
    if (auto* building = dynamic_cast<BuildingObject*>(object))
        closing = closing || busy ||
                  (tip.Trigger == int32_t(TutorialTrigger::BuildingCanUpgraded) && building->UpgradeInfo == nullptr);
    else if (auto* place = dynamic_cast<BuildPlace*>(object); place != nullptr && mapObjectTip)
        closing = closing || busy || !place->free || TutorialShopOpen();
    else
        closing = closing || busy;
    // Closing hides the pop-up, removes and closes the tip, and skips the fade and arrow steps of
    // this call.
    if (closing)
    {
        active = false;
        if (PopUpWindow* window = PopUp())
            window->shown = false;
        Remove();
        Close();
        return;
    }
    // The open sound waits until the fade has reached full strength.
    PlayOpenSoundOnce(fade >= 1.0f);
    StepFade(dt, active);
    StepPopUp(dt);
    StepTime(dt);
    const auto* house = dynamic_cast<House*>(object);
    // The arrow gives way while the hovered target shows one of its windows, or while the target
    // is a house holding silver.
    const bool giveWay = (object->hovered && ShowsInfoWindow(*object)) || (house != nullptr && house->OwnInfo.silverProfit > 0);
    // The alpha heads for 0 when giving way and for 1 otherwise; at dt 0.016 the step passed is
    // 0.144 going out and 0.016 coming back.
    arrowAlpha = StepToward(arrowAlpha, !giveWay, giveWay ? 9.0f * dt : dt);
    // The tip's arrow stands in for the place's own hint.
    if (auto* place = dynamic_cast<BuildPlace*>(object))
        if (auto* hint = dynamic_cast<ArrowIcon*>(place->arrow.Get()); hint != nullptr && hint->shown)
        {
            // Runs on every cycle, so the place's own hint stays hidden for as long as the tip
            // runs.
            hint->shown = 0;
            hint->alpha = 0.0f;
        }
}

void WorldObjectTutorial::Draw(RenderQueue& queue)
{
    const MapObject* object = TargetObject();
    // Nothing is drawn before the fade has started or once the target is gone.
    if (fade == 0.0f || object == nullptr)
        return;
    const ObjectEditor* kind = object->editorRecord;
    // s scales the selection frame by the object's kind; without a kind record the scale is 1 and
    // the offsets are 0.
    const float s = kind != nullptr ? kind->selectionSize : 1.0f;
    const bool large = LargeSelection(*object);
    const ObjectSelection* selection = object->Selection.Get();
    // m is the frame of the red selection image, big or small to match the selection; without a
    // selection it is an empty rect.
    const FloatRect m =
        selection != nullptr ? FrameOf(AnimationOf(large ? selection->bigRedImage : selection->redImage)) : FloatRect{};
    const float lh = FrameH(light);
    const float sx = kind != nullptr ? float(kind->selectionX) : 0.0f;
    const float sy = kind != nullptr ? float(kind->selectionY) : 0.0f;
    // Centres the selection frame on the object: x 200, width 80, a frame 100 wide at offset 0 and
    // s 1 give x0 = 200 + 40 - 50 = 190.
    const float x0 = object->x + object->width / 2.0f - (m.width / 2.0f + m.x) * s + sx;
    // Centred the same way, then raised by the light's extra height over the selection frame, so
    // the light's bottom meets the frame's bottom.
    const float y0 = object->y + object->height / 2.0f - (m.height / 2.0f + m.y) * s + sy - (lh - m.height) * s;
    const float pad = (large ? 5.0f : 2.5f) * s;
    // Widens by pad on both sides and by pad/2 at top and bottom: a small selection with s 1, x0
    // 190 and m.width 100 gives x 187.5 and width 105.
    const FloatRect lit{x0 - pad, y0 - pad / 2.0f, m.width * s + 2.0f * pad, lh * s + pad};
    // The third argument is the distance from the lit rect's right edge to x 1366.
    DrawDimFrame(queue, lit, 1366.0f - lit.width - lit.x);
    const Color white = Color::WithAlpha(kWhite, fade);
    // The shadow is drawn in the default blend at the fade's alpha, then the light is added at a
    // twentieth of it. The blend is reset afterwards so that later draws are not additive.
    queue.SetBlendPreset(nullptr);
    shadow->DrawScaled(queue, lit, 0.0f, FloatPoint(0.0f, 0.0f), white);
    queue.SetBlendPreset(&BlendAdditive);
    light->DrawScaled(queue, lit, 0.0f, FloatPoint(0.0f, 0.0f), Color::WithAlpha(kWhite, fade * 0.05f));
    queue.SetBlendPreset(nullptr);
    const float ax = kind != nullptr ? kind->hotSpotX : 0.0f;
    // Centred on the kind's hot spot across the object's width, or on the left edge without a
    // kind. The arrow sits its own height above the object's top and bobs 10 up and down with
    // sin(3 * time).
    arrow->Draw(queue,
                FloatPoint(object->x + ax * object->width - FrameW(arrow) / 2.0f,
                           object->y - FrameH(arrow) + 10.0f * std::sin(3.0f * time)),
                Color::WithAlpha(kWhite, arrowAlpha * fade));
}

void WorldObjectTutorial::Layout(float x)
{
    const GameObject* object = Target();
    if (object == nullptr)
        return;
    const ObjectEditor* kind = object->editorRecord;
    // When the touch rect has both sizes nonzero it bounds the object's body; otherwise the whole
    // object does.
    const bool body = kind != nullptr && kind->touchWidth != 0.0f && kind->touchHeight != 0.0f;
    const float top = body ? object->y + kind->touchY : object->y;
    const float bottom = body ? top + kind->touchHeight : object->y + object->height;
    // Above the arrow.
    PlacePopUp(x, Handle<GameObject>(target.Slot(), true), -10.0f - (FrameH(arrow) + 10.0f + (top - object->y)));
    // PlacePopUp was given -10 - (arrow height + 10 + body offset), so a 40-high arrow over a body
    // starting 20 below y gives -80. That placement stands when the pop-up's target y is no lower
    // than the body's bottom.
    PopUpWindow* window = PopUp();
    if (window == nullptr || window->frameY.target <= bottom)
        return;
    // No room above: laid out against the object moved to the top of the screen.
    Handle<GameObject> moved = CreateObject<GameObject>();
    // The temporary object copies the target's size and kind record but has y 0, and the layout
    // offset -30 - object->y is taken against it.
    moved->x = object->x;
    moved->y = 0.0f;
    moved->width = object->width;
    moved->height = object->height;
    moved->editorRecord = object->editorRecord;
    window->Layout(0.0f, -30.0f - object->y, moved);
    SnapPopUp(*window);
    if (window->rows.Count() > 0)
        CenterInfoRow(window->rows.At(0), *window);
}

MapObjectTutorial::MapObjectTutorial(const MetadataNative::TutorialTip* tip, Handle<> object, int32_t value)
{
    Init(tip, object, value);
}

void MapObjectTutorial::Init(const MetadataNative::TutorialTip* source, Handle<> object, int32_t value)
{
    TutorialItem::Init();
    // Any nonzero value makes the tip wait for its object.
    waitFlag = value != 0;
    // The handle is kept even when it holds no map object.
    target = object;
    const auto* map = dynamic_cast<MapObject*>(object.Get());
    // Without a map object nothing more is set up: no pictures, tip data or text. IsReady then
    // answers !waitFlag for it.
    if (map == nullptr)
    {
        if (waitFlag)
            appLog("tutorial: a tip waits for an object its zone does not hold; the tutorial holds there");
        return;
    }
    arrowAlpha = 0.0f;
    // The light and shadow match the size of the target's selection.
    const bool large = LargeSelection(*map);
    light = MakeAnimation(large ? "data\\images\\gui\\tutorial\\light_circle_big" : "data\\images\\gui\\tutorial\\light_circle");
    shadow = MakeAnimation(large ? "data\\images\\gui\\tutorial\\light_circle_shadow_big"
                                 : "data\\images\\gui\\tutorial\\light_circle_shadow");
    arrow = MakeAnimation("data\\images\\gui\\tutorial\\arrow");
    if (source != nullptr)
        tip.CopyFrom(*source);
    text = TutorialText(tip.Text);
}

bool MapObjectTutorial::IsReady()
{
    // With no map object the tip is ready at once unless it waits for one; a waiting tip stays not
    // ready.
    if (TargetObject() == nullptr)
        return !waitFlag;
    // A felled tree drops the tip, but the checks below still run in this call.
    if (const auto* tree = dynamic_cast<Tree*>(target.Get()); tree != nullptr && !tree->standing)
        DropTip();
    if (const auto* place = dynamic_cast<BuildPlace*>(target.Get()))
    {
        // When the place is taken, the first idle building whose place is the target becomes the
        // new target, and the checks below run on that building.
        if (!place->free)
        {
            // The tip moves to the building that now stands on the place.
            if (Level* level = TutorialLevel())
                for (int32_t i = 0; i < level->objects.Count(); ++i)
                    if (auto* building = dynamic_cast<BuildingObject*>(level->ObjectAt(i));
                        building != nullptr && Idle(*building) && building->place.Slot() == target.Slot())
                    {
                        target = level->objects.ItemAt(i);
                        break;
                    }
        }
        else if (!place->enabled)
            return false;
    }
    // While the shop is open, only the tip over the place the shop serves is ready; every other
    // tip waits.
    if (const ShopDialog* shop = TutorialShop(); shop != nullptr && shop->isOpen)
        return shop->buildPlace.Slot() == target.Slot();
    MapObject* object = TargetObject();
    // A tip that waits to be clickable holds until the object takes hits.
    if (tip.WaitClickable && !object->hittable)
        return false;
    return TriggerHolds(tip, *object);
}

void MapObjectTutorial::Update(float dt)
{
    // true: the build-place close reasons of RunWorldCycle apply.
    RunWorldCycle(dt, true);
}

BuildPlaceObjectTutorial::BuildPlaceObjectTutorial(const MetadataNative::TutorialTip* tip,
                                                   const PoolArray<Handle<>>* list, int32_t kind, int32_t wait)
{
    Init(tip, list, kind, wait);
}

void BuildPlaceObjectTutorial::Init(const MetadataNative::TutorialTip* source, const PoolArray<Handle<>>* list,
                                    int32_t placeKind, int32_t wait)
{
    // kind 0 points at a free build place from the list; any other kind points at an idle
    // FoodFactory3 of the level.
    kind = placeKind;
    waitFlag = wait != 0;
    TutorialItem::Init();
    // A null list leaves no candidates, and a kind 0 tip then never gets a target from IsReady.
    if (list != nullptr)
        for (int32_t i = 0; i < list->Count(); ++i)
            candidates.Append(list->ItemAt(i));
    // Always the big light, whatever the target's selection.
    light = MakeAnimation("data\\images\\gui\\tutorial\\light_circle_big");
    shadow = MakeAnimation("data\\images\\gui\\tutorial\\light_circle_shadow_big");
    arrowAlpha = 0.0f;
    arrow = MakeAnimation("data\\images\\gui\\tutorial\\arrow");
    if (source != nullptr)
        tip.CopyFrom(*source);
    text = TutorialText(tip.Text);
    layer = 20;
}

bool BuildPlaceObjectTutorial::IsReady()
{
    // Each free place overwrites the target, so the last free one in list order wins. With none
    // free the target stays as it was.
    if (kind == 0)
    {
        // The last free place of the list.
        for (int32_t i = 0; i < candidates.Count(); ++i)
            if (const auto* place = dynamic_cast<BuildPlace*>(candidates.ItemAt(i).Get()); place != nullptr && place->free)
                target = candidates.ItemAt(i);
    }
    else if (Level* level = TutorialLevel())
    {
        // The first idle FoodFactory3 in level order becomes the target; with none, the target
        // stays as it was.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* garden = dynamic_cast<FoodFactory3*>(level->ObjectAt(i)); garden != nullptr && Idle(*garden))
            {
                target = level->objects.ItemAt(i);
                break;
            }
    }
    const GameObject* object = Target();
    if (object == nullptr)
        return false;
    if (tip.WaitClickable && !object->hittable)
        return false;
    // Any trigger other than None makes the tip ready at once, since this class never runs the
    // trigger test. With None the tip waits for its goal.
    if (tip.Trigger != int32_t(TutorialTrigger::None))
        return true;
    GoalsPanel* panel = CurrentGoalsPanel();
    if (panel == nullptr)
        return false;
    // kind 0 waits on GoalTalkElder and any other kind on GoalBuildGarden; a missing panel or goal
    // keeps the tip waiting.
    Handle<GoalItem> goal = panel->GetGoalItem(kind == 0 ? GoalTalkElder : GoalBuildGarden);
    return goal.Get() != nullptr && goal->IsComplete();
}

void BuildPlaceObjectTutorial::Update(float dt)
{
    // false: a build place target closes only on CloseDue or when the target is busy.
    RunWorldCycle(dt, false);
}
} // namespace Game

Handle<Game::MapObjectTutorial> CreateMapObjectTutorial(const MetadataNative::TutorialTip* tip, const Handle<>& object,
                                                        int32_t value)
{
    return CreateObject<Game::MapObjectTutorial>(tip, object, value);
}

Handle<Game::BuildPlaceObjectTutorial> CreateBuildPlaceObjectTutorial(const MetadataNative::TutorialTip* tip,
                                                                      const PoolArray<Handle<>>* list, int32_t kind,
                                                                      int32_t wait)
{
    return CreateObject<Game::BuildPlaceObjectTutorial>(tip, list, kind, wait);
}
