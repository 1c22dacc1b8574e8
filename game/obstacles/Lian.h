#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A liana.
class Lian : public MapObject
{
public:
    explicit Lian(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
};
} // namespace Game

Handle<Game::Lian> CreateLian(Game::ObjectEditor* editorRecord);
