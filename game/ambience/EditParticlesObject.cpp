#include "game/ambience/EditParticlesObject.h"

namespace Game
{
EditParticlesObject::EditParticlesObject(ObjectEditor* editorRecord, GameObjectEditor* placement) : ParticlesObject(BaseOnly{})
{
    Init(editorRecord, placement);
}

void EditParticlesObject::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::EditParticlesObject> CreateEditParticlesObject(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::EditParticlesObject>(editorRecord, placement);
}
