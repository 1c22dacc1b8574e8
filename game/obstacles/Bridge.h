#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A bridge.
class Bridge : public MapObject
{
public:
    Bridge(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    int32_t value1 = 0;
    Handle<> handle5;
    int32_t value2 = 0;
    Handle<> handle6;
    int32_t value3 = 0;
    // 0.0 until its repair starts.
    float repairProgress = 0.0f;
};
} // namespace Game

Handle<Game::Bridge> CreateBridge(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
