#include "game/buildings/BuildPlace.h"

namespace Game
{
BuildPlace::BuildPlace(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void BuildPlace::Init(ObjectEditor*, GameObjectEditor*) {}

void BuildPlace::SetEnabled(bool on)
{
    enabled = on;
    if (!on)
        enableFade = 0.5f;
}
} // namespace Game

Handle<Game::BuildPlace> CreateBuildPlace(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::BuildPlace>(editorRecord, placement);
}
