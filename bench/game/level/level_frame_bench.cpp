// One frame of a level (its step and its drawing) on the recording device: 500 map objects, the
// special water with its ripple mesh and the fog layer. Microseconds and engine calls per frame,
// against the screen base's own step and drawing of the same objects in the same run.
#include "game/level/MapObject.h"
#include "game/level/ShadowMap.h"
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

    double Frame(bool whole)
    {
        grBeginScene();
        device.ClearLog();
        const auto t = Clock::now();
        if (whole)
        {
            level->Update(kStep);
            level->Draw(*queue);
        }
        else
        {
            level->GameScreen::Update(kStep);
            level->GameScreen::Draw(*queue);
        }
        queue->Flush();
        grCloseScene();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t).count();
        calls = device.calls.size();
        return us;
    }

    void Run(benchmark::State& state)
    {
        std::vector<double> levelUs, baseUs;
        size_t levelCalls = 0, baseCalls = 0;
        for (auto _ : state)
        {
            levelUs.push_back(Frame(true));
            levelCalls = calls;
            baseUs.push_back(Frame(false));
            baseCalls = calls;
        }
        std::sort(levelUs.begin(), levelUs.end());
        std::sort(baseUs.begin(), baseUs.end());
        const double level_ = levelUs[levelUs.size() / 2], base = baseUs[baseUs.size() / 2];
        state.counters["level_frame_us_median"] = level_;
        state.counters["screen_base_frame_us_median"] = base;
        state.counters["ratio_level_to_screen_base"] = level_ / base;
        state.counters["share_of_17ms_step"] = level_ / 17000.0;
        state.counters["level_engine_calls"] = double(levelCalls);
        state.counters["screen_base_engine_calls"] = double(baseCalls);
        state.counters["screen_objects"] = double(level->objects.Count());
    }

    void Release() { Close(); }

    size_t calls = 0;
};

void BM_LevelFrame(benchmark::State& state)
{
    LevelFrame frame;
    frame.Build();
    frame.Run(state);
    frame.Release();
}
BENCHMARK(BM_LevelFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
