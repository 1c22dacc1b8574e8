#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A stone pillar.
class StonePillar : public MapObject
{
public:
    explicit StonePillar(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::StonePillar> CreateStonePillar(Game::ObjectEditor* editorRecord);
