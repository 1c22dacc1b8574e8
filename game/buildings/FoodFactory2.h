#pragma once

#include "core/Handle.h"
#include "core/Matrix.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class ImprovedFarm;
}

// The improved farm, a windmill: its sails turn faster while a worker collects and slow down to a
// quarter speed while it is idle.
class FoodFactory2 : public Factory
{
public:
    FoodFactory2();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void OnBuilt() override;
    void OnDemolished() override;
    void OnCollectArrive(Handle<> task) override;

    // The perspective the sails turn under: about the centre c, the sails tilted by the two angles
    // (degrees) and seen from the distance p; maps pixels to the screen's -1..1 square.
    static Matrix4 SailsTransform(FloatPoint c, float p, FloatPoint rotation);

    Handle<Animation> sails;
    // Radians per second; 0.25 to 2.0.
    float sailsSpeed = 0.5f;
    Handle<Metadata::ImprovedFarm> view;
};
} // namespace Game

Handle<Game::FoodFactory2> CreateFoodFactory2();
