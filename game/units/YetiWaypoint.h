#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// One stop of the troll's siege: a 25 x 25 point, invisible in play, that blocks the level grid
// through its footprint until the troll leaves it for its cave.
class YetiWaypoint : public MapObject
{
public:
    YetiWaypoint();

    // The constructor body.
    void Init();

    void UpdateBounds() override;
    // Selecting a stop selects every troll of the level.
    void SetSelected(bool channel) override;

    // The placement's "order" (0 without a placement) and the facing digit that begins its "tag"
    // (-1 when the tag begins with no digit from 0 to 7).
    int32_t Order() const;
    int32_t Facing() const;

    bool visited = false;
};
} // namespace Game

Handle<Game::YetiWaypoint> CreateYetiWaypoint();
Handle<Game::YetiWaypoint> CastToYetiWaypoint(int32_t slot, __BaseClass__* object);
