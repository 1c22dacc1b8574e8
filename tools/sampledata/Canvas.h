#pragma once
// Pictures drawn from plain shapes, and animations of several frames made of them.

#include "tools/sampledata/TreeWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sampledata
{
// An RGBA picture, transparent where nothing is drawn.
struct Canvas
{
    Canvas(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}

    // Shapes over what is there (the alpha of the colour blends them).
    void Rect(int x, int y, int w, int h, Rgba colour);
    void Ellipse(int cx, int cy, int rx, int ry, Rgba colour);
    // A triangle pointing up: its apex and its base's two ends at the base's y.
    void Roof(int apexX, int apexY, int left, int right, int baseY, Rgba colour);

    std::vector<unsigned char> Png() const;

    int width;
    int height;
    std::vector<uint8_t> pixels;
};

// The picture turned left to right: a creature facing the other way.
Canvas Mirrored(const Canvas& picture);

// An animation of the frames (all of one size) side by side on one sheet of power-of-two sides; each
// frame drawn with its top left at (x, y) from the object's point. Listed in the index like
// PutPictureAnimation's. With `mirrorsInPlace` the frames' real width holds the picture in its
// middle, so that the game's mirrored drawing covers the place of the plain one.
bool PutFramesAnimation(TreeWriter& tree, const std::string& name, const std::vector<Canvas>& frames, int x,
                        int y, bool mirrorsInPlace = false);
} // namespace sampledata
