// One frame (update and draw) of 60 houses on their build places on the recording device: a third
// on snow, four smouldering (resistance 10, their heat still rising from 11: smoke and a quarter of
// the burnt look, no flames), four under construction (a building job's state: half built, the
// work timer running, the dust rising). Microseconds per frame, against 60 plain map objects
// updated and drawn the same way in the same run.
#include "game/buildings/BuildPlace.h"
#include "game/buildings/House.h"
#include "game/level/MapObject.h"
#include "game/metadata/Metadata.h"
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
constexpr int32_t kBuildings = 60;

struct BuildingsFrame : testkit::LevelBench
{
    void Build()
    {
        Open();
        PrepareBuildings();
        // Pictures for the looks, the site, the snow and the ice, so that the draws are real quads.
        PutFramedAnimation("test\\house", {1, 80, 60});
        PutFramedAnimation("test\\house_fire", {1, 80, 60});
        PutFramedAnimation("test\\broken", {1, 80, 60});
        PutFramedAnimation("test\\site", {1, 80, 30});
        PutFramedAnimation("data\\images\\objects\\buildings\\woodfactory1\\ice", {1, 80, 60});
        auto& h = MetadataNative::gMetadata.Objects.Buildings.Houses;
        for (MetadataNative::House* record : {&h.House1, &h.House2, &h.House3, &h.House4, &h.House5, &h.House6})
        {
            MetadataNative::BuildingFields& look = record->FactoriesField.BuildingFields;
            look.Image.Path = PoolString("test\\house");
            look.Broken.Path = PoolString("test\\broken");
            look.NullPhase.Path = PoolString("test\\site");
            ++look.Image.revision;
            ++look.Broken.revision;
            ++look.NullPhase.revision;
        }
        for (int32_t n = 1; n <= 6; ++n)
            for (const char* overlay : {"snow", "snow_broken"})
                PutFramedAnimation("data\\images\\objects\\buildings\\house" + std::to_string(n) + "\\" + overlay,
                                   {1, 80, 20});
        LoadLevel(5);
        PutCounters();
        PutMainBuilding();
        ProducingHouseRows();
        Game::ObjectEditor* placeKind = Kind(14, {{10, 10, 4, false}});
        for (int32_t i = 0; i < kBuildings; ++i)
        {
            const int32_t houseKind = i % 6;
            Game::ObjectEditor* record = Game::HouseEditor::GetOrCreate(PoolString(Game::kHouseKinds[houseKind].prototype));
            if (record->workerPoints.Count() == 0)
            {
                record->workerPoints.Append({10, 30, 4, false});
                record->enterPoints.Append({10, 30, 4, false});
            }
            const float x = float(200 + 80 * (i % 10)), y = float(60 + 110 * (i / 10));
            Game::GameObjectEditor* placement = objects.Placement(placeKind);
            placement->building = houseKind + 1;
            placement->snow = i % 3 == 0;
            snowCount += placement->snow ? 1 : 0;
            placement->x = int32_t(x);
            placement->y = int32_t(y);
            Place(CreateBuildPlace(placeKind, placement), placeKind, {x, y, 40.0f, 40.0f});
        }
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* house = dynamic_cast<Game::House*>(level->ObjectAt(i)))
                houses.push_back(house);
        // Kinds 0 and 1 burn: four of them smoulder; four others stand half built under their job.
        for (Game::House* house : houses)
            if (house->kind < 2 && !house->fireproof && house->placementRecord != nullptr && smouldering.size() < 4)
            {
                // The resistance is read from the house's own copy of its placement.
                house->placementRecord->timerBurning = 10;
                smouldering.push_back(house);
            }
        for (Game::House* house : houses)
            if (house->kind >= 2 && building.size() < 4)
            {
                house->buildProgress = 0.5f;
                house->WorkTimer = 0.5f;
                building.push_back(house);
            }
        Game::ObjectEditor* plainKind = Kind(15);
        for (int32_t i = 0; i < kBuildings; ++i)
            plain.push_back(&Place(CreateObject<Game::MapObject>(), plainKind,
                                   {float(200 + 80 * (i % 10)), float(60 + 110 * (i / 10)) + 50.0f, 40.0f, 40.0f}));
    }

    double Frame(const std::vector<Game::GameObject*>& list)
    {
        grBeginScene();
        device.ClearLog();
        const auto t = Clock::now();
        for (Game::GameObject* o : list)
            o->Update(kStep);
        for (Game::GameObject* o : list)
            o->Draw(*queue);
        queue->Flush();
        grCloseScene();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t).count();
        draws = device.draws.size();
        return us;
    }

    void Run(benchmark::State& state)
    {
        const std::vector<Game::GameObject*> ours(houses.begin(), houses.end());
        std::vector<double> oursUs, plainUs;
        size_t oursDraws = 0, plainDraws = 0;
        float heat = 11.0f;
        for (auto _ : state)
        {
            // The heat of a neighbouring fire, still rising, above the places' resistance of 10 and
            // short of its fire at 14: smoke and a smouldering look, no flames.
            heat += 0.001f;
            for (Game::House* house : smouldering)
                house->heat = heat;
            oursUs.push_back(Frame(ours));
            oursDraws = draws;
            plainUs.push_back(Frame(plain));
            plainDraws = draws;
        }
        std::sort(oursUs.begin(), oursUs.end());
        std::sort(plainUs.begin(), plainUs.end());
        state.counters["buildings_frame_us_median"] = oursUs[oursUs.size() / 2];
        state.counters["plain_frame_us_median"] = plainUs[plainUs.size() / 2];
        state.counters["ratio_buildings_to_plain"] = oursUs[oursUs.size() / 2] / plainUs[plainUs.size() / 2];
        state.counters["buildings"] = double(houses.size());
        state.counters["on_snow"] = double(snowCount);
        state.counters["smouldering"] = double(smouldering.size());
        state.counters["under_construction"] = double(building.size());
        int32_t burning = 0, smoking = 0;
        for (Game::House* house : houses)
        {
            burning += house->burning ? 1 : 0;
            smoking += house->fireLevel > 0.0f && house->fireLevel < 1.0f ? 1 : 0;
        }
        state.counters["burning_at_end"] = double(burning);
        state.counters["smouldering_at_end"] = double(smoking);
        state.counters["buildings_batch_flushes"] = double(oursDraws);
        state.counters["plain_batch_flushes"] = double(plainDraws);
    }

    void Release()
    {
        houses.clear();
        smouldering.clear();
        building.clear();
        plain.clear();
        Close();
    }

    std::vector<Game::House*> houses;
    std::vector<Game::House*> smouldering;
    std::vector<Game::House*> building;
    std::vector<Game::GameObject*> plain;
    size_t draws = 0;
    int32_t snowCount = 0;
};

void BM_BuildingsFrame(benchmark::State& state)
{
    BuildingsFrame frame;
    frame.Build();
    frame.Run(state);
    frame.Release();
}
BENCHMARK(BM_BuildingsFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
