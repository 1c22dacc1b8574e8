#pragma once

#include "core/Handle.h"
#include "game/presentation/ParticlesObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A particle emitter the level designer placed: its file is named by the prototype's asset name and
// its placement record doubles as the effect's settings.
class EditParticlesObject : public ParticlesObject
{
public:
    EditParticlesObject(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
};
} // namespace Game

Handle<Game::EditParticlesObject> CreateEditParticlesObject(Game::ObjectEditor* editorRecord,
                                                            Game::GameObjectEditor* placement);
