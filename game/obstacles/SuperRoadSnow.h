#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "game/app/ObjectsInfo.h"
#include "game/obstacles/DynamicObstacle.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// Drifting snow.
class SuperRoadSnow : public DynamicObstacle
{
public:
    explicit SuperRoadSnow(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    PoolArray<Handle<>> list1;
    PoolArray<Handle<>> list2;
    PoolArray<ObjectInfo> infos;
    PoolArray<int32_t> values;
    PoolArray<PoolString> names;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::SuperRoadSnow> CreateSuperRoadSnow(Game::ObjectEditor* editorRecord);
