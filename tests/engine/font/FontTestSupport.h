#pragma once
// Font tests: sprite fixture plus helpers that read glyph quads back from the recording device.

#include "engine/font/FontManager.h"
#include "engine/font/GraphFont.h"

#include "engine/sprite/SpriteTestSupport.h"

#include <vector>

namespace fonttest
{

struct Quad
{
    float x0, y0, x1, y1; // screen rectangle
    float v0;             // top texture coordinate
    uint32_t diffuse;
    host::GpuTexture texture;
};

// The textured quads of recorded draws, in drawing order: a lone quad goes as a strip of four
// vertices, several as a list of two triangles each.
inline std::vector<Quad> TexturedQuads(const std::vector<host::RecordedDraw>& draws)
{
    std::vector<Quad> quads;
    for (const host::RecordedDraw& d : draws)
    {
        if (!d.textures[0])
            continue;
        size_t step = d.vertices.size() == 4 ? 4 : 6;
        for (size_t i = 0; i + step <= d.vertices.size(); i += step)
        {
            Quad q{1e9f, 1e9f, -1e9f, -1e9f, 1e9f, d.vertices[i].diffuse, d.textures[0]};
            for (size_t k = i; k < i + step; ++k)
            {
                const host::RecordedVertex& v = d.vertices[k];
                q.x0 = std::min(q.x0, v.x);
                q.y0 = std::min(q.y0, v.y);
                q.x1 = std::max(q.x1, v.x);
                q.y1 = std::max(q.y1, v.y);
                q.v0 = std::min(q.v0, v.v0);
            }
            quads.push_back(q);
        }
    }
    return quads;
}

class FontTest : public sprtest::SpriteTest
{
protected:
    void TearDown() override
    {
        // Fonts hold sprites: they go first.
        cSingletonBase::ReleaseAll();
        sprtest::SpriteTest::TearDown();
    }
};

} // namespace fonttest
