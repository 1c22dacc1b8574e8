#pragma once
// A loaded level for the tests of the player's buildings: villagers, the buildings' sounds and
// effects, a main building with one worker point, and the panel's counters to pay from.

#include "game/ambience/AmbientSoundManager.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/MainBuilding.h"
#include "game/hud/GUI.h"
#include "game/hud/ValueObject.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/Task.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/KindEditors.h"
#include "game/units/Worker.h"
#include "testkit/UnitLevelFixture.h"
#include "game/level/MapObjectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace buildingtest
{
using namespace Game;

inline constexpr const char* kBuildingSounds[] = {
    "building_ppl_out", "building_ppl_in",  "people_run",        "people_run_snow",          "house_finish",
    "worker_no_path",   "wrongclick",       "waypoint_click",    "building_upgrade_completed", "work_finish",
    "worker_demolition_finish", "watering_tree", "worker_build", "worker_demolish", "worker_onmyway",
    "worker_will_build", "worker_will_fix", "druid_onmyway", "house_upgrade_finish", "base_upgrade_finish",
    "building_resource_generation_completed"};

inline constexpr const char* kBuildingEffects[] = {
    "build_dust.pyro", "bonus_work_buildings.pyro", "upgrade_completed.pyro", "river_1.pyro",
    "build_dust_small.pyro", "burn_tree.pyro", "smoke_tree.pyro", "house_smoke.pyro", "waterspring.pyro"};

class BuildingLevelTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        PutVillagerAnimations();
        for (const char* name : kBuildingSounds)
            PutSound(name, 2.0f);
        for (const char* effect : kBuildingEffects)
            PutEffect(effect);
        for (const char* icon : mapobjtest::kResourceIcons)
            testkit::PutAnimation(icon);
        testkit::PutHouseIconAnimations();
        // The font of the floating cost and gain texts.
        const auto page = testkit::GameFontPlainPage();
        folder.Put("data/fonts/float_text_font.font", mapobjtest::NumberFont());
        folder.Put("data/fonts/float_text_font.png", std::string(page.begin(), page.end()));
    }

    void TearDown() override
    {
        main = nullptr;
        // The floating texts' font goes with the level's objects.
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Level>();
        ClearFontTable();
        UnitLevelTest::TearDown();
    }

    // Loads the level and puts the main building at (100, 100), its entrance 10 px right and 40
    // down of its corner; every cell is open.
    Level& Start(int32_t number = 5, bool snow = false)
    {
        LoadLevel(number);
        PutCounters();
        // The hut's kind with its door, as the prototype catalogue gives it.
        ObjectEditor* hutKind = DruidHutEditor::GetOrCreate(PoolString("Objects\\Buildings\\DruidHut"));
        if (hutKind->workerPoints.Count() == 0)
        {
            hutKind->workerPoints.Append({12, 30, 4, false});
            hutKind->enterPoints.Append({12, 30, 4, false});
        }
        mainKind = Kind(11, {{10, 40, 4, false}});
        mainKind->workerPoints.Append({10, 40, 4, false});
        GameObjectEditor* placement = objects.Placement(mainKind);
        placement->snow = snow;
        placement->x = 100;
        placement->y = 100;
        Handle<MainBuilding> building = CreateMainBuilding(mainKind, placement);
        main = &Place(building, mainKind, {100.0f, 100.0f, 60.0f, 60.0f});
        return *level.Get();
    }

    // A build place at the point (40 x 40) holding the building of the value at load (0: none).
    BuildPlace& AddPlace(int32_t building, float x = 300.0f, float y = 300.0f,
                         const std::function<void(GameObjectEditor&)>& more = {})
    {
        if (placeKind == nullptr)
            placeKind = Kind(14, {{10, 10, 4, false}});
        GameObjectEditor* placement = objects.Placement(placeKind);
        placement->building = building;
        placement->x = int32_t(x);
        placement->y = int32_t(y);
        if (more)
            more(*placement);
        Handle<BuildPlace> place = CreateBuildPlace(placeKind, placement);
        return Place(place, placeKind, {x, y, 40.0f, 40.0f});
    }

    GlobalTaskManager& WorkerQueue() { return *dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get()); }

    // The job queued for the object, none when there is none.
    GlobalTask* QueuedJob(const GameObject& object)
    {
        GlobalTaskManager& queue = WorkerQueue();
        for (PoolArray<Handle<>>* list : {&queue.jobs, &queue.inProgress})
            for (int32_t i = 0; i < list->Count(); ++i)
                if (auto* job = dynamic_cast<GlobalTask*>(list->ItemAt(i).Get());
                    job != nullptr && job->target.Slot() == object.ownHandle)
                    return job;
        return nullptr;
    }

    void Give(int32_t each)
    {
        for (int32_t c : {Level::FoodCounter, Level::WoodCounter, Level::StoneCounter, Level::SilverCounter,
                          Level::WaterCounter})
            level->ChangeCounter(c, float(each));
    }

    // People: the total and the workers in use.
    void People(float total)
    {
        ValueObject& people = level->Counter(Level::PeopleCounter);
        people.total.target = total;
    }

    int32_t Count(const std::string& sound)
    {
        const std::vector<std::string> names = SoundNames();
        return int32_t(std::count(names.begin(), names.end(), sound));
    }

    ObjectEditor* mainKind = nullptr;
    ObjectEditor* placeKind = nullptr;
    MainBuilding* main = nullptr;
};
} // namespace buildingtest
