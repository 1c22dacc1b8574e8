#include "game/units/YetiMapObject.h"

namespace Game
{
YetiMapObject::YetiMapObject(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void YetiMapObject::Init(ObjectEditor*, GameObjectEditor*) {}

void YetiMapObject::GoToCave() {}
} // namespace Game

Handle<Game::YetiMapObject> CreateYetiMapObject(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::YetiMapObject>(editorRecord, placement);
}
