#include "game/obstacles/Avalanche.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/ParticlesObject.h"

namespace Game
{
Avalanche::Avalanche()
{
    Init();
}

void Avalanche::Init() {}

void Avalanche::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Avalanche::OnWorkStart(Handle<> task)
{
    OnWorkStart(*this, task);
}

void Avalanche::OnWorkProgress(Handle<> task)
{
    OnWorkProgress(*this, task);
}

void Avalanche::OnWorkDone(Handle<> task)
{
    OnWorkDone(*this, task);
}

void Avalanche::OnWorkStart(PartialStructure& structure, Handle<>)
{
    structure.glowOnHover = false;
    structure.NormalSelectable = false;
    if (ParticlesObject* emitter = structure.Dust())
    {
        emitter->Stop(false);
        emitter->Start(0.0f);
    }
}

void Avalanche::OnWorkProgress(PartialStructure& structure, Handle<> task)
{
    structure.PartialStructure::OnWorkProgress(task);
}

void Avalanche::OnWorkDone(PartialStructure& structure, Handle<> task)
{
    structure.PartialStructure::OnWorkDone(task);
    structure.UpdateStageInfo();
}
} // namespace Game

Handle<Game::Avalanche> CreateAvalanche()
{
    return CreateObject<Game::Avalanche>();
}
