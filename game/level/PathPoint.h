#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// One point of a route preview.
class PathPoint : public GameObject
{
public:
    explicit PathPoint(const FloatPoint& position);
    PathPoint(const FloatPoint& position, int32_t drawLayer);

    // The constructor body.
    void Init(const FloatPoint& position);

    Handle<> redImage;
    Handle<> greenImage;
};
} // namespace Game

Handle<Game::PathPoint> CreatePathPoint(const FloatPoint& position);
Handle<Game::PathPoint> CreatePathPoint(const FloatPoint& position, int32_t drawLayer);
