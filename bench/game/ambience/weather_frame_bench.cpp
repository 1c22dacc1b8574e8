// One frame of a level (its step and its drawing) on the recording device with all its weather:
// rain at 100 (about 800 drops), a snowfall at 100, the snow storm with its target pass and a
// lightning; with its ambience: the sound manager's step (forest loop, three animals rolling every
// second, 20 voices asked after as a unit does) and 10 birds in flight. Microseconds and draw
// batches per frame, against the same level without weather or ambience in the same run.
#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/Bird.h"
#include "game/ambience/Blizzard.h"
#include "game/ambience/Lightning.h"
#include "game/ambience/WeatherEffects.h"
#include "game/level/MapObject.h"
#include "game/presentation/RenderQueue.h"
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
constexpr int32_t kObjects = 200;
constexpr int32_t kBirds = 10;
constexpr int32_t kVoices = 20;
const char* const kBirdImages[] = {"BrownOwl", "Eagle", "Bat", "Pelican"};
// The kinds that fly straight across: none leaves the screen within the run.
constexpr int32_t kAcrossKinds[] = {0, 1, 4, 6};

struct WeatherFrame : testkit::LevelBench
{
    // Loads the level of the number, with or without its weather, and lets it run in.
    void Build(int32_t number, bool weather)
    {
        if (weather)
        {
            std::string animals;
            for (const char* animal : {"ElkSound", "OwlSound", "SheepSound"})
                animals += std::string("<Field Name=\"") + animal +
                           "\"><SimpleField Name=\"Enabled\" Value=\"true\"/><SimpleField Name=\"Period\" "
                           "Value=\"1\"/><SimpleField Name=\"Chance\" Value=\"100\"/></Field>";
            const std::string body =
                "<Field Name=\"LevelSoundSettings\"><Field Name=\"AnimalSounds\">" + animals +
                "</Field><SimpleField Name=\"Ambient\" Value=\"Forest\"/>"
                "<SimpleField Name=\"Music\" Value=\"None\"/></Field>"
                "<Field Name=\"Weather\"><SimpleField Name=\"Blizzard\" Value=\"true\"/>"
                "<List Name=\"WeatherEffectManager\"><Field><SimpleField Name=\"Type\" Value=\"Rain\"/>"
                "<SimpleField Name=\"Power\" Value=\"100\"/><SimpleField Name=\"BeginTime\" Value=\"-1\"/>"
                "<SimpleField Name=\"EndTime\" Value=\"100000\"/></Field></List>"
                "<List Name=\"Lightnings\"><Field><SimpleField Name=\"Time\" "
                "Value=\"1\"/></Field></List></Field>";
            folder.Put(testkit::LevelMetadataPath(number), testkit::LevelMetadataFile(body));
            // The level's load starts the ambience.
            ambience = CreateAmbientSoundManager();
            game->ambientSoundManager = ambience;
        }
        LoadLevel(number);
        PutCounters();
        Game::ObjectEditor* kind = Kind(15);
        for (int32_t i = 0; i < kObjects; ++i)
            Place(CreateObject<Game::MapObject>(), kind,
                  {float(20 + 40 * (i % 25)), float(20 + 90 * (i / 25)), 40.0f, 40.0f});
        if (weather)
        {
            Handle<Game::SnowFall> snow = CreateSnowFall(100.0f, 0.0f, Handle<>());
            snow->power = 1.0f;
            level->AddObject(snow);
            for (int32_t i = 0; i < kVoices; ++i)
                ambience->voices.Append(GetSound(PoolString("voice"))->Play(false));
        }
        // Two seconds in: the rain has its drops, the storm its clouds, the lightning has flashed
        // and its long thunder rolls.
        for (int32_t i = 0; i < 120; ++i)
            Tick();
        if (weather)
            for (int32_t i = 0; i < kBirds; ++i)
                CreateBird(kAcrossKinds[i % 4]);
        queue->BeginFrame();
    }

