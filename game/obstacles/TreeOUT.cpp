#include "game/obstacles/TreeOUT.h"

namespace Game
{
TreeOUT::TreeOUT(int32_t number)
{
    Init(number);
}

void TreeOUT::Init(int32_t) {}
} // namespace Game

Handle<Game::TreeOUT> CreateTreeOUT(int32_t number)
{
    return CreateObject<Game::TreeOUT>(number);
}
