#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A rope bridge.
class RopeBridge : public MapObject
{
public:
    RopeBridge(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkDone(Handle<> task);
    // The work start of the rope bridge and the stone pillar.
    static int32_t CallOnWorkStart(__BaseClass__* target, Handle<> task);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    PoolString name;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    Handle<> handle6;
    int32_t value4 = 0;
    int32_t stage = 0;
};
} // namespace Game

Handle<Game::RopeBridge> CreateRopeBridge(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
