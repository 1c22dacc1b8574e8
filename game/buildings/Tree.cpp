#include "game/buildings/Tree.h"

#include "game/objects/CheckedCast.h"

namespace Game
{
Tree::Tree(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Tree::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Tree> CastToTree(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Tree>(slot, object);
}

Handle<Game::Tree> CreateTree(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Tree>(editorRecord, placement);
}
