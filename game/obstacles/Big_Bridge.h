#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
// The big bridge.
class Big_Bridge : public PartialStructure
{
public:
    Big_Bridge();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::Big_Bridge> CreateBig_Bridge();
