#include "game/units/QueueHumans.h"

namespace Game
{
QueueHumans::QueueHumans(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void QueueHumans::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::QueueHumans> CreateQueueHumans(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::QueueHumans>(editorRecord, placement);
}
