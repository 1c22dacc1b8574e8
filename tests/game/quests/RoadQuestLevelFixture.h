#pragma once
// Road quest objects on a level loaded from its files: forest restorators with palm trees around
// them, snowdrifts, great spiders and their nests. The placements come from the level's editors
// file (position, "order", "range", "decor", "snow", "hidden"); a druid hut's druid casts and the
// main building's workers walk. Before the load a wall may split the grid with a gap of
// two cells, the one way from side to side.

#include "game/ambience/AmbientSoundManager.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/Tree.h"
#include "game/level/ExpirienceManager.h"
#include "game/quests/ForestRestorator.h"
#include "game/quests/Goaf.h"
#include "game/quests/SuperSpider.h"
#include "game/quests/SuperSpiderNest.h"
#include "game/units/Druid.h"

#include "game/quests/TreasureLevelFixture.h"

#include <string>
#include <vector>

namespace roadquest
{
using namespace Game;

constexpr const char* kRestorator = "Objects\\ForestRestorator";
constexpr const char* kPalm = "Objects\\Trees\\palm1";
constexpr const char* kSpiderNe = "Objects\\super_spider_ne";
constexpr const char* kSpiderSw = "Objects\\super_spider_sw";
constexpr const char* kOddSpider = "Objects\\super_spider_odd";
constexpr const char* kNest = "Objects\\super_spider_nest";
constexpr const char* kDrifts[] = {"Objects\\Goaf_0", "Objects\\Goaf_1", "Objects\\Goaf_2",
                                   "Objects\\Goaf_7"};

struct RoadPlaced
{
    std::string kind;
    int32_t x = 0;
    int32_t y = 0;
    int32_t order = -1;
    float range = 0.0f;
    bool decor = false;
    bool snow = false;
    bool hidden = false;
};

// The gap in the wall: columns 40 and 41 of rows 20 and 21 (pixels 402..421 x 202..221).
inline constexpr int32_t kWallColumn = 40;
inline constexpr int32_t kGapRow = 20;

class RoadQuestTest : public treasuretest::TreasureLevelTest
{
protected:
    void SetUp() override
    {
        TreasureLevelTest::SetUp();
        // The game's ambience, made at start-up, tells whether a voice plays.
        game->ambientSoundManager = CreateAmbientSoundManager();
        // Widths tell the pictures apart.
        PutFramedAnimation("data\\images\\objects\\questitems\\forest_restorator", {1, 40.0f, 60.0f});
        PutFramedAnimation("data\\images\\objects\\questitems\\forest_restorator_snow", {1, 41.0f, 60.0f});
        PutFramedAnimation("data\\images\\levels\\level_35\\snowdrift_chest", {1, 30.0f, 20.0f});
        PutFramedAnimation("data\\images\\levels\\level_35\\snowdrift_tree", {1, 32.0f, 20.0f});
        PutFramedAnimation("data\\images\\levels\\level_35\\snowdrift_stone", {1, 34.0f, 20.0f});
        PutFramedAnimation("data\\images\\spiders\\superspider\\idle\\sw", {4, 48.0f, 40.0f});
        PutFramedAnimation("data\\images\\spiders\\superspider\\action\\sw", {3, 49.0f, 40.0f});
        PutFramedAnimation("data\\images\\spiders\\superspider\\idle\\ne", {4, 50.0f, 40.0f});
        PutFramedAnimation("data\\images\\spiders\\superspider\\action\\ne", {3, 51.0f, 40.0f});
        PutFramedAnimation("data\\images\\spiders\\superspider\\nest", {1, 60.0f, 40.0f});
        const std::string palm = "data\\images\\objects\\trees\\palm1\\";
        for (const char* layer :
             {"trunk", "crown_1", "shadow", "trunk_burning", "crown_1_burning", "shadow_burning"})
            PutFramedAnimation(palm + layer, {1, 20.0f, 40.0f});
        // The pictures of the info window a hovered object shows.
        for (const char* icon : {"food", "wood", "stone", "silver", "water", "peoples", "druid"})
            testkit::PutAnimation(std::string("data\\images\\gui\\resource_icons\\") + icon);
        for (const char* effect : {"bear_food_sparks.pyro", "burn_tree_plus.pyro"})
            PutEffect(effect);
        for (const char* sound : {"spider_idle", "tree_grow", "tree_fall"})
            PutSound(sound);
    }

