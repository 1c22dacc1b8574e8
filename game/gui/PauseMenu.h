#pragma once

#include "core/Handle.h"
#include "game/gui/Dialog.h"

namespace Game
{
// The pause menu of a level; it pauses the screen while it is open.
class PauseMenu : public Dialog
{
public:
    PauseMenu() = default;
    ~PauseMenu() override = default;
};
} // namespace Game

// A second counted handle when the object is a PauseMenu, else the empty handle.
Handle<Game::PauseMenu> CastToPauseMenu(int32_t slot, __BaseClass__* object);
