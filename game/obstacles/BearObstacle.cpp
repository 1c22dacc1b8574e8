#include "game/obstacles/BearObstacle.h"

#include "game/level/Level.h"
#include "game/units/ActiveObject.h"
#include "game/obstacles/ObstacleJobs.h"

namespace Game
{
BearObstacle::BearObstacle(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void BearObstacle::Init(ObjectEditor*) {}

void HighlightOnEnter(MapObject& object)
{
    object.hovered = true;
}

void DetachAndCheckBuildPlaces(MapObject& object, Handle<> screen)
{
    object.MapObject::Detach(screen);
    if (Level* level = CurrentLevel())
        level->CheckBuildPlaceOverlaps();
}

void BearObstacle::Detach(Handle<> screen)
{
    DetachAndCheckBuildPlaces(*this, screen);
}

void BearObstacle::OnMouseEnter()
{
    HighlightOnEnter(*this);
}

void BearObstacle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void BearObstacle::OnWorkDone(Handle<>) {}
} // namespace Game

Handle<Game::BearObstacle> CreateBearObstacle(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::BearObstacle>(editorRecord);
}
