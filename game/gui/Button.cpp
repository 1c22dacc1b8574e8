#include "game/gui/Button.h"

namespace Game
{
Button::Button()
{
    Init();
}

Button::Button(const char* templateName, uint8_t toggle)
{
    LoadTemplate(templateName, toggle);
}

void Button::Init() {}

void Button::LoadTemplate(const char*, uint8_t) {}
} // namespace Game

Handle<Game::Button> CreateButton()
{
    return CreateObject<Game::Button>();
}

Handle<Game::Button> CreateButton(const char* templateName, uint8_t toggle)
{
    return CreateObject<Game::Button>(templateName, toggle);
}
