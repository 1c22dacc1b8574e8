#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// Pipes in the way.
class TrubesObstacles : public MapObject
{
public:
    TrubesObstacles(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    int32_t value = 0;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
};
} // namespace Game

Handle<Game::TrubesObstacles> CreateTrubesObstacles(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
