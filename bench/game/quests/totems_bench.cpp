// One frame of a level (its step and its drawing) on the recording device with ten lit totems of
// five wisps each: every wisp evaluates its path and its mask test eleven times a frame.
// Microseconds per frame against the same level without totems in the same run, and the ratio.
#include "game/ambience/Wisp.h"
#include "game/presentation/RenderQueue.h"
#include "game/quests/Totem.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"
#include "testkit/LevelBench.h"
#include "testkit/LevelFileWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kTotems = 10;

struct TotemsFrame : testkit::LevelBench
{
    // Loads the level of the number, with or without its totems, and lets the wisps fade in.
    void Build(int32_t number, bool totems)
    {
        testkit::LevelFileRecords records;
        // Variant 0, the water totem, a kind the catalogue holds.
        Game::GetOrCreateEditor<Game::TotemEditor>(PoolString("Objects\\Totem\\water_totem"));
        if (totems)
            for (int32_t i = 0; i < kTotems; ++i)
                records.Place("Objects\\Totem\\water_totem", 60 + 90 * i, 300, {{"order", "0"}, {"range", "50"}});
        folder.Put(testkit::LevelFileRecords::Path(number), records.Text(number));
        fileForgetListings();
        LoadLevel(number);
        PutCounters();
        // Three seconds in: the wisps are at full strength.
        for (int32_t i = 0; i < 180; ++i)
            level->Update(kStep);
        queue->BeginFrame();
    }

    double Frame()
    {
        grBeginScene();
        device.ClearLog();
        const auto t = Clock::now();
        level->Update(kStep);
        level->Draw(*queue);
        queue->Flush();
        grCloseScene();
        return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
    }

    int32_t Wisps()
    {
        int32_t n = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            n += dynamic_cast<Game::Wisp*>(level->ObjectAt(i)) != nullptr;
        return n;
    }

    void Run(benchmark::State& state)
    {
        Open();
        PrepareBuildings();
        for (const char* name : {"water_totem", "water_shadow", "water_totem_active", "white_light"})
            PutFramedAnimation(std::string("data\\images\\objects\\totems\\") + name, {1, 40.0f, 80.0f});
        PutFramedAnimation("data\\images\\particles\\wisps\\wisp", {1, 20.0f, 20.0f});

        Build(5, false);
        std::vector<double> plainUs;
        for (int64_t i = 0; i < int64_t(state.max_iterations); ++i)
            plainUs.push_back(Frame());
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level->ReleaseObjectLinks();
        level = Handle<Game::Level>();

        Build(6, true);
        std::vector<double> totemUs;
        for (auto _ : state)
            totemUs.push_back(Frame());
        std::sort(plainUs.begin(), plainUs.end());
        std::sort(totemUs.begin(), totemUs.end());
        const double plain = plainUs[plainUs.size() / 2], totems = totemUs[totemUs.size() / 2];
        state.counters["totems_frame_us_median"] = totems;
        state.counters["plain_frame_us_median"] = plain;
        state.counters["ratio_totems_to_plain"] = totems / plain;
        state.counters["wisps"] = double(Wisps());
        Close();
    }
};

void BM_TotemsFrame(benchmark::State& state)
{
    TotemsFrame frame;
    frame.Run(state);
}
BENCHMARK(BM_TotemsFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
