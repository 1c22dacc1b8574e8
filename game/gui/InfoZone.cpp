#include "game/gui/InfoZone.h"

#include "game/types/Editor.h"

namespace Game
{
InfoZone::InfoZone(GameObjectEditor* placement)
{
    x = static_cast<float>(placement->x);
    y = static_cast<float>(placement->y);
    width = 20.0f;
    height = 20.0f;
    layer = 1000;
    recordValue = placement->order;
}
} // namespace Game

Handle<Game::InfoZone> CreateInfoZone(Game::GameObjectEditor* placement)
{
    return CreateObject<Game::InfoZone>(placement);
}
