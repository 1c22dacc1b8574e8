#include "game/units/DruidBearPlayground.h"

namespace Game
{
DruidBearPlayground::DruidBearPlayground(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void DruidBearPlayground::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::DruidBearPlayground> CreateDruidBearPlayground(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::DruidBearPlayground>(editorRecord, placement);
}
