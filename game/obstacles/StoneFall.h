#pragma once

#include "core/Handle.h"
#include "game/obstacles/DynamicObstacle.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// Falling stones.
class StoneFall : public DynamicObstacle
{
public:
    StoneFall(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;
};
} // namespace Game

Handle<Game::StoneFall> CreateStoneFall(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
