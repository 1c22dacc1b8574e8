#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;

// A snowdrift over a chest, a tree or a stone: workers clear it, it fades with their work and pays
// its row when they are done.
class Goaf : public MapObject
{
public:
    explicit Goaf(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    void OnStepDone(Handle<> task);

    // Progress hook shared with the spiders' nest: the work timer follows the step and the object's
    // strength (the drift's snow, the nest's presence) is what is left of the work.
    static int32_t OnStepProgress(__BaseClass__* target, Handle<> task);
    // Drawing shared with the nest: the picture at the placement, white, its alpha the strength.
    static void DrawFaded(RenderQueue& queue, const GameObject& object, Animation* image, float strength);

    Handle<Animation> driftImage;
    // 1.0 fully visible, 0.0 gone.
    float snow = 1.0f;
};
} // namespace Game

Handle<Game::Goaf> CreateGoaf(Game::ObjectEditor* editorRecord);
