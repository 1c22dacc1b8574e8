/*
 * Builds a road puddle with a single look and its own dust. OnWorkStart takes the puddle out of
 * hover and selection and starts the dust at its centre. OnWorkDone lets the base handler finish
 * the work before stopping the dust.
 */
#include "game/obstacles/RoadPuddle.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/obstacles/RoadPit.h"
#include "game/presentation/ParticlesObject.h"

namespace Game
{
const RoadObstacle::Look RoadPuddle::kLook = {"Objects\\RoadPuddle",
                                              "data\\images\\objects\\RoadObstacles\\RoadPuddle\\road_puddle",
                                              "road_puddle", "road puddle info"};

RoadPuddle::RoadPuddle()
{
    Init();
}

void RoadPuddle::Init()
{
    ApplyLook(kLook);
    dust = MakeRoadDust();
    layer = -4;
}

void RoadPuddle::Update(float dt)
{
    RoadObstacle::Update(dt);
}

void RoadPuddle::UpdateBounds()
{
    RoadObstacle::UpdateBounds();
}

void RoadPuddle::Draw(RenderQueue& queue)
{
    RoadObstacle::Draw(queue);
}

void RoadPuddle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void RoadPuddle::OnWorkStart(Handle<>)
{
    glowOnHover = NormalSelectable = false;
    // Unlike the pit, every puddle raises dust; no info row is checked.
    StartRoadDust(*this, dust.Get());
}

void RoadPuddle::OnWorkDone(Handle<> task)
{
    RoadObstacle::OnWorkDone(task);
    // A puddle whose dust could not be made just skips the stop.
    if (dust.Get() != nullptr)
        dust->Stop(false);
}
} // namespace Game

Handle<Game::RoadPuddle> CreateRoadPuddle()
{
    return CreateObject<Game::RoadPuddle>();
}
