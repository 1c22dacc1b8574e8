/*
 * Mines are staged partial structures with six ore pictures per variant, and each finished job
 * moves them one stage on. OnWorkDone credits the worker and the goal, steps the stage and
 * re-enables hover and selection. UpdateStageInfo then turns those off once the stage reaches
 * kStages.
 */
#include "game/obstacles/Mine.h"

#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/units/ActiveObject.h"
#include "game/presentation/Animation.h"
#include "game/types/Editor.h"
#include "game/units/Human.h"

#include <string>

namespace Game
{
Mine::Mine(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Mine::Init(ObjectEditor* editorRecord)
{
    Info = gGame != nullptr ? gGame->objects.FindRow("mine") : nullptr;
    // Bounds come from this stone picture, not from the ore stages.
    stone = ImageOrBlank("data\\images\\objects\\RoadObstacles\\Stone\\stone_2");
    InfoKey = PoolString("mine info");
    const int32_t variant = editorRecord != nullptr ? editorRecord->variant : -1;
    // Variant 1, for example, adds ore2_1 through ore2_5 and then ore2_empty; any other variant
    // gets no stages.
    if (variant >= 0 && variant <= 2)
    {
        const std::string ore = "data\\images\\levels\\level_34\\ore" + std::to_string(variant + 1);
        for (const char* suffix : {"_1", "_2", "_3", "_4", "_5", "_empty"})
            AddStage((ore + suffix).c_str());
    }
    if (Selection.Get() != nullptr)
        Selection->big = false;
    goalLink = LevelGoalItem(kGoalType);
    UpdateStageInfo();
}

void Mine::UpdateBounds()
{
    SetBoundsFrom(dynamic_cast<Animation*>(stone.Get()));
}

void Mine::Draw(RenderQueue& queue)
{
    Draw(*this, queue);
}

// Shared cross-fade for any partial structure: the current stage at 1 - progress and the next at
// progress, or the last picture when the stage is past the end.
void Mine::Draw(PartialStructure& structure, RenderQueue& queue)
{
    const int32_t s = structure.stage;
    const int32_t n = structure.stages.Count();
    const float p = structure.stageProgress;
    if (s >= 0 && s < n)
    {
        structure.DrawStage(queue, s, 1.0f - p);
        if (s + 1 < n)
            structure.DrawStage(queue, s + 1, p);
    }
    else if (n >= 1)
        structure.DrawStage(queue, n - 1, 1.0f);
}

void Mine::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Mine::OnWorkDone(Handle<> task)
{
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    if (auto* worker = dynamic_cast<Human*>(WorkerOfStep(task).Get()); worker != nullptr && Info != nullptr)
        worker->ShowResourceGain(*Info, self, true);
    WorkTimer = -1.0f;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        Level* level = CurrentLevel();
        goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    }
    // Hover and selection are re-enabled here and switched off again by UpdateStageInfo when this
    // was the last stage, so these steps must stay in this order.
    ++stage;
    stageProgress = 0.0f;
    glowOnHover = true;
    NormalSelectable = true;
    PlayWorkFinish();
    UpdateStageInfo();
}

void Mine::UpdateStageInfo()
{
    // Below kStages the mine keeps taking orders unchanged.
    if (stage < kStages)
        return;
    glowOnHover = false;
    NormalSelectable = false;
}
} // namespace Game

Handle<Game::Mine> CreateMine(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Mine>(editorRecord);
}
