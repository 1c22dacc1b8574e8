#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// A 25 x 25 point of a hyena's route, invisible in play; its footprint blocks the level grid
// while the hyena sits on it.
class HyienaWayPoint : public MapObject
{
public:
    HyienaWayPoint();

    // The constructor body.
    void Init();

    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    // Selecting a waypoint selects its hyena.
    void SetSelected(bool channel) override;

    // Blocked: footprint 0 and the removable-obstacle flag; open: footprint 1, flag clear.
    void SetBlocked(bool blocked);
    bool IsBlocked() const;
    // The placement's "order"; 0 without a placement.
    int32_t Order() const;
};
} // namespace Game

Handle<Game::HyienaWayPoint> CreateHyienaWayPoint();
Handle<Game::HyienaWayPoint> CastToHyienaWayPoint(const Handle<>& object);
