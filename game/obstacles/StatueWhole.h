#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// The whole statue.
class StatueWhole : public PartialStructure
{
public:
    StatueWhole();

    // The constructor body.
    void Init();

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    Handle<> handle1;
    Handle<> handle2;
    int32_t value = 0;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::StatueWhole> CreateStatueWhole();
