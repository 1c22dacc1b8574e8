/*
 * A watering quest object. Each sprout shows one of six mushroom looks and becomes clickable once
 * the talk goal is complete while the grow goal is active. StartAction then queues a single
 * water-pour work cycle. When that step ends, OnStepDone starts one pass of the look's animation
 * and adds one progress to the grow goal. Update plays the pass; at its last frame it marks the
 * footprint as done, refreshes the level map, and stops the sprout blocking and being selectable.
 */
#include "game/quests/Leaf.h"

#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/quests/QuestItem.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

namespace Game
{
namespace
{
constexpr int32_t kTalkGoal = 108;
constexpr int32_t kGrowGoal = 109;

constexpr const char* kLooks[] = {"data\\images\\mushroom\\e",   "data\\images\\mushroom\\s",
                                  "data\\images\\mushroom\\se1", "data\\images\\mushroom\\se2",
                                  "data\\images\\mushroom\\se3", "data\\images\\mushroom\\se4"};

void RefreshLevelMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// The third argument is ignored; the function only has to fit the work cycle's makeStep slot.
Handle<Task> MakePourStep(const Handle<>& unit, float duration, uint8_t)
{
    return MakeWaterPourTask(unit, duration);
}
} // namespace

Leaf::Leaf(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Leaf::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    growing = false;
    editorRecord = editor;
    placementRecord = placement;
    if (placement != nullptr)
        placement->prototype = editor;
    looks = CreateOrientedAnimation();
    // Slot i of looks gets kLooks[i]; an animation with fewer than six direction slots makes Init
    // throw.
    for (int32_t slot = 0; slot < 6; ++slot)
    {
        if (slot >= looks->directions.Count())
            throw 0;
        looks->directions.ItemAt(slot) = ImageOrBlank(kLooks[slot]);
    }
    look = 0;
    // Example: tag "3b" selects look 3, while "7" or an empty tag keeps look 0.
    if (placement != nullptr && placement->tag.Length() > 0)
    {
        const char first = placement->tag.CStr()[0];
        if (first >= '0' && first <= '5')
            look = first - '0';
    }
    Info = gGame != nullptr ? gGame->objects.FindRow("greeb_price") : nullptr;
    InfoKey = PoolString("greeb_info");
    footprintState = 0;
    // The map is refreshed whenever footprintState is set, here and again when the growth ends.
    RefreshLevelMap();
    hittable = glowOnHover = false;
    NormalSelectable = false;
    blocking = true;
    goalLink = LevelGoalItem(kGrowGoal);
}

Animation* Leaf::LookImage() const
{
    if (looks.Get() == nullptr || look < 0 || look >= looks->directions.Count())
        return nullptr;
    return dynamic_cast<Animation*>(looks->directions.ItemAt(look).Get());
}

void Leaf::Update(float dt)
{
    MapObject::Update(dt);
    auto* talk = dynamic_cast<GoalItem*>(LevelGoalItem(kTalkGoal).Get());
    auto* grow = dynamic_cast<GoalItem*>(goalLink.Get());
    // Only a sprout with footprintState 0 qualifies, and it becomes 1 only when the growth ends,
    // so a grown sprout is not made clickable again.
    if (talk != nullptr && grow != nullptr && talk->IsComplete() && grow->IsActive() && footprintState == 0)
    {
        hittable = glowOnHover = true;
        NormalSelectable = true;
    }
    if (!growing)
        return;
    Animation* image = LookImage();
    const AnimationResource* resource = image != nullptr ? image->resource.Get() : nullptr;
    // A look without frames has nothing to play: it counts as grown at once.
    if (resource == nullptr || image->frame + 1 >= resource->FrameCount())
    {
        growing = false;
        footprintState = 1;
        RefreshLevelMap();
        blocking = false;
        hittable = glowOnHover = false;
        NormalSelectable = false;
    }
    else
        image->Advance(dt);
}

void Leaf::UpdateBounds()
{
    SetBoundsFromImage(*this, LookImage());
}

void Leaf::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::SingleStep;
    cycle.stepName = "water_pour";
    cycle.approach = &MakeCarryTask;
    cycle.makeStep = &MakePourStep;
    cycle.hooks.onStart = MakeHook(self, &QuestItem::CallOnWorkStart);
    cycle.hooks.onProgress = MakeHook(self, &DynamicObstacle::CallOnWorkProgress);
    // The end hook is what starts the growth; the start and progress hooks go through the shared
    // quest item and obstacle handlers.
    cycle.hooks.onEnd = MakeCallback<Leaf, &Leaf::OnStepDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void Leaf::OnStepDone(Handle<>)
{
    growing = true;
    // One pass: a long frame cannot carry the growth round past its last picture.
    if (Animation* image = LookImage())
        image->repeatCount = 1;
    Level* level = CurrentLevel();
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    // Clearing the link means a second completed step adds no more progress.
    goalLink = Handle<>();
}

void Leaf::Draw(RenderQueue& queue)
{
    Animation* image = LookImage();
    if (image == nullptr)
        return;
    // Drawn at the placement record's position when there is one, so it matches where the editor
    // put it.
    const FloatPoint at = placementRecord != nullptr ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                                                     : FloatPoint{x, y};
    image->Draw(queue, at, Color{{255, 255, 255, 255}});
}
} // namespace Game

Handle<Game::Leaf> CreateLeaf(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Leaf>(editorRecord, placement);
}
