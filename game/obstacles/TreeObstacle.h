#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// A tree in the way.
class TreeObstacle : public MapObject
{
public:
    TreeObstacle();

    // The constructor body.
    void Init();

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    Handle<> handle;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
};
} // namespace Game

Handle<Game::TreeObstacle> CreateTreeObstacle();
