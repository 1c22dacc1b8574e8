#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// One dot of a route preview, green or red, drawn centred on its position.
class PathPoint : public GameObject
{
public:
    explicit PathPoint(const FloatPoint& position);
    PathPoint(const FloatPoint& position, int32_t drawLayer);

    // The constructor body.
    void Init(const FloatPoint& position);

    void Draw(RenderQueue& queue) override;

    Handle<Animation> greenImage;
    Handle<Animation> redImage;
    // ARGB; the preview writes the alpha byte.
    uint32_t colour = 0xFFFFFFFFu;
    int32_t red = 0;
    float progress = 0.0f;
};
} // namespace Game

Handle<Game::PathPoint> CreatePathPoint(const FloatPoint& position);
Handle<Game::PathPoint> CreatePathPoint(const FloatPoint& position, int32_t drawLayer);
