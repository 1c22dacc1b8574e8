#include "game/gui/TabControl.h"

namespace Game
{
TabControl::TabControl()
{
}
} // namespace Game

Handle<Game::TabControl> CreateTabControl()
{
    return CreateObject<Game::TabControl>();
}
