#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Anm2Player.h"

#include <cstdint>

namespace Game
{
// A comic, played as a screen; it requests the screen id when it ends.
class Commix : public GameScreen
{
public:
    Commix(const char* fileName, int32_t screenId);

    // The constructor body.
    void Init(const char* fileName, int32_t screenId);

    PoolString name;
    int32_t value1 = 0;
    int32_t value2 = 0;
    Anm2PlayerRef player;
    Handle<> handle1;
    int32_t value3 = 0;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::Commix> CreateCommix(const char* fileName, int32_t screenId);
