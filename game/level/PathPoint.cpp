/*
 * Builds one preview dot with both images loaded and draws the one its red flag selects. The dot
 * is centred on its position and tinted by its colour word, whose alpha byte the route preview
 * rewrites each frame.
 */
#include "game/level/PathPoint.h"

#include "core/Color.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/Animation.h"

namespace Game
{
PathPoint::PathPoint(const FloatPoint& position)
{
    Init(position);
}

// Init resets the layer to -1, so the given layer must be set after Init runs.
PathPoint::PathPoint(const FloatPoint& position, int32_t drawLayer)
{
    Init(position);
    layer = drawLayer;
}

void PathPoint::Init(const FloatPoint& position)
{
    greenImage = CreateNamedAnimation(PoolString("data\\images\\gui\\path\\green_point"));
    redImage = CreateNamedAnimation(PoolString("data\\images\\gui\\path\\red_point"));
    colour = 0xFFFFFFFFu;
    red = 0;
    progress = 0.0f;
    x = position.x;
    y = position.y;
    layer = -1;
}

void PathPoint::Draw(RenderQueue& queue)
{
    const Handle<Animation>& image = red != 0 ? redImage : greenImage;
    if (image.Get() == nullptr)
        return;
    // The ARGB word is split into red, green, blue and alpha bytes, alpha last, as the colour
    // takes them.
    const Color tint{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), uint8_t(colour >> 24)};
    image->Draw(queue, FloatPoint{x - FrameW(image) * 0.5f, y - FrameH(image) * 0.5f}, tint);
}
} // namespace Game

Handle<Game::PathPoint> CreatePathPoint(const FloatPoint& position)
{
    return CreateObject<Game::PathPoint>(position);
}

Handle<Game::PathPoint> CreatePathPoint(const FloatPoint& position, int32_t drawLayer)
{
    return CreateObject<Game::PathPoint>(position, drawLayer);
}
