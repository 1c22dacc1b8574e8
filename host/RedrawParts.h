#pragma once
// Where a paced frame differs from the one shown, as a few rectangles of the back buffer: a frame
// whose small changes lie far apart (points pulsing all over a map) is drawn again around each of
// them, not in one rectangle around them all.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host
{
// A rectangle of back buffer pixels, ends excluded; empty when it holds none.
struct Area
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Pixels() const { return Empty() ? 0 : int64_t(x1 - x0) * int64_t(y1 - y0); }
    Area Joined(const Area& o) const;
    Area Within(const Area& o) const;
};

// Rectangles that neither overlap nor nearly touch: a draw is run once in each part it reaches, so a
// pixel in two parts would be blended twice, and every part costs a run of the draws over it. Two
// parts whose joined rectangle adds fewer than `joinBelow` pixels are one; past kMostParts, a new
// rectangle joins the part it grows least.
class RedrawParts
{
public:
    static constexpr size_t kMostParts = 32;

    explicit RedrawParts(int64_t joinBelow = 0) : joinBelow_(joinBelow) {}

    void Add(Area a);
    void Clear() { parts_.clear(); }
    bool Empty() const { return parts_.empty(); }
    const std::vector<Area>& Parts() const { return parts_; }
    int64_t Pixels() const;

private:
    int64_t joinBelow_;
    std::vector<Area> parts_;
};

// A draw as it lands on the back buffer, kept to compare it with the draw at the same place of the
// next frame.
struct DrawnShape
{
    int type = 0;  // the primitive type
    int count = 0; // vertices (or indices) drawn
    int stride = 0;
    size_t vertexSize = 0;
    std::vector<uint8_t> vertices;
    std::vector<uint8_t> indices; // 16-bit, low byte first; empty for a draw without indices
    // The vertices' x and y on the back buffer; empty when one of them has no place there.
    std::vector<float> places;
    Area reach; // every pixel the draw can touch
};

// The pixels vertices at these places can touch: all of the back buffer when they have none.
Area PlacesReach(const std::vector<float>& places, const Area& whole);

// Adds where two draws of the same place in two frames differ: around each primitive that changed
// when both draw the same list of separate triangles, lines or points, else wherever either reaches.
void AddDifference(const DrawnShape& now, const DrawnShape& shown, const Area& whole, RedrawParts& parts);
} // namespace host
