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

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    PoolArray<Handle<>> list1;
    PoolArray<Handle<>> list2;
    PoolArray<ObjectInfo> infos;
    PoolArray<int32_t> values;
    PoolArray<PoolString> names;
    int32_t value = 0;
    // The index of the current image, from 0.
    int32_t growthStage = 0;
    // A stone drift; snow otherwise.
    bool stone = false;
    // Seconds of growth left, counting down from the row's "time_update".
    float growthTimeLeft = 0.0f;
};
} // namespace Game

Handle<Game::SuperRoadSnow> CreateSuperRoadSnow(Game::ObjectEditor* editorRecord);
Handle<Game::SuperRoadSnow> CastToSuperRoadSnow(int32_t slot, __BaseClass__* object);
