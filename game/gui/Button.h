#pragma once

#include "core/Callback.h"
#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// A push or toggle button.
class Button : public Control
{
public:
    Button();
    Button(const char* templateName, uint8_t toggle);

    // Constructor bodies.
    void Init();
    void LoadTemplate(const char* templateName, uint8_t toggle);

    Callback onClick;
    Callback onEnter;
    Callback onLeave;
    int32_t value1 = 0;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Color textColour;
    FontRef font;
    SoundRef sound;
    PoolArray<Handle<>> list;
    PoolWString text;
    bool flag1 = false;
    float value2 = 0.0f;
    float value3 = 0.0f;
    int32_t value4 = 0;
    int32_t value5 = 0;
    float value6 = 0.0f;
    bool flag2 = false;
    bool flag3 = false;
};
} // namespace Game

Handle<Game::Button> CreateButton();
Handle<Game::Button> CreateButton(const char* templateName, uint8_t toggle);
