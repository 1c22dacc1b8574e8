// One frame of a garden with 64 grown stalks and 20 improved farms turning their sails on the
// recording device: CPU microseconds (up to the closed scene, its last batch sent), transform
// changes and batch flushes per frame, against as many untransformed quads of one picture drawn
// through the same queue in the same run. The stalks sway and the sails turn under transforms of
// their own, and each transform change flushes.
#include "game/buildings/FoodFactory2.h"
#include "game/buildings/FoodFactory3.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/ImageResource.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/RenderQueue.h"
#include "testkit/LevelBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kStalks = 64;
constexpr int32_t kFarms = 20;

struct GardenFrame : testkit::LevelBench
{
    // Pictures and metadata edits come before the level loads and the farms are made; each edited
    // field also gets its revision raised.
    void Build()
    {
        Open();
        PrepareBuildings();
        PutFramedAnimation("test\\building", {1, 80, 60});
        PutFramedAnimation("test\\building_fire", {1, 80, 60});
        const std::string garden = "data\\images\\Garden\\";
        for (const char* clip : {"farm_idle", "farm_work", "farm_work_pause", "farm_work_2"})
            PutFramedAnimation(garden + clip, {2, 40, 10});
        PutFramedAnimation("data\\images\\objects\\buildings\\foodfactory2\\cross", {1, 50, 50});
        for (const char* stalk : {"stem", "stemCut", "shadow_stem", "shadow_stemCut"})
            PutFramedAnimation(std::string("data\\images\\grass\\") + stalk, {1, 8, 20});

        auto& f = MetadataNative::gMetadata.Objects.Buildings.Factories;
        for (MetadataNative::FactoriesField* field : {&f.GardenFarm.FactoriesField, &f.ImprovedFarm.FactoriesField})
        {
            field->BuildingFields.Image.Path = PoolString("test\\building");
            ++field->BuildingFields.Image.revision;
        }
        f.ImprovedFarm.Cross.Position = {10.0f, -20.0f};
        f.ImprovedFarm.Cross.Rotation = {30.0f, -15.0f};
        f.ImprovedFarm.Cross.Perspective = 2.0f;
        auto& entries = f.GardenFarm.Garden;
        // The garden list lives in the process-wide metadata, so it is emptied before filling and
        // emptied again in Release.
        entries.Clear();
        // The stalks sit on an 8 by 8 grid, 10 apart across and 8 down: stalk 9 lands at (10, 8),
        // and every even one is cut, 32 in all.
        for (int32_t i = 0; i < kStalks; ++i)
        {
            auto* entry = new MetadataNative::GardenList();
            entry->Position = {float(10 * (i % 8)), float(8 * (i / 8))};
            entry->Cut = i % 2 == 0;
            entries.Append(entry);
        }
        ++entries.revision;

        LoadLevel(5);
        PutCounters();
        PutMainBuilding();
        // One FoodFactory3 and 20 FoodFactory2 make 21 drawn objects; the farms stand in 5 columns
        // 150 apart and 4 rows 120 apart.
        drawn.push_back(&PlaceComplete(CreateFoodFactory3(), {100.0f, 400.0f, 80.0f, 60.0f}));
        for (int32_t i = 0; i < kFarms; ++i)
            drawn.push_back(&PlaceComplete(CreateFoodFactory2(),
                                           {float(200 + 150 * (i % 5)), float(60 + 120 * (i / 5)), 80.0f, 60.0f}));
        // The stalks are planted on the first update and grow in; the sails start turning.
        for (int32_t i = 0; i < 300; ++i)
            for (Game::GameObject* o : drawn)
                o->Update(kStep);
        // The caustics picture the fixture puts, drawn through the same queue.
        plainImage = ImageRef(GetImage(PoolString("data\\images\\caustics.png")).Get());
    }

    // Places the factory under its own editor record, or kind 15 when it has none, and marks it
    // fully built; the returned reference goes into drawn, which Release clears before Close.
    template <class T> Game::GameObject& PlaceComplete(const Handle<T>& factory, FloatRect rect)
    {
        Game::ObjectEditor* kind = factory->editorRecord != nullptr ? factory->editorRecord : Kind(15);
        T& placed = Place(factory, kind, rect);
        placed.buildProgress = 1.0f;
        return placed;
    }

    void Release()
    {
        auto& f = MetadataNative::gMetadata.Objects.Buildings.Factories;
        f.GardenFarm.Garden.Clear();
        ++f.GardenFarm.Garden.revision;
        drawn.clear();
        plainImage.Reset();
        Close();
    }

    void Run(benchmark::State& state);

    std::vector<Game::GameObject*> drawn;
    ImageRef plainImage;
};

void GardenFrame::Run(benchmark::State& state)
{
    GardenFrame& frame = *this;
    RenderQueue& queue = *frame.queue;
    std::vector<double> ours, plain;
    size_t transforms = 0, flushes = 0, quads = 0, plainFlushes = 0, plainTransforms = 0;
    const Color white{{255, 255, 255, 255}};
    for (auto _ : state)
    {
        grBeginScene();
        // The log is cleared after the scene begins, so the counts below hold only this frame's
        // calls and draws.
        frame.device.ClearLog();
        auto t = Clock::now();
        for (Game::GameObject* o : frame.drawn)
            o->Draw(queue);
        queue.Flush();
        grCloseScene();
        ours.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        // Transform changes come from the recorded SetTransform calls and flushes from the number
        // of recorded draws.
        transforms = frame.device.CountCalls(host::GpuOp::SetTransform);
        flushes = frame.device.draws.size();
        quads = 0;
        for (const host::RecordedDraw& draw : frame.device.draws)
            quads += draw.vertices.size() / 6;

        grBeginScene();
        frame.device.ClearLog();
        t = Clock::now();
        for (size_t i = 0; i < quads; ++i)
        {
            // The plain quads fill a 32 by 24 grid of 30-pixel cells, so quad 33 lands at (30, 30)
            // and quad 768 starts again at the top left.
            const float x = float(i % 32) * 30.0f, y = float(i / 32 % 24) * 30.0f;
            // Every plain quad uses one picture and an 8 by 20 rectangle like a stalk, and the
            // loop sets no transform, so they can share batches.
            queue.DrawImageBatched(frame.plainImage.Get(), {x, y, 8, 20}, {0, 0, 0.125f, 0.3125f}, white);
        }
        queue.Flush();
        grCloseScene();
        plain.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        plainTransforms = frame.device.CountCalls(host::GpuOp::SetTransform);
        // The counts keep only the last iteration's values, while the times keep every iteration.
        plainFlushes = frame.device.draws.size();
    }
    std::sort(ours.begin(), ours.end());
    std::sort(plain.begin(), plain.end());
    // After sorting, the element at size/2 is the median: with 300 iterations, index 150.
    state.counters["frame_us_median"] = ours[ours.size() / 2];
    state.counters["plain_quads_us_median"] = plain[plain.size() / 2];
    state.counters["ratio_frame_to_plain"] = ours[ours.size() / 2] / plain[plain.size() / 2];
    state.counters["quads"] = double(quads);
    state.counters["transform_changes"] = double(transforms);
    state.counters["batch_flushes"] = double(flushes);
    state.counters["plain_transform_changes"] = double(plainTransforms);
    state.counters["plain_batch_flushes"] = double(plainFlushes);
}

void BM_GardenAndFarmsFrame(benchmark::State& state)
{
    GardenFrame frame;
    frame.Build();
    frame.Run(state);
    frame.Release();
}
// Each of the 300 iterations times one garden frame and one plain frame.
BENCHMARK(BM_GardenAndFarmsFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
