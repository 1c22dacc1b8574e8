// One level step with 60 houses producing (a yield of 3 wood every 2 s, one slot, a collection
// of 1.5 s by one worker) and 100 workers of the main building collecting, a collection ordered at
// each house as its shield appears: microseconds per step over 10 simulated seconds, against the
// same level with the workers idle and nothing ordered, built and stepped in the same run.
#include "game/buildings/BuildPlace.h"
#include "game/buildings/House.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/level/Level.h"
#include "game/types/KindEditors.h"
#include "game/units/Worker.h"
#include "testkit/LevelBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kHouses = 60;
constexpr int32_t kWorkers = 100;
// The first 120 steps are stepped but not timed; the next 600 timed steps are the 10 simulated
// seconds that the header describes.
constexpr int32_t kWarmUp = 120;
constexpr int32_t kSteps = 600;

// One run's results: the median and the worst timed step, the number of StartAction calls made,
// and how many main-building workers still hold tasks after the last step.
struct Figures
{
    double stepUs = 0.0;
    double maxStepUs = 0.0;
    int32_t orders = 0;
    int32_t busyWorkers = 0;
};

struct HouseLevel : testkit::LevelBench
{
    Figures Run(bool collect)
    {
        Open();
        PrepareBuildings();
        LoadLevel(5);
        PutCounters();
        Game::MainBuilding& main = PutMainBuilding();
        ProducingHouseRows();
        // Every build place shares this one place kind, which has a single worker point at (10,
        // 10).
        Game::ObjectEditor* placeKind = Kind(14, {{10, 10, 4, false}});
        for (int32_t i = 0; i < kHouses; ++i)
        {
            // The i % 6 cycles through the six house kinds, so each kind gets 10 of the 60 houses.
            const int32_t houseKind = i % 6;
            Game::ObjectEditor* record = Game::HouseEditor::GetOrCreate(PoolString(Game::kHouseKinds[houseKind].prototype));
            // GetOrCreate hands back the same record for a kind each time, so the points are added
            // only on the first house of that kind and not once per house.
            if (record->workerPoints.Count() == 0)
            {
                record->workerPoints.Append({10, 30, 4, false});
                record->enterPoints.Append({10, 30, 4, false});
            }
            // The houses sit on a grid of 10 columns and 6 rows. For example, i = 23 gives x = 200
            // + 80*3 = 440 and y = 60 + 110*2 = 280.
            const float x = float(200 + 80 * (i % 10)), y = float(60 + 110 * (i / 10));
            Game::GameObjectEditor* placement = objects.Placement(placeKind);
            // The value is offset by one because 0 stands for an empty place, so houses are 1 to
            // 6.
            placement->building = houseKind + 1;
            placement->x = int32_t(x);
            placement->y = int32_t(y);
            Place(CreateBuildPlace(placeKind, placement), placeKind, {x, y, 40.0f, 40.0f});
        }
        // The houses are found by scanning the level after the places are set up, and
        // buildProgress is forced to 1.0 on each one found.
        std::vector<Game::House*> houses;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* house = dynamic_cast<Game::House*>(level->ObjectAt(i)))
            {
                house->buildProgress = 1.0f;
                houses.push_back(house);
            }
        for (int32_t i = 0; i < kWorkers; ++i)
        {
            Handle<Game::Worker> worker = CreateWorker();
            // The workers stand 20 to a row, 3 units apart, in 5 rows starting at (90, 150).
            AddUnit(worker, {float(90 + 3 * (i % 20)), float(150 + 3 * (i / 20))});
            main.workers.Append(worker);
        }
        // Adds 100000 to each resource counter, so stock levels are not what either run measures.
        for (int32_t c : {Game::Level::FoodCounter, Game::Level::WoodCounter, Game::Level::StoneCounter,
                          Game::Level::SilverCounter, Game::Level::WaterCounter})
            level->ChangeCounter(c, 100000.0f);
        // With kWorkers = 100, the people target becomes 110.
        level->Counter(Game::Level::PeopleCounter).total.target = float(kWorkers + 10);

        Figures out;
        std::vector<double> us;
        for (int32_t s = 0; s < kWarmUp + kSteps; ++s)
        {
            // A collection is ordered only at a house that has stored output, whose WorkTimer is
            // below zero, and whose shield icon exists and is shown. The idle run skips this whole
            // loop.
            if (collect)
                for (Game::House* house : houses)
                    if (house->storedCount > 0 && house->WorkTimer < 0.0f && house->shieldIcon.Get() != nullptr &&
                        house->shieldIcon->shown)
                    {
                        house->StartAction();
                        ++out.orders;
                    }
            // Only Step() is timed; the ordering loop above stays outside the measurement.
            const auto t = Clock::now();
            Step();
            if (s >= kWarmUp)
                us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        }
        for (int32_t i = 0; i < main.workers.Count(); ++i)
            if (auto* worker = dynamic_cast<Game::Worker*>(main.workers.ItemAt(i).Get()); worker != nullptr && worker->tasks.Count() > 0)
                ++out.busyWorkers;
        // With 600 samples the median taken is element 300, the upper of the two middle values,
        // and back() is the slowest step.
        std::sort(us.begin(), us.end());
        out.stepUs = us[us.size() / 2];
        out.maxStepUs = us.back();
        Close();
        return out;
    }
};

void BM_HousesStep(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Each run gets a fresh level object, so the idle run shares no state with the collecting
        // run.
        HouseLevel a;
        const Figures collecting = a.Run(true);
        HouseLevel b;
        const Figures idle = b.Run(false);
        state.counters["collecting_step_us_median"] = collecting.stepUs;
        state.counters["collecting_step_us_max"] = collecting.maxStepUs;
        state.counters["idle_step_us_median"] = idle.stepUs;
        state.counters["idle_step_us_max"] = idle.maxStepUs;
        state.counters["ratio_collecting_to_idle"] = collecting.stepUs / idle.stepUs;
        state.counters["collections_ordered"] = double(collecting.orders);
        state.counters["workers_with_tasks_at_end"] = double(collecting.busyWorkers);
    }
}
// A single iteration means the counters come from one collecting run and one idle run.
BENCHMARK(BM_HousesStep)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
