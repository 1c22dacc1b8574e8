#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// One print a walking villager leaves on snow: its image follows the walking direction and the
// foot (the code's sign); it is drawn a little shrunk, fades out over four seconds and then takes
// itself off the level screen.
class FootPrint : public GameObject
{
public:
    FootPrint(int32_t direction, const FloatPoint* position, const FloatPoint* pivot);

    // The constructor body.
    void Init(int32_t direction, const FloatPoint* position, const FloatPoint* pivot);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // None for a code outside 1..8 (either sign): the print then shows nothing.
    Handle<Animation> image;
    // Relative to the position: the point the shrinking is centred on.
    FloatPoint pivotOffset{0.0f, 0.0f};
    float alpha = 0.0f;
};
} // namespace Game

Handle<Game::FootPrint> CreateFootPrint(int32_t direction, const FloatPoint* position, const FloatPoint* pivot);
