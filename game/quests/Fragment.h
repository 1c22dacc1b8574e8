#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;
class ParticlesObject;

// A small pick-up a worker takes to the main building: a statue fragment, a plant, a ship's map,
// the tomahawk or a pitcher; the prototype's variant chooses which. The tomahawk lies hidden until
// the level reveals it.
class Fragment : public MapObject
{
public:
    explicit Fragment(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // Reveals the fragment and starts its second effect at the pivot point.
    void StartEffect();

    // Hooks of the first worker's steps.
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);
    void OnCarryDone(Handle<> task);

    static constexpr int32_t kTomahawk = 10;

    int32_t variant = 0;
    Handle<Animation> mainImage;
    // Follows the work; 1.0 once collected.
    float collectProgress = 0.0f;
    Handle<ParticlesObject> firstEffect;
    // Revealed; the tomahawk starts hidden.
    bool shown = true;
    float fade = 1.0f;
    Handle<ParticlesObject> secondEffect;
    bool secondEffectInUse = false;

private:
    // The goal's one step, the collect effect and the end of clicks.
    void Collect();
};
} // namespace Game

Handle<Game::Fragment> CreateFragment(Game::ObjectEditor* editorRecord);
