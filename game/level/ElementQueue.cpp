#include "game/level/ElementQueue.h"

namespace Game
{
ElementQueue::ElementQueue(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ElementQueue::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::ElementQueue> CreateElementQueue(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ElementQueue>(editorRecord, placement);
}
