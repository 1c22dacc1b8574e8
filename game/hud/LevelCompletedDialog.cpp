#include "game/hud/LevelCompletedDialog.h"

#include "game/objects/CheckedCast.h"

namespace Game
{
LevelCompletedDialog::LevelCompletedDialog(uint8_t flag)
{
    Init(flag);
}

void LevelCompletedDialog::Init(uint8_t) {}
} // namespace Game

Handle<Game::LevelCompletedDialog> CastToLevelCompletedDialog(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::LevelCompletedDialog>(slot, object);
}

Handle<Game::LevelCompletedDialog> CreateLevelCompletedDialog(uint8_t flag)
{
    return CreateObject<Game::LevelCompletedDialog>(flag);
}
