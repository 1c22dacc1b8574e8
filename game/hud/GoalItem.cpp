/*
 * Runs one goal of the level in the goals strip along the bottom of the screen. It reads its
 * target, order and prerequisites from the current level's goal table and keeps a progress counter
 * capped at the target. When progress first reaches the target, the goal is announced once and a
 * completion effect is launched; the effect's arrival calls TokenArrived, which adds experience
 * and sets tokenArrived. IsComplete needs both the reached target and that arrival. IsActive only
 * needs prerequisites to reach their targets, while IsUnlocked needs them complete. A click on an
 * open goal marks the level objects the goal concerns. Update and Draw fade and place the token
 * picture and its text.
 */
#include "game/hud/GoalItem.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/app/VideoMode.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/FoodFactory2.h"
#include "game/buildings/FoodFactory3.h"
#include "game/buildings/House.h"
#include "game/buildings/StoneFactory.h"
#include "game/buildings/StoneFactory2.h"
#include "game/buildings/WoodFactory.h"
#include "game/buildings/WoodFactory2.h"
#include "game/gui/ControlDraw.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/Level.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/RenderQueue.h"
#include "game/quests/Treasures.h"
#include "game/units/ActiveShip.h"

namespace Game
{
namespace
{
// The strip's top edge in screen pixels. Both the item bounds and the drawing use it.
constexpr float kStripTop = 748.0f;
constexpr int32_t kShownLayer = 101;

// Types whose text shows the count without "/" and the target.
bool CountsWithoutTarget(int32_t type)
{
    // For these types the text shows only the count, as in "text: 3" instead of "text: 3/5".
    return type == GoalCatchMaximumFishing || type == GoalWateringHumans || type == GoalBonus0 || type == GoalBonus1;
}

void TokenArrived(__BaseClass__* target, int32_t)
{
    // The completion effect's callback. The int argument is ignored, and a target that is not a
    // GoalItem does nothing.
    if (auto* item = dynamic_cast<GoalItem*>(target))
        item->OnTokenArrived();
}

// The item of a prerequisite type; null without a panel.
GoalItem* PrerequisiteItem(int32_t type)
{
    GoalsPanel* panel = CurrentGoalsPanel();
    // Null when there is no goals panel, or when the panel has no item for the type.
    return panel != nullptr ? panel->GetGoalItem(type).Get() : nullptr;
}

template <class T> bool Is(__BaseClass__* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}

// Factories of the build goals 20..25 (and of the demolition goals 32..37) in goal order.
bool IsFactoryOfGoal(GameObject* object, int32_t index)
{
    // Indices 0 to 5 are the offsets from the first factory goal of the build or the destroy
    // range. Any other index matches nothing.
    switch (index)
    {
    case 0: return Is<FoodFactory>(object);
    case 1: return Is<WoodFactory>(object);
    case 2: return Is<StoneFactory>(object);
    case 3: return Is<FoodFactory2>(object);
    case 4: return Is<WoodFactory2>(object);
    case 5: return Is<StoneFactory2>(object);
    default: return false;
    }
}

bool IsBrokenBuilding(GameObject* object)
{
    auto* building = dynamic_cast<BuildingObject*>(object);
    return building != nullptr && building->IsBroken();
}

bool IsIntactBuilding(GameObject* object)
{
    auto* building = dynamic_cast<BuildingObject*>(object);
    return building != nullptr && !building->IsBroken();
}

// A house of the kind; upgrade levels above maxLevel do not count.
House* HouseOfKind(GameObject* object, int32_t kind, int32_t maxLevel = 1000)
{
    auto* house = dynamic_cast<House*>(object);
    // With the default limit of 1000, any upgrade level counts.
    return house != nullptr && house->kind == kind && house->level <= maxLevel ? house : nullptr;
}
} // namespace

Level& CurrentGoalLevel()
{
    auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    // Throws 0 when the game's level screen is missing or is not a Level.
    if (level == nullptr)
        throw 0;
    return *level;
}

const GoalInfo& GetLevelGoal(int32_t goalType)
{
    const Level& level = CurrentGoalLevel();
    // The goal row is indexed by goal type within the current level's row of the game's level
    // table.
    return gGame->levels.levels.At(level.levelIndex).goals.At(goalType);
}

GoalsPanel* CurrentGoalsPanel()
{
    auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    auto* gui = level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
    // Null at any missing link: no level screen, a panel that is not a GUI, or no goals panel.
    return gui != nullptr ? dynamic_cast<GoalsPanel*>(gui->goalsPanel.Get()) : nullptr;
}

GoalItem::GoalItem(int32_t goalType)
{
    Init(goalType);
}

void GoalItem::Init(int32_t type)
{
    goalType = type;
    counter = 0;
    baseline = 0;
    wasShown = false;
    shown = false;
    UpdateText();
    // Slide and fade both take 0.8 seconds.
    slideX.duration = 0.8f;
    slideX.mode = 0;
    fade.duration = 0.8f;
    fade.mode = 0;
    done = false;
    tokenArrived = false;
    announced = false;
    noSlot = false;
    hittable = true;
    // The token picture is made once here. Reset keeps it.
    tokenImage = MakeAnimation("data\\images\\gui\\menu_achieve\\goal_token");
}

int32_t GoalItem::GetTarget() const
{
    return GetLevelGoal(goalType).target;
}

int32_t GoalItem::GetOrder() const
{
    return GetLevelGoal(goalType).order;
}

bool GoalItem::SkipPrerequisite(int32_t type) const
{
    // Types inside 0..kGoalTypeCount are used. Others are logged on first sight per item and then
    // skipped, so they never block the goal.
    if (type >= 0 && type < kGoalTypeCount)
        return false;
    // The level sheet may name a type outside the table: told once, then ignored.
    if (!badPrerequisiteLogged)
        appLog("goal %d: prerequisite goal type %d outside the goal table, ignored", goalType, type);
    badPrerequisiteLogged = true;
    return true;
}

bool GoalItem::IsReached() const
{
    // The done flag alone counts as reached, even if progress later reads below the target.
    return done || GetProgress() >= GetTarget();
}

bool GoalItem::IsActive() const
{
    const GoalInfo& goal = GetLevelGoal(goalType);
    // A goal with no positive target in this level is never active, so AddProgressFrom ignores it.
    if (goal.target <= 0)
        return false;
    for (int32_t i = 0; i < goal.prerequisites.Count(); ++i)
    {
        const int32_t type = goal.prerequisites.ItemAt(i);
        if (SkipPrerequisite(type))
            continue;
        const GoalItem* item = PrerequisiteItem(type);
        // A prerequisite whose item is missing from the panel keeps this goal inactive.
        if (item == nullptr || !item->IsReached())
            return false;
    }
    return true;
}

bool GoalItem::IsUnlocked()
{
    const GoalInfo& goal = GetLevelGoal(goalType);
    bool unlocked = true;
    // Every prerequisite is looked at, so each one's done flag is brought up to date.
    for (int32_t i = 0; i < goal.prerequisites.Count(); ++i)
    {
        const int32_t type = goal.prerequisites.ItemAt(i);
        if (SkipPrerequisite(type))
            continue;
        GoalItem* item = PrerequisiteItem(type);
        if (item == nullptr || !item->IsComplete())
            unlocked = false;
    }
    return unlocked;
}

bool GoalItem::IsComplete()
{
    // Both flags are needed: the target reached and the completion token arrived.
    if (done && tokenArrived)
        return true;
    const int32_t target = GetTarget();
    // A target of 0 or below never completes.
    if (target > 0 && GetProgress() >= target)
    {
        done = true;
        // Reaching the target sets done at once, but completion still waits for the token.
        return tokenArrived;
    }
    return false;
}

void GoalItem::SetProgress(int32_t value)
{
    // Progress is frozen once done.
    if (done)
        return;
    const int32_t target = GetTarget();
    // The value is capped at the target. For example, a target of 5 and a value of 7 store 5. The
    // baseline follows the counter down when the counter drops below it.
    counter = value < target ? value : target;
    if (counter < baseline)
        baseline = counter;
}

void GoalItem::AddProgressFrom(int32_t amount, Handle<> source)
{
    // Progress only counts while the goal is active, meaning its target is positive and its
    // prerequisites are reached.
    if (!IsActive())
        return;
    SetProgress(counter + amount);
    done = GetProgress() >= GetTarget();
    // Announcement happens only once, on the first call that reaches the target, even if progress
    // keeps coming afterwards.
    if (announced || !done)
        return;
    announced = true;
    Level& level = CurrentGoalLevel();
    // The held handle keeps the item alive while the build-place update and the effect run.
    const Handle<> keep(ownHandle, true);
    if (goalType != GoalRestoreSettlement)
        level.UpdateBuildPlaceGoal();
    // A token with no object of the playfield to start from starts at the item itself.
    if (dynamic_cast<GameObject*>(source.Get()) == nullptr)
        source = keep;
    CreateGoalCompletedEffect(source, keep);
    // Time stops only when the goals panel's open count is exactly 1.
    if (GoalsPanel* panel = CurrentGoalsPanel(); panel != nullptr && panel->openCount == 1)
        level.timeStopped = true;
}

void GoalItem::AddProgress(int32_t amount)
{
    // Progress with no given source starts the token at the level's main building.
    AddProgressFrom(amount, CurrentGoalLevel().mainBuilding);
}

void GoalItem::Reset()
{
    // Clears progress and the completion flags. The goal type, the token picture, the animation
    // modes and the slot and hit flags stay as they are.
    counter = 0;
    baseline = 0;
    wasShown = false;
    shown = false;
    UpdateText();
    slideX.duration = 0.8f;
    fade.duration = 0.8f;
    done = false;
    tokenArrived = false;
    announced = false;
}

PoolWString GoalItem::BuildText() const
{
    PoolWString text = gGame != nullptr ? gGame->strings.GetText(textKey) : PoolWString();
    const int32_t target = GetTarget();
    // A target of 1 or less shows only the goal's text. For example, a target of 5 with progress 3
    // gives "text: 3/5".
    if (target > 1)
    {
        text.Append(PoolWString(u": "));
        text.Append(PoolWString::FromInt(GetProgress()));
        if (!CountsWithoutTarget(goalType))
        {
            text.Append(PoolWString(u"/"));
            text.Append(PoolWString::FromInt(target));
        }
    }
    return text;
}

void GoalItem::UpdateText()
{
    const FontRef font = DefaultFont();
    // Without a default font the text handle is left empty, and Update and Draw then size and draw
    // only the token.
    textObject = font ? CreateFormattedText(BuildText(), font) : Handle<FormattedText>();
}

void GoalItem::OnTokenArrived()
{
    if (gGame != nullptr && gGame->expirienceManager.Get() != nullptr)
        gGame->expirienceManager->AddPoints(PoolString("event_goal_completed"));
    tokenArrived = true;
}

void GoalItem::OnMouseDown(const FloatPoint& point, int32_t button)
{
    Control::OnMouseDown(point, button);
    // Objects are marked only for a goal that is unlocked and not yet complete.
    if (!IsComplete() && IsUnlocked())
        ShowGoalObjects();
}

void GoalItem::ShowGoalObjects()
{
    Level& level = CurrentGoalLevel();
    // The held handle keeps the level alive through the object scan.
    const Handle<> keepLevel(level.ownHandle, true);
    const int32_t type = goalType;
    for (int32_t i = 0; i < level.objects.Count(); ++i)
    {
        GameObject* object = level.ObjectAt(i);
        bool pick = false;
        // Build goals pick broken buildings of their kind. Destroy goals pick intact ones. Upgrade
        // goals pick intact houses at most at upgrade level 1 or 2.
        if (type >= GoalBuildHouse1 && type <= GoalBuildHouse6)
            pick = HouseOfKind(object, type - GoalBuildHouse1) != nullptr && IsBrokenBuilding(object);
        else if (type >= GoalBuildFoodFactory && type <= GoalBuildStoneFactory2)
            pick = IsFactoryOfGoal(object, type - GoalBuildFoodFactory) && IsBrokenBuilding(object);
        else if (type == GoalBuildDruidHut)
            pick = Is<DruidHut>(object) && IsBrokenBuilding(object);
        else if (type == GoalBuildGarden)
            pick = Is<FoodFactory3>(object) && IsBrokenBuilding(object);
        else if (type >= GoalDestroyHouse1 && type <= GoalDestroyHouse6)
            pick = HouseOfKind(object, type - GoalDestroyHouse1) != nullptr && IsIntactBuilding(object);
        else if (type >= GoalDestroyFoodFactory && type <= GoalDestroyStoneFactory2)
            pick = IsFactoryOfGoal(object, type - GoalDestroyFoodFactory) && IsIntactBuilding(object);
        else if (type == GoalDestroyGarden)
            pick = Is<FoodFactory3>(object) && IsIntactBuilding(object);
        else if (type == GoalRestoreSettlement)
        {
            auto* place = dynamic_cast<BuildPlace*>(object);
            auto* building = dynamic_cast<BuildingObject*>(object);
            // Restoring the settlement picks free build places, and broken buildings that stand on
            // a build place.
            pick = (place != nullptr && place->free) ||
                   (building != nullptr && Is<BuildPlace>(building->place.Get()) && building->IsBroken());
        }
        else if (type >= GoalUpgradeHouseFirst1 && type <= GoalUpgradeHouseFirst6)
            pick = HouseOfKind(object, type - GoalUpgradeHouseFirst1, 1) != nullptr && IsIntactBuilding(object);
        else if (type >= GoalUpgradeHouseSecond1 && type <= GoalUpgradeHouseSecond6)
            pick = HouseOfKind(object, type - GoalUpgradeHouseSecond1, 2) != nullptr && IsIntactBuilding(object);
        else if (type == GoalFindGateKey)
        {
            // The key's own blink starts; other objects keep theirs.
            if (auto* key = dynamic_cast<TreasureKey*>(object))
            {
                key->BlinkCountA = 0;
                // A key already blinking keeps its phase. Otherwise its blink starts rising from
                // 0.
                if (!(key->BlinkA > 0.0f))
                {
                    key->BlinkA = 0.0f;
                    key->BlinkUpA = true;
                }
            }
            continue;
        }
        else
        {
            if (auto* ship = dynamic_cast<ActiveShip*>(object))
            {
                // A ship linked to this goal deselects all map objects and is never picked itself.
                if (ship->goalLink.Slot() == ownHandle)
                    ship->DeselectAllMapObjects();
                continue;
            }
            auto* mapObject = dynamic_cast<MapObject*>(object);
            // Goal types not handled above pick the map objects linked to this item.
            pick = mapObject != nullptr && mapObject->goalLink.Slot() == ownHandle;
        }
        if (!pick)
            continue;
        // Every picked object that is a MapObject gets SetSelected(false).
        if (auto* mapObject = dynamic_cast<MapObject*>(object))
            mapObject->SetSelected(false);
    }
}

void GoalItem::Update(float dt)
{
    // A shown item fades in on layer 101. A hidden one fades out on layer -101.
    if (shown)
    {
        if (fade.target != 1.0f)
            RetargetAnimated(fade, 1.0f);
        layer = kShownLayer;
    }
    else
    {
        if (fade.target != 0.0f)
            RetargetAnimated(fade, 0.0f);
        layer = -kShownLayer;
    }
    if (shown && !wasShown)
    {
        // On the frame the item becomes shown, the slide's start is set to its target, so there is
        // no distance left to slide.
        slideX.start = slideX.target;
        slideX.t = 1.0f;
    }
    AdvanceAnimated(slideX, dt);
    AdvanceAnimated(fade, dt);
    // The text is rebuilt every frame while shown, so the progress figures stay current.
    if (shown)
        UpdateText();
    wasShown = shown;
    const FloatRect token = FrameOf(tokenImage);
    const float textWidth = textObject.Get() != nullptr ? float(textObject->width) : 0.0f;
    const float textHeight = textObject.Get() != nullptr ? float(textObject->height) : 0.0f;
    x = slideX.Value() - float(WideScreenOffset) + token.x;
    y = kStripTop + token.y;
    // The bounds cover the token, a 4-pixel gap and the text, with the two heights added together.
    width = textWidth + token.width + 4.0f;
    height = textHeight + token.height;
}

void GoalItem::Draw(RenderQueue& queue)
{
    // Alpha follows the fade: 0 to 1 maps to 0 to 255.
    const Color colour{{255, 255, 255, uint8_t(fade.Value() * 255.0f)}};
    const float left = slideX.Value() - float(WideScreenOffset);
    const FloatRect token = FrameOf(tokenImage);
    const float textHeight = textObject.Get() != nullptr ? float(textObject->height) : 0.0f;
    if (tokenImage.Get() != nullptr)
        tokenImage->Draw(queue, FloatPoint(left, kStripTop + (textHeight - token.height) * 0.5f), colour);
    if (textObject.Get() != nullptr)
        queue.DrawText(textObject, FloatPoint(left + token.width + 4.0f, kStripTop), colour);
}
} // namespace Game

Handle<Game::GoalItem> CreateGoalItem(int32_t goalType)
{
    return CreateObject<Game::GoalItem>(goalType);
}

Handle<Game::GoalCompletedEffect> CreateGoalCompletedEffect(Handle<> source, Handle<> item)
{
    // The item is the effect's completion target, so the effect's arrival calls TokenArrived on
    // it.
    Handle<Game::GoalCompletedEffect> effect = CreateObject<Game::GoalCompletedEffect>(source, item);
    effect->completionTarget = item;
    effect->completionCallback = &Game::TokenArrived;
    return effect;
}
