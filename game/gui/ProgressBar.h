#pragma once

#include "core/Handle.h"
#include "game/gui/Control.h"

#include <cstdint>

namespace Game
{
// A bar that fills from 0 to 1.
class ProgressBar : public Control
{
public:
    ProgressBar(float startValue, const char* folder, uint8_t flag);

    // The constructor body.
    void Init(float startValue, const char* folder, uint8_t flag);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::ProgressBar> CreateProgressBar(float startValue, const char* folder, uint8_t flag);
