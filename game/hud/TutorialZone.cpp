#include "game/hud/TutorialZone.h"

#include "game/types/Editor.h"

namespace Game
{
TutorialZone::TutorialZone(GameObjectEditor* placement)
{
    x = static_cast<float>(placement->x);
    y = static_cast<float>(placement->y);
    width = 20.0f;
    height = 20.0f;
    layer = 1000;
    recordValue = placement->order;
}
} // namespace Game

Handle<Game::TutorialZone> CreateTutorialZone(Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TutorialZone>(placement);
}
