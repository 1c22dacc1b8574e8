#include "game/app/LevelsInfo.h"

namespace Game
{
LevelInfo::LevelInfo()
{
    Init();
}

void LevelInfo::Init() {}
} // namespace Game
