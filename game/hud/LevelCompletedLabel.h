#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Particle.h"

#include <cstdint>

namespace Game
{
// The label of the completion sequence.
class LevelCompletedLabel : public GameObject
{
public:
    LevelCompletedLabel();

    // The constructor body.
    void Init();

    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    Handle<> handle;
    PoolArray<Particle> particles;
};
} // namespace Game

Handle<Game::LevelCompletedLabel> CreateLevelCompletedLabel();
