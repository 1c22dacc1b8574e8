/*
 * Covers fire spreading, the header text, hyena holds, the runner quest, the map fragment on
 * shipwrecks and the panel timer. SpreadFire reads fireSources and fireNeighbours side by side at
 * the same index. DropRunnerQuestItem narrows the fragmentRunners and npcRunners lists through
 * DrawnRunner until one runner is drawn. It places the quest object at that runner and refreshes
 * the walk map with re-planning. PlaceMapFragment and DropRunnerQuestItem move objects through
 * MoveTo, which keeps the placement record in step.
 */
#include "game/level/Level.h"

#include "core/Random.h"
#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/Tree.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TimePanelBonus.h"
#include "game/level/LevelMap.h"
#include "game/metadata/views/LevelViews.h"
#include "game/obstacles/ParsingShips.h"
#include "game/quests/Fragment.h"
#include "game/types/Editor.h"
#include "game/units/Hyiena.h"
#include "game/units/HyienaActiveObject.h"
#include "game/units/RandomGenerationNPC.h"
#include "game/units/StaticNPC.h"

// Level-wide bookkeeping that the level step and the level's objects call.
namespace Game
{
namespace
{
// A fire source spreads only with a range and its own flammable mark.
bool SpreadsFire(const GameObject& o)
{
    return o.placementRecord != nullptr && o.placementRecord->radius > 0 &&
           o.placementRecord->timerBurning != 0;
}

bool IsBurning(GameObject* o)
{
    // Only trees and buildings can burn; trees are checked first.
    if (auto* tree = dynamic_cast<Tree*>(o))
        return tree->burning;
    if (auto* building = dynamic_cast<BuildingObject*>(o))
        return building->burning;
    return false;
}

FloatPoint Centre(const GameObject& o)
{
    return FloatPoint{o.x + o.width * 0.5f, o.y + o.height * 0.5f};
}

void MoveTo(GameObject& o, FloatPoint p)
{
    // The placement record gets the coordinates truncated toward zero.
    o.x = p.x;
    o.y = p.y;
    if (o.placementRecord != nullptr)
    {
        o.placementRecord->x = int32_t(p.x);
        o.placementRecord->y = int32_t(p.y);
    }
}
// Whether the goals panel's goal of the type is active; the panel throws for a type it lacks.
bool GoalActive(int32_t goalType)
{
    GoalsPanel* goals = CurrentGoalsPanel();
    return goals != nullptr && goals->GetGoalItem(goalType)->IsActive();
}

// Narrows a runner list towards the one runner that holds the hidden thing. True when the caller
// is that runner. More than three left: the caller only leaves the list.
bool DrawnRunner(PoolArray<Handle<>>& runners, const Handle<>& runner)
{
    // With five runners, the caller is removed and false is returned, leaving four. The next call
    // leaves three, and the call after that draws one at random.
    if (runners.Count() > 3)
    {
        if (const int32_t at = runners.IndexOf(runner); at >= 0)
            runners.RemoveAt(at);
        return false;
    }
    // Another runner may have emptied the list already.
    if (runners.Count() == 0)
    {
        appLog("runner quest: no runner left to draw from");
        return false;
    }
    // The caller may not be in the list; it still triggers the draw and then gets false.
    while (runners.Count() > 1)
        runners.RemoveAt(RandomInt(0, runners.Count() - 1));
    return runners.ItemAt(0).Slot() == runner.Slot();
}

// The runner's anchor: its position plus the first work point of its kind.
FloatPoint RunnerAnchor(const GameObject& runner)
{
    FloatPoint p{runner.x, runner.y};
    if (runner.editorRecord != nullptr && runner.editorRecord->workerPoints.Count() > 0)
    {
        const WorkPoint& point = runner.editorRecord->workerPoints.At(0);
        p.x += float(point.x);
        p.y += float(point.y);
    }
    return p;
}

void PlaceCorner(GameObject& o, float x, float y)
{
    // Truncating first puts the object on whole pixels.
    MoveTo(o, FloatPoint{float(int32_t(x)), float(int32_t(y))});
}
} // namespace

void Level::SpreadFire(float dt)
{
    // A paused level adds no heat.
    if (paused)
        return;
    for (int32_t i = 0; i < fireSources.Count(); ++i)
    {
        GameObject* source = dynamic_cast<GameObject*>(fireSources.ItemAt(i).Get());
        if (source == nullptr || !IsBurning(source) || !SpreadsFire(*source))
            continue;
        const PoolArray<Handle<>>& neighbours = fireNeighbours.At(i);
        // Heat grows by dt for each burning source next to it, so a tree beside two burning
        // sources heats twice as fast.
        for (int32_t j = 0; j < neighbours.Count(); ++j)
        {
            __BaseClass__* neighbour = neighbours.ItemAt(j).Get();
            if (auto* tree = dynamic_cast<Tree*>(neighbour))
            {
                // A tree heats only while it is not burning, its work timer is at -1 and its work
                // flag is clear.
                if (!tree->burning && tree->WorkTimer == -1.0f && !tree->workFlag)
                    tree->heat += dt;
            }
            else if (auto* building = dynamic_cast<BuildingObject*>(neighbour))
            {
                if (!building->burning && building->IsIdle())
                    building->heat += dt;
            }
        }
    }
}

bool Level::NothingBurning()
{
    for (int32_t i = 0; i < objects.Count(); ++i)
        if (IsBurning(ObjectAt(i)))
            return false;
    return true;
}

// Level number 999 gets the bonus header. Otherwise the text is "<chapter> N " or "<tutorial> ",
// then "- ", then "<level index> M", with the text in angle brackets taken from the string table.
PoolWString Level::BuildHeaderText()
{
    const LevelInfo& row = gGame->levels.levels.At(levelIndex);
    const StringsInfo& strings = gGame->strings;
    if (row.levelNumber == 999)
        return strings.GetText(PoolString("bonus level header"));
    const PoolWString space = NarrowToWide(PoolString(" "));
    PoolWString text;
    if (row.chapterNumber != 0)
    {
        text = strings.GetText(PoolString("chapter"));
        text.Append(space);
        text.Append(PoolWString::FromInt(row.chapterNumber));
        text.Append(space);
    }
    else
    {
        text = strings.GetText(PoolString("tutorial"));
        text.Append(space);
    }
    text.Append(NarrowToWide(PoolString("- ")));
    text.Append(strings.GetText(PoolString("level index")));
    text.Append(space);
    text.Append(PoolWString::FromInt(row.levelNumber));
    return text;
}

void Level::ActivateRandomNpcs()
{
    for (int32_t i = 0; i < objects.Count(); ++i)
        if (auto* runner = dynamic_cast<RandomGenerationNPC*>(ObjectAt(i)))
            runner->active = true;
}

// Only each hyena's first route is checked, and the first waypoint that really overlaps decides. A
// true flag holds the hyena and its animal still; false sends it back.
void Level::BlockHyenaWaypoints(const FloatRect& rect, bool flag)
{
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        auto* hyena = dynamic_cast<Hyiena*>(ObjectAt(i));
        if (hyena == nullptr || hyena->routes.Count() == 0)
            continue;
        const PoolArray<Handle<>>& route = hyena->routes.At(0);
        for (int32_t j = 0; j < route.Count(); ++j)
        {
            auto* waypoint = dynamic_cast<GameObject*>(route.ItemAt(j).Get());
            if (waypoint == nullptr)
                continue;
            // Touching edges do not count.
            const FloatRect overlap =
                IntersectRects(rect, FloatRect{waypoint->x, waypoint->y, waypoint->width, waypoint->height});
            if (!(overlap.width > 0.0f && overlap.height > 0.0f))
                continue;
            hyena->heldByConstruction = flag;
            hyena->returning = !flag;
            if (auto* animal = dynamic_cast<HyienaActiveObject*>(hyena->animal.Get()))
                animal->holdStill = flag;
            break;
        }
    }
}

