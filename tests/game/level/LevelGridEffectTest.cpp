/*
 * Tests the water grid effect on its own. The checks cover how its index buffer is cut into
 * batches, how each fixed step spreads and damps heights, how many steps an elapsed time runs, how
 * drawing lays vertices over the screen and blends heights, and how the level seeds wave sources
 * into it. heights and previousHeights hold the last two states: Update advances them step by
 * step, and Draw turns them into shownHeights and vertex texture coordinates. Cells are indexed
 * row by row through At.
 */
#include "game/level/LevelGridEffect.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "engine/render/RenderBatch.h"
#include "game/level/Level.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using Game::LevelGridEffect;
constexpr int32_t W = LevelGridEffect::kColumns;

class LevelGridEffectTest : public prestest::PresentationTest
{
protected:
    // Row-major cell index. The first square's indices (0, 1, 88, ...) show that a row holds 88
    // vertices.
    static int32_t At(int32_t row, int32_t column) { return row * W + column; }
};

TEST_F(LevelGridEffectTest, CreationCutsTheTrianglesIntoRebasedBatches)
{
    ResourceRef<LevelGridEffect> effect = CreateLevelGridEffect();
    ASSERT_GT(effect->resourceSlot, 0);
    // The grid has 70 rows of 87 squares, each square two triangles of three indices: 70 × 87 × 6
    // = 36540.
    EXPECT_EQ(effect->indexCount, 36540);
    // Each batch holds at most 1800 indices (300 squares). 36540 / 1800 = 20.3, so there are 21
    // batches, the last one partly full.
    ASSERT_EQ(effect->batches.Count(), 21);
    int32_t covered = 0;
    std::vector<int32_t> rebuilt;
    for (int32_t b = 0; b < effect->batches.Count(); ++b)
    {
        const LevelGridEffect::Batch& batch = effect->batches.At(b);
        EXPECT_EQ(batch.firstIndex, covered);
        EXPECT_LE(batch.indexCount, 1800);
        // Indices are 16-bit and stored relative to lowestVertex, so adding it back rebuilds grid
        // vertex numbers. A minimum of 0 and max + 1 = vertexSpan show each batch is rebased
        // tightly.
        const uint16_t* piece = effect->indices + batch.firstIndex;
        EXPECT_EQ(*std::min_element(piece, piece + batch.indexCount), 0);
        EXPECT_EQ(*std::max_element(piece, piece + batch.indexCount) + 1, batch.vertexSpan);
        for (int32_t i = 0; i < batch.indexCount; ++i)
            rebuilt.push_back(piece[i] + batch.lowestVertex);
        covered += batch.indexCount;
    }
    EXPECT_EQ(covered, 36540);
    // The first and the last square as the file order gives them.
    EXPECT_EQ(std::vector<int32_t>(rebuilt.begin(), rebuilt.begin() + 6), (std::vector<int32_t>{0, 1, 88, 1, 88, 89}));
    const int32_t last = At(69, 86);
    EXPECT_EQ(std::vector<int32_t>(rebuilt.end() - 6, rebuilt.end()),
              (std::vector<int32_t>{last, last + 1, last + W, last + 1, last + W, last + W + 1}));
    // Dropping the last reference must empty the effect's resource table slot.
    const int32_t slot = effect->resourceSlot;
    effect = ResourceRef<LevelGridEffect>();
    EXPECT_EQ(gResourceTable->entries[slot].record, nullptr);
}

