#pragma once
// A level for the road obstacles: the main building with its workers, the counters, the goals of
// the road obstacles, the pictures of every kind and the balance rows, objects made by the level's
// own creation switch, and the player's presses at screen points.
#include "game/buildings/BuildingLevelFixture.h"

#include "game/hud/GoalItem.h"
#include "game/hud/TimePanel.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "testkit/LevelFileWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace roadtest
{
using namespace Game;

// Object type ids of the road ice and the fallen woods.
inline constexpr int32_t kIceId = 77, kWoodsId = 8;

inline std::string NameOf(const Task& task)
{
    return std::string(task.name.CStr(), size_t(task.name.Length()));
}

class RoadObstacleLevelTest : public buildingtest::BuildingLevelTest
{
protected:
    // Pictures are 40 x 30 at the placement point.
    static constexpr float kWidth = 40.0f;
    static constexpr float kHeight = 30.0f;

    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        PutFramedAnimation("data\\images\\gui\\icons\\chop_load");
        // Quest flowers under thorns start their sparkles as they are made.
        for (const char* effect : {"fracture_1.pyro", "fracture_2.pyro", "treasure_spark.pyro"})
            PutEffect(effect);
        // The info window of a hovered obstacle.
        for (const char* icon : {"food", "wood", "stone", "silver", "water", "peoples", "druid"})
            testkit::PutAnimation(std::string("data\\images\\gui\\resource_icons\\") + icon);
        testkit::PutAnimation("data\\images\\gui\\yes");
    }

    // Every picture of the names but those left missing.
    void PutPictures(const std::vector<const char*>& names, const std::set<std::string>& missing = {})
    {
        for (const char* name : names)
            if (name != nullptr && missing.count(name) == 0)
                PutFramedAnimation(name, {1, kWidth, kHeight, 0.0f, 0.0f});
    }

    // The level (with an earthquake at the time when given) with its counters, workers, the road
    // goals (88 waiting for 103 when asked) and the experience of the deed; every named row costs
    // one wood, takes one worker for the time and pays two stones.
    void Begin(int32_t number, const std::vector<const char*>& rows, const char* quakeAt = nullptr,
               bool webGoalWaits = false, float time = 1.0f)
    {
        if (quakeAt != nullptr)
            folder.Put(testkit::LevelMetadataPath(number),
                       testkit::LevelMetadataFile(
                           std::string("<Field Name=\"Earthquake\"><SimpleField Name=\"time\" "
                                       "Value=\"") +
                           quakeAt + "\"/><SimpleField Name=\"d_time\" Value=\"0\"/></Field>"));
        Start(number);
        People(3.0f);
        PutEffect("goal_completed.pyro");
        GoalsPanel& panel = PutGoalsPanel();
        if (auto* band = dynamic_cast<TimePanel*>(panel.timePanel.Get()))
            band->limit3 = band->limit2 = 1.0e6f;
        Goal(103, 1);
        Goal(9, 50);
        if (webGoalWaits)
            Goal(88, 5, 0, {103});
        else
            Goal(88, 5);
        game->expirienceManager->pointsTable.Insert(PoolString("action_remove_roadwoods"), 7);
        for (const char* key : rows)
        {
            if (key == nullptr)
                continue;
            ObjectInfo& row = BalanceRow(key);
            row.ResetData();
            row.peopleCost = 1;
            row.timeCost = time;
            row.woodCost = 1;
            row.stoneProfit = 2;
        }
        Give(10);
        Step(5);
    }

    // An object of the kind made by the level's creation switch at the point; each footprint lists
    // the cells (x, 10) of the kind, by default one footprint of three cells in a row.
    GameObject& Put(int32_t typeId, int32_t variant, int32_t x, int32_t y, bool snow = false,
                    const std::vector<std::vector<int32_t>>& footprints = {{0, 10, 20}}, FloatRect touch = {})
    {
        ObjectEditor* kind = objects.Kind(typeId, variant, touch);
        kind->enterPoints.Append({20, 40, 4, false});
        kind->name =
            PoolString(("Objects\\kind " + std::to_string(typeId) + "_" + std::to_string(variant)).c_str());
        kind->workerPoints.Append({20, 40, 4, false});
        // Kinds come with their empty footprint lists.
        for (size_t i = 0; i < footprints.size(); ++i)
        {
            if (kind->usedCells.Count() <= int32_t(i))
                kind->usedCells.Append(PoolArray<CellOffset>());
            for (int32_t cell : footprints[i])
                kind->usedCells.At(int32_t(i)).Append({cell, 10});
        }
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = x;
        placement->y = y;
        placement->snow = snow;
        Handle<GameObject> made = level->CreateObject(kind, placement);
        EXPECT_NE(made.Get(), nullptr);
        level->AddObject(made);
        level->RegisterObject(made);
        CurrentLevelMap()->Refresh(true, false);
        return *made.Get();
    }

    template <class T>
    T& PutAs(int32_t typeId, int32_t variant, int32_t x, int32_t y, bool snow = false,
             const std::vector<std::vector<int32_t>>& footprints = {{0, 10, 20}}, FloatRect touch = {})
    {
        auto* made = dynamic_cast<T*>(&Put(typeId, variant, x, y, snow, footprints, touch));
        EXPECT_NE(made, nullptr);
        return *made;
    }

    bool CellBlocked(int32_t px, int32_t py)
    {
        LevelMap* map = CurrentLevelMap();
        const int32_t column = int32_t(float(px) * kColumns / 1024.0f);
        const int32_t row = int32_t(float(py) * kRows / 768.0f);
        return (map->cellFlags.At(row * kColumns + column) & 1) != 0;
    }

    bool OnLevel(const Handle<>& object)
    {
        return object.Get() != nullptr && level->objects.IndexOf(object) >= 0;
    }
    bool OnLevel(const GameObject& object) { return OnLevel(Handle<>::FromIndex(object.ownHandle)); }

    // The alphas of the quads a draw of the object puts on the screen.
    std::vector<uint32_t> DrawnAlphas(GameObject& object)
    {
        std::vector<uint32_t> alphas;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v < d.vertices.size(); v += 6)
                alphas.push_back(d.vertices[v].diffuse >> 24);
        return alphas;
    }

    GoalItem& LevelGoal(int32_t type) { return *dynamic_cast<GoalItem*>(LevelGoalItem(type).Get()); }

    // The player moves the pointer to the point and presses the left button there.
    void Press(FloatPoint at, int32_t button = 0)
    {
        level->OnMouseHover(at);
        level->OnMouseDown(at, button);
        level->OnMouseUp(at, button);
    }
    // The object that a press at the point would reach.
    GameObject* Under(FloatPoint at) { return level->HitTestObjects(at).Get(); }
    static FloatPoint Inside(const GameObject& o) { return {o.x + 10.0f, o.y + 10.0f}; }

    // The player clicks the object and the order is queued.
    void Order(MapObject& object)
    {
        Step(5);
        ASSERT_TRUE(object.reachable);
        ASSERT_EQ(Under(Inside(object)), &object);
        Press(Inside(object));
        ASSERT_EQ(object.WorkTimer, 0.0f);
    }

    template <class F> int32_t StepUntil(F done, int32_t limit = 1200)
    {
        int32_t frames = 0;
        while (!done() && frames < limit)
        {
            Step();
            ++frames;
        }
        return frames;
    }

    // The names of the steps the order gives its first unit, the approach first ("" unnamed).
    std::vector<std::string> StepsOfOrder(MapObject& object)
    {
        std::vector<std::string> names;
        GlobalTask* job = QueuedJob(object);
        if (job == nullptr)
            return names;
        if (auto* approach = dynamic_cast<Task*>(job->approachTasks.ItemAt(0).Get()))
            names.push_back(NameOf(*approach));
        if (auto* list = dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get()))
            for (int32_t i = 0; i < list->subTasks.Count(); ++i)
                names.push_back(NameOf(*dynamic_cast<Task*>(list->subTasks.ItemAt(i).Get())));
        return names;
    }
};
} // namespace roadtest
