#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
// The snow slide of level 22: hidden until the level's first harmful quake, then it blocks the
// road and is cleared in three stages. Any quake before that raises its dust where it lies.
class Avalanche : public PartialStructure
{
public:
    Avalanche();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;
    void UpdateStageInfo() override;

    // The stage callbacks most staged structures share: dust rises while a stage is worked, the
    // base's progress, and the base's end followed by the structure's new stage.
    static void OnWorkStart(PartialStructure& structure, Handle<> task);
    static void OnWorkProgress(PartialStructure& structure, Handle<> task);
    static void OnWorkDone(PartialStructure& structure, Handle<> task);

    // Until a harmful quake frame comes.
    bool waiting = true;
    // Set once, when the slide shows itself.
    bool appeared = false;
    Handle<> patch3;
    Handle<> patch4;
    // Two dust clouds the avalanche draws itself, beside the build dust.
    Handle<> emitter0;
    Handle<> emitter1;
};
} // namespace Game

Handle<Game::Avalanche> CreateAvalanche();
