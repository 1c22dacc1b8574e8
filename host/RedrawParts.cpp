/*
 * Keeps the rectangles of the back buffer that must be drawn again, as a short list of disjoint
 * parts. Add merges a new rectangle with the first part that is near it or that it joins with
 * little waste, then places the merged rectangle again; once kMostParts parts exist, it joins the
 * part it grows least. AddDifference compares two recorded draws primitive by primitive and adds
 * the bounds of each changed primitive in both frames, using Bounds and Around. When the draws
 * cannot be matched that way, it adds the whole reach of each draw, as PlacesReach computes it
 * from the vertex places.
 */
#include "host/RedrawParts.h"

#include "host/GpuDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace host
{
namespace
{
// Parts closer than this are drawn as one: a few pixels more cost less than running the draws again.
constexpr int kPartGap = 16;

bool Near(const Area& a, const Area& b)
{
    // An overlap test with each rectangle widened by kPartGap: with a.x1 = 100 and b.x0 = 110, 110
    // < 116 holds, so the two count as near on x.
    return a.x0 < b.x1 + kPartGap && b.x0 < a.x1 + kPartGap && a.y0 < b.y1 + kPartGap && b.y0 < a.y1 + kPartGap;
}

// The vertices each primitive of a list has alone; 0 for strips and fans, whose primitives share them.
int VerticesPerPrimitive(int type)
{
    switch (type)
    {
    case gpu::PrimPointList:
        return 1;
    case gpu::PrimLineList:
        return 2;
    case gpu::PrimTriangleList:
        return 3;
    default:
        return 0;
    }
}

int VertexAt(const DrawnShape& s, int i)
{
    // Indices are 16-bit, low byte first: bytes 0x34, 0x12 give vertex 0x1234 = 4660. Without
    // indices, primitive slot i is vertex i.
    return s.indices.empty() ? i : s.indices[size_t(2 * i)] | (s.indices[size_t(2 * i + 1)] << 8);
}

// The pixels around these places, with a margin for the half-pixel shift and line widths.
struct Bounds
{
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;

    // The first point sets all four edges; later points only widen them.
    void Take(float x, float y)
    {
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        top = any ? std::min(top, y) : y;
        bottom = any ? std::max(bottom, y) : y;
        any = true;
    }
    Area Within(const Area& whole) const
    {
        if (!any)
            return Area{};
        // Two pixels of margin on each side: left 10.3 and right 20.1 give x0 = 8 and x1 = 23, and
        // the result is clipped to whole.
        const Area a{int(std::floor(left)) - 2, int(std::floor(top)) - 2, int(std::ceil(right)) + 2,
                     int(std::ceil(bottom)) + 2};
        return a.Within(whole);
    }
};

Area Around(const DrawnShape& s, int first, int count, const Area& whole)
{
    Bounds b;
    for (int k = 0; k < count; ++k)
    {
        const size_t v = size_t(VertexAt(s, first + k));
        // Each vertex has one x,y pair in places, so vertex v's x is at 2v.
        b.Take(s.places[2 * v], s.places[2 * v + 1]);
    }
    return b.Within(whole);
}
} // namespace

Area Area::Joined(const Area& o) const
{
    // An empty side is ignored, so joining with a default Area{} does not stretch the result to
    // the origin.
    if (Empty())
        return o;
    if (o.Empty())
        return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Area Area::Within(const Area& o) const
{
    Area a{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Every empty intersection becomes the all-zero Area, so callers can test it with Empty alone.
    return a.Empty() ? Area{} : a;
}

void RedrawParts::Add(Area a)
{
    if (a.Empty())
        return;
    // Each pass either stores a and returns, or removes one part and grows a, so the loop ends
    // after at most as many passes as there are parts.
    for (;;)
    {
        size_t join = parts_.size();
        // The loop stops at the first part that qualifies.
        for (size_t i = 0; i < parts_.size() && join == parts_.size(); ++i)
            if (Near(parts_[i], a) || parts_[i].Joined(a).Pixels() - parts_[i].Pixels() - a.Pixels() < joinBelow_)
                join = i;
        // At the cap, the part whose area grows least takes a. Ties go to the earlier part.
        if (join == parts_.size() && parts_.size() >= kMostParts)
        {
            int64_t least = std::numeric_limits<int64_t>::max();
            for (size_t i = 0; i < parts_.size(); ++i)
            {
                const int64_t growth = parts_[i].Joined(a).Pixels() - parts_[i].Pixels();
                if (growth < least)
                {
                    least = growth;
                    join = i;
                }
            }
        }
        if (join == parts_.size())
        {
            parts_.push_back(a);
            return;
        }
        // The joined rectangle may now reach another part: it is placed again.
        a = a.Joined(parts_[join]);
        // Swap-and-pop removal: the order of parts is not kept.
        parts_[join] = parts_.back();
        parts_.pop_back();
    }
}

Area PlacesReach(const std::vector<float>& places, const Area& whole)
{
    // An empty places list means some vertex has no place on the back buffer, so the draw may
    // touch anything.
    if (places.empty())
        return whole;
    Bounds b;
    // A trailing odd float is skipped.
    for (size_t i = 0; i + 1 < places.size(); i += 2)
        b.Take(places[i], places[i + 1]);
    return b.Within(whole);
}

int64_t RedrawParts::Pixels() const
{
    int64_t n = 0;
    for (const Area& a : parts_)
        n += a.Pixels();
    return n;
}

void AddDifference(const DrawnShape& now, const DrawnShape& shown, const Area& whole, RedrawParts& parts)
{
    const int per = VerticesPerPrimitive(now.type);
    // Primitives are compared slot by slot only for list types with identical counts, layout and
    // index bytes, so primitive k covers the same vertex bytes in both draws; Around also needs
    // places for both.
    const bool alike = per > 0 && now.type == shown.type && now.count == shown.count &&
                       now.stride == shown.stride && now.vertexSize == shown.vertexSize &&
                       now.vertices.size() == shown.vertices.size() && now.indices == shown.indices &&
                       !now.places.empty() && !shown.places.empty();
    if (!alike)
    {
        parts.Add(now.reach);
        parts.Add(shown.reach);
        return;
    }
    // A trailing partial primitive, when count is not a multiple of per, is not checked.
    for (int first = 0; first + per <= now.count; first += per)
    {
        bool changed = false;
        for (int k = 0; k < per && !changed; ++k)
        {
            // Both draws share stride and index bytes, so the same byte offset addresses the
            // matching vertex in each; only vertexSize bytes of it are compared.
            const size_t at = size_t(VertexAt(now, first + k)) * size_t(now.stride);
            changed = std::memcmp(now.vertices.data() + at, shown.vertices.data() + at, now.vertexSize) != 0;
        }
        if (changed)
        {
            // Both the new and the old footprint are added, so pixels a moved primitive has left
            // are drawn again too.
            parts.Add(Around(now, first, per, whole));
            parts.Add(Around(shown, first, per, whole));
        }
    }
}
} // namespace host
