/*
 * Builds a road pit from the editor record's variant. Variants 0 to 2 pick one of three looks, and
 * any other variant leaves the object inert. Every pit gets its own dust particles, but
 * OnWorkStart and OnWorkDone start and stop them only when Info is the row named by kDustRow.
 * Update runs the base update first and then takes a pit that has no Info out of hover, selection
 * and hit tests. MakeRoadDust and StartRoadDust are shared with the road puddle.
 */
#include "game/obstacles/RoadPit.h"

#include "game/app/Game.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/ParticlesObject.h"
#include "game/types/Editor.h"

namespace Game
{
const RoadObstacle::Look RoadPit::kLooks[kVariants] = {
    {"Objects\\RoadPitBig", "data\\images\\objects\\RoadObstacles\\RoadPit\\road_pit_big", "road_pit_big",
     "road pit big info"},
    {"Objects\\RoadPit", "data\\images\\objects\\RoadObstacles\\RoadPit\\road_pit", "road_pit",
     "road pit info"},
    {"Objects\\RoadPitSmall", "data\\images\\objects\\RoadObstacles\\RoadPit\\road_pit_small",
     "road_pit_small", "road pit small info"},
};

RoadPit::RoadPit(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RoadPit::Init(ObjectEditor* editorRecord)
{
    // A null record gives -1, so it falls through to the inert branch.
    const int32_t variant = editorRecord != nullptr ? editorRecord->variant : -1;
    // For example, variant 2 applies kLooks[2], the small pit, while 3 or -1 makes the pit inert.
    if (variant >= 0 && variant < kVariants)
        ApplyLook(kLooks[variant]);
    else
        MakeInert("road pit", editorRecord != nullptr ? editorRecord->name.CStr() : "", variant);
    // Made even for inert pits and small pits; whether it is ever started depends on the row check
    // in OnWorkStart.
    dust = MakeRoadDust();
    // This is the same layer that RoadPuddle::Init sets.
    layer = -4;
}

void RoadPit::Update(float dt)
{
    // The base runs first, so the flags cleared below win over anything it set this frame.
    RoadObstacle::Update(dt);
    // The overlap pass uncovers pits; one without a look stays out of play all the same.
    if (Info == nullptr)
        NormalSelectable = glowOnHover = hittable = false;
}

void RoadPit::UpdateBounds()
{
    RoadObstacle::UpdateBounds();
}

void RoadPit::Draw(RenderQueue& queue)
{
    RoadObstacle::Draw(queue);
}

void RoadPit::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void RoadPit::OnWorkStart(Handle<>)
{
    glowOnHover = NormalSelectable = false;
    // The row is looked up again on each call. Only a pit whose Info is that exact row raises
    // dust, and with no gGame there is no dust at all.
    if (Info != nullptr && gGame != nullptr && Info == gGame->objects.FindRow(kDustRow))
        StartRoadDust(*this, dust.Get());
}

void RoadPit::OnWorkDone(Handle<> task)
{
    RoadObstacle::OnWorkDone(task);
    // The base handler finishes the work before the dust is stopped, with the same row check as
    // the start.
    if (Info != nullptr && gGame != nullptr && Info == gGame->objects.FindRow(kDustRow) &&
        dust.Get() != nullptr)
        dust->Stop(false);
}

Handle<ParticlesObject> MakeRoadDust()
{
    // Each call makes a new particles object, so every pit and puddle owns its own dust.
    return MakeParticlesObject("data\\particles\\build_dust_small.pyro",
                               GetGameObjectEditor(PoolString("Objects\\BuildDustSmall\\Particles")), 1);
}

void StartRoadDust(GameObject& obstacle, ParticlesObject* dust)
{
    // An obstacle without dust is simply skipped.
    if (dust == nullptr)
        return;
    dust->Start(0.0f);
    // The dust sits at the obstacle's centre: at x 100 with width 40, offsetX is 120.
    dust->offsetX = obstacle.x + 0.5f * obstacle.width;
    dust->offsetY = obstacle.y + 0.5f * obstacle.height;
    dust->SetDrawOrderRelative(Handle<GameObject>::FromIndex(obstacle.ownHandle), 1.0f);
}
} // namespace Game

Handle<Game::RoadPit> CreateRoadPit(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadPit>(editorRecord);
}
