#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// A standing tree across a road: it leans and sways, shakes under each axe blow, falls about its
// hot spot from two thirds of the chopping on and stays lying where it fell.
class TreeObstacle : public MapObject
{
public:
    TreeObstacle();

    // The constructor body.
    void Init();

    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // The horizontal shift per pixel of height above the bottom edge, to the left for a positive
    // value: the lean plus the shake of the last axe blow.
    float Sway() const;
    // The fall's turn about the hot spot, radians; 0 while standing.
    float FallAngle() const;

    static constexpr const char* kImage = "data\\images\\objects\\RoadObstacles\\tree\\vertical";

    Handle<Animation> treeImage;
    // The job's progress; 1 once chopped.
    float chop = 0.0f;
    // 0 standing; grows from 1e-6 by 0.5 a second once the fall has started.
    float fall = 0.0f;
    float leanPhase = 0.0f;
    // Seconds since the last axe blow; far past the shake at first.
    float shakeTime = 100.0f;
};
} // namespace Game

Handle<Game::TreeObstacle> CreateTreeObstacle();
