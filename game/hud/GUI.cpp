#include "game/hud/GUI.h"

namespace Game
{
GUI::GUI(Handle<> owner)
{
    Init(owner);
}

void GUI::Init(Handle<>) {}
} // namespace Game

Handle<Game::GUI> CreateGUI(const Handle<>& owner)
{
    return CreateObject<Game::GUI>(owner);
}
