#include "game/buildings/FieldObj.h"

namespace Game
{
FieldObj::FieldObj(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void FieldObj::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::FieldObj> CreateFieldObj(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::FieldObj>(editorRecord, placement);
}
