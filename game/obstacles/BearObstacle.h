#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A bear in the way.
class BearObstacle : public MapObject
{
public:
    explicit BearObstacle(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkDone(Handle<> task);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::BearObstacle> CreateBearObstacle(Game::ObjectEditor* editorRecord);
