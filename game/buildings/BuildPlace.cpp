#include "game/buildings/BuildPlace.h"

namespace Game
{
BuildPlace::BuildPlace(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void BuildPlace::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::BuildPlace> CreateBuildPlace(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::BuildPlace>(editorRecord, placement);
}
