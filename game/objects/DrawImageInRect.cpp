/*
 * Draws the image as one queued quad over the rectangle, using the full 0..1 texture range, tinted
 * by the colour.
 */
#include "game/objects/DrawImageInRect.h"

#include "game/presentation/RenderQueue.h"

void DrawImageInRect(RenderQueue& queue, ImageResource* image, const FloatRect& rect, Color colour)
{
    queue.DrawQuad(image, rect, FloatRect{0.0f, 0.0f, 1.0f, 1.0f}, 0.0f, FloatPoint{0.0f, 0.0f}, colour);
}