// The fragment goal is served before the NPC goal; once the fragment is shown, runners serve the
// NPC goal.
void Level::DropRunnerQuestItem(const Handle<>& runner)
{
    auto* fragment = dynamic_cast<Fragment*>(runnerFragment.Get());
    auto* npc = dynamic_cast<StaticNPC*>(runnerNpc.Get());
    auto* self = dynamic_cast<RandomGenerationNPC*>(runner.Get());
    if (fragment == nullptr || npc == nullptr || self == nullptr)
        return;
    // Cleared first, so the runner stops even when it is not the one drawn.
    self->active = false;
    auto* map = dynamic_cast<LevelMap*>(levelMap.Get());
    const FloatPoint anchor = RunnerAnchor(*self);
    if (GoalActive(119) && !fragment->shown)
    {
        if (!DrawnRunner(fragmentRunners, runner))
            return;
        // Centred on the runner's anchor.
        PlaceCorner(*fragment, anchor.x - fragment->width * 0.5f, anchor.y - fragment->height * 0.5f);
        fragment->StartEffect();
        fragment->UpdateBounds();
        // A full refresh without keeping routes re-plans the tasks around the newly placed object.
        if (map != nullptr)
            map->Refresh(true, false);
    }
    else if (GoalActive(116) && !npc->visible)
    {
        if (!DrawnRunner(npcRunners, runner))
            return;
        // Its corner is placed two widths left of and two heights above the anchor.
        PlaceCorner(*npc, anchor.x - npc->width * 2.0f, anchor.y - npc->height * 2.0f);
        npc->visible = true;
        npc->UpdateBounds();
        // A runner that has served the NPC is also dropped from the fragment draw.
        if (const int32_t at = fragmentRunners.IndexOf(runner); at >= 0)
            fragmentRunners.RemoveAt(at);
        self->active = false;
        if (map != nullptr)
            map->Refresh(true, false);
    }
}

