#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A snow drift on a road, small, normal or big, or a heap of earth, by the prototype's variant.
class RoadSnow : public RoadObstacle
{
public:
    explicit RoadSnow(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(int32_t variant);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    static constexpr int32_t kVariants = 4;
    // The heap of earth: drawn with the big selection ring.
    static constexpr int32_t kEarthVariant = 3;
    static const Look kLooks[kVariants];
};
} // namespace Game

Handle<Game::RoadSnow> CreateRoadSnow(Game::ObjectEditor* editorRecord);
