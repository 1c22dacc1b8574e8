#include "game/obstacles/IceFloe.h"

namespace Game
{
IceFloe::IceFloe(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void IceFloe::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::IceFloe> CreateIceFloe(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::IceFloe>(editorRecord);
}
