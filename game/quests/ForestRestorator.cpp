/*
 * Runs a druid totem that restores the trees around it. On its first visible update it gathers the
 * trees within its placement range and rests if none of them is down. While at rest, it watches
 * those trees. Once any of them is down, or charred and no longer burning, it reopens its order
 * and takes back its goal credit. A druid's cast then restores every gathered tree, pays
 * experience and adds one to goal 63. Sparkles mark an open order, and a decor placement hides the
 * totem and turns it off.
 */
#include "game/quests/ForestRestorator.h"

#include "game/app/Game.h"
#include "game/buildings/Tree.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <cmath>

namespace Game
{
namespace
{
// The goal type the restorators count towards, one unit for each restored forest.
constexpr int32_t kRestoreTreesGoal = 63;
} // namespace

ForestRestorator::ForestRestorator()
{
    Init();
}

void ForestRestorator::Init()
{
    mainImage = ImageOrBlank("data\\images\\objects\\questitems\\forest_restorator");
    snowImage = ImageOrBlank("data\\images\\objects\\questitems\\forest_restorator_snow");
    Info = gGame != nullptr ? gGame->objects.FindRow("forest restorator") : nullptr;
    InfoKey = PoolString("forest restorator info");
    druidJob = true;
    // The sparkles start at once: a new restorator offers its order until its first update finds
    // the forest unharmed.
    sparkles =
        CreateParticlesObjectFor("data\\particles\\bear_food_sparks.pyro",
                                 GetGameObjectEditor(PoolString("Objects\\ForestRestorator\\Particles")));
    treesGathered = false;
    offering = true;
    restored = false;
    NormalSelectable = false;
    hittable = false;
    goalLink = LevelGoalItem(kRestoreTreesGoal);
    sparkles->Start(0.0f);
}

void ForestRestorator::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner == nullptr || sparkles.Get() == nullptr)
        return;
    // The records are known by now: the sparkles go just above the restorator.
    sparkles->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
    owner->AddObject(Handle<GameObject>::FromIndex(sparkles->ownHandle));
}

void ForestRestorator::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner == nullptr || sparkles.Get() == nullptr)
        return;
    const int32_t at = owner->objects.IndexOf(Handle<>::FromIndex(sparkles->ownHandle));
    if (at >= 0)
        owner->RemoveObjectAt(at);
}

void ForestRestorator::UpdateBounds()
{
    SetBoundsFromImage(*this, mainImage.Get());
}

bool ForestRestorator::NeedsRestoring(const MapObject& object)
{
    const auto* tree = dynamic_cast<const Tree*>(&object);
    // A tree needs restoring when it is down, or charred and no longer burning; a tree still on
    // fire waits until it stops.
    return tree != nullptr && (!tree->standing || (tree->charred && !tree->burning));
}

void ForestRestorator::CollectTrees()
{
    trees.Clear();
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // Distances are measured between hot spots, each an object's position plus its hot-spot
    // fraction of its size. With a range of 100, a tree 60 across and 80 down is exactly 100 away
    // and is taken. Without a placement record the range is 0.
    const float range = placementRecord != nullptr ? placementRecord->range : 0.0f;
    const FloatPoint own{x + (editorRecord != nullptr ? editorRecord->hotSpotX : 0.0f) * width,
                         y + (editorRecord != nullptr ? editorRecord->hotSpotY : 0.0f) * height};
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        Handle<Tree> tree = CastToTree(level->objects.ItemAt(i).Slot(), level->objects.ItemAt(i).Get());
        if (tree.Get() == nullptr)
            continue;
        const float ax =
            tree->x + (tree->editorRecord != nullptr ? tree->editorRecord->hotSpotX : 0.0f) * tree->width;
        const float ay =
            tree->y + (tree->editorRecord != nullptr ? tree->editorRecord->hotSpotY : 0.0f) * tree->height;
        if (std::hypot(ax - own.x, ay - own.y) <= range)
            trees.Append(tree);
    }
}

void ForestRestorator::CheckTrees()
{
    // Only fallen trees prevent rest here; charred trees are caught by the watch in Update.
    restored = true;
    CollectTrees();
    for (int32_t i = 0; i < trees.Count(); ++i)
        if (auto* tree = dynamic_cast<Tree*>(trees.ItemAt(i).Get()); tree != nullptr && !tree->standing)
        {
            restored = false;
            break;
        }
}

