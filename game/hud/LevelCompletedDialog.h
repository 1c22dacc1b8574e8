#pragma once

#include "core/Handle.h"
#include "game/gui/Dialog.h"

namespace Game
{
// The dialog that closes a level with its stars.
class LevelCompletedDialog : public Dialog
{
public:
    LevelCompletedDialog() = default;
    ~LevelCompletedDialog() override = default;
};
} // namespace Game

// A second counted handle when the object is a LevelCompletedDialog, else the empty handle.
Handle<Game::LevelCompletedDialog> CastToLevelCompletedDialog(int32_t slot, __BaseClass__* object);
