#pragma once
// Drawing tests of laid-out texts: the render queue on the recording device and a small font.

#include "core/ThrowsZero.h"
#include "engine/render/RenderBatch.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/PresentationTestSupport.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "testkit/GameFontWriter.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace prestest
{
inline uint32_t Argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// Two glyphs, "a" and "b", 10 pixels wide on a 256 x 32 page (batched), and the space a blank.
class TextDrawTest : public PresentationTest
{
public:
    void SetUp() override
    {
        PresentationTest::SetUp();
        queue = std::make_unique<RenderQueue>();
        gRenderQueue = queue.get();
        testkit::GameFontSymbol a{'a', 10, 32, 0, 0, 0.0f, 0.0f, 0.5f, 1.0f};
        testkit::GameFontSymbol b{'b', 10, 32, 0, 0, 0.5f, 0.0f, 0.5f, 1.0f};
        testkit::GameFontSymbol space{32, 10, 32, 0, 0, -1.0f, 0.0f, 0.0f, 0.0f};
        folder.Put("fonts/two.font", testkit::GameFontXml(127, {a, b, space}));
        Put("fonts/two.png", prestest::SolidPng(256, 32));
        font = FontRef(new FontResource(PoolString("fonts\\two.font")));
        ASSERT_TRUE(queue->BeginFrame());
        device.ClearLog();
    }

    void TearDown() override
    {
        font = FontRef();
        ClearAnimationTable();
        ClearFontTable();
        ClearImageTable();
        queue.reset();
        gRenderQueue = nullptr;
        PresentationTest::TearDown();
    }

    // An animation of one frame, an 8 x 8 part of its 256 x 256 sheet, in the table under the key.
    AnimationResource* AddIcon(const char* key)
    {
        std::string file = std::string(key) + "_00.png";
        std::replace(file.begin(), file.end(), '\\', '/');
        Put(file, prestest::SolidPng(256, 256));
        auto* r = new AnimationResource(PoolString(key));
        AnimationFrame frame;
        AnimationPart part;
        part.width = 8.0f;
        part.height = 8.0f;
        part.texture = {0.0f, 0.0f, 8.0f, 8.0f};
        frame.Append(part);
        r->frames.Append(frame);
        r->realWidth = 8.0f;
        r->realHeight = 8.0f;
        AnimationTable.Insert(PoolString(key), r);
        return r;
    }

    // The top-left corner and colour of every quad drawn so far (vertices TL, BR, BL, TL, TR, BR).
    struct Quad
    {
        float x, y;
        uint32_t colour;
        bool operator==(const Quad&) const = default;
    };
    std::vector<Quad> Quads()
    {
        queue->Flush();
        grFlush();
        std::vector<Quad> out;
        for (const auto& draw : device.draws)
            for (size_t i = 0; i + 5 < draw.vertices.size(); i += 6)
                out.push_back({draw.vertices[i].x, draw.vertices[i].y, draw.vertices[i].diffuse});
        return out;
    }

    std::unique_ptr<RenderQueue> queue;
    FontRef font;
};
} // namespace prestest
