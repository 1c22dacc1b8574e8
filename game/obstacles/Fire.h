#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A fire.
class Fire : public MapObject
{
public:
    Fire(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // Burning: a lit fire takes no order.
    bool lit = false;
    // The troll fire's first job is done: the next one is a druid's cast.
    bool trollStage = false;
    GameObjectEditor placementCopy1;
    GameObjectEditor placementCopy2;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;
    int32_t value10 = 0;
    Handle<> handle8;
    int32_t value11 = 0;
    Handle<> handle9;
    int32_t value12 = 0;
    int32_t value13 = 0;
    Handle<> handle10;
    Handle<> handle11;
    int32_t value14 = 0;
};
} // namespace Game

Handle<Game::Fire> CreateFire(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);

// A second counted handle to the slot when the object is a fire place, else none.
Handle<Game::Fire> CastToFire(int32_t slot, __BaseClass__* object);
