/*
 * Draws filled shapes onto an RGBA canvas by blending each covered pixel, encodes the canvas as an
 * 8-bit RGBA PNG, and packs a run of same-sized frames into one animation. PutFramesAnimation
 * tiles the frames into rows on a sheet, builds the matching XML description, draws the object's
 * label over each frame and pads the unused area. It then writes the XML and the PNG through the
 * TreeWriter and lists the animation only after both writes succeed.
 */
#include "tools/sampledata/Canvas.h"

#include "testkit/ImageWriters.h"
#include "tools/sampledata/Labels.h"

#include <png.h>

#include <algorithm>
#include <cctype>

namespace sampledata
{
namespace
{
// Straight-alpha "over" blend. At a=255, keep is 0, so the pixel becomes exactly the colour with
// alpha 255. At a=128 over an opaque pixel, each channel is (c*128 + p*127)/255 and the alpha
// stays capped at 255.
void Blend(uint8_t* p, Rgba c)
{
    const int a = c.a;
    const int keep = 255 - a;
    p[0] = uint8_t((c.r * a + p[0] * keep) / 255);
    p[1] = uint8_t((c.g * a + p[1] * keep) / 255);
    p[2] = uint8_t((c.b * a + p[2] * keep) / 255);
    p[3] = uint8_t(std::min(255, a + p[3] * keep / 255));
}
} // namespace

void Canvas::Rect(int x, int y, int w, int h, Rgba colour)
{
    // Clipped to the canvas, so parts outside are skipped and a zero or negative w or h draws
    // nothing.
    for (int py = std::max(0, y); py < std::min(height, y + h); ++py)
        for (int px = std::max(0, x); px < std::min(width, x + w); ++px)
            Blend(&pixels[(size_t(py) * size_t(width) + size_t(px)) * 4], colour);
}

void Canvas::Ellipse(int cx, int cy, int rx, int ry, Rgba colour)
{
    // A zero radius would divide by zero in the distance test below.
    if (rx <= 0 || ry <= 0)
        return;
    for (int py = std::max(0, cy - ry); py <= std::min(height - 1, cy + ry); ++py)
        for (int px = std::max(0, cx - rx); px <= std::min(width - 1, cx + rx); ++px)
        {
            // Normalising by the radii turns the ellipse test into a unit-circle test, with both
            // bounds inclusive.
            const double dx = double(px - cx) / rx, dy = double(py - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                Blend(&pixels[(size_t(py) * size_t(width) + size_t(px)) * 4], colour);
        }
}

void Canvas::Roof(int apexX, int apexY, int left, int right, int baseY, Rgba colour)
{
    if (baseY <= apexY)
        return;
    for (int py = std::max(0, apexY); py <= std::min(height - 1, baseY); ++py)
    {
        // t runs from 0 at the apex row to 1 at baseY, widening the span linearly. For example,
        // with apex 305, left 235 and right 375, halfway down (t=0.5) the row spans 270 to 340.
        const double t = double(py - apexY) / double(baseY - apexY);
        const int from = int(apexX + (left - apexX) * t), to = int(apexX + (right - apexX) * t);
        for (int px = std::max(0, from); px <= std::min(width - 1, to); ++px)
            Blend(&pixels[(size_t(py) * size_t(width) + size_t(px)) * 4], colour);
    }
}

std::vector<unsigned char> Canvas::Png() const
{
    const std::vector<uint8_t> png =
        imgtest::writePng({width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, pixels, {}});
    return std::vector<unsigned char>(png.begin(), png.end());
}

Canvas Mirrored(const Canvas& picture)
{
    // Starts transparent and copies each column x to width-1-x.
    Canvas out(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            std::copy_n(&picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * 4], 4,
                        &out.pixels[(size_t(y) * size_t(picture.width) + size_t(picture.width - 1 - x)) * 4]);
    return out;
}

bool PutFramesAnimation(TreeWriter& tree, const std::string& name, const std::vector<Canvas>& frames, int x,
                        int y, bool mirrorsInPlace)
{
    // An empty list writes nothing and fails.
    if (frames.empty())
        return false;
    // Every frame is copied at the first frame's size, so all frames must be at least w by h.
    const int w = frames[0].width, h = frames[0].height;
    // Pads both sides by x. For example, w=40 and x=4 give 48.
    const int realWidth = mirrorsInPlace ? w + 2 * x : w;
    // Frames in rows across the sheet, no wider than 1024.
    const int perRow = std::max(1, std::min(int(frames.size()), 1024 / w));
    const int rows = (int(frames.size()) + perRow - 1) / perRow;
    Canvas sheet(SheetSize(perRow * w), SheetSize(rows * h));
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string onDisk = lower;
    std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
    // With no backslash, find_last_of yields npos and npos+1 wraps to 0, so the whole name is
    // kept.
    const std::string shortName = lower.substr(lower.find_last_of('\\') + 1);
    std::string description = "<animations><animation name=\"" + shortName + "\">";
    for (size_t f = 0; f < frames.size(); ++f)
    {
        const int left = int(f) % perRow * w, top = int(f) / perRow * h;
        for (int py = 0; py < h; ++py)
            std::copy_n(&frames[f].pixels[size_t(py) * size_t(w) * 4], size_t(w) * 4,
                        &sheet.pixels[(size_t(top + py) * size_t(sheet.width) + size_t(left)) * 4]);
        description += "<frame><sprite image=\"0\" left=\"" + std::to_string(left) + "\" top=\"" +
                       std::to_string(top) + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                       "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" realwidth=\"" +
                       std::to_string(realWidth) + "\" realheight=\"" + std::to_string(h) + "\"/></frame>";
    }
    description += "</animation></animations>";
    // The label comes from the original-case name and is drawn after the description is built,
    // over each frame's cell.
    const std::string label = ObjectLabel(name);
    if (!label.empty())
        for (size_t f = 0; f < frames.size(); ++f)
            DrawLabel(sheet.pixels, sheet.width, int(f) % perRow * w, int(f) / perRow * h, w, h, label);
    // Past the frames the last column of each row of frames and the last row repeat, as the plain
    // pictures' do, so that a frame drawn larger than it is does not filter the sheet's empty texels
    // into its right and bottom edges.
    const auto texel = [&](int px, int py)
    { return &sheet.pixels[(size_t(py) * size_t(sheet.width) + size_t(px)) * 4]; };
    // Columns are padded before the bottom rows below copy a full sheet row, so those rows carry
    // the padded columns too.
    for (int row = 0; row < rows; ++row)
    {
        const int filled = std::min(perRow, int(frames.size()) - row * perRow);
        for (int py = row * h; py < (row + 1) * h; ++py)
            for (int px = filled * w; px < sheet.width; ++px)
                std::copy_n(texel(filled * w - 1, py), 4, texel(px, py));
    }
    for (int py = rows * h; py < sheet.height; ++py)
        std::copy_n(texel(0, rows * h - 1), size_t(sheet.width) * 4, texel(0, py));
    // The XML is written first; if either write fails, the animation is not listed.
    if (!tree.Put(onDisk + ".xml", description) || !tree.Put(onDisk + "_00.png", sheet.Png()))
        return false;
    // The index gets the lowercase backslash form, not the on-disk slash path.
    tree.ListAnimationFile(lower + ".xml");
    return true;
}
} // namespace sampledata
