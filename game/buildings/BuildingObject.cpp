#include "game/buildings/BuildingObject.h"

#include "game/objects/CheckedCast.h"

namespace Game
{
BuildingObject::BuildingObject()
{
    Init();
}

void BuildingObject::Init() {}

bool BuildingObject::IsIdle()
{
    return true;
}

bool BuildingObject::IsBroken()
{
    if (!burning && !burnt)
        return broken;
    SetBroken(true);
    return true;
}

void BuildingObject::SetBroken(bool flag)
{
    broken = flag;
}
} // namespace Game

Handle<Game::BuildingObject> CastToBuildingObject(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::BuildingObject>(slot, object);
}
