#include "game/quests/SliderObject.h"

namespace Game
{
SliderObject::SliderObject(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void SliderObject::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::SliderObject> CreateSliderObject(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::SliderObject>(editorRecord, placement);
}
