#include "game/ambience/AdditionObves.h"

namespace Game
{
AdditionObves::AdditionObves(const char* imagePath, const char* recordName, GameObjectEditor* placement)
{
    Init(imagePath, recordName, placement);
}

void AdditionObves::Init(const char*, const char*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::AdditionObves> CreateAdditionObves(const char* imagePath, const char* recordName, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::AdditionObves>(imagePath, recordName, placement);
}