    void TearDown() override
    {
        // The huts and their druids name each other: unlink them before the level goes.
        if (level.Get() != nullptr)
        {
            for (int32_t i = 0; i < level->druidHuts.Count(); ++i)
                if (auto* hut = dynamic_cast<DruidHut*>(level->druidHuts.ItemAt(i).Get()))
                    hut->druid = Handle<>();
            level->druidHuts.Clear();
        }
        game->ambientSoundManager = Handle<>();
        TreasureLevelTest::TearDown();
    }

    // Terrain 0 takes no walker and no boat.
    static constexpr uint8_t kNoWay = 0;
    // Before Open: no way on columns 40 and 41 of every row but the gap's two.
    void BuildWall()
    {
        SetTerrain(kWallColumn, 0, kWallColumn + 1, kGapRow - 1, kNoWay);
        SetTerrain(kWallColumn, kGapRow + 2, kWallColumn + 1, kRows - 1, kNoWay);
    }

    static ObjectEditor* KindOf(const std::string& name)
    {
        const PoolString key(name.c_str());
        if (name == kRestorator)
            return GetOrCreateEditor<ForestRestoratorEditor>(key);
        if (name == kPalm)
            return GetOrCreateEditor<TreeEditor>(key);
        if (name == kNest)
            return GetOrCreateEditor<SuperSpiderNestEditor>(key);
        if (name.find("spider") != std::string::npos)
            return GetOrCreateEditor<SuperSpiderEditor>(key);
        return GetOrCreateEditor<GoafEditor>(key);
    }