bool ForestRestorator::Hidden() const
{
    return placementRecord != nullptr && placementRecord->decor;
}

void ForestRestorator::Update(float dt)
{
    // Each restorator hides only itself; a hidden one never wakes, so it counts nothing either.
    if (Hidden())
    {
        // Dropping the goal link keeps a hidden restorator from adding or removing goal progress.
        goalLink = Handle<>();
        NormalSelectable = false;
        glowOnHover = false;
        if (sparkles->started != 0)
            sparkles->Stop(false);
        MapObject::Update(dt);
        return;
    }
    // Trees are gathered only once, on the first visible update, so trees added to the level later
    // are never watched.
    if (!treesGathered)
    {
        CheckTrees();
        treesGathered = true;
        // A forest found unharmed puts the restorator to rest: no sparkles announce an order.
        if (restored)
            sparkles->Stop(false);
    }
    if (restored)
    {
        NormalSelectable = false;
        bool harmed = false;
        // The search stops at the first harmed tree.
        for (int32_t i = 0; i < trees.Count() && !harmed; ++i)
            if (auto* tree = dynamic_cast<MapObject*>(trees.ItemAt(i).Get()))
                harmed = NeedsRestoring(*tree);
        if (harmed)
        {
            goalLink = LevelGoalItem(kRestoreTreesGoal);
            offering = true;
            restored = false;
            NormalSelectable = true;
            sparkles->Start(0.0f);
            const Handle<> self = SelfHandle(*this);
            if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
            {
                // A completed goal is counted again from the restorators still at rest.
                if (goal->IsComplete())
                {
                    goal->Reset();
                    if (Level* level = CurrentLevel())
                        for (int32_t i = 0; i < level->objects.Count(); ++i)
                            if (auto* other = dynamic_cast<ForestRestorator*>(level->ObjectAt(i));
                                other != nullptr && other->restored)
                                goal->AddProgressFrom(1, self);
                }
                else
                    goal->AddProgressFrom(-1, self);
            }
        }
    }
    // An open order stays selectable only while it is still being offered; OnStepDone ends the
    // offer.
    if (!restored)
        NormalSelectable = offering;
    // The sparkles follow the restorator's centre every frame.
    sparkles->offsetX = x + width * 0.5f;
    sparkles->offsetY = y + height * 0.5f;
    MapObject::Update(dt);
}

void ForestRestorator::Draw(RenderQueue& queue)
{
    if (Hidden())
        return;
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                              : FloatPoint(x, y);
    if (mainImage.Get() != nullptr)
        mainImage->Draw(queue, at, kWhite);
    // The snow layer draws over the main image only when the placement asks for snow.
    if (placementRecord != nullptr && placementRecord->snow && snowImage.Get() != nullptr)
        snowImage->Draw(queue, at, kWhite);
    sparkles->DrawParticles(queue);
}

void ForestRestorator::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    // A single druid cast with no speed bonus performs the restoration. Its start clears the
    // interactive flag, progress goes through the obstacle's shared handler, and the end runs
    // OnStepDone.
    cycle.shape = WorkShape::DruidCast;
    cycle.stepName = "cast";
    cycle.druid = true;
    cycle.speedBonusFlag = 0;
    cycle.castCycles = 1.0f;
    cycle.hooks.onStart = MakeHook(self, &ClearInteractiveFlag);
    cycle.hooks.onProgress = MakeHook(self, &DynamicObstacle::CallOnWorkProgress);
    cycle.hooks.onEnd = MakeCallback<ForestRestorator, &ForestRestorator::OnStepDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void ForestRestorator::OnStepDone(Handle<>)
{
    WorkTimer = -1.0f;
    // Marking the forest restored sends the next update back to watching the trees. The goal link
    // is cleared after counting, so this restorator adds no more progress until harm reopens it.
    restored = true;
    for (int32_t i = 0; i < trees.Count(); ++i)
        if (auto* tree = dynamic_cast<Tree*>(trees.ItemAt(i).Get()))
            tree->Restore();
    AddExperience("action_activate_totem");
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, SelfHandle(*this));
    goalLink = Handle<>();
    sparkles->Stop(false);
    offering = false;
}
} // namespace Game

Handle<Game::ForestRestorator> CreateForestRestorator()
{
    return CreateObject<Game::ForestRestorator>();
}

Handle<Game::ForestRestorator> CastToForestRestorator(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::ForestRestorator>(slot, object);
}
