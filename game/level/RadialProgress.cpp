/*
 * Draws an image as a pie sector made of textured triangles sent straight to the queue. The ray at
 * the eased sweep angle is crossed with the square's edge to find where the sector stops, and a
 * thin fading band follows the ray.
 */
#include "game/level/RadialProgress.h"

#include "core/Maths.h"
#include "game/presentation/RenderQueue.h"

#include <cmath>

namespace
{
constexpr float kTwoPiF = 6.2831855f;
constexpr float kEdge = 0.00001f;

struct Uv
{
    float u, v;
};

// Where the line through the centre along d crosses the segment a-b; false when parallel or when
// the crossing lies outside the segment.
bool Cross(Uv c, Uv d, Uv a, Uv b, Uv& out)
{
    // Solves centre + s*d = a + t*(b - a). Here t is the place along the segment, accepted with a
    // small tolerance so that corners count.
    const float ex = b.u - a.u, ey = b.v - a.v;
    const float det = d.v * ex - d.u * ey;
    if (det == 0.0f)
        return false;
    const float rx = a.u - c.u, ry = a.v - c.v;
    const float t = (d.u * ry - d.v * rx) / det;
    if (t < -kEdge || t > 1.0f + kEdge)
        return false;
    out = {a.u + t * ex, a.v + t * ey};
    return true;
}
} // namespace

void DrawRadialProgress(RenderQueue& queue, float x, float y, float fraction,
                        const Handle<Game::Animation>& image, Color colour)
{
    Game::Animation* animation = image.Get();
    if (animation == nullptr || !animation->resource || fraction <= 0.0f)
        return;
    float n = kTwoPiF;
    // Eased sweep: fraction 0.5 gives pi, half a turn, while 0.25 gives about 0.92 radians, so the
    // sector starts and ends slowly.
    if (fraction < 1.0f)
        n = kTwoPiF * ((mathSin(fraction * kPi - kHalfPi) + 1.0f) * 0.5f);

    // The five base triangles (start, end, centre), each starting again from the table.
    Uv starts[5] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};
    Uv ends[5] = {{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}};
    const Uv centre{0.5f, 0.5f};
    // Angle 0 points up and angles grow clockwise, since v runs down the image.
    const Uv dir{mathSin(n), -mathCos(n)};
    const float limits[4] = {kHalfPi, kPi, 4.712389f, kTwoPiF};
    int32_t r = 0;
    Uv h{};
    for (int32_t side = 0; side < 5 && r == 0; ++side)
    {
        // A side whose limit the angle has reached is already fully swept and is skipped; Cross
        // settles which remaining side the ray meets.
        if (side < 4 && !(n < limits[side]))
            continue;
        if (Cross(centre, dir, starts[side], ends[side], h))
            r = side + 1;
    }
    if (r == 0)
        return;
    // The last triangle reached is cut short at the crossing point.
    ends[r - 1] = h;

    // The soft leading edge: a band of t pixels ahead of the ray, growing in over the first 0.2
    // radians and going over the last.
    const float du = h.u - centre.u, dv = h.v - centre.v;
    const float length = mathSqrt(du * du + dv * dv);
    const Uv p{-dv / length, du / length};
    // Band width in pixels, turned into texture units by dividing by the frame's shorter side. At
    // a full turn the width is 0, so no band shows.
    float t = 3.0f;
    if (n < 0.2f)
        t = 3.0f * n / 0.2f;
    else if (n > 6.0831857f)
        t = 3.0f * (kTwoPiF - n) / 0.2f;
    const FloatRect frame = animation->resource->box;
    const float scale = t / std::fmin(frame.width, frame.height);
    const Uv o{p.u * scale, p.v * scale};
    const Uv ho{h.u + o.u, h.v + o.v};
    const Uv co{centre.u + o.u, centre.v + o.v};

    FloatRect tex;
    ImageTableRef texture = animation->resource->GetFrameTexture(tex);
    const float ox = x + frame.x, oy = y + frame.y;
    // At most five triangles of three vertices plus the band's six vertices: 21.
    RenderVertex vertices[21];
    int32_t count = 0;
    auto put = [&](Uv q, bool faded)
    {
        RenderVertex& v = vertices[count++];
        v.x = ox + q.u * frame.width;
        v.y = oy + q.v * frame.height;
        v.colour = colour;
        if (faded)
            v.colour.bytes[3] = 0;
        v.u = tex.x + q.u * tex.width;
        v.v = tex.y + q.v * tex.height;
    };
    for (int32_t i = 0; i < r; ++i)
    {
        put(starts[i], false);
        put(ends[i], false);
        put(centre, false);
    }
    put(centre, false);
    put(h, false);
    put(ho, true);
    put(ho, true);
    put(co, true);
    put(centre, false);
    queue.SetTexture(texture.Get());
    queue.AddTriangles(vertices, count);
}