    // Writes the level's files and loads the level with the main building at (100, 100), three
    // people and a druid hut at (150, 500); every order takes one unit and costs nothing.
    Level& OpenRoad(const std::vector<RoadPlaced>& placed, int32_t number = 5)
    {
        const std::pair<const char*, int32_t> kinds[] = {
            {kRestorator, 0}, {kPalm, 22},    {kDrifts[0], 0}, {kDrifts[1], 1}, {kDrifts[2], 2},
            {kDrifts[3], 7},  {kSpiderNe, 0}, {kSpiderSw, 1},  {kOddSpider, 4}, {kNest, 0}};
        for (const auto& [name, variant] : kinds)
        {
            ObjectEditor* kind = KindOf(name);
            kind->variant = variant;
            kind->hotSpotX = kind->hotSpotY = 0.0f;
            if (kind->workerPoints.Count() == 0)
            {
                // Units stand left of the object, on the wall's near side for a spider in the gap.
                kind->workerPoints.Append({-10, 30, 4, false});
                kind->enterPoints.Append({-10, 30, 4, false});
            }
            // Standing, the object blocks a square of 2 x 2 cells from 10 px inside its corner.
            if (kind->usedCells.Count() > 1 && kind->usedCells.At(0).Count() == 0)
                for (const CellOffset cell :
                     {CellOffset{10, 10}, CellOffset{20, 10}, CellOffset{10, 20}, CellOffset{20, 20}})
                    kind->usedCells.At(0).Append(cell);
        }
        std::vector<testkit::EditorsNode> records;
        for (const RoadPlaced& p : placed)
        {
            testkit::EditorsNode record = testkit::EditorElement(p.kind, 3);
            record.Attr("x", std::to_string(p.x)).Attr("y", std::to_string(p.y));
            if (p.order >= 0)
                record.Attr("order", std::to_string(p.order));
            if (p.range > 0.0f)
                record.Attr("range", std::to_string(p.range));
            for (const auto& [on, name] :
                 {std::pair{p.decor, "decor"}, {p.snow, "snow"}, {p.hidden, "hidden"}})
                if (on)
                    record.Attr(name, "true");
            records.push_back(record);
        }
        folder.Put(testkit::LevelEditorsPath(number), testkit::LevelEditorsFile(number, {}, records));
        fileForgetListings();
        while (game->levels.levels.Count() < number)
            game->levels.levels.Append(LevelInfo());
        LevelInfo& row = game->levels.levels.At(number - 1);
        while (row.goals.Count() < GoalTextKeys.Count())
            row.goals.Append(GoalInfo());
        for (float* times : {row.normalStarTimes, row.hardcoreStarTimes})
            times[0] = times[1] = times[2] = 10000.0f;
        Start(number);
        for (const char* key :
             {"forest restorator", "spider obstacle", "super spider nest", "goaf_0", "goaf_1", "goaf_2"})
        {
            ObjectInfo& info = BalanceRow(key);
            info.peopleCost = 1;
            info.timeCost = 1.0f;
            info.woodCost = info.foodCost = info.stoneCost = info.silverCost = info.waterCost = 0;
        }
        People(3.0f);
        level->timeStopped = true;
        for (int32_t type : {63, 72, 117})
            Goal(type, 3);
        Handle<DruidHut> hut = CreateDruidHut();
        ObjectEditor* hutKind = DruidHutEditor::GetOrCreate(PoolString("Objects\\Buildings\\DruidHut"));
        hut->editorRecord = hutKind;
        hut->x = 150.0f;
        hut->y = 500.0f;
        Handle<Druid> druid = CreateDruid(hut);
        hut->druid = druid;
        level->druidHuts.Append(hut);
        druid->x = 162.0f;
        druid->y = 530.0f;
        level->AddObject(druid);
        CurrentLevelMap()->Refresh(true, false);
        return *level.Get();
    }

    template <class T> T& First(int32_t skip = 0)
    {
        for (T* o : All<T>())
            if (skip-- == 0)
                return *o;
        throw 0;
    }

    GlobalTaskManager& DruidQueue() { return *dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get()); }

    GlobalTask* JobOf(const GameObject& object, GlobalTaskManager& queue)
    {
        for (PoolArray<Handle<>>* list : {&queue.jobs, &queue.inProgress})
            for (int32_t i = 0; i < list->Count(); ++i)
                if (auto* job = dynamic_cast<GlobalTask*>(list->ItemAt(i).Get());
                    job != nullptr && job->target.Slot() == object.ownHandle)
                    return job;
        return nullptr;
    }

    // The cells of the object's standing footprint are all blocked (true) or all free (false).
    bool Blocks(const GameObject& object)
    {
        LevelMap& map = *CurrentLevelMap();
        IntPoint cell;
        EXPECT_TRUE(map.FootprintCell(object, {10, 10}, cell));
        return !map.Grid()->IsPassable(cell, &map.cellFlags);
    }

    // The width and alpha of each quad one draw of the object puts on the screen.
    std::vector<std::pair<float, uint32_t>> Shapes(GameObject& object)
    {
        std::vector<std::pair<float, uint32_t>> shapes;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
            {
                float left = 1e9f;
                float right = -1e9f;
                for (size_t k = v; k < v + 6; ++k)
                {
                    left = std::min(left, d.vertices[k].x);
                    right = std::max(right, d.vertices[k].x);
                }
                shapes.emplace_back(right - left, d.vertices[v].diffuse >> 24);
            }
        return shapes;
    }

    int32_t Played(const std::string& name) { return Count(name); }
    int32_t Experience() { return game->expirienceManager->totalPoints; }
    static constexpr int32_t Frames(float seconds) { return int32_t(seconds / kStep + 0.5f); }
};
} // namespace roadquest
