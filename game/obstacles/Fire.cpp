#include "game/obstacles/Fire.h"

#include "game/obstacles/ObstacleJobs.h"
#include "game/quests/WorkCycle.h"
#include "game/objects/CheckedCast.h"

namespace Game
{
Fire::Fire(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Fire::Init(ObjectEditor*, GameObjectEditor*) {}

void Fire::StartAction()
{
    // A lit fire has nothing to order; an unusable one only says why.
    if (lit)
        return;
    if (!Usable)
    {
        OnActivate();
        return;
    }
    StartObstacleJob(*this, JobRow(*this));
}

void Fire::OnWorkStart(Handle<>) {}

void Fire::OnWorkProgress(Handle<> task)
{
    StandardStepProgress(this, task);
}

void Fire::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::Fire> CreateFire(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Fire>(editorRecord, placement);
}

Handle<Game::Fire> CastToFire(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Fire>(slot, object);
}
