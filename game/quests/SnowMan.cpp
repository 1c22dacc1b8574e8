/*
 * A snowman built in three work steps for goal 71, with four stage pictures. The current stage is
 * drawn in full, and the next one fades in with the running step's progress. Each StartAction
 * below stage 3 queues a single-step cycle. Its start hook starts the snow dust and blocks new
 * orders, its progress hook feeds the cross-fade, and its done hook advances the stage, switches
 * the info row, and at stage 3 credits the goal once. A work-finish sound plays when the ambience
 * is quiet.
 */
#include "game/quests/SnowMan.h"

#include "core/Random.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/WorkCycle.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
constexpr int32_t kStages = 3;
constexpr int32_t kSnowmanGoal = 71;

struct StageRow
{
    const char* row;
    const char* infoKey;
};
// These are the info rows for stages 0..2; stage 3 has no row, so SetStageRow only takes 0..2.
constexpr StageRow kStageRows[kStages] = {
    {"snowman0", "snowman0 info"}, {"snowman1", "snowman1 info"}, {"snowman2", "snowman2 info"}};

// One of three looks, one step of the shared generator.
std::string WithLook(const char* base)
{
    const uint32_t seed = RandomStep();
    // seed ^ (seed >> 15) mod 3 gives a digit 0..2, which is appended to the base name.
    return base + std::to_string((seed ^ (seed >> 15)) % 3u);
}

void SetStageRow(MapObject& object, int32_t stage)
{
    object.Info = gGame != nullptr ? gGame->objects.FindRow(kStageRows[stage].row) : nullptr;
    object.InfoKey = PoolString(kStageRows[stage].infoKey);
}
} // namespace

SnowMan::SnowMan()
{
    Init();
}

void SnowMan::Init()
{
    SetStageRow(*this, 0);
    // Only the first and last pictures vary, and these two calls take two generator steps in this
    // order.
    const std::string first = WithLook("data\\images\\objects\\questitems\\snowman\\snowman_0_");
    const std::string last = WithLook("data\\images\\objects\\questitems\\snowman\\snowman_3_");
    // Append order is the stage index, 0 to 3, so stageImages holds kStages + 1 entries.
    stageImages.Append(ImageOrBlank(first.c_str()));
    stageImages.Append(ImageOrBlank("data\\images\\objects\\questitems\\snowman\\snowman_1"));
    stageImages.Append(ImageOrBlank("data\\images\\objects\\questitems\\snowman\\snowman_2"));
    stageImages.Append(ImageOrBlank(last.c_str()));
    dust = MakeParticlesObject("data\\particles\\snow_dust.pyro",
                               GetGameObjectEditor(PoolString("Objects\\SnowMan\\Build_dust_0")), 1);
    stage = 0;
    progress = 0.0f;
    goalLink = LevelGoalItem(kSnowmanGoal);
}

Animation* SnowMan::StageImage(int32_t index) const
{
    // An index outside the list throws an int; Draw and UpdateBounds ask only for 0..3.
    if (index < 0 || index >= stageImages.Count())
        throw 0;
    return dynamic_cast<Animation*>(stageImages.ItemAt(index).Get());
}

void SnowMan::StartAction()
{
    // The finished snowman has no stage left to order.
    if (stage >= kStages)
        return;
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::SingleStep;
    cycle.stepName = "action";
    cycle.hooks.onStart = MakeCallback<SnowMan, &SnowMan::OnStepStart>(self);
    cycle.hooks.onProgress = MakeCallback<SnowMan, &SnowMan::OnStepProgress>(self);
    cycle.hooks.onEnd = MakeCallback<SnowMan, &SnowMan::OnStepDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void SnowMan::OnStepStart(Handle<>)
{
    if (dust.Get() != nullptr)
        dust->Start(0.0f);
    // The snowman is unselectable while building, so no second order starts mid-step; OnStepDone
    // restores it.
    NormalSelectable = false;
}

void SnowMan::OnStepProgress(Handle<> task)
{
    progress = StepProgressOf(task);
    WorkTimer = progress;
}

void SnowMan::OnStepDone(Handle<>)
{
    // The stage goes 0, 1, 2, 3; at 3, StartAction refuses further orders.
    stage += 1;
    WorkTimer = -1.0f;
    progress = 0.0f;
    if (dust.Get() != nullptr)
        dust->Stop(false);
    // Set to true here, then cleared again below if this was the last stage.
    NormalSelectable = true;
    if (stage < kStages)
        SetStageRow(*this, stage);
    else
    {
        NormalSelectable = false;
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
            goal->AddProgressFrom(1, SelfHandle(*this));
        // Dropped after crediting, so this snowman adds at most one to the goal.
        goalLink = Handle<>();
    }
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    // The sound plays at the snowman's x only when the ambience manager exists and reports quiet.
    if (ambience != nullptr && ambience->IsQuiet())
        if (SoundResource* sound = GetSound(PoolString("work_finish")).Get())
            sound->PlayAt(x, false);
}

void SnowMan::Update(float dt)
{
    MapObject::Update(dt);
    if (dust.Get() != nullptr)
    {
        dust->offsetX = x + width / 2.0f;
        // The dust stays centred on the snowman's bounds.
        dust->offsetY = y + height / 2.0f;
    }
}

void SnowMan::UpdateBounds()
{
    // Bounds always come from the stage 0 picture, whatever the current stage.
    SetBoundsFromImage(*this, StageImage(0));
}

void SnowMan::Draw(RenderQueue& queue)
{
    // The highlight pass draws only while the two blinks do not lean the same way.
    if (queue.SelectedPreset() != nullptr &&
        !((BlinkA >= 0.0f && BlinkB <= 0.0f) || (BlinkB >= 0.0f && BlinkA <= 0.0f)))
        return;
    // The clamp keeps StageImage's index in 0..3.
    const int32_t n = std::clamp(stage, 0, kStages);
    const FloatPoint at = placementRecord != nullptr ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                                                     : FloatPoint{x, y};
    const Color white{{255, 255, 255, 255}};
    // At stage 3 only the finished picture draws; below it, the next stage is layered on at the
    // step's progress, so for example progress 0.3 draws it at 30% alpha.
    if (Animation* current = StageImage(n))
        current->Draw(queue, at, white);
    // A stage without a work time reports -1: the next one stays unseen rather than wrapping.
    if (n < kStages)
        if (Animation* next = StageImage(n + 1))
            next->Draw(queue, at, Color::WithAlpha(white, std::clamp(progress, 0.0f, 1.0f)));
}
} // namespace Game

Handle<Game::SnowMan> CreateSnowMan()
{
    return CreateObject<Game::SnowMan>();
}
