#include "game/ambience/BoatWave.h"

namespace Game
{
BoatWave::BoatWave(float value)
{
    Init(value);
}

void BoatWave::Init(float) {}
} // namespace Game

Handle<Game::BoatWave> CreateBoatWave(float value)
{
    return CreateObject<Game::BoatWave>(value);
}
