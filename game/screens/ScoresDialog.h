#pragma once

#include "core/FixedArray.h"
#include "core/Handle.h"
#include "game/gui/Dialog.h"

#include <cstdint>

namespace Game
{
// The score table dialog.
class ScoresDialog : public Dialog
{
public:
    ScoresDialog();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    HandleList items1;
    HandleList items2;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    Handle<> handle11;
};
} // namespace Game

Handle<Game::ScoresDialog> CreateScoresDialog();
