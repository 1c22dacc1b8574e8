#pragma once

#include "game/gui/Control.h"

namespace Game
{
// Base of the dialogs; a modal one takes every press of its screen while it is open.
class Dialog : public Control
{
public:
    Dialog() = default;
    ~Dialog() override = default;
};
} // namespace Game
