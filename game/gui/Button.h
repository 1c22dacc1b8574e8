#pragma once

#include "game/gui/Control.h"

namespace Game
{
// A push button.
class Button : public Control
{
public:
    Button() = default;
    ~Button() override = default;
};
} // namespace Game
