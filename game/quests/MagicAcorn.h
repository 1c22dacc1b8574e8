#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;

// An acorn that drops from above the playfield once its goal is open, bounces once, lies on its
// place with its shadow and is dug up by a druid; each one counts towards the acorn goal.
class MagicAcorn : public MapObject
{
public:
    explicit MagicAcorn(GameObjectEditor* placement);

    // The constructor body.
    void Init(GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // Starts the fall.
    void BeginDrop();
    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);

    Handle<Animation> acornImage;
    Handle<Animation> shadowImage;
    float acornX = 0.0f;
    // The top of the acorn; it starts its own height above the playfield.
    float acornY = 0.0f;
    // Where the current flight began.
    float bounceBaseY = 0.0f;
    // The acorn may drop: raised once the acorn goal is open.
    bool dropFlag = false;
    bool falling = false;
    int32_t bounces = 0;
    // The acorn's and the shadow's opacity, 0..1.
    float alpha = 1.0f;
    // Time in the current flight; before the drop, the delay still to wait.
    float flightTime = 0.0f;
    float spin = 0.0f;
    // Downward speed at the start of the current flight; 0 once it lies still.
    float fallSpeed = 0.0f;
    float spinRate = 0.0f;
};
} // namespace Game

Handle<Game::MagicAcorn> CreateMagicAcorn(Game::GameObjectEditor* placement);
