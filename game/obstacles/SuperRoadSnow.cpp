#include "game/obstacles/SuperRoadSnow.h"

namespace Game
{
SuperRoadSnow::SuperRoadSnow(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void SuperRoadSnow::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::SuperRoadSnow> CreateSuperRoadSnow(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::SuperRoadSnow>(editorRecord);
}
