/*
 * Runs a queue figure along the level map's spline named "way"; at the end of the way it stands
 * and can be pressed. StartAction builds a worker job that talks to the figure. When the first
 * talk ends, OnTalkDone sends the figure back to the start of the way and, while its goal is
 * active, adds goal progress and event points. Update reads Distance, which other code advances,
 * to place the figure on the way and to pick one of eight facings from the tangent. The goal item
 * is the figure's AuxObject, so a tutorial tip over it ends once that link is gone.
 */
#include "game/level/ElementQueue.h"

#include "core/Random.h"
#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/GlobalTask.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/Spline.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <cmath>
#include <string>

namespace Game
{
namespace
{
// One value in 0..1 from the shared generator.
float Draw01()
{
    return float(RandomStep() >> 16) / 65535.0f;
}

// The eight directions of a look and mode: s, n and the west-facing folders as they are, the
// east-facing ones as the west folders mirrored.
Handle<OrientedAnimation> BuildSet(int32_t look, const char* mode)
{
    Handle<OrientedAnimation> set = CreateOrientedAnimation();
    // Look 0 reads the folder aztek3 and look 2 reads aztek5, each under the stand or run mode
    // folder.
    const std::string folder = "Data\\Images\\aztek\\aztek" + std::to_string(3 + look) + "\\" + mode + "\\";
    struct Source
    {
        const char* name;
        uint8_t mirrored;
    };
    // Index 0 faces north and the indices go round clockwise, with the east half made of mirrored
    // west pictures; Update's angle uses the same order.
    static constexpr Source kSources[8] = {{"n", 0},  {"nw", 1}, {"w", 1}, {"sw", 1},
                                           {"s", 0},  {"sw", 0}, {"w", 0}, {"nw", 0}};
    for (int32_t d = 0; d < 8; ++d)
        set->directions.At(d) = CreateAnimationWithMode(PoolString((folder + kSources[d].name).c_str()),
                                                        kSources[d].mirrored);
    return set;
}

FloatRect FrameRect(const Animation* animation)
{
    // An animation without a loaded resource gives an empty rect.
    if (animation == nullptr || animation->resource.Get() == nullptr)
        return FloatRect{};
    return animation->resource->box;
}
} // namespace

ElementQueue::ElementQueue(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ElementQueue::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    // The placement record points back at this kind record.
    if (placement != nullptr)
        placement->prototype = editor;
    Direction = 0;
    Look = editor != nullptr ? editor->variant : 0;

    // With any other look both sets stay empty and Draw shows nothing.
    if (Look >= 0 && Look <= 2)
    {
        StandSet = BuildSet(Look, "stand");
        RunSet = BuildSet(Look, "run");
        for (int32_t d = 0; d < 8; ++d)
            StandSet->Direction(d)->playMode = 4;
    }
    else
    {
        // The queue makes looks 0 to 2 only; another leaves the figure without pictures.
        appLog("Queue figure: look %d has no pictures (0, 1 and 2 have)", Look);
    }
    // The figure starts running; Update switches it to the stand set at the end of the way.
    CurrentSet = RunSet;
    hittable = glowOnHover = false;
    NormalSelectable = false;
    if (LevelMap* map = CurrentLevelMap())
        Way = map->FindSpline(PoolString("way"));
    // Bounds come from the first stand frame until the way places the figure.
    TakeStandFrame(0);
    PrevDistance = 0.0f;
    Info = gGame != nullptr ? gGame->objects.FindRow("watering_humans") : nullptr;
    InfoKey = PoolString("watering humans info");
    Arrived = false;

    // The figures of one queue should not step together.
    if (StandSet.Get() != nullptr)
        for (int32_t d = 0; d < 8; ++d)
        {
            Animation* stand = StandSet->Direction(d);
            // Each stand direction starts up to 0.9 in and gets a frame time between 0.1 and 0.2.
            stand->elapsed += Draw01() * 0.9f;
            stand->frameTime = Draw01() * 0.1f + 0.1f;
            stand->UpdateFrame();
        }

    // With these two set, a tutorial tip over the figure counts as done once the goal item handle
    // is gone.
    TutorialDoneWhenEmpty = true;
    if (GoalsPanel* goals = CurrentGoalsPanel())
        AuxObject = goals->GetGoalItem(kGoalType);
}

Animation* ElementQueue::CurrentAnimation() const
{
    return CurrentSet.Get() != nullptr ? CurrentSet->Direction(Direction) : nullptr;
}

void ElementQueue::TakeStandFrame(int32_t direction)
{
    const FloatRect frame = FrameRect(StandSet.Get() != nullptr ? StandSet->Direction(direction) : nullptr);
    x = frame.x;
    y = frame.y;
    width = frame.width;
    height = frame.height;
}

void ElementQueue::Update(float dt)
{
    MapObject::Update(dt);
    // While the worker talks to it the figure stays as the talk's start left it: out of reach of
    // presses, which could do nothing with it then.
    if (Arrived && WorkTimer > 0.0f)
    {
        hittable = glowOnHover = false;
        NormalSelectable = false;
    }
    else if (Arrived)
    {
        hittable = glowOnHover = true;
        NormalSelectable = true;
    }
    else
    {
        HideWindows();
        hittable = glowOnHover = false;
        NormalSelectable = false;
    }
    if (Animation* animation = CurrentAnimation())
        animation->Advance(dt);
    // Any change of Distance since the last call means the figure is moving again, so it runs.
    if (Distance != PrevDistance)
        CurrentSet = RunSet;
    Spline* way = Way.Get();
    // Arrival needs the figure not yet standing and Distance at or past the way's length. The map
    // is then refreshed and the figure stands, becoming pressable from the next call.
    if (way != nullptr && CurrentSet.Get() != StandSet.Get() && !(way->length > Distance))
    {
        if (LevelMap* map = CurrentLevelMap())
            map->Refresh(true, false);
        Arrived = true;
        CurrentSet = StandSet;
    }
    PrevDistance = Distance;
    if (way == nullptr)
        return;

    const FloatPoint at = way->GetPosition(Distance);
    // The kind's hot spot is placed on the way; without a kind it is 0.5 of each size.
    const float pivotX = editorRecord != nullptr ? editorRecord->hotSpotX : 0.5f;
    const float pivotY = editorRecord != nullptr ? editorRecord->hotSpotY : 0.5f;
    x = at.x - pivotX * width;
    y = at.y - pivotY * height;
    NormalSelectable = true;

    // Past the way's end the tangent is (0, 0): the facing stays.
    const FloatPoint t = way->GetTangent(Distance);
    const float size = std::sqrt(t.x * t.x + t.y * t.y);
    if (!(size > 0.0f))
        return;
    // The angle is measured clockwise from north: a tangent straight up (0, -1) gives 0, right (1,
    // 0) a quarter turn and left (-1, 0) three quarters.
    float cosine = -t.y / size;
    // Clamped so that rounding cannot push acos outside its domain.
    cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
    constexpr float kTwoPi = 6.2831855f;
    float angle = std::acos(cosine);
    if (t.x < 0.0f)
        angle = kTwoPi - angle;
    const float steps = angle / kTwoPi * 8.0f;
    const float whole = std::floor(steps);
    // Eighths are rounded to nearest, so right gives 2 and down gives 4. An angle past 7.5 eighths
    // rounds to 8 and leaves Direction as it was.
    const int32_t s = int32_t(steps - whole > 0.5f ? whole + 1.0f : whole);
    if (s >= 0 && s < 8)
        Direction = s;
}

void ElementQueue::UpdateBounds()
{
    TakeStandFrame(Direction);
}

void ElementQueue::Draw(RenderQueue& queue)
{
    Animation* animation = CurrentAnimation();
    if (animation == nullptr || animation->resource.Get() == nullptr)
        return;
    animation->Draw(queue, FloatPoint{x - (width + 5.0f), y - (height + 5.0f)}, kWhite);
}

void ElementQueue::StartAction()
{
    Handle<GlobalTask> job = BeginObjectJob(*this, Info);
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    // Without an info row the talk takes no time.
    const float duration = Info != nullptr ? Info->timeCost : 0.0f;
    for (int32_t i = 0; i < job->unitsNeeded; ++i)
    {
        Handle<Task> talk = MakeNamedTask(Handle<>(), PoolString("talk"), duration);
        talk->target = self;
        talk->workTarget = self;
        // Only the first unit's talk carries the callbacks, so the reset and the goal progress run
        // once per job whatever the number of units.
        if (i == 0)
        {
            talk->onStart.target = self;
            talk->onStart.function = &DynamicObstacle::CallOnWorkStart;
            talk->onProgress.target = self;
            talk->onProgress.function = &DynamicObstacle::CallOnWorkProgress;
            talk->onEnd.target = self;
            talk->onEnd.function = &ElementQueue::CallOnTalkDone;
        }
        // Each unit first goes to the figure, then talks.
        AddUnitSteps(*job.Get(), MakeCarryTask(Handle<>(), self), {talk});
    }
    QueueObjectJob(job);
}

void ElementQueue::OnTalkDone(Handle<>)
{
    // -1 marks the figure idle again, which the tutorial tips read as no work running.
    WorkTimer = -1.0f;
    Distance = PrevDistance = 0.0f;
    CurrentSet = RunSet;
    Arrived = false;
    hittable = glowOnHover = false;
    NormalSelectable = false;
    auto* goal = dynamic_cast<GoalItem*>(AuxObject.Get());
    // Goal progress and points are added only while the goal is active; the reset above happens
    // anyway.
    if (goal == nullptr || !goal->IsActive())
        return;
    if (gGame != nullptr && gGame->expirienceManager.Get() != nullptr)
        gGame->expirienceManager->AddEventPoints(Look);
    Level* level = CurrentLevel();
    goal->AddProgressFrom(1, level != nullptr ? Handle<>::FromIndex(level->ownHandle) : Handle<>());
}

int32_t ElementQueue::CallOnTalkDone(__BaseClass__* target, Handle<> task)
{
    if (auto* figure = dynamic_cast<ElementQueue*>(target))
        figure->OnTalkDone(task);
    // Always returns 0; a target that is not a queue figure is ignored.
    return 0;
}
} // namespace Game

Handle<Game::ElementQueue> CreateElementQueue(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ElementQueue>(editorRecord, placement);
}
