#include "game/level/FogItem.h"

namespace Game
{
} // namespace Game
