/*
 * Gives a road obstacle the ice look and supplies the clearing callbacks used by every road
 * obstacle. Both callbacks cast the target to RoadObstacle and ignore any other type, then either
 * follow the step's progress or hand the finished step to the shared end of clearing.
 */
#include "game/obstacles/RoadIce.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"

namespace Game
{
const RoadObstacle::Look RoadIce::kLook = {
    "Objects\\RoadIce", "data\\images\\objects\\RoadObstacles\\Road_ice", "road ice", "road ice info"};

RoadIce::RoadIce()
{
    Init();
}

void RoadIce::Init()
{
    ApplyLook(kLook);
}

void RoadIce::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

int32_t RoadIce::CallOnWorkProgress(__BaseClass__* target, Handle<> task)
{
    if (auto* obstacle = dynamic_cast<RoadObstacle*>(target))
        obstacle->WorkTimer = obstacle->removal = StepProgressOf(task);
    return 0;
}

int32_t RoadIce::CallOnWorkDone(__BaseClass__* target, Handle<> task)
{
    if (auto* obstacle = dynamic_cast<RoadObstacle*>(target))
        obstacle->OnWorkDone(task);
    return 0;
}
} // namespace Game

Handle<Game::RoadIce> CreateRoadIce()
{
    return CreateObject<Game::RoadIce>();
}
