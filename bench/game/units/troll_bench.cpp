// The troll's scheduler at its costliest on the siege level, against a step of the same level
// without the troll in the same run: 60 factories to choose from for an ice blast (none drawn, so
// every one is weighed) and 300 placed objects (with their rings and icons, about 1700 entries of the
// screen's list) searched for a standing bridge tagged "drop" (none): microseconds per step of each
// kind and their ratios to the step without the troll.
#include "BenchLevel.h"

#include "game/buildings/FoodFactory.h"
#include "game/level/LevelMap.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/Bridge.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"
#include "game/units/Yeti.h"
#include "game/units/YetiMapObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

constexpr int32_t kFactories = 60;
constexpr int32_t kBridges = 240;

class SiegeLevel : public BenchLevel
{
public:
    void Build()
    {
        for (const char* set : {"stand", "move", "blow", "attack", "fear", "cast"})
            for (const char* d : {"w", "sw"})
                PutFramedAnimation(std::string("data\\images\\trol\\") + set + "\\" + d, {2, 80.0f, 100.0f});
        PutFramedAnimation("data\\images\\trol\\stone", {1, 80.0f, 100.0f});
        for (const char* effect : {"killdust.pyro", "ice_brave.pyro", "ice_attack.pyro", "build_dust.pyro",
                                   "Icebolt.pyro", "Destroy1.pyro", "build_dust_small.pyro"})
            PutEffect(effect);
        MetadataNative::TrollSettings& settings = MetadataNative::gMetadata.Objects.TrollSettings;
        settings.Probability = 0.0f;
        settings.Limmit = settings.Limmit2 = settings.Limmit3 = 100.0f;
        LoadLevel(40);
        PutCounters();
        ObjectEditor* factoryKind = Kind(15, {{40, 70, 4, false}});
        for (int32_t i = 0; i < kFactories; ++i)
        {
            Handle<FoodFactory> farm = CreateFoodFactory(0);
            if (farm->editorRecord == nullptr)
                farm->editorRecord = factoryKind;
            FoodFactory& placed =
                Place(farm, farm->editorRecord,
                      {float(20 + (i % 10) * 95), float(400 + (i / 10) * 55), 80.0f, 50.0f});
            placed.buildProgress = 1.0f;
        }
        ObjectEditor* bridgeKind = Kind(7, {{10, 10, 4, false}});
        for (int32_t i = 0; i < kBridges; ++i)
        {
            GameObjectEditor* placement = objects.Placement(bridgeKind);
            placement->x = 10 + (i % 24) * 40;
            placement->y = 10 + (i / 24) * 35;
            placement->tag = PoolString("keep");
            Handle<GameObject> bridge = level->CreateObject(bridgeKind, placement);
            level->AddObject(bridge);
            level->RegisterObject(bridge);
            // Standing, so that every bridge's tag is read.
            dynamic_cast<Bridge*>(bridge.Get())->repairProgress = 1.0f;
        }
        CurrentLevelMap()->Refresh(true, false);
        Step(5);
    }

    void AddTroll()
    {
        ObjectEditor* kind = GetOrCreateEditor<YetiEditor>(PoolString("Objects\\Yeti"));
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = 500;
        placement->y = 200;
        Handle<GameObject> made = level->CreateObject(kind, placement);
        level->AddObject(made);
        troll = dynamic_cast<YetiMapObject*>(made.Get());
        troll->OnLevelLoaded();
        troll->Troll()->LinkLevelObjects();
        Step(5);
    }

    // One step whose scheduler weighs every factory (cast) or searches for the bridges (drop).
    double TrollStep(bool cast)
    {
        Yeti& yeti = *troll->Troll();
        yeti.castCooldown = cast ? 0.0f : 1.0f;
        yeti.dropCooldown = cast ? 1.0f : 0.0f;
        return TimedStep();
    }

    void Release()
    {
        troll = nullptr;
        MetadataNative::TrollSettings& settings = MetadataNative::gMetadata.Objects.TrollSettings;
        settings.Probability = settings.Limmit = settings.Limmit2 = settings.Limmit3 = 0.0f;
        Close();
    }

    int32_t ObjectCount() const { return level->objects.Count(); }

    YetiMapObject* troll = nullptr;
};

void BM_TrollSchedulerStep(benchmark::State& state)
{
    SiegeLevel scene;
    scene.Open();
    scene.Build();
    std::vector<double> without, casts, drops;
    for (int32_t i = 0; i < int32_t(state.max_iterations); ++i)
        without.push_back(scene.TimedStep());
    scene.AddTroll();
    for (auto _ : state)
    {
        casts.push_back(scene.TrollStep(true));
        drops.push_back(scene.TrollStep(false));
    }
    const double base = SiegeLevel::Median(without);
    const double cast = SiegeLevel::Median(casts);
    const double drop = SiegeLevel::Median(drops);
    state.counters["objects"] = double(scene.ObjectCount());
    state.counters["step_without_us_median"] = base;
    state.counters["cast_step_us_median"] = cast;
    state.counters["drop_step_us_median"] = drop;
    state.counters["ratio_cast_to_without"] = base > 0.0 ? cast / base : 0.0;
    state.counters["ratio_drop_to_without"] = base > 0.0 ? drop / base : 0.0;
    // Nothing was chosen and nothing struck: the troll still stands.
    state.counters["still_standing"] =
        scene.troll->Troll()->currentAnim.Get() == scene.troll->Troll()->standAnim.Get();
    scene.Release();
}
BENCHMARK(BM_TrollSchedulerStep)->Iterations(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
