#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "game/gui/Control.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// A slider.
class Slider : public Control
{
public:
    Slider(float startValue, const char* folder);

    // The constructor body.
    void Init(float startValue, const char* folder);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    float value = 0.0f;
    bool flag = false;
    float value1 = 0.0f;
    Callback callback;
    SoundRef sound;
};
} // namespace Game

Handle<Game::Slider> CreateSlider(float startValue);
