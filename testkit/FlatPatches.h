#pragma once
// Flat patches in a recorded drawing: triangles whose picture is one colour all over. A square or
// rectangle of one colour is what a still particle heap or a picture of bare colour leaves on the
// level, where the player expects a shape: a figure, a puff, open water.

#include "core/Maths.h"
#include "host/RecordingDevice.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

namespace testkit
{
// The colour 0xAARRGGBB of a texel of a recorded texture, clamped to its edges; 0 for a texture of
// a format this reader does not know.
inline uint32_t TexelOf(const host::RecordingDevice::Texture& texture, int x, int y)
{
    if (texture.width <= 0 || texture.height <= 0)
        return 0;
    x = std::clamp(x, 0, texture.width - 1);
    y = std::clamp(y, 0, texture.height - 1);
    const size_t at = size_t(y) * size_t(texture.width) + size_t(x);
    const auto& p = texture.pixels;
    switch (texture.format)
    {
    case host::gpufmt::A8R8G8B8:
    case host::gpufmt::X8R8G8B8:
    {
        if (p.size() < (at + 1) * 4)
            return 0;
        const uint32_t alpha = texture.format == host::gpufmt::X8R8G8B8 ? 0xFFu : p[at * 4 + 3];
        return alpha << 24 | uint32_t(p[at * 4 + 2]) << 16 | uint32_t(p[at * 4 + 1]) << 8 | p[at * 4];
    }
    case host::gpufmt::A4R4G4B4:
    {
        if (p.size() < (at + 1) * 2)
            return 0;
        const uint32_t v = uint32_t(p[at * 2]) | uint32_t(p[at * 2 + 1]) << 8;
        uint32_t argb = 0;
        for (int c = 0; c < 4; ++c)
            argb |= ((v >> (4 * c)) & 0xFu) * 0x11u << (8 * c);
        return argb;
    }
    default:
        return 0;
    }
}

struct FlatPatch
{
    FloatRect box;   // on the screen
    uint32_t colour; // the picture's one colour, 0xAARRGGBB
};

// Two colours 0xAARRGGBB that differ by no more than the shading of a plain picture (a gradient of
// 40 over its height) in any channel.
inline bool NearlyAlike(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFFu) - int((b >> shift) & 0xFFu)) > 44)
            return false;
    return true;
}

// The recorded triangles at least `side` pixels wide and high whose picture, sampled over the part
// of the texture they show, is nearly one visible colour at nine points in ten; an untextured
// triangle is flat when its corners share one visible colour.
inline std::vector<FlatPatch> FlatPatchesOf(const std::vector<host::RecordedDraw>& draws,
                                            const host::RecordingDevice& device, float side = 3.0f)
{
    std::vector<FlatPatch> found;
    for (const host::RecordedDraw& draw : draws)
        for (size_t t = 0; t + 3 <= draw.vertices.size(); t += 3)
        {
            const host::RecordedVertex* v = &draw.vertices[t];
            if ((v[0].diffuse >> 24) == 0 && (v[1].diffuse >> 24) == 0 && (v[2].diffuse >> 24) == 0)
                continue;
            const float left = std::min({v[0].x, v[1].x, v[2].x}), right = std::max({v[0].x, v[1].x, v[2].x});
            const float top = std::min({v[0].y, v[1].y, v[2].y}), bottom = std::max({v[0].y, v[1].y, v[2].y});
            if (right - left < side || bottom - top < side)
                continue;
            const FloatRect box{left, top, right - left, bottom - top};
            const auto texture = device.textures.find(draw.textures[0]);
            if (draw.textures[0] == 0 || texture == device.textures.end())
            {
                if (v[0].diffuse == v[1].diffuse && v[1].diffuse == v[2].diffuse)
                    found.push_back({box, v[0].diffuse});
                continue;
            }
            const host::RecordingDevice::Texture& picture = texture->second;
            const float u0 = std::min({v[0].u0, v[1].u0, v[2].u0}),
                        u1 = std::max({v[0].u0, v[1].u0, v[2].u0});
            const float w0 = std::min({v[0].v0, v[1].v0, v[2].v0}),
                        w1 = std::max({v[0].v0, v[1].v0, v[2].v0});
            const int x0 = int(u0 * float(picture.width)), x1 = int(u1 * float(picture.width) - 0.5f);
            const int y0 = int(w0 * float(picture.height)), y1 = int(w1 * float(picture.height) - 0.5f);
            // Up to 12 x 12 texels across what the triangle shows; the colour met most often (in
            // steps of 16) is the one the others are held against.
            std::vector<uint32_t> samples;
            std::map<uint32_t, std::pair<int, uint32_t>> counts;
            const int nx = std::clamp(x1 - x0 + 1, 1, 12), ny = std::clamp(y1 - y0 + 1, 1, 12);
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i)
                {
                    const int x = nx == 1 ? x0 : x0 + (x1 - x0) * i / (nx - 1);
                    const int y = ny == 1 ? y0 : y0 + (y1 - y0) * j / (ny - 1);
                    samples.push_back(TexelOf(picture, x, y));
                    auto& [count, first] = counts[samples.back() & 0xF0F0F0F0u];
                    if (count++ == 0)
                        first = samples.back();
                }
            const uint32_t most =
                std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second.first < b.second.first; })
                    ->second.second;
            const auto alike = std::count_if(samples.begin(), samples.end(),
                                             [&](uint32_t texel) { return NearlyAlike(texel, most); });
            if ((most >> 24) >= 0x20u && size_t(alike) * 10 >= samples.size() * 9)
                found.push_back({box, most});
        }
    return found;
}
} // namespace testkit
