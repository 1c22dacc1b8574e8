#include "game/ambience/DecorationObject.h"

namespace Game
{
DecorationObject::DecorationObject(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(screen, editorRecord, placement);
}

void DecorationObject::Init(Handle<>, ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::DecorationObject> CreateDecorationObject(const Handle<>& screen, Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::DecorationObject>(screen, editorRecord, placement);
}
