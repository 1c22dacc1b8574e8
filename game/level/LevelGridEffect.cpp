/*
 * Runs a damped wave simulation on a grid of 16-bit heights and draws a mesh of the same grid
 * whose texture coordinates are pushed by the height slopes. The constructor allocates the buffers
 * and splits the triangle indices into batches. Update steps the simulation on a fixed clock and
 * runs the callback after each step. Draw blends the last two frames into the mesh and draws it
 * batch by batch.
 */
#include "game/level/LevelGridEffect.h"

#include "game/presentation/ImageResource.h"

#include <algorithm>
#include <cstring>

namespace Game
{
LevelGridEffect::LevelGridEffect()
{
    ResourceTable::Register(this);
    // The () value-initialises the arrays to zero, so the field starts flat; cells Draw never
    // writes in shownHeights stay zero.
    heights = new int16_t[kCells]();
    previousHeights = new int16_t[kCells]();
    shownHeights = new int16_t[kCells]();
    vertices = new RenderVertex[kCells];
    for (int32_t i = 0; i < kCells; ++i)
        vertices[i].colour = Color{{255, 255, 255, 255}};
    indices = new uint16_t[kIndices];
    int32_t k = 0;
    // Two triangles per grid square: at r=0, c=0, a=0 and below=88 give {0,1,88} and {1,88,89}; 87
    // x 70 squares x 6 fill exactly kIndices = 36540.
    for (int32_t r = 0; r < kRows - 1; ++r)
        for (int32_t c = 0; c < kColumns - 1; ++c)
        {
            const int32_t a = r * kColumns + c;
            const int32_t below = a + kColumns;
            const int32_t tri[6] = {a, a + 1, below, a + 1, below, below + 1};
            for (int32_t t : tri)
                indices[k++] = uint16_t(t);
        }
    // Each draw call addresses only the vertex range its piece uses.
    for (int32_t first = 0; first < kIndices; first += kBatchIndices)
    {
        const int32_t count = std::min(kBatchIndices, kIndices - first);
        uint16_t* piece = indices + first;
        // Indices are rebased to the piece's lowest vertex so each draw can pass a vertex pointer
        // offset by lowestVertex. The 36540 indices make 21 pieces, the last with 540; the first
        // spans vertices 0 to 391.
        const uint16_t lowest = *std::min_element(piece, piece + count);
        const uint16_t highest = *std::max_element(piece, piece + count);
        for (int32_t i = 0; i < count; ++i)
            piece[i] = uint16_t(piece[i] - lowest);
        batches.Append(Batch{first, count, lowest, highest - lowest + 1});
    }
}

LevelGridEffect::~LevelGridEffect()
{
    Free();
}

void LevelGridEffect::Free()
{
    delete[] heights;
    delete[] previousHeights;
    delete[] shownHeights;
    delete[] vertices;
    delete[] indices;
    // Nulling the pointers makes a later Free, such as the destructor's, delete null arrays, which
    // does nothing.
    heights = previousHeights = shownHeights = nullptr;
    vertices = nullptr;
    indices = nullptr;
    batches.Clear();
    if (resourceSlot != 0)
        ResourceTable::Unregister(this);
}

void LevelGridEffect::Step()
{
    const int32_t w = simulationColumns;
    const int32_t h = simulationRows;
    // Every cell within border (5) of an edge is forced to zero each step, so waves die at a flat
    // rim.
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c)
            if (r < border || r >= h - border || c < border || c >= w - border)
                heights[r * w + c] = 0;
    // New values come from heights only and go into previousHeights, so scan order does not
    // matter, and e - (e >> 5) drops about 1/32 per step. With four neighbours at 100 and a
    // previous 0: 400 >> 1 = 200, and 200 - 6 = 194 is stored.
    for (int32_t r = 1; r < h - 1; ++r)
        for (int32_t c = 1; c < w - 1; ++c)
        {
            const int32_t i = r * w + c;
            // In int, stored in 16 bits: a sum beyond the range wraps.
            const int32_t e = ((heights[i - w] + heights[i + w] + heights[i - 1] + heights[i + 1]) >> 1) -
                              previousHeights[i];
            previousHeights[i] = int16_t(e - (e >> 5));
        }
    std::swap(heights, previousHeights);
}

