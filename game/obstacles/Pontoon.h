#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A pontoon.
class Pontoon : public MapObject
{
public:
    explicit Pontoon(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkDone(Handle<> task);
    // The work progress of the pontoon, the rope bridge and the stone pillar: the work timer follows
    // the step.
    static int32_t CallOnWorkProgress(__BaseClass__* target, Handle<> task);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    PoolString name;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    Handle<> handle5;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;
    int32_t value10 = 0;
    int32_t stage = 0;
};
} // namespace Game

Handle<Game::Pontoon> CreatePontoon(Game::ObjectEditor* editorRecord);
