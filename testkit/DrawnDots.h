#pragma once
// Reading the recorded drawing for the test effect's dots: small quads and where they stand.

#include "core/Maths.h"
#include "host/RecordingDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace testkit
{
// The quads no larger than 8 x 8 whose centre lies within the distance of the point (on both axes).
inline int32_t DotsNear(const std::vector<host::RecordedDraw>& draws, FloatPoint at, float distance = 4.0f)
{
    int32_t dots = 0;
    for (const host::RecordedDraw& draw : draws)
        for (size_t q = 0; q + 6 <= draw.vertices.size(); q += 6)
        {
            float x0 = draw.vertices[q].x, x1 = x0, y0 = draw.vertices[q].y, y1 = y0;
            for (size_t v = q; v < q + 6; ++v)
            {
                x0 = std::min(x0, draw.vertices[v].x);
                x1 = std::max(x1, draw.vertices[v].x);
                y0 = std::min(y0, draw.vertices[v].y);
                y1 = std::max(y1, draw.vertices[v].y);
            }
            const bool small = x1 - x0 <= 8.0f && y1 - y0 <= 8.0f;
            dots += small && std::fabs((x0 + x1) * 0.5f - at.x) <= distance &&
                    std::fabs((y0 + y1) * 0.5f - at.y) <= distance;
        }
    return dots;
}
} // namespace testkit
