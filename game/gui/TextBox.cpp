#include "game/gui/TextBox.h"

namespace Game
{
TextBox::TextBox()
{
    Init();
}

void TextBox::Init() {}
} // namespace Game

Handle<Game::TextBox> CreateTextBox()
{
    return CreateObject<Game::TextBox>();
}
