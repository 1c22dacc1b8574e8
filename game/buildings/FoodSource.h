#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{

// Base of the food sources: a full source is gathered by workers, then stays empty until it fills
// again by itself after its row's refill time; only a full source glows and takes clicks.
class FoodSource : public MapObject
{
public:
    FoodSource();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    // From the base image.
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    // The Task callbacks of the first unit's work step.
    virtual void OnWorkProgress(Handle<> task);
    virtual void OnWorkDone(Handle<> task);

    // Balance row and info key by the row's key.
    void SetRow(const char* rowKey, const char* infoKey);
    // Starts empty, refilling after the given seconds.
    void StartEmpty(float refill);
    // The refill clock: counts down; fullness follows it over its last second.
    void AdvanceRefill(float dt);
    // The full image's opacity at the fullness (0 to 255).
    static uint8_t FullAlpha(float fullness);

    // Drawn every frame (the empty look).
    Handle<Animation> baseImage;
    // Drawn over the base, its opacity following the fullness.
    Handle<Animation> fullImage;
    // Snow over the source, drawn when the placement says so.
    Handle<Animation> overlayImage;
    float refillTimer = 0.0f;
    // 1 full and gatherable, 0 just emptied.
    float fullness = 1.0f;
    // Set when a gathering ends, cleared when the source is full again.
    bool refillPending = false;
};

// The separate shadow of a bush or a nest: an animation object on layer -2 at the owner's anchor.
Handle<> MakeSourceShadow(const Handle<>& screen, const char* image, GameObjectEditor& anchor);
// Takes the shadow off the screen, when it is there.
void RemoveSourceShadow(const Handle<>& screen, const Handle<>& shadow);
} // namespace Game
