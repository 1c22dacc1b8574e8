#pragma once

#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"

#include <cstdint>

namespace Game
{
// A line of text input.
class TextBox : public Control
{
public:
    TextBox();

    // The constructor body.
    void Init();

    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    Handle<> handle1;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    PoolWString text;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::TextBox> CreateTextBox();
