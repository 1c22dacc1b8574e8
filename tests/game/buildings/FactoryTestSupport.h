#pragma once
// A level with a main building, free workers and the pictures, effects and sounds the factories
// load, for the tests of the production buildings.

#include "game/app/Game.h"
#include "game/buildings/Factory.h"
#include "game/buildings/MainBuilding.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/Animation.h"
#include "game/quests/Bonuses.h"
#include "game/units/Worker.h"
#include "testkit/UnitLevelFixture.h"
#include "../level/MapObjectTestSupport.h"
#include "testkit/PanelCounters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace factorytest
{
using namespace Game;

class FactoryTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        PutVillagerAnimations({10, 64, 64, 0, 0});
        for (const char* name : {"building_ppl_in", "building_ppl_out", "windmill_start_work",
                                 "windmill_start_work_short", "garden_work", "farm_finish", "work_finish", "tree_grow",
                                 "saw", "saw_circular", "woodfactory_finish", "mine_work", "mine_work_short",
                                 "mine_finish", "well"})
            PutSound(name, 0.5f);
        // What every building loads.
        PutFramedAnimation("data\\images\\objects\\buildings\\woodfactory1\\ice", {1, 30, 30});
        const std::string bar = "data\\images\\gui\\progress_bar\\work_progress_bar\\";
        for (const char* part : {"progress_bar_side_empty", "progress_bar_side_full", "progress_bar_shine",
                                 "progress_bar_empty", "progress_bar_full"})
            PutFramedAnimation(bar + part, {1, 10, 8});
        PutFramedAnimation("data\\images\\gui\\icons\\melting_icon", {1, 16, 16});
        PutFramedAnimation("data\\images\\gui\\icons\\grab_load", {1, 16, 16});
        for (const char* effect : {"build_dust.pyro", "bonus_work_buildings.pyro", "upgrade_completed.pyro",
                                   "river_1.pyro", "burn_tree.pyro", "smoke_tree.pyro", "Icebolt.pyro",
                                   "Destroy1.pyro", "house_smoke.pyro", "waterspring.pyro"})
            PutEffect(effect);
        // Every factory record shows one look; the burnable ones need its burnt picture.
        PutClip("test\\building", {1, 80, 60});
        PutClip("test\\building_fire", {1, 80, 60});
        auto& f = MetadataNative::gMetadata.Objects.Buildings.Factories;
        for (MetadataNative::FactoriesField* field :
             {&f.Sawmill.FactoriesField, &f.ImprovedSawmill.FactoriesField, &f.Farm.FactoriesField,
              &f.GardenFarm.FactoriesField, &f.ImprovedFarm.FactoriesField, &f.StoneFactory.FactoriesField,
              &f.ImprovedStoneFactory.FactoriesField, &f.WaterFactory.FactoriesField, &f.WaterFactory2.FactoriesField,
              &f.WaterFactory_skin.FactoriesField})
        {
            field->BuildingFields.Image.Path = PoolString("test\\building");
            ++field->BuildingFields.Image.revision;
        }
    }

    void TearDown() override
    {
        // The float texts hold the fonts: they go with the level, then the table.
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Level>();
        ClearFontTable();
        workers.clear();
        Bonus::ResourcesGenerationSpeedMultiplier = 1.0f;
        Bonus::ResourcesX2Multiplier = 1.0f;
        RestoreMetadata();
        Game::Game::inputMode = 0;
        UnitLevelTest::TearDown();
    }

    // The records the tests change, back to what a fresh tree holds (the tree's reset leaves
    // some fields as they are).
    static void RestoreMetadata()
    {
        auto& f = MetadataNative::gMetadata.Objects.Buildings.Factories;
        for (MetadataNative::FactoriesField* field :
             {&f.Sawmill.FactoriesField, &f.ImprovedSawmill.FactoriesField, &f.Farm.FactoriesField,
              &f.GardenFarm.FactoriesField, &f.ImprovedFarm.FactoriesField, &f.StoneFactory.FactoriesField,
              &f.ImprovedStoneFactory.FactoriesField, &f.WaterFactory.FactoriesField, &f.WaterFactory2.FactoriesField,
              &f.WaterFactory_skin.FactoriesField})
        {
            field->BuildingFields.Image.Path = PoolString();
            ++field->BuildingFields.Image.revision;
        }
        for (MetadataNative::Clip* clip : {&f.Farm.WorkClip, &f.Farm.WorkPauseClip, &f.Farm.IdleClip})
            clip->Animation.Offset = {};
        const MetadataNative::View3D view;
        f.ImprovedFarm.Cross.Position = view.Position;
        f.ImprovedFarm.Cross.Rotation = view.Rotation;
        f.ImprovedFarm.Cross.Perspective = view.Perspective;
        f.GardenFarm.Garden.Clear();
        ++f.GardenFarm.Garden.revision;
        f.ImprovedStoneFactory.StoneOffset = {};
        const MetadataNative::TrollSettings troll;
        MetadataNative::gMetadata.Objects.TrollSettings.Speed = troll.Speed;
        MetadataNative::gMetadata.Objects.Reset();
    }

    // The level with its main building at (100, 100), its resource counters at 0; every cell
    // walkable.
    Level& StartLevel(int32_t number = 5)
    {
        // The floating "+N" and "-N" texts read back through their glyph widths.
        const auto page = testkit::GameFontPlainPage();
        folder.Put("data/fonts/float_text_font.font", mapobjtest::NumberFont());
        folder.Put("data/fonts/float_text_font.png", std::string(page.begin(), page.end()));
        for (const char* icon : {"food_big", "wood_big", "stone_big", "silver_big", "water_big"})
            testkit::PutAnimation(std::string("data\\images\\gui\\resource_icons\\") + icon);
        Level& l = LoadLevel(number);
        auto* gui = dynamic_cast<GUI*>(level->panel.Get());
        if (gui == nullptr)
            throw 0;
        testkit::PutPanelCounters(*gui);
        ObjectEditor* kind = Kind(11, {{5, 5, -1, false}});
        kind->workerPoints.Append({5, 5, 4, false});
        main = &Place(CreateMainBuilding(kind, nullptr), kind, {100.0f, 100.0f, 60.0f, 60.0f});
        main->buildProgress = 1.0f;
        level->mainBuilding = Handle<>::FromIndex(main->ownHandle);
        // The tests put their own workers: the one the building makes on joining the level goes.
        for (int32_t i = 0; i < main->workers.Count(); ++i)
            level->RemoveObject(main->workers.ItemAt(i));
        main->workers.Clear();
        // The tests count the factories' door sounds, which the main building's door shares.
        main->enterSound = {};
        main->leaveSound = {};
        return l;
    }

    // A free worker of the main building at the point.
    Worker& AddWorker(FloatPoint at = {120.0f, 120.0f})
    {
        Handle<Worker> worker = CreateWorker();
        AddUnit(worker, at);
        main->workers.Append(worker);
        workers.push_back(worker);
        return *worker.Get();
    }

    // The factory placed on the level, complete, with an enter point below it.
    template <class T> T& PlaceFactory(const Handle<T>& factory, FloatRect rect = {400.0f, 300.0f, 80.0f, 60.0f})
    {
        ObjectEditor* kind = factory->editorRecord;
        if (kind != nullptr && kind->enterPoints.Count() == 0)
            kind->enterPoints.Append({40, 70, 4, false});
        T& placed = Place(factory, kind != nullptr ? kind : Kind(15, {{40, 70, 4, false}}), rect);
        placed.buildProgress = 1.0f;
        return placed;
    }

    // The worker queue's jobs not yet dispatched and those running.
    GlobalTaskManager& Queue() { return *dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get()); }

    // The one ordered job of the level.
    GlobalTask* OrderedJob()
    {
        GlobalTaskManager& q = Queue();
        if (q.jobs.Count() > 0)
            return dynamic_cast<GlobalTask*>(q.jobs.ItemAt(0).Get());
        if (q.inProgress.Count() > 0)
            return dynamic_cast<GlobalTask*>(q.inProgress.ItemAt(0).Get());
        return nullptr;
    }

    // The work step of the n-th unit of a job.
    static Task& WorkStep(GlobalTask& job, int32_t unit)
    {
        auto* sequence = dynamic_cast<Task*>(job.workTasks.ItemAt(unit).Get());
        return *dynamic_cast<Task*>(sequence->subTasks.ItemAt(0).Get());
    }

    // A collect row: seconds of work, collectors, its cost and profit in food.
    static void SetCollect(ObjectInfo& row, float seconds, int32_t people, int32_t cost, int32_t profit)
    {
        row.collectTime = seconds;
        row.collectPeople = people;
        row.collectFood = cost;
        row.foodProfit = profit;
    }

    // An animation of frames whose box is its frame, as its file gives it.
    AnimationResource* PutClip(const std::string& name, const testkit::FrameLayout& layout)
    {
        AnimationResource* resource = PutFramedAnimation(name, layout);
        resource->box = {layout.x, layout.y, layout.width, layout.height};
        return resource;
    }

    // One drawn quad: its box in pixels and its alpha byte.
    struct Quad
    {
        float x, y, w, h;
        uint32_t alpha;
    };
    // The quads the object's draw makes, in order (six vertices each).
    std::vector<Quad> QuadsOf(GameObject& object)
    {
        std::vector<Quad> out;
        for (const host::RecordedDraw& draw : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 6 <= draw.vertices.size(); v += 6)
            {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (size_t k = v; k < v + 6; ++k)
                {
                    x0 = std::min(x0, draw.vertices[k].x);
                    y0 = std::min(y0, draw.vertices[k].y);
                    x1 = std::max(x1, draw.vertices[k].x);
                    y1 = std::max(y1, draw.vertices[k].y);
                }
                out.push_back({x0, y0, x1 - x0, y1 - y0, draw.vertices[v].diffuse >> 24});
            }
        return out;
    }

    int32_t Count(const char* sound)
    {
        int32_t n = 0;
        for (const std::string& name : SoundNames())
            n += name == sound ? 1 : 0;
        return n;
    }

    MainBuilding* main = nullptr;
    std::vector<Handle<Worker>> workers;
};
} // namespace factorytest
