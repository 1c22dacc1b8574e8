#pragma once

#include "core/Handle.h"
#include "game/presentation/ParticlesObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A particle effect placed in a level.
class EditParticlesObject : public ParticlesObject
{
public:
    EditParticlesObject(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);
};
} // namespace Game

Handle<Game::EditParticlesObject> CreateEditParticlesObject(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
