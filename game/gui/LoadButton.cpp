#include "game/gui/LoadButton.h"

namespace Game
{
LoadButton::LoadButton(const char* folder, uint8_t flag, float value)
{
    Init(folder, flag, value);
}

void LoadButton::Init(const char*, uint8_t, float) {}
} // namespace Game

Handle<Game::LoadButton> CreateLoadButton(uint8_t flag, float value)
{
    return CreateObject<Game::LoadButton>("data\\images\\gui\\load_button", flag, value);
}
