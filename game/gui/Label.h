#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"
#include "game/presentation/FontResource.h"

#include <cstdint>

namespace Game
{
// A line of text in a font; without a font, in the game's default one.
class Label : public Control
{
public:
    Label(const char16_t* text, FontRef font, Color colour);
    Label(const char16_t* text, Color colour);

    // The constructor body.
    void Init(const char16_t* text, FontRef font, Color colour);

    Handle<> handle;
    FontRef font;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    PoolWString text;
};
} // namespace Game

Handle<Game::Label> CreateLabel(const char16_t* text, const FontRef& font, Color colour);
Handle<Game::Label> CreateLabel(const char16_t* text, Color colour);
