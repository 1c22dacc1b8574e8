#pragma once

#include "core/Color.h"
#include "core/Maths.h"

class RenderQueue;
class ImageResource;

// Draws the image stretched over the rectangle (texture 0..1); with no image, a solid rectangle of
// the colour.
void DrawImageInRect(RenderQueue& queue, ImageResource* image, const FloatRect& rect, Color colour);
