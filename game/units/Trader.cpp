#include "game/units/Trader.h"

namespace Game
{
Trader::Trader(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Trader::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Trader> CreateTrader(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Trader>(editorRecord, placement);
}
