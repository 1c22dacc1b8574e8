#include "game/gui/Label.h"

#include "game/app/Game.h"

namespace Game
{
Label::Label(const char16_t* text, FontRef font, Color colour)
{
    Init(text, font, colour);
}

Label::Label(const char16_t* text, Color colour)
{
    Init(text, gGame != nullptr ? gGame->defaultFont : FontRef(), colour);
}

void Label::Init(const char16_t*, FontRef, Color) {}
} // namespace Game

Handle<Game::Label> CreateLabel(const char16_t* text, const FontRef& font, Color colour)
{
    return CreateObject<Game::Label>(text, font, colour);
}

Handle<Game::Label> CreateLabel(const char16_t* text, Color colour)
{
    return CreateObject<Game::Label>(text, colour);
}
