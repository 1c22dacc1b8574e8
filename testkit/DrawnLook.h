#pragma once
// What a recorded drawing looks like: its triangles laid over one another in the order drawn, each
// point of a grid coloured by the texels the triangles show there. Two stages of an object that
// draw pictures written alike look the same here even though they are different textures.

#include "core/Maths.h"
#include "host/RecordingDevice.h"
#include "testkit/FlatPatches.h"

#include <cstdint>
#include <vector>

namespace testkit
{
// The colour 0xAARRGGBB the drawing leaves at each point of a grid of the step over the area, row
// by row; every triangle over a point blends its texel (times its corners' colour) over what is
// there, as the device's usual alpha blend.
inline std::vector<uint32_t> LookOf(const std::vector<host::RecordedDraw>& draws,
                                    const host::RecordingDevice& device, const FloatRect& area,
                                    float step = 2.0f)
{
    std::vector<uint32_t> look;
    for (float y = area.y + step * 0.5f; y < area.y + area.height; y += step)
        for (float x = area.x + step * 0.5f; x < area.x + area.width; x += step)
        {
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (const host::RecordedDraw& draw : draws)
            {
                const auto texture = device.textures.find(draw.textures[0]);
                for (size_t t = 0; t + 3 <= draw.vertices.size(); t += 3)
                {
                    const host::RecordedVertex* v = &draw.vertices[t];
                    const float det =
                        (v[1].y - v[2].y) * (v[0].x - v[2].x) + (v[2].x - v[1].x) * (v[0].y - v[2].y);
                    if (det == 0.0f)
                        continue;
                    const float w0 =
                        ((v[1].y - v[2].y) * (x - v[2].x) + (v[2].x - v[1].x) * (y - v[2].y)) / det;
                    const float w1 =
                        ((v[2].y - v[0].y) * (x - v[2].x) + (v[0].x - v[2].x) * (y - v[2].y)) / det;
                    const float w2 = 1.0f - w0 - w1;
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f)
                        continue;
                    uint32_t texel = 0xFFFFFFFFu;
                    if (draw.textures[0] != 0 && texture != device.textures.end())
                    {
                        const auto& picture = texture->second;
                        const float u = w0 * v[0].u0 + w1 * v[1].u0 + w2 * v[2].u0;
                        const float s = w0 * v[0].v0 + w1 * v[1].v0 + w2 * v[2].v0;
                        texel =
                            TexelOf(picture, int(u * float(picture.width)), int(s * float(picture.height)));
                    }
                    const uint32_t tint = v[0].diffuse;
                    const auto channel = [&](int shift) {
                        return float((texel >> shift) & 0xFFu) * float((tint >> shift) & 0xFFu) /
                               (255.0f * 255.0f);
                    };
                    const float alpha = channel(24);
                    r = r * (1.0f - alpha) + channel(16) * alpha;
                    g = g * (1.0f - alpha) + channel(8) * alpha;
                    b = b * (1.0f - alpha) + channel(0) * alpha;
                    a = a * (1.0f - alpha) + alpha;
                }
            }
            const auto byte = [](float f) { return uint32_t(f * 255.0f + 0.5f) & 0xFFu; };
            look.push_back(byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b));
        }
    return look;
}

// The share of the points of two looks of one grid where they differ by more than shading; 1 when
// the grids are not of one size.
inline float ShareThatDiffers(const std::vector<uint32_t>& first, const std::vector<uint32_t>& second)
{
    if (first.size() != second.size() || first.empty())
        return 1.0f;
    size_t differ = 0;
    for (size_t i = 0; i < first.size(); ++i)
        differ += NearlyAlike(first[i], second[i]) ? 0 : 1;
    return float(differ) / float(first.size());
}
} // namespace testkit
