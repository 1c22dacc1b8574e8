#include "game/gui/TabControl.h"

Handle<Game::TabControl> CreateTabControl()
{
    return CreateObject<Game::TabControl>();
}
