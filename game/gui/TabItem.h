#pragma once

#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"

#include <cstdint>

namespace Game
{
// One tab of a tab control.
class TabItem : public Control
{
public:
    TabItem();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    PoolWString text;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    float value4 = 0.0f;
    int32_t value5 = 0;
};
} // namespace Game

Handle<Game::TabItem> CreateTabItem();
