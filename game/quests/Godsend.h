#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class AdditionObves;
class Animation;
class GameObjectEditor;
class ObjectEditor;
class ParticlesObject;

// Three scenes of one class, by the kind's variant: a barrel of goods that workers collect for
// its row's yield (0), a magic stone whose collection finds the stone the sliding wall waits for
// (1), and a boiler picture with an image layer over it that takes no clicks (2). A collected one
// fades with the work and ends in a burst.
class Godsend : public MapObject
{
public:
    Godsend(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);

    // What each variant plays.
    static constexpr int32_t kBarrel = 0;
    static constexpr int32_t kMagicStone = 1;
    static constexpr int32_t kBoiler = 2;

    Handle<Animation> image;
    // The boiler's layer; none for the others.
    Handle<AdditionObves> overlay;
    // Alpha factor of the image: 1 - the work's progress while worked, 0 once collected.
    float fade = 1.0f;
    Handle<ParticlesObject> particles;
    int32_t variant = 0;
};
} // namespace Game

Handle<Game::Godsend> CreateGodsend(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
