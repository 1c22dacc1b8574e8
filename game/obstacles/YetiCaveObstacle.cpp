/*
 * Rubble in front of a troll's cave, built as a road obstacle with its own look, a large selection
 * marker and a level-goal link of kCaveGoalType. StartAction hands the object to the shared
 * obstacle job runner. When the work completes, OnWorkDone runs the road obstacle's own
 * completion, sends the level's first YetiMapObject to its cave and, on a quiet ambience, plays
 * the work-finish sound at the rubble's x.
 */
#include "game/obstacles/YetiCaveObstacle.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/units/ActiveObject.h"
#include "game/units/YetiMapObject.h"

namespace Game
{
const RoadObstacle::Look YetiCaveObstacle::kLook = {"Objects\\YetiCaveObstacle",
                                                    "data\\images\\objects\\RoadObstacles\\cave_obstacle",
                                                    "cave obstacle", "cave obstacle info"};

YetiCaveObstacle::YetiCaveObstacle()
{
    Init();
}

void YetiCaveObstacle::Init()
{
    ApplyLook(kLook);
    // Selection can be unset; the big marker is set only when one exists.
    if (Selection.Get() != nullptr)
        Selection->big = true;
    goalLink = LevelGoalItem(kCaveGoalType);
}

void YetiCaveObstacle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void YetiCaveObstacle::OnWorkDone(Handle<> task)
{
    // The road obstacle's own completion runs first; the troll and the sound follow it.
    RoadObstacle::OnWorkDone(task);
    // Only the first troll of the level hears of it.
    if (Level* level = CurrentLevel())
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* troll = dynamic_cast<YetiMapObject*>(level->objects.ItemAt(i).Get()))
            {
                troll->GoToCave();
                break;
            }
    // The common clearing has already played it under the same test: a quiet level hears it twice.
    auto* ambience =
        gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    if (ambience != nullptr && ambience->IsQuiet())
        if (SoundResource* sound = GetSound(PoolString("work_finish")).Get())
            sound->PlayAt(x, false);
}
} // namespace Game

Handle<Game::YetiCaveObstacle> CreateYetiCaveObstacle()
{
    return CreateObject<Game::YetiCaveObstacle>();
}
