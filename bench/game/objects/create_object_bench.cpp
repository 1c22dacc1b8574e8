// A level of 1,150 placed records (every type id of the object factory ten times) created through
// the screen's factory, added to the screen and torn down with it. Baseline: the same number of
// bare game objects created and released in the same run.
#include "game/objects/GameScreen.h"

#include "core/MemoryManager.h"
#include "game/app/Game.h"
#include "game/objects/PlacedClass.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/EditorRegistry.h"
#include "testkit/LevelBench.h"
#include "testkit/LevelFixture.h"
#include "testkit/ScreenFixture.h"
#include "testkit/ShipAnimations.h"
#include "testkit/StartEffects.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
constexpr int kCopies = 10;

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The headless level set-up of the tests: the tables, the particle-file cache and the pictures,
// effects and sounds that the placed classes load when they are made.
struct Stage : testkit::LevelBench
{
    std::vector<std::unique_ptr<Game::ObjectEditor>> kinds;
    std::vector<std::unique_ptr<Game::GameObjectEditor>> placements;

    Stage()
    {
        Open();
        PrepareBuildings();
        testkit::PutAnimalAndCharacterAnimations();
        testkit::PutTitleScreenAnimations();
        testkit::PutShipAnimations();
        testkit::PutStartEffects(folder);
        AnimationTable.Insert(PoolString("data\\images\\"), new AnimationResource(PoolString("data\\images\\")));
        // One record per type id, with a variant the factory makes something of.
        for (int32_t id = 2; id < 200; ++id)
        {
            // Ids of other records (placements, screen texts) make no kind.
            std::unique_ptr<Game::Editor> made(Game::EditorRegistry::Get().CreateByType(id));
            if (dynamic_cast<Game::ObjectEditor*>(made.get()) == nullptr)
                continue;
            std::unique_ptr<Game::ObjectEditor> kind(static_cast<Game::ObjectEditor*>(made.release()));
            for (int32_t variant : {0, 1, 10})
            {
                kind->variant = variant;
                if (Game::ResolvePlacedRecord(kind.get()).type != Game::PlacedClass::None)
                    break;
            }
            if (Game::ResolvePlacedRecord(kind.get()).type == Game::PlacedClass::None)
                continue;
            kinds.push_back(std::move(kind));
        }
        for (int copy = 0; copy < kCopies; ++copy)
            for (size_t k = 0; k < kinds.size(); ++k)
                placements.push_back(std::make_unique<Game::GameObjectEditor>());
    }
    ~Stage() { Close(); }

    void Level()
    {
        Handle<Game::GameScreen> screen = ::CreateObject<Game::GameScreen>();
        for (size_t i = 0; i < placements.size(); ++i)
        {
            Game::ObjectEditor* kind = kinds[i % kinds.size()].get();
            placements[i]->prototype = kind;
            screen->AddObject(screen->CreateObject(kind, placements[i].get()));
        }
    }

    void Bare()
    {
        std::vector<Handle<Game::GameObject>> objects(placements.size());
        for (auto& object : objects)
            object = ::CreateObject<Game::GameObject>();
    }
};

void BM_LevelOfPlacedRecords(benchmark::State& state)
{
    Stage stage;
    double level = 0, bare = 0;
    for (auto _ : state)
    {
        level += Seconds([&] { stage.Level(); });
        bare += Seconds([&] { stage.Bare(); });
    }
    const double n = double(state.iterations());
    state.counters["records"] = double(stage.placements.size());
    state.counters["level_ms"] = level * 1e3 / n;
    state.counters["bare_ms"] = bare * 1e3 / n;
    state.counters["ratio_to_bare"] = level / bare;
}

BENCHMARK(BM_LevelOfPlacedRecords)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
