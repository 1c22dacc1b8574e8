#include "game/level/MapObject.h"

#include "game/level/ObjectSelection.h"

namespace Game
{
MapObject::MapObject()
{
    Init();
}

MapObject::~MapObject() = default;

void MapObject::Init()
{
    selection = CreateObjectSelection();
    // The indicator names its owner without keeping it alive: the two never form a cycle.
    selection->owner = Handle<>::Attach(ownHandle);
}
} // namespace Game
