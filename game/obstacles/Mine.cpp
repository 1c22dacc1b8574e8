#include "game/obstacles/Mine.h"

namespace Game
{
Mine::Mine(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Mine::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Mine> CreateMine(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Mine>(editorRecord);
}
