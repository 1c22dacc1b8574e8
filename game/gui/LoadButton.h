#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "game/gui/Button.h"

#include <cstdint>

namespace Game
{
// A button that fills up while something loads.
class LoadButton : public Button
{
public:
    LoadButton(const char* folder, uint8_t flag, float value);

    // The constructor body.
    void Init(const char* folder, uint8_t flag, float value);

    bool flag1 = false;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
    float value5 = 0.0f;
    bool flag2 = false;
    Callback callback;
};
} // namespace Game

Handle<Game::LoadButton> CreateLoadButton(uint8_t flag, float value);
