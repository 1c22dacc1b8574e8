#include "game/gui/TabControl.h"

namespace Game
{
} // namespace Game

Handle<Game::TabControl> CreateTabControl()
{
    return CreateObject<Game::TabControl>();
}
