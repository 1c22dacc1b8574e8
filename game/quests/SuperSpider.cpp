#include "game/quests/SuperSpider.h"

namespace Game
{
SuperSpider::SuperSpider(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void SuperSpider::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::SuperSpider> CreateSuperSpider(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::SuperSpider>(editorRecord);
}
