// Loading a level whose 30 build places hold buildings (the "building" values 1 to 13 in turn:
// the six houses, the factories and the druid hut) with its main building: milliseconds of the
// load, against the same level with the 30 places empty, in the same run. Each building a place
// takes on refreshes the walk map fully; the map keeps no counter, so the count is the number of
// places found holding a building after the load, and one refresh on the loaded level is timed to
// show its share of the load (an estimate from the finished level; on a busy machine single
// timings scatter).
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/House.h"
#include "game/level/LevelMap.h"
#include "game/types/KindEditors.h"
#include "testkit/LevelBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kPlaces = 30;
constexpr int32_t kLevel = 5;
constexpr int32_t kRepeats = 20;

struct Figures
{
    double loadMs = 0.0;
    int32_t places = 0;
    int32_t held = 0;
    int32_t buildings = 0;
    double refreshUs = 0.0;
};

struct PlacesLevel : testkit::LevelBench
{
    Figures Load(bool withBuildings)
    {
        Open();
        PrepareBuildings();
        // The kinds whose doors the walk map floods from: the houses' and the hut's.
        for (const Game::HouseKind& house : Game::kHouseKinds)
        {
            Game::ObjectEditor* record = Game::HouseEditor::GetOrCreate(PoolString(house.prototype));
            record->workerPoints.Append({10, 30, 4, false});
            record->enterPoints.Append({10, 30, 4, false});
        }
        Game::ObjectEditor* hut = Game::DruidHutEditor::GetOrCreate(PoolString("Objects\\Buildings\\DruidHut"));
        hut->workerPoints.Append({12, 30, 4, false});
        hut->enterPoints.Append({12, 30, 4, false});

        testkit::LevelFileRecords file;
        file.Kind("Objects\\Buildings\\MainBuilding", 11)
            .Child(testkit::KindPoint("workerpoint", 10, 40))
            .Child(testkit::KindPoint("enterpoint", 10, 40));
        file.Kind("Objects\\Buildings\\Place", 14).Child(testkit::KindPoint("workerpoint", 10, 10));
        file.Place("Objects\\Buildings\\MainBuilding", 100, 100);
        for (int32_t i = 0; i < kPlaces; ++i)
            file.Place("Objects\\Buildings\\Place", 220 + 130 * (i % 6), 60 + 130 * (i / 6),
                       {{"building", std::to_string(withBuildings ? 1 + i % 13 : 0)}});
        folder.Put(testkit::LevelFileRecords::Path(kLevel), file.Text(kLevel));

        Figures out;
        auto t = Clock::now();
        LoadLevel(kLevel);
        out.loadMs = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            Game::GameObject* o = level->ObjectAt(i);
            if (auto* place = dynamic_cast<Game::BuildPlace*>(o))
            {
                ++out.places;
                out.held += place->free ? 0 : 1;
            }
            if (dynamic_cast<Game::BuildingObject*>(o) != nullptr && dynamic_cast<Game::MainBuilding*>(o) == nullptr)
                ++out.buildings;
        }
        if (auto* map = dynamic_cast<Game::LevelMap*>(level->levelMap.Get()))
        {
            t = Clock::now();
            for (int32_t r = 0; r < kRepeats; ++r)
                map->Refresh(true, false);
            out.refreshUs = std::chrono::duration<double, std::micro>(Clock::now() - t).count() / kRepeats;
        }
        Close();
        return out;
    }
};

void BM_LoadLevelOfPlaces(benchmark::State& state)
{
    std::vector<Figures> held, empty;
    for (auto _ : state)
    {
        PlacesLevel a;
        held.push_back(a.Load(true));
        PlacesLevel b;
        empty.push_back(b.Load(false));
    }
    const auto median = [](std::vector<Figures> v, double Figures::*field)
    {
        std::sort(v.begin(), v.end(), [field](const Figures& a, const Figures& b) { return a.*field < b.*field; });
        return v[v.size() / 2].*field;
    };
    const Figures& last = held.back();
    const double load = median(held, &Figures::loadMs);
    const double bare = median(empty, &Figures::loadMs);
    const double refreshUs = median(held, &Figures::refreshUs);
    // One full refresh for each building a place takes on.
    const double refreshes = double(last.held);
    state.counters["load_ms_median"] = load;
    state.counters["load_empty_places_ms_median"] = bare;
    state.counters["ratio_load_to_empty"] = load / bare;
    state.counters["places"] = double(last.places);
    state.counters["places_holding_buildings"] = double(last.held);
    state.counters["buildings_loaded"] = double(last.buildings);
    state.counters["empty_level_places_holding"] = double(empty.back().held);
    state.counters["walk_map_refreshes"] = refreshes;
    state.counters["one_refresh_us"] = refreshUs;
    state.counters["refresh_share_of_load"] = refreshes * refreshUs / 1000.0 / load;
}
BENCHMARK(BM_LoadLevelOfPlaces)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
