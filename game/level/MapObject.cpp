#include "game/level/MapObject.h"

#include "game/level/LevelMap.h"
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

void MapObject::SetSelected(bool channel)
{
    if (LevelMap* map = CurrentLevelMap())
        for (int32_t i = 0; i < map->trackedObjects.Count(); ++i)
        {
            auto* other = dynamic_cast<MapObject*>(map->trackedObjects.ItemAt(i).Get());
            if (other == nullptr)
                continue;
            if (!channel && other->BlinkB > 0.0f)
            {
                other->BlinkCountB = 99;
                other->BlinkUpB = false;
            }
            if (channel && other->BlinkA > 0.0f)
            {
                other->BlinkCountA = 99;
                other->BlinkUpA = false;
            }
        }
    float& value = channel ? BlinkB : BlinkA;
    (channel ? BlinkCountB : BlinkCountA) = 0;
    if (value > 0.0f)
        return;
    value = 0.0f;
    (channel ? BlinkUpB : BlinkUpA) = true;
}
} // namespace Game