TEST_F(LevelGridEffectTest, ADisturbedCellSpreadsAndFadesWhileTheBorderStaysFlat)
{
    ResourceRef<LevelGridEffect> effect = CreateLevelGridEffect();
    effect->heights[At(30, 40)] = 1024;
    // Inside the border: cleared before the step, so it starts nothing.
    effect->heights[At(2, 40)] = 5000;
    effect->Update(0.001f);
    // e = 1024 >> 1, less 1/32 of it.
    for (int32_t cell : {At(29, 40), At(31, 40), At(30, 39), At(30, 41)})
        EXPECT_EQ(effect->heights[cell], 512 - 16);
    // The centre's neighbours were flat, so it falls to 0, and its 1024 moves into
    // previousHeights.
    EXPECT_EQ(effect->heights[At(30, 40)], 0);
    EXPECT_EQ(effect->previousHeights[At(30, 40)], 1024);
    // The border band (rows 0 to 3, columns 30 to 49) stays at zero.
    for (int32_t column = 30; column < 50; ++column)
        for (int32_t row = 0; row < 4; ++row)
            EXPECT_EQ(effect->heights[At(row, column)], 0);
    // This fits a clock that starts at 0, loses dt and gains 0.25 per step: 0 − 0.001 + 0.25 =
    // 0.249.
    EXPECT_FLOAT_EQ(effect->stepClock, 0.249f);

    // Four neighbours of 20000: (80000 >> 1) - 0 = 40000, less 1250, stored in 16 bits.
    ResourceRef<LevelGridEffect> wrapped = CreateLevelGridEffect();
    for (int32_t cell : {At(19, 20), At(21, 20), At(20, 19), At(20, 21)})
        wrapped->heights[cell] = 20000;
    wrapped->Update(0.1f);
    // 40000 − 40000/32 = 38750 does not fit in int16, so it wraps to −26786.
    EXPECT_EQ(wrapped->heights[At(20, 20)], int16_t(38750 - 65536));
}

// Counts callback calls; it is reset before each Update.
int gCalls = 0;
void CountCalls(const Handle<>&, LevelGridEffect&)
{
    ++gCalls;
}

TEST_F(LevelGridEffectTest, LongStepsRunThatManyStepsEachFollowedByTheCallback)
{
    ResourceRef<LevelGridEffect> effect = CreateLevelGridEffect();
    effect->callback = &CountCalls;
    // Traced with that clock: −10 needs 40 steps to climb back to 0, and −0.75 needs 3. Then −0.1
    // needs one step and leaves 0.15, and the last 0.1 leaves 0.05, so it runs none.
    for (const auto& [dt, steps] : std::vector<std::pair<float, int>>{{10.0f, 40}, {0.75f, 3}, {0.1f, 1}, {0.1f, 0}})
    {
        gCalls = 0;
        effect->Update(dt);
        EXPECT_EQ(gCalls, steps) << dt;
    }
}

TEST_F(LevelGridEffectTest, FlatWaterDrawsUndistortedOverTheWideScreenInTwentyOneCalls)
{
    ResourceRef<LevelGridEffect> effect = CreateLevelGridEffect();
    ImageRef image = CreateRenderTargetImage(64, 64);
    image->uvScaleX = 0.5f;
    image->uvScaleY = 2.0f;
    RenderQueue queue;
    ASSERT_TRUE(queue.BeginFrame());
    device.ClearLog();
    effect->Draw(queue, image.Get());
    grFlush();
    // One draw call per index batch.
    EXPECT_EQ(device.draws.size(), 21u);
    for (int32_t row = 0; row < LevelGridEffect::kRows; ++row)
        for (int32_t column = 0; column < W; ++column)
        {
            const RenderVertex& v = effect->vertices[At(row, column)];
            // Flat water gives an even lattice: 87 squares span 1366 pixels starting at −171, and
            // the texture coordinates are scaled by the image's uvScale (0.5 across, 2.0 down).
            EXPECT_NEAR(v.x, column / 87.0f * 1366.0f - 171.0f, 1e-3f);
            EXPECT_NEAR(v.y, row / 70.0f * 768.0f, 1e-3f);
            EXPECT_NEAR(v.u, column / 87.0f * 0.5f, 1e-6f);
            EXPECT_NEAR(v.v, row / 70.0f * 2.0f, 1e-6f);
        }
    EXPECT_EQ(effect->vertices[0].x, -171.0f);
    EXPECT_EQ(effect->vertices[At(70, 87)].x, 1195.0f);
    EXPECT_EQ(effect->vertices[At(70, 87)].y, 768.0f);
}

