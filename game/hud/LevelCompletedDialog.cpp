#include "game/hud/LevelCompletedDialog.h"

#include "game/objects/CheckedCast.h"

Handle<Game::LevelCompletedDialog> CastToLevelCompletedDialog(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::LevelCompletedDialog>(slot, object);
}
