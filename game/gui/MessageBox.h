#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/gui/Dialog.h"

#include <cstdint>

namespace Game
{
// A message with yes and no buttons.
class MessageBox : public Dialog
{
public:
    explicit MessageBox(const char16_t* text);

    // The constructor body.
    void Init(const char16_t* text);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    PoolWString text;
    int32_t value = 0;
    Callback onYes;
    Callback onNo;
};
} // namespace Game

Handle<Game::MessageBox> CreateMessageBox(const char16_t* text);

// A second counted handle when the object is of the class, else the empty handle.
Handle<Game::MessageBox> CastToMessageBox(int32_t slot, __BaseClass__* object);
