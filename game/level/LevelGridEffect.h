#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/ResourceRef.h"
#include "core/ResourceTable.h"
#include "game/presentation/RenderQueue.h"

#include <cstdint>

class ImageResource;

namespace Game
{
// The level's water: a damped wave simulation on an 88 x 71 height field and a mesh of the same size
// over the wide screen, through which the water image is drawn with its texture pushed by the
// slopes of the heights.
struct LevelGridEffect : SharedRecord
{
    static constexpr int32_t kColumns = 88;
    static constexpr int32_t kRows = 71;
    static constexpr int32_t kCells = kColumns * kRows;
    static constexpr int32_t kIndices = (kColumns - 1) * (kRows - 1) * 6;
    static constexpr int32_t kBatchIndices = 1800;

    // Called after every simulation step with the target and the effect; may change the heights.
    using Callback = void (*)(const Handle<>& target, LevelGridEffect& effect);

    struct Batch
    {
        int32_t firstIndex;
        int32_t indexCount;
        int32_t lowestVertex;
        int32_t vertexSpan;
    };

    LevelGridEffect();
    ~LevelGridEffect();

    // Runs the simulation steps that are due.
    void Update(float dt);
    // Lays the mesh out for the image's texture scale and draws it with the image.
    void Draw(RenderQueue& queue, ImageResource* image);
    // Frees the arrays and the batches and leaves the table.
    void Free();

    int16_t* heights = nullptr;
    int16_t* previousHeights = nullptr;
    int16_t* shownHeights = nullptr;
    int32_t columns = kColumns;
    int32_t rows = kRows;
    int32_t vertexStride = 1;
    int32_t playfieldColumns = 68;
    int32_t playfieldRows = 51;
    RenderVertex* vertices = nullptr;
    uint16_t* indices = nullptr;
    int32_t simulationColumns = kColumns;
    int32_t simulationRows = kRows;
    int32_t cellCount = kCells;
    int32_t vertexCount = kCells;
    int32_t indexCount = kIndices;
    int32_t border = 5;
    int32_t margin = 10;
    PoolArray<Batch> batches;
    float stepClock = 0.0f;
    float stepInterval = 0.25f;
    // The slot of the object passed to the callback, 0 for none; not counted: the level owns the
    // effect, so a counted target would keep both alive.
    int32_t callbackTarget = 0;
    Callback callback = nullptr;
    float strength = 1.0f;

private:
    void Step();
};
} // namespace Game

// A new effect registered in the resource table, held by the returned reference.
ResourceRef<Game::LevelGridEffect> CreateLevelGridEffect();
