#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// The elder's hut, repaired in two stages once the player has talked to the elder.
class ElderHut : public PartialStructure
{
public:
    ElderHut();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;
    void UpdateStageInfo() override;
};
} // namespace Game

Handle<Game::ElderHut> CreateElderHut();
