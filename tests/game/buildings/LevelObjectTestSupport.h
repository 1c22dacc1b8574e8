#pragma once
// Level objects that workers work on: the head-up fixture's level with its goals panel, the six
// resource counters, both job queues, a main building holding workers (every villager image in the
// table, the water pour 25 frames of 0.04 s) and helpers that run a work step's callbacks.

#include "game/app/ObjectsInfo.h"
#include "game/app/StartTables.h"
#include "game/buildings/MainBuilding.h"
#include "game/hud/ValueObject.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"

#include "game/hud/HudTestSupport.h"
#include "testkit/GameFontWriter.h"
#include "testkit/VillagerAnimations.h"
#include "testkit/PanelCounters.h"

#include <string>
#include <vector>

namespace leveltest
{
using namespace Game;

inline constexpr const char* kSounds[] = {"fish_angled_loop", "tree_fall",  "tree_grow",       "watering_tree",
                                          "ferry_work",       "work_finish", "ship_ran_aground", "house_finish"};

class LevelObjectTest : public hudtest::HudTest
{
public:
    void SetUp() override
    {
        HudTest::SetUp();
        // The objects' sounds, long enough to be still playing for the rest of a test.
        const auto wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(20000, 0xA0));
        std::string script = "[button_click]\nname=sfx\\click.wav\n";
        for (const char* name : kSounds)
        {
            folder.Put(std::string("sfx/") + name + ".wav", std::string(wav.begin(), wav.end()));
            script += std::string("[") + name + "]\nname=sfx\\" + name + ".wav\n";
        }
        folder.Put("data/sound.ini", script);
        // The font of the floating "-N" and "+N" texts: digits and both signs.
        std::vector<testkit::GameFontSymbol> symbols;
        for (char c : std::string("+-0123456789"))
            symbols.push_back({int32_t(c), 10, 20, 0, 0, 0.0f, 0.0f, 0.1f, 1.0f});
        const auto page = testkit::GameFontPlainPage();
        folder.Put("data/fonts/float_text_font.font", testkit::GameFontXml(127, symbols));
        folder.Put("data/fonts/float_text_font.png", std::string(page.begin(), page.end()));
        // What every walking villager loads.
        folder.Put("data/images/morlan/ferry_bag.png", std::string(page.begin(), page.end()));
        for (const char* effect : {"collect_resource", "worker_run", "worker_normal_walk"})
            GuiTest::Put(std::string("data/particles/") + effect + ".pyro", prestest::Effect(0.3f));
        fileForgetListings();
        gSoundManager->Release();
        gSoundManager = new SoundManager();
        BuildStartCurves();
        PutVillagerAnimations();
        // A refused click's pop-ups.
        PutPopUpImages();
        // The icons of the floating "-N" and "+N" texts.
        for (const char* icon : {"food_big", "wood_big", "stone_big", "silver_big", "water_big"})
            testkit::PutAnimation(std::string("data\\images\\gui\\resource_icons\\") + icon);
        MakePanel();
        testkit::PutPanelCounters(*gui.Get());
        level->workerQueue = CreateGlobalTaskManager(true);
        level->druidQueue = CreateGlobalTaskManager(true);
    }

    void TearDown() override
    {
        workers.clear();
        HudTest::TearDown();
    }

    // Every image of the villagers' sets; the water pour has 25 frames.
    static void PutVillagerAnimations()
    {
        for (const std::string& name : testkit::VillagerAnimationNames())
        {
            AnimationResource* r = testkit::PutAnimation(name);
            const int32_t frames =
                name.find("water\\pour") != std::string::npos || name.find("cast") != std::string::npos ? 25 : 10;
            while (r->frames.Count() < frames)
                r->frames.Append(AnimationFrame());
        }
    }

    // The balance row of the key, with its price, yield and times.
    ObjectInfo& Row(const char* key, int32_t people, float time, int32_t woodCost, int32_t foodProfit,
                    int32_t woodProfit, float update = 0.0f)
    {
        ObjectInfo& row = *game->objects.FindRow(key);
        row.ResetData();
        row.peopleCost = people;
        row.timeCost = time;
        row.woodCost = woodCost;
        row.foodProfit = foodProfit;
        row.woodProfit = woodProfit;
        row.updateTime = update;
        return row;
    }

    void SetCounter(int32_t index, int32_t amount)
    {
        ValueObject& c = level->Counter(index);
        c.baseAmount = amount;
        c.amount = AnimatedFloat{0.0f, 0.0f, 1.0f, 1.0f, 2};
    }
    int32_t Amount(int32_t index) { return level->AvailableAmount(index); }

    // The main building at (500, 500) with one worker in its list, or none.
    MainBuilding& AddMainBuilding(bool withWorker)
    {
        Handle<MainBuilding> main = CreateMainBuilding(&mainKind, nullptr);
        level->AddObject(main);
        level->mainBuilding = main;
        // The tests put their own workers: the one the building makes on joining the level goes.
        for (int32_t i = 0; i < main->workers.Count(); ++i)
            level->RemoveObject(main->workers.ItemAt(i));
        main->workers.Clear();
        if (withWorker)
        {
            Handle<Worker> worker = CreateWorker();
            main->workers.Append(worker);
            workers.push_back(worker);
        }
        return *main.Get();
    }

    Worker& AddWorker()
    {
        workers.push_back(CreateWorker());
        return *workers.back().Get();
    }

    GlobalTaskManager& Workers() { return *dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get()); }
    GlobalTaskManager& Druids() { return *dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get()); }

    // The queued job of the queue (the first one).
    GlobalTask& QueuedJob(GlobalTaskManager& queue) { return *dynamic_cast<GlobalTask*>(queue.jobs.ItemAt(0).Get()); }
    // Unit i's sequence step j of the job.
    static Task& StepOf(GlobalTask& job, int32_t unit, int32_t step)
    {
        auto* sequence = dynamic_cast<Task*>(job.workTasks.ItemAt(unit).Get());
        return *dynamic_cast<Task*>(sequence->subTasks.ItemAt(step).Get());
    }
    static Task& ApproachOf(GlobalTask& job, int32_t unit) { return *dynamic_cast<Task*>(job.approachTasks.ItemAt(unit).Get()); }
    static std::string Name(const Task& t) { return std::string(t.name.CStr(), size_t(t.name.Length())); }

    // Runs the step's progress callback at the elapsed time, the unit given.
    static void Progress(Task& step, float elapsed, const Handle<>& unit = Handle<>())
    {
        step.unit = unit;
        step.elapsed = elapsed;
        step.onProgress.Invoke(Handle<>::FromIndex(step.ownHandle));
    }
    static void Finish(Task& step, const Handle<>& unit = Handle<>())
    {
        step.unit = unit;
        step.elapsed = step.duration;
        step.onProgress.Invoke(Handle<>::FromIndex(step.ownHandle));
        step.onEnd.Invoke(Handle<>::FromIndex(step.ownHandle));
    }

    ObjectEditor mainKind;
    std::vector<Handle<Worker>> workers;
};
} // namespace leveltest
