#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A dam.
class Damb : public MapObject
{
public:
    explicit Damb(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    int32_t value1 = 0;
    Handle<> handle1;
    int32_t value2 = 0;
    Handle<> handle2;
    Handle<> handle3;
};
} // namespace Game

Handle<Game::Damb> CreateDamb(Game::ObjectEditor* editorRecord);