void Level::PlaceMapFragment()
{
    // Places the fragment at most once per level, and only while three or fewer wrecks are
    // standing, that is, not at stage 3.
    if (mapFragmentPlaced)
        return;
    const auto standing = [](GameObject* o)
    {
        auto* wreck = dynamic_cast<ParsingShips*>(o);
        return wreck != nullptr && wreck->stage != 3;
    };
    int32_t count = 0;
    for (int32_t i = 0; i < objects.Count(); ++i)
        count += standing(ObjectAt(i));
    if (count > 3)
        return;
    // k is the position of the chosen standing wreck. With none standing, no wreck matches and
    // nothing is placed.
    const int32_t k = count == 0 ? RandomInt(0, 1) : RandomInt(1, count);
    int32_t seen = 0;
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        if (!standing(ObjectAt(i)) || ++seen != k)
            continue;
        const FloatPoint centre = Centre(*ObjectAt(i));
        for (int32_t j = 0; j < objects.Count(); ++j)
        {
            auto* fragment = dynamic_cast<Fragment*>(ObjectAt(j));
            // MoveTo puts the fragment's corner, not its centre, on the wreck's centre. Without a
            // "map info" fragment, the placed flag stays clear and a later call tries again.
            if (fragment == nullptr || fragment->InfoKey != PoolString("map info"))
                continue;
            MoveTo(*fragment, centre);
            mapFragmentPlaced = true;
            return;
        }
        return;
    }
}

void Level::RewindPanelTimer()
{
    auto* view = dynamic_cast<Metadata::Level*>(metadata.Get());
    // A bonus level rewinds the bonus band; any other level rewinds the normal time panel.
    const bool bonus = view != nullptr && view->GetLevelBonusSettings()->IsLevelBonus();
    auto* gui = dynamic_cast<GUI*>(panel.Get());
    auto* goals = gui != nullptr ? dynamic_cast<GoalsPanel*>(gui->goalsPanel.Get()) : nullptr;
    if (goals == nullptr)
        return;
    if (bonus)
    {
        if (auto* band = dynamic_cast<TimePanelBonus*>(goals->timePanelBonus.Get()))
        {
            // The return time is set to 5% of the band length, and the green mark goes back to 0.
            band->returnTime = 0.05f * band->bandLength;
            band->greenX = 0.0f;
        }
    }
    else if (auto* band = dynamic_cast<TimePanel*>(goals->timePanel.Get()))
    {
        band->returnTime = 0.05f * band->bandLength;
        band->greenX = 0.0f;
    }
}
} // namespace Game