TEST_F(LevelGridEffectTest, ShownHeightsBlendTheLastTwoStatesByTheStepClock)
{
    ResourceRef<LevelGridEffect> effect = CreateLevelGridEffect();
    ImageRef image = CreateRenderTargetImage(64, 64);
    RenderQueue queue;
    ASSERT_TRUE(queue.BeginFrame());
    effect->heights[At(20, 20)] = 100;
    effect->previousHeights[At(20, 20)] = 300;
    effect->heights[At(3, 20)] = 100; // outside the shown rows
    effect->stepClock = 0.0625f;
    effect->Draw(queue, image.Get());
    // stepClock 0.0625 is a quarter of a 0.25 step, so the blend gives 100 × 0.75 + 300 × 0.25 =
    // 150.
    EXPECT_EQ(effect->shownHeights[At(20, 20)], 150);
    EXPECT_EQ(effect->shownHeights[At(3, 20)], 0);
    // The slope pushes the neighbours' texture coordinates.
    EXPECT_NEAR(effect->vertices[At(20, 19)].u, -150 * 0.0000055f + 19 / 87.0f, 1e-7f);
    EXPECT_NEAR(effect->vertices[At(21, 20)].v, 150 * 0.0000055f + 21 / 70.0f, 1e-7f);
}

TEST_F(LevelGridEffectTest, TheLevelSeedsOneSourceInFiveAtItsHalfDownCellInsideTheGrid)
{
    ResourceRef<LevelGridEffect> effect = CreateLevelGridEffect();
    MetadataNative::Water& water = MetadataNative::gMetadata.Level.Water;
    water.WaveSources.Clear();
    // Level cell size: 1024 by 768 split into 68 by 51 cells.
    const float cw = 1024.0f / 68.0f;
    const float ch = 768.0f / 51.0f;
    // Positions in cells: (0.5, 0.5) rounds down, (2.75, 3.25) to (3, 3), far outside is skipped.
    const std::vector<FloatPoint> positions = {{cw * 0.5f, ch * 0.5f}, {cw * 2.75f, ch * 3.25f}, {-5000.0f, 10.0f}};
    // Each expected grid cell is the level cell plus ten in both directions. −1 marks the source
    // that falls outside the grid.
    const std::vector<int32_t> cells = {At(10, 10), At(13, 13), -1};
    for (const FloatPoint& p : positions)
    {
        water.WaveSources.Append(new MetadataNative::WaveSource());
        water.WaveSources.ItemAt(water.WaveSources.Count() - 1)->Position = p;
    }
    // Each source takes one draw, a chosen one two more; a seed choosing the first and the third
    // source but not the second.
    const auto chosen = [&](uint32_t seed) {
        gMemoryManager->randomSeed = seed;
        std::vector<bool> picks;
        for (size_t i = 0; i < positions.size(); ++i)
        {
            // Mirrors the draws the seeding is expected to take, so the seed left afterwards also
            // confirms how many draws were used.
            const uint32_t s = RandomStep();
            picks.push_back((s ^ (s >> 15)) % 5 == 0);
            if (picks.back())
            {
                RandomStep();
                RandomStep();
            }
        }
        return std::make_pair(picks, gMemoryManager->randomSeed);
    };
    uint32_t seed = 1;
    while (chosen(seed).first != std::vector<bool>{true, false, true})
        ++seed;
    // The seed after all three sources. It is checked below to show that the off-grid third source
    // still took its draws.
    const uint32_t after = chosen(seed).second;

    gMemoryManager->randomSeed = seed;
    Game::Level::SeedWaves(Handle<>(), *effect.Get());
    EXPECT_EQ(gMemoryManager->randomSeed, after);
    EXPECT_EQ(effect->heights[cells[0]], 10000);
    EXPECT_EQ(effect->heights[cells[1]], 0);
    int32_t raised = 0;
    for (int32_t i = 0; i < LevelGridEffect::kCells; ++i)
        raised += effect->heights[i] != 0;
    // Only the first source raised a cell: the second was not chosen and the third fell off the
    // grid.
    EXPECT_EQ(raised, 1);

    // Chosen, the second source lands on its rounded cell.
    while (chosen(seed).first[1] != true)
        ++seed;
    // The search continues from the last seed. The grid is not cleared, so only the second
    // source's cell is checked.
    gMemoryManager->randomSeed = seed;
    Game::Level::SeedWaves(Handle<>(), *effect.Get());
    EXPECT_EQ(effect->heights[cells[1]], 10000);
    water.WaveSources.Clear();
}
} // namespace
