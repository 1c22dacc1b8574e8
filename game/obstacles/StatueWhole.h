#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
// The ancient statue: once its fragments are collected, workers restore it in three stages and a
// druid lights its fire in a fourth; finished, a black statue fades in at the magic place and
// sunshine plays over the statue.
class StatueWhole : public PartialStructure
{
public:
    StatueWhole();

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

    // Emitters the statue places, updates through the screen and draws itself.
    Handle<> sunshine;
    // The alpha of the black statue, 0..1.
    float overlayFade = 0.0f;
    Handle<> fire;
    // The black statue at the magic place, an object of the screen.
    Handle<> overlay;
};

// Whether the level's statue-fragments goal is complete: no statue is repaired before.
bool StatueFragmentsCollected();
} // namespace Game

Handle<Game::StatueWhole> CreateStatueWhole();
