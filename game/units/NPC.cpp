#include "game/units/NPC.h"

namespace Game
{
NPC::NPC()
{
    Init();
}

void NPC::Init() {}
} // namespace Game
