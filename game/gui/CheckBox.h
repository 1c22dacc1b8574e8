#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// A check box, with or without a caption.
class CheckBox : public Control
{
public:
    explicit CheckBox(const char* templateName);
    CheckBox(const char* templateName, uint8_t checked, const char16_t* caption, float spacing);

    // Constructor bodies.
    void Init(const char* templateName);
    void InitWithText(const char* templateName, uint8_t checked, const char16_t* caption, float spacing);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    float value1 = 0.0f;
    PoolWString text;
    Callback callback1;
    Callback callback2;
    float value2 = 0.0f;
    float value3 = 0.0f;
    SoundRef sound;
};
} // namespace Game

Handle<Game::CheckBox> CreateCheckBox(const char* templateName);
Handle<Game::CheckBox> CreateCheckBox(const char* templateName, uint8_t checked, const char16_t* caption, float spacing);
