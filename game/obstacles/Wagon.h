#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// The trader's wagon, repaired in three stages once the player has talked to the trader.
class Wagon : public PartialStructure
{
public:
    Wagon();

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

Handle<Game::Wagon> CreateWagon();
