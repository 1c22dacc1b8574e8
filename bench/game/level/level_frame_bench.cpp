// One frame of a level (its step, the pointer's hover and its drawing) on the recording device: 500
// map objects with their tick, cross and ring on the list, the special water with its ripple mesh and
// the fog layer. Microseconds and engine calls per frame, split into the step, the hover, the draw
// order sort and the drawing, against the screen base's own step, hover and drawing of the same
// objects in the same run.
#include "game/level/MapObject.h"
#include "game/level/ShadowMap.h"
#include "game/presentation/RenderQueue.h"
#include "testkit/LevelBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kObjects = 500;

struct LevelFrame : testkit::LevelBench
{
    void Build()
    {
        Open();
        PrepareBuildings();
        // The level's water, its ground and the fog puff, so that the layers draw real quads.
        PutFramedAnimation("data\\images\\levels\\level_05\\water", {1, 1024.0f, 768.0f});
        PutFramedAnimation("data\\images\\levels\\level_05\\ground", {1, 1024.0f, 768.0f});
        PutFramedAnimation("Data\\Images\\Particles\\fog", {1, 128.0f, 128.0f});
        LoadLevel(5);
        PutCounters();
        level->specialWater = true;
        Handle<Game::ShadowMap> fog = CreateShadowMap(1, 1.0f);
        level->weatherOverlay = fog;
        level->AddObject(fog);
        Game::ObjectEditor* kind = Kind(15);
        for (int32_t i = 0; i < kObjects; ++i)
            Place(CreateObject<Game::MapObject>(), kind,
                  {float(20 + 40 * (i % 25)), float(20 + 36 * (i / 25)), 40.0f, 40.0f});
        // Past the first second, from which the level draws.
        level->elapsed = 2.0f;
        queue->BeginFrame();
    }

    struct Split
    {
        double update = 0, hover = 0, sort = 0, draw = 0;
        double Total() const { return update + hover + draw; }
    };

    static double Since(Clock::time_point t)
    {
        return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
    }

    // The game's step (the screen's update, then the hover at the pointer) and its drawing.
    Split Frame(bool whole)
    {
        Split split;
        grBeginScene();
        device.ClearLog();
        auto t = Clock::now();
        if (whole)
            level->Update(kStep);
        else
            level->GameScreen::Update(kStep);
        split.update = Since(t);
        t = Clock::now();
        if (whole)
            level->OnMouseHover(kPointer);
        else
            level->GameScreen::OnMouseHover(kPointer);
        split.hover = Since(t);
        // The draw sorts the list first: the same sort of a copy in the same order times it alone.
        sorted.Clear();
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            sorted.Append(level->objects.At(i));
        t = Clock::now();
        sorted.Sort(0, sorted.Count() - 1, Game::CompareDrawOrder);
        split.sort = Since(t);
        t = Clock::now();
        if (whole)
            level->Draw(*queue);
        else
            level->GameScreen::Draw(*queue);
        queue->Flush();
        split.draw = Since(t);
        grCloseScene();
        calls = device.calls.size();
        vertices = 0;
        for (const host::RecordedDraw& draw : device.draws)
            vertices += draw.vertices.size();
        return split;
    }

    static double Median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

    void Run(benchmark::State& state)
    {
        std::vector<double> levelUs, baseUs, update, hover, sort, draw;
        size_t levelCalls = 0, baseCalls = 0, levelVertices = 0;
        for (auto _ : state)
        {
            const Split frame = Frame(true);
            levelUs.push_back(frame.Total());
            update.push_back(frame.update);
            hover.push_back(frame.hover);
            sort.push_back(frame.sort);
            draw.push_back(frame.draw);
            levelCalls = calls;
            levelVertices = vertices;
            baseUs.push_back(Frame(false).Total());
            baseCalls = calls;
        }
        const double level_ = Median(levelUs), base = Median(baseUs);
        state.counters["level_frame_us_median"] = level_;
        state.counters["level_update_us_median"] = Median(update);
        state.counters["level_hover_us_median"] = Median(hover);
        state.counters["level_draw_sort_us_median"] = Median(sort);
        // The drawing with its own sort, which repeats the one timed above.
        state.counters["level_draw_us_median"] = Median(draw);
        state.counters["screen_base_frame_us_median"] = base;
        state.counters["ratio_level_to_screen_base"] = level_ / base;
        state.counters["share_of_17ms_step"] = level_ / 17000.0;
        state.counters["level_engine_calls"] = double(levelCalls);
        state.counters["level_recorded_vertices"] = double(levelVertices);
        state.counters["screen_base_engine_calls"] = double(baseCalls);
        state.counters["screen_objects"] = double(level->objects.Count());
    }

    void Release()
    {
        // The copy's handles go before the level they point into.
        sorted.Clear();
        Close();
    }

    // Over the middle of the placed objects.
    const FloatPoint kPointer{500.0f, 300.0f};
    HandleArray sorted;
    size_t calls = 0;
    size_t vertices = 0;
};

void BM_LevelFrame(benchmark::State& state)
{
    // The recording device keeps every vertex of the ripple mesh, about 1.3 MB a frame, and lets
    // it go with the next frame's log. With the C library's default thresholds those pages go back
    // to the system after each frame and come back through page faults in the next one, which on
    // a busy virtual machine cost several times the level's own frame; the game's own device keeps
    // no vertices. Held memory stays with the process here, so the figure is the level's.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    LevelFrame frame;
    frame.Build();
    frame.Run(state);
    frame.Release();
}
BENCHMARK(BM_LevelFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