void LevelGridEffect::Update(float dt)
{
    // The clock counts down and each due step adds stepInterval back: from 0.1 with dt 0.6 it goes
    // to -0.5, runs two steps and ends at 0, which is not below zero.
    stepClock -= dt;
    while (stepClock < 0.0f)
    {
        Step();
        stepClock += stepInterval;
        if (callback == nullptr)
            continue;
        // The callback may drop the level's reference: the effect outlives the call.
        ResourceRef<LevelGridEffect> hold(this);
        callback(Handle<>::FromIndex(callbackTarget), *this);
        const int32_t slot = resourceSlot;
        if (ResourceTable::ReferenceCount(slot) <= 1 && ResourceTable::OwnerCount(slot) <= 0)
            return; // hold destroys the effect
    }
}

void LevelGridEffect::Draw(RenderQueue& queue, ImageResource* image)
{
    if (image == nullptr || vertices == nullptr)
        return;
    const float U = image->uvScaleX;
    const float V = image->uvScaleY;
    const int32_t w = columns;
    for (int32_t c = 0; c < w; ++c)
    {
        const float d = float(c) / 87.0f;
        RenderVertex& top = vertices[c];
        RenderVertex& bottom = vertices[(rows - 1) * w + c];
        top.x = bottom.x = d * 1366.0f - 171.0f;
        top.y = 0.0f;
        bottom.y = 768.0f;
        top.u = bottom.u = d * U;
        top.v = 0.0f;
        bottom.v = V;
    }
    for (int32_t r = 0; r < rows; ++r)
    {
        const float t = float(r) / 70.0f;
        RenderVertex& left = vertices[r * w];
        RenderVertex& right = vertices[r * w + w - 1];
        left.x = -171.0f;
        right.x = 1195.0f;
        left.y = right.y = t * 768.0f;
        left.u = 0.0f;
        right.u = U;
        left.v = right.v = t * V;
    }
    // blend is near 1 just after a step and falls to 0 as the clock runs out, so the shown frame
    // moves from previousHeights to heights; at clock 0.0625 of 0.25 it is 75 % heights.
    const float blend = stepClock / stepInterval;
    // Rows 5..65 and columns 5..82 are the cells inside the zeroed border of 5.
    for (int32_t r = 5; r <= 65; ++r)
        for (int32_t c = 5; c <= 82; ++c)
        {
            const int32_t i = r * w + c;
            const float current = heights[i];
            shownHeights[i] = int16_t(current + (float(previousHeights[i]) - current) * blend);
        }
    for (int32_t r = 1; r < rows - 1; ++r)
        for (int32_t c = 1; c < w - 1; ++c)
        {
            const int32_t i = r * w + c;
            const float fc = float(c) / 87.0f;
            const float fr = float(r) / 70.0f;
            RenderVertex& v = vertices[i];
            v.x = fc * 1366.0f - 171.0f;
            v.y = fr * 768.0f;
            // The texture shifts by the neighbour height difference times 0.0000055 x strength: a
            // difference of 1000 at strength 1 moves u by 0.0055.
            v.u = float(shownHeights[i - 1] - shownHeights[i + 1]) * 0.0000055f * strength + fc * U;
            v.v = float(shownHeights[i - w] - shownHeights[i + w]) * 0.0000055f * strength + fr * V;
        }
    if (image->isRenderTarget)
        image->GetSprite();
    queue.SetTexture(image);
    for (int32_t b = 0; b < batches.Count(); ++b)
    {
        const Batch& batch = batches.At(b);
        queue.DrawIndexed(vertices + batch.lowestVertex, batch.vertexSpan, indices + batch.firstIndex,
                          batch.indexCount);
    }
}
} // namespace Game

ResourceRef<Game::LevelGridEffect> CreateLevelGridEffect()
{
    return ResourceRef<Game::LevelGridEffect>(new Game::LevelGridEffect());
}
