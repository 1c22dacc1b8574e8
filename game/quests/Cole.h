#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// A garden plot that cycles for ever: druids dig the bare place, the sprout ripens on its own, workers
// harvest the ripe cole for silver and the "collect cole" goal; a ripe cole left idle too long is
// overgrown by weeds, which workers clear with an axe. Either way the plot is bare again.
class Cole : public MapObject
{
public:
    Cole();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);

    // Back to a bare place with new times, orderable again.
    void ReturnToPlace();

    enum Stage : int32_t
    {
        kPlace = 0,
        kSprout = 1,
        kRipe = 2,
        kWeed = 10,
    };

    Handle<Animation> placeImage;
    Handle<Animation> weedImage;
    Handle<Animation> stageImages[3];
    int32_t stage = kPlace;
    // Seconds a ripe, idle cole waits before weeds take it.
    float weedCountdown = 0.0f;
    // Progress of the current stage, also the cross-fade of its images.
    float growth = 0.0f;
    // Seconds the sprout takes to ripen.
    float growTime = 0.0f;

private:
    // The stage's balance row and info key.
    void UseRow(const char* key, const char* info);
    // A new grow time in [T, 2T], then a new weed countdown in [W, 2W].
    void DrawTimes();
};
} // namespace Game

Handle<Game::Cole> CreateCole();
