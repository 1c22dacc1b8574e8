#pragma once

#include "core/Handle.h"
#include "core/Maths.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class Animation;

// One of the small ice shards that grow around the druid once the freeze altar is activated.
class List_in_Altar : public __BaseClass__
{
public:
    List_in_Altar();
    List_in_Altar(FloatPoint position, float live, float angle, float secondAngle);
    ~List_in_Altar() override = default;

    // The constructor body.
    void Init(FloatPoint position, float live, float angle, float secondAngle);

    void Update(float dt);
    void Draw(RenderQueue& queue);

    // Degrees.
    float angle = 0.0f;
    // Kept from the record, read by nothing.
    float secondAngle = 0.0f;
    // Growth fraction, up to 1.5; drawn at most at full size.
    float fill = 0.0f;
    // Seconds to full size.
    float live = 0.0f;
    Handle<Animation> image;
    FloatPoint position{0.0f, 0.0f};
    float speedPhase = 0.0f;
    float driftPhase = 0.0f;
    // Seconds grown, up to 1.5 x live.
    float growthTime = 0.0f;
    // Set by the altar once the freeze runs.
    bool active = false;
};
} // namespace Game

Handle<Game::List_in_Altar> MakeListInAltar(FloatPoint position, float live, float angle, float secondAngle);