    // The level's step with the sound manager's after it, as the game runs them.
    void Tick()
    {
        level->Update(kStep);
        if (ambience.Slot() > 0)
        {
            ambience->Update(kStep);
            quiet += ambience->IsQuiet();
        }
    }

    double Frame()
    {
        grBeginScene();
        device.ClearLog();
        const auto t = Clock::now();
        Tick();
        level->Draw(*queue);
        queue->Flush();
        grCloseScene();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t).count();
        batches = device.draws.size();
        return us;
    }

    template <class T> int32_t Count()
    {
        int32_t n = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            n += dynamic_cast<T*>(level->ObjectAt(i)) != nullptr;
        return n;
    }

    size_t batches = 0;
    Handle<Game::AmbientSoundManager> ambience;
    int32_t quiet = 0;

    void Run(benchmark::State& state)
    {
        Open();
        PrepareBuildings();
        PutFramedAnimation("data\\images\\particles\\raintest\\raindrop", {1, 4.0f, 32.0f});
        PutFramedAnimation("data\\images\\particles\\raintest\\multidrop", {1, 16.0f, 16.0f});
        PutFramedAnimation("data\\images\\particles\\snow\\flake", {1, 8.0f, 8.0f});
        PutFramedAnimation("data\\images\\particles\\Snowcloud", {1, 64.0f, 64.0f});
        PutSound("rain", 5.0f, true);
        PutSound("lightning_strike", 60.0f);
        PutSound("amb_forest", 5.0f, true);
        for (const char* call : {"animal_elk", "animal_owl", "animal_sheep"})
            PutSound(call, 0.5f);
        PutSound("voice", 60.0f);
        for (const char* bird : kBirdImages)
            PutFramedAnimation(std::string("data\\images\\objects\\decorations\\birds\\") + bird,
                               {2, 40.0f, 30.0f});

        // The plain level first, as many frames as the weather level gets.
        Build(5, false);
        std::vector<double> plainUs;
        size_t plainBatches = 0;
        for (int64_t i = 0; i < int64_t(state.max_iterations); ++i)
        {
            plainUs.push_back(Frame());
            plainBatches = batches;
        }
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level->ReleaseObjectLinks();
        level = Handle<Game::Level>();

        Build(6, true);
        std::vector<double> weatherUs;
        size_t weatherBatches = 0;
        for (auto _ : state)
        {
            weatherUs.push_back(Frame());
            weatherBatches = batches;
        }
        std::sort(plainUs.begin(), plainUs.end());
        std::sort(weatherUs.begin(), weatherUs.end());
        const double plain = plainUs[plainUs.size() / 2], weather = weatherUs[weatherUs.size() / 2];
        int32_t drops = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* rain = dynamic_cast<Game::Rain*>(level->ObjectAt(i)))
                drops += rain->particles.Count();
        state.counters["weather_frame_us_median"] = weather;
        state.counters["plain_frame_us_median"] = plain;
        state.counters["ratio_weather_to_plain"] = weather / plain;
        state.counters["birds"] = double(Count<Game::Bird>());
        state.counters["animal_calls_playing"] = double(ambience->effects.Count());
        state.counters["voices"] = double(ambience->voices.Count());
        state.counters["weather_draw_batches"] = double(weatherBatches);
        state.counters["plain_draw_batches"] = double(plainBatches);
        state.counters["rain_drops"] = double(drops);
        state.counters["lightnings"] = double(Count<Game::Lightning>());
        state.counters["storms"] = double(Count<Game::Blizzard>());
        state.counters["snowfalls"] = double(Count<Game::SnowFall>());
        ambience->StopAll();
        game->ambientSoundManager = Handle<>();
        ambience = Handle<Game::AmbientSoundManager>();
        ClearSoundInstanceTable();
        Close();
    }
};

void BM_WeatherFrame(benchmark::State& state)
{
    WeatherFrame frame;
    frame.Run(state);
}
BENCHMARK(BM_WeatherFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
