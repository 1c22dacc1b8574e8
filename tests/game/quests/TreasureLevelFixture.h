#pragma once
// A level loaded from its files with quest pick-ups and treasure chests: the placements come from the
// level's editors file (position, "decor", "snow", the chest's treasure list), their kinds from the
// registry with enter and worker points; the goals panel is built by the head-up panel as the level
// loads, so that the objects take their goal items. Every picture has its own width, so a drawn quad
// or a token's size tells which it is.

#include "game/app/StartTables.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/GlobalTask.h"
#include "game/level/LevelMap.h"
#include "game/level/Task.h"
#include "game/quests/QuestChest.h"
#include "game/quests/QuestCrateBox.h"
#include "game/quests/QuestFlowers.h"
#include "game/quests/TreasureBonusChest.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Treasures.h"
#include "game/quests/WorkCycle.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"
#include "testkit/LevelFileWriter.h"

#include "game/buildings/BuildingLevelFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace treasuretest
{
using namespace Game;

// One placed record of the level file.
struct TreasurePlaced
{
    std::string kind;
    int32_t x = 0;
    int32_t y = 0;
    std::vector<int32_t> treasures = {};
    bool decor = false;
    bool snow = false;
};

// The prototypes the placements name: (name, type id, variant).
struct KindRow
{
    const char* name;
    int32_t typeId;
    int32_t variant;
};
inline constexpr KindRow kKinds[] = {
    {"Objects\\QuestItems\\Chest", 29, 0},         {"Objects\\QuestItems\\Chest_water", 29, 1},
    {"Objects\\QuestItems\\CrateBox", 94, 0},      {"Objects\\QuestItems\\Flowers_red", 34, 0},
    {"Objects\\QuestItems\\Flowers_other", 34, 3}, {"Objects\\Chests\\TreasureChestNormal", 41, 1},
    {"Objects\\Bear_playground", 124, 0},
};

// Token pictures: width 10 + the content code, height 10.
inline float TokenWidth(int32_t code)
{
    return 10.0f + float(code);
}

class TreasureLevelTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        PutFramedAnimation("data\\images\\objects\\questitems\\chest", {1, 30.0f, 20.0f});
        PutFramedAnimation("data\\images\\objects\\questitems\\chest_water", {1, 32.0f, 20.0f});
        PutFramedAnimation("data\\images\\objects\\questitems\\crate_box", {1, 34.0f, 20.0f});
        PutFramedAnimation("data\\images\\objects\\questitems\\crate_box_snow", {1, 35.0f, 20.0f});
        PutFramedAnimation("data\\images\\objects\\questitems\\flowers_red", {1, 36.0f, 20.0f});
        PutFramedAnimation("data\\images\\objects\\chests\\normal_chest", {3, 40.0f, 30.0f});
        PutFramedAnimation("data\\images\\gui\\tutorial\\arrow", {1, 24.0f, 32.0f});
        for (const TreasureKind* kind : Kinds())
            PutFramedAnimation(kind->picture, {1, TokenWidth(kind->code), 10.0f});
        testkit::PutAnimalAndCharacterAnimations();
        for (const char* sound : {"star_end", "chest_open", "secret_found"})
            PutSound(sound);
        for (const char* effect : {"treasure_spark.pyro", "goal_completed.pyro"})
            PutEffect(effect);
        // The goals panel comes with the head-up panel the level makes as it loads.
        BuildGoalTextKeys();
        goalKeysBuilt = true;
        testkit::PutGoalsPanelAnimations();
        testkit::PutAnimation("data\\images\\gui\\menu_achieve\\goal_token");
    }

    static std::vector<const TreasureKind*> Kinds()
    {
        std::vector<const TreasureKind*> kinds;
        for (int32_t code = 0; code <= 8; ++code)
            if (const TreasureKind* kind = TreasureKindOf(code))
                kinds.push_back(kind);
        return kinds;
    }

    // Writes the level file and loads the level with the main building and three people; every kind
    // is one worker for half a second, free.
    Level& Open(int32_t number, const std::vector<TreasurePlaced>& placed)
    {
        for (const KindRow& row : kKinds)
        {
            ObjectEditor* kind = KindNamed(row);
            kind->variant = row.variant;
            if (kind->workerPoints.Count() == 0)
            {
                kind->workerPoints.Append({10, 30, 4, false});
                kind->enterPoints.Append({10, 30, 4, false});
            }
            // Standing, the object blocks the cell under its corner; collected, none.
            if (kind->usedCells.Count() > 0 && kind->usedCells.At(0).Count() == 0)
                kind->usedCells.At(0).Append({0, 0});
        }
        std::vector<testkit::EditorsNode> records;
        for (const TreasurePlaced& p : placed)
        {
            testkit::EditorsNode record = testkit::EditorElement(p.kind, 3);
            record.Attr("x", std::to_string(p.x)).Attr("y", std::to_string(p.y));
            if (p.decor)
                record.Attr("decor", "true");
            if (p.snow)
                record.Attr("snow", "true");
            for (int32_t code : p.treasures)
                record.Child(testkit::EditorsNode{"treasurelist"}.Attr("treasure", std::to_string(code)));
            records.push_back(record);
        }
        folder.Put(testkit::LevelEditorsPath(number), testkit::LevelEditorsFile(number, {}, records));
        fileForgetListings();
        // The level's balance row before its time panel reads it: stars that outlast every test.
        while (game->levels.levels.Count() < number)
            game->levels.levels.Append(LevelInfo());
        LevelInfo& row = game->levels.levels.At(number - 1);
        while (row.goals.Count() < GoalTextKeys.Count())
            row.goals.Append(GoalInfo());
        for (float* times : {row.normalStarTimes, row.hardcoreStarTimes})
            times[0] = times[1] = times[2] = 10000.0f;
        Start(number);
        for (const char* row : {"quest_chest", "crate box", "quest flowers", "treasure chest normal"})
        {
            ObjectInfo* info = game->objects.FindRow(row);
            info->peopleCost = 1;
            info->timeCost = 0.5f;
        }
        People(3.0f);
        // The level clock stands still: the time panel's stars stay out of this.
        level->timeStopped = true;
        // Every goal row exists before the first update reads one.
        Goal(12, 0);
        // The walk map plans its reach from the main building, placed after the load.
        CurrentLevelMap()->Refresh(true, false);
        return *level.Get();
    }

    static ObjectEditor* KindNamed(const KindRow& row)
    {
        const PoolString name(row.name);
        switch (row.typeId)
        {
        case 29:
            return GetOrCreateEditor<QuestChestEditor>(name);
        case 34:
            return GetOrCreateEditor<QuestFlowersEditor>(name);
        case 41:
            return GetOrCreateEditor<TreasureChestEditor>(name);
        case 94:
            return GetOrCreateEditor<QuestCrateBoxEditor>(name);
        default:
            return GetOrCreateEditor<DruidBearPlaygroundEditor>(name);
        }
    }

    // The objects of the class on the level, in the order of the file.
    template <class T> std::vector<T*> All()
    {
        std::vector<T*> out;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* o = dynamic_cast<T*>(level->ObjectAt(i)))
                out.push_back(o);
        return out;
    }

    // A press and release of the left button at the point, as the mouse gives them.
    void Press(FloatPoint at)
    {
        level->OnMouseHover(at);
        level->OnMouseDown(at, 0);
        level->OnMouseUp(at, 0);
    }
    void Press(const GameObject& object) { Press({object.x + object.width / 2.0f, object.y + object.height / 2.0f}); }

    GoalItem& Item(int32_t type)
    {
        return *dynamic_cast<GoalItem*>(dynamic_cast<GoalsPanel*>(
                                            dynamic_cast<GUI*>(level->panel.Get())->goalsPanel.Get())
                                            ->GetGoalItem(type)
                                            .Get());
    }

    // The first unit's work step of the object's queued order.
    Task& WorkStep(const GameObject& object)
    {
        GlobalTask* job = QueuedJob(object);
        EXPECT_NE(job, nullptr);
        return *FirstWorkStep(*job);
    }

    // The order's work ends now, as its worker's last frame of work ends it; the order then leaves
    // the queue, so that no worker does it a second time.
    void FinishWork(const GameObject& object)
    {
        Task& step = WorkStep(object);
        const Handle<> task = Handle<>::FromIndex(step.ownHandle);
        step.onStart.Invoke(task);
        step.elapsed = step.duration;
        step.onProgress.Invoke(task);
        step.onEnd.Invoke(task);
        WorkerQueue().FinishTasksOf(Handle<>::FromIndex(object.ownHandle));
    }

    // The corner and alpha of each quad one draw of the object puts on the screen.
    struct Quad
    {
        float x;
        float y;
        uint32_t alpha;
    };
    std::vector<Quad> Drawn(GameObject& object)
    {
        std::vector<Quad> quads;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
            {
                Quad q{1e9f, 1e9f, d.vertices[v].diffuse >> 24};
                for (size_t k = v; k < v + 6; ++k)
                {
                    q.x = std::min(q.x, d.vertices[k].x);
                    q.y = std::min(q.y, d.vertices[k].y);
                }
                quads.push_back(q);
            }
        return quads;
    }

    // Steps until the tokens on the level have all come to rest.
    void LetTokensLand()
    {
        for (int32_t i = 0; i < 600; ++i)
        {
            bool flying = false;
            for (Treasure* t : All<Treasure>())
                flying = flying || t->bounces < 2 || t->delay > 0.0f;
            if (!flying)
                break;
            Step();
        }
        Step(30);
    }
};
} // namespace treasuretest
