#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// An avalanche.
class Avalanche : public PartialStructure
{
public:
    Avalanche();

    // The constructor body.
    void Init();

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;

    // The stage callbacks most staged structures share: dust rises while a stage is worked, the
    // base's progress, and the base's end followed by the structure's new stage.
    static void OnWorkStart(PartialStructure& structure, Handle<> task);
    static void OnWorkProgress(PartialStructure& structure, Handle<> task);
    static void OnWorkDone(PartialStructure& structure, Handle<> task);

    int32_t value = 0;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::Avalanche> CreateAvalanche();
