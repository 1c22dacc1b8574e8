#pragma once

#include "core/Handle.h"
#include "game/gui/Dialog.h"

namespace Game
{
// A message with its buttons.
class MessageBox : public Dialog
{
public:
    MessageBox() = default;
    ~MessageBox() override = default;
};
} // namespace Game

// A second counted handle when the object is a MessageBox, else the empty handle.
Handle<Game::MessageBox> CastToMessageBox(int32_t slot, __BaseClass__* object);
