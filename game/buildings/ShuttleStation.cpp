#include "game/buildings/ShuttleStation.h"

#include "game/level/LevelMap.h"
#include "game/presentation/Spline.h"

namespace Game
{
ShuttleStation::ShuttleStation(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ShuttleStation::Init(ObjectEditor*, GameObjectEditor*) {}

bool ShuttleStation::TakePassenger(Handle<> unit)
{
    if (passenger.Slot() > 0)
        return false;
    passenger = unit;
    if (LevelMap* map = CurrentLevelMap())
    {
        for (const PoolString* name : {&forwardSplineName, &backSplineName})
            if (Handle<Spline> spline = map->FindSpline(*name); spline.Slot() > 0)
                spline->owner = unit.Slot();
        map->Refresh(true, false);
    }
    return true;
}
} // namespace Game

Handle<Game::ShuttleStation> CreateShuttleStation(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ShuttleStation>(editorRecord, placement);
}
