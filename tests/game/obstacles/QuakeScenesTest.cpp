// The scenes that earthquakes drive: the rock that falls on the village of level 23, the
// avalanche of level 22 released by the level's harmful quake, and the blocks of the canyon gate
// of level 29 that rise out of their cracks. Each runs on a real level, its quakes and input lock
// checked frame by frame.
#include "game/buildings/BuildingLevelFixture.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/hud/GoalItem.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TimePanel.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/Canine.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/obstacles/Rock.h"
#include "game/presentation/Animation.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "testkit/LevelFileWriter.h"
#include "testkit/PoolText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;

constexpr float kStep = 0.017f;
constexpr int32_t kRoadWoodsType = 8;
constexpr int32_t kCanineType = 177;

using testkit::Text;

std::string RockSettings(const char* start, const char* end, const char* del, const char* time)
{
    return std::string("<Field Name=\"Skala23Setting\"><SimpleField Name=\"start\" Value=\"") + start +
           "\"/><SimpleField Name=\"end\" Value=\"" + end + "\"/><SimpleField Name=\"del\" Value=\"" + del +
           "\"/><SimpleField Name=\"time\" Value=\"" + time + "\"/></Field>";
}

class QuakeScenesTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        for (const char* effect : {"build_dust.pyro", "fire_gate.pyro", "rock_1.pyro", "rock_2.pyro", "rock_3.pyro",
                                   "goal_completed.pyro"})
            PutEffect(effect);
    }
    void TearDown() override
    {
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        shop = Handle<ShopDialog>();
        BuildingLevelTest::TearDown();
    }

    // The level of the number with its metadata, counters, three people, a goals panel and quiet
    // ambience.
    void Begin(int32_t number, const std::string& metadata)
    {
        folder.Put(testkit::LevelMetadataPath(number), testkit::LevelMetadataFile(metadata));
        fileForgetListings();
        Start(number);
        People(3.0f);
        GoalsPanel& panel = PutGoalsPanel();
        // Star times long enough for every test.
        if (auto* time = dynamic_cast<TimePanel*>(panel.timePanel.Get()))
            time->limit3 = time->limit2 = 1.0e6f;
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        Give(50);
    }

    template <class T> T* Find()
    {
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* found = dynamic_cast<T*>(level->ObjectAt(i)))
                return found;
        return nullptr;
    }

    // The level's rock made anew, as the loader makes it, once the village stands.
    Rock& RockOverVillage()
    {
        if (Rock* loaded = Find<Rock>())
            level->RemoveObject(Handle<>::FromIndex(loaded->ownHandle));
        Handle<Rock> rock = CreateRock();
        level->AddObject(rock);
        return *rock.Get();
    }

    // A house on a place at the point; its rectangle w x h from the point.
    BuildingObject& House(float x, float y, float w = 40.0f, float h = 40.0f)
    {
        BuildPlace& place = AddPlace(1, x, y);
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* b = dynamic_cast<BuildingObject*>(level->ObjectAt(i)); b != nullptr && b->place.Slot() == place.ownHandle)
            {
                b->x = x;
                b->y = y;
                b->width = w;
                b->height = h;
                return *b;
            }
        throw 0;
    }

    static BuildPlace& PlaceOf(const BuildingObject& b) { return *dynamic_cast<BuildPlace*>(b.place.Get()); }
    static bool Wrecked(const BuildingObject& b) { return b.removeRequested; }

    // The alphas of the quads a draw of the object puts on the screen, in order.
    std::vector<uint32_t> DrawnAlphas(GameObject& object, const BlendPreset* preset = nullptr)
    {
        std::vector<uint32_t> alphas;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     queue->SetBlendPreset(preset);
                     object.Draw(*queue);
                     queue->Flush();
                     queue->SetBlendPreset(nullptr);
                 }))
            for (size_t v = 0; v < d.vertices.size(); v += 6)
                alphas.push_back(d.vertices[v].diffuse >> 24);
        return alphas;
    }

    // The first vertex of each quad the draw puts on the screen.
    std::vector<host::RecordedVertex> DrawnCorners(GameObject& object)
    {
        std::vector<host::RecordedVertex> corners;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v < d.vertices.size(); v += 6)
                corners.push_back(d.vertices[v]);
        return corners;
    }

    template <class F> int32_t StepUntil(F done, int32_t limit = 2000)
    {
        int32_t frames = 0;
        while (!done() && frames < limit)
        {
            Step();
            ++frames;
        }
        return frames;
    }

    // Whether the footprint cell 10 px right and down of the object's corner is blocked.
    bool Blocked(const GameObject& s) { return CellBlocked(int32_t(s.x) + 10, int32_t(s.y) + 10); }

    bool CellBlocked(int32_t px, int32_t py)
    {
        LevelMap* map = CurrentLevelMap();
        const int32_t column = int32_t(float(px) * kColumns / 1024.0f);
        const int32_t row = int32_t(float(py) * kRows / 768.0f);
        return (map->cellFlags.At(row * kColumns + column) & 1) != 0;
    }

    // A staged structure of the kind made by the level's creation switch; footprint 1 blocks three
    // cells in a row at the placement, footprint 0 none.
    GameObject& Make(int32_t typeId, int32_t variant, int32_t x, int32_t y)
    {
        ObjectEditor* kind = Kind(typeId, {{20, 40, 4, false}}, variant);
        kind->workerPoints.Append({20, 40, 4, false});
        for (int32_t f = 0; f < 2; ++f)
        {
            kind->usedCells.Append(PoolArray<CellOffset>());
            if (f == 1)
                for (int32_t cell : {0, 10, 20})
                    kind->usedCells.At(f).Append({cell, 10});
        }
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = x;
        placement->y = y;
        Handle<GameObject> made = level->CreateObject(kind, placement);
        level->AddObject(made);
        level->RegisterObject(made);
        CurrentLevelMap()->Refresh(true, false);
        return *made.Get();
    }

    // A left click of the player at the object's centre, through the level's input.
    void Click(const GameObject& s)
    {
        const FloatPoint at{s.x + s.width / 2, s.y + s.height / 2};
        level->OnMouseHover(at);
        level->OnMouseDown(at, 0);
        level->OnMouseUp(at, 0);
        level->OnMouseHover({1000.0f, 20.0f});
    }

    // One stage ordered by a click and worked to its end by the worker it sends.
    void Work(PartialStructure& s)
    {
        const int32_t before = s.stage;
        const float timerBefore = s.WorkTimer;
        Step(2);
        Click(s);
        ASSERT_EQ(s.WorkTimer, 0.0f) << timerBefore;
        StepUntil([&] { return s.stage != before || s.WorkTimer == -1.0f; });
    }

    void Row(const char* key)
    {
        ObjectInfo& row = BalanceRow(key);
        row.ResetData();
        row.peopleCost = 1;
        row.timeCost = 0.5f;
        row.woodCost = 1;
    }

    Handle<AmbientSoundManager> ambience;
    Handle<ShopDialog> shop;
};

// ---- The falling rock -------------------------------------------------------------------------

TEST_F(QuakeScenesTest, TheRockWaitsForTheWorkersFallsOnTheVillageAndGivesTheInputBack)
{
    PutFramedAnimation("data\\images\\levels\\level_23\\scala", {1, 100.0f, 100.0f, 0.0f, 0.0f});
    PutFramedAnimation("data\\images\\levels\\level_23\\patches", {1, 50.0f, 50.0f, 0.0f, 0.0f});
    Begin(23, RockSettings("500;100", "500;500", "4;3", "6.0"));
    Goal(9, 5);
    // On the line the strip sweeps, beside it, and an empty place on the line.
    BuildingObject& hit = House(520.0f, 300.0f);
    BuildingObject& beside = House(700.0f, 300.0f);
    BuildPlace& empty = AddPlace(0, 540.0f, 400.0f);
    Rock& rock = RockOverVillage();
    EXPECT_EQ(rock.buildings.Count(), 3); // the main building, both houses
    EXPECT_EQ(rock.layer, 20);
    EXPECT_FALSE(rock.hittable);
    shop = CreateShopDialog();
    level->AddObject(shop);
    shop->isOpen = true;
    main->BlinkA = 0.5f;
    Step(70); // the hold runs out in the level's first second
    EXPECT_FALSE(level->inputRestricted);

    // A worker of the main building is out: the rock waits, the input locked from the first
    // triggered frame.
    Handle<Worker> away = CreateWorker();
    main->workers.Append(away);
    Human* out = away.Get();
    out->outside = true;
    rock.triggered = true;
    Step();
    EXPECT_FALSE(shop->isOpen);
    EXPECT_EQ(main->highlightLevels[0], 0.0f);
    EXPECT_TRUE(level->inputRestricted);
    EXPECT_FALSE(rock.falling);
    // From 4 s after the trigger one harmless shake, and no other.
    int32_t shakes = 0;
    bool wasShaking = false;
    for (int32_t f = 0; f < 600; ++f)
    {
        Step();
        ASSERT_TRUE(level->inputRestricted) << f;
        ASSERT_EQ(rock.position.x, 500.0f);
        ASSERT_EQ(rock.position.y, 100.0f);
        if (level->quakeActive && !wasShaking)
        {
            ++shakes;
            EXPECT_TRUE(level->quakeFlag);
            EXPECT_GE(rock.triggerTimer, 4.0f);
        }
        wasShaking = level->quakeActive;
    }
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(LevelGoalItem(9).Get() != nullptr ? dynamic_cast<GoalItem*>(LevelGoalItem(9).Get())->GetProgress() : -1, 0);

    // Home: the rock falls along its line with its jitter, wrecks what it sweeps over, shakes for
    // real in its last three seconds and counts once for the goal.
    out->outside = false;
    int32_t harmful = 0;
    FloatPoint last = rock.position;
    while (!(rock.position.x == rock.end.x && rock.position.y == rock.end.y))
    {
        Step();
        ASSERT_TRUE(level->inputRestricted);
        ASSERT_FALSE(std::isnan(rock.position.x));
        if (rock.falling && rock.position.y != 500.0f)
        {
            EXPECT_LE(std::fabs(rock.position.x - 500.0f), 4.0f);
            EXPECT_GE(rock.position.y, last.y - 6.1f);
        }
        if (rock.falling && level->quakeActive && !level->quakeFlag)
        {
            ++harmful;
            EXPECT_GE(rock.progress + 3.0f + kStep, rock.fallTime);
        }
        last = rock.position;
        ASSERT_LT(harmful + shakes, 2000);
    }
    EXPECT_GT(harmful, 0);
    EXPECT_EQ(rock.layer, 0);
    EXPECT_TRUE(Wrecked(hit));
    EXPECT_TRUE(PlaceOf(hit).free);
    EXPECT_TRUE(PlaceOf(hit).NormalSelectable);
    EXPECT_EQ(hit.buildProgress, 0.0f);
    EXPECT_FALSE(Wrecked(beside));
    EXPECT_TRUE(empty.free);
    EXPECT_EQ(dynamic_cast<GoalItem*>(LevelGoalItem(9).Get())->GetProgress(), 1);

    // Landed: the triggers cleared; the input comes back once the level is calm.
    EXPECT_FALSE(rock.triggered);
    EXPECT_FALSE(rock.falling);
    StepUntil([&] { return !level->inputRestricted; }, 400);
    EXPECT_FALSE(level->inputRestricted);
    EXPECT_FALSE(level->quakeActive);
    EXPECT_EQ(dynamic_cast<GoalItem*>(LevelGoalItem(9).Get())->GetProgress(), 1);
}

TEST_F(QuakeScenesTest, TheLandedRockTipsOverAndFadesWhileTheRubbleFadesIn)
{
    PutFramedAnimation("data\\images\\levels\\level_23\\scala", {1, 100.0f, 100.0f, 0.0f, 0.0f});
    PutFramedAnimation("data\\images\\levels\\level_23\\patches", {1, 50.0f, 50.0f, 0.0f, 0.0f});
    Begin(23, RockSettings("300;100", "300;400", "0;0", "2.0"));
    Rock& rock = RockOverVillage();
    // Standing: the picture at the start, opaque, nothing else.
    std::vector<host::RecordedVertex> standing = DrawnCorners(rock);
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(standing[0].diffuse >> 24, 255u);
    rock.triggered = true;
    StepUntil([&] { return !rock.triggered; });
    ASSERT_EQ(rock.position.y, 400.0f);
    Step(20);
    const float p = rock.progress;
    ASSERT_GT(p, 0.2f);
    ASSERT_LT(p, 1.0f);
    // The rock, the rubble, then the lingering particles of its emitters.
    const std::vector<uint32_t> alphas = DrawnAlphas(rock);
    ASSERT_GE(alphas.size(), 2u);
    EXPECT_EQ(alphas[0], uint32_t(int32_t((1.0f - p) * 255.0f)));
    EXPECT_EQ(alphas[1], uint32_t(int32_t(p * 255.0f)));
    // Turned: the quad is no longer axis-aligned.
    std::vector<host::RecordedDraw> draws = DrawsOfFrame(
        [&]
        {
            rock.Draw(*queue);
            queue->Flush();
        });
    ASSERT_FALSE(draws.empty());
    ASSERT_GE(draws[0].vertices.size(), 3u);
    const host::RecordedVertex& a = draws[0].vertices[0];
    const host::RecordedVertex& b = draws[0].vertices[1];
    const host::RecordedVertex& c = draws[0].vertices[2];
    EXPECT_TRUE((a.x != b.x && a.y != b.y) || (b.x != c.x && b.y != c.y));
}

TEST_F(QuakeScenesTest, TheRockStripWrecksWhatItMeetsAnEdgeIncluded)
{
    PutFramedAnimation("data\\images\\levels\\level_23\\scala", {1, 100.0f, 100.0f, 0.0f, 0.0f});
    Begin(23, RockSettings("0;0", "0;0", "0;0", "6.0"));
    // The strip runs x 200..300, y 245..255.
    struct Case
    {
        const char* what;
        FloatRect rect;
        bool wrecked;
    };
    const Case cases[] = {
        {"across the strip", {250.0f, 230.0f, 30.0f, 30.0f}, true},
        {"touching its left end", {150.0f, 230.0f, 50.0f, 30.0f}, true},
        {"touching its bottom", {220.0f, 255.0f, 20.0f, 20.0f}, true},
        {"below it", {220.0f, 256.0f, 20.0f, 20.0f}, false},
        {"right of it", {301.0f, 230.0f, 20.0f, 30.0f}, false},
    };
    std::vector<BuildingObject*> houses;
    for (const Case& c : cases)
        houses.push_back(&House(c.rect.x, c.rect.y, c.rect.width, c.rect.height));
    Rock& rock = RockOverVillage();
    for (size_t i = 0; i < houses.size(); ++i)
    {
        houses[i]->x = cases[i].rect.x;
        houses[i]->y = cases[i].rect.y;
        houses[i]->width = cases[i].rect.width;
        houses[i]->height = cases[i].rect.height;
    }
    // The strip over a free place is skipped.
    PlaceOf(*houses[0]).free = true;
    rock.position = {200.0f, 200.0f};
    rock.HitBuildings();
    EXPECT_FALSE(Wrecked(*houses[0])) << cases[0].what;
    for (size_t i = 1; i < houses.size(); ++i)
        EXPECT_EQ(Wrecked(*houses[i]), cases[i].wrecked) << cases[i].what;
}

TEST_F(QuakeScenesTest, ARockWithoutSettingsLandsAtOnceAndGivesTheInputBack)
{
    // No "Skala23Setting" record: no fall time, no direction.
    PutFramedAnimation("data\\images\\levels\\level_23\\scala", {1, 100.0f, 100.0f, 0.0f, 0.0f});
    Begin(23, "");
    Rock* rock = Find<Rock>();
    ASSERT_NE(rock, nullptr);
    Step(70);
    rock->triggered = true;
    Step();
    EXPECT_FALSE(std::isnan(rock->position.x));
    EXPECT_FALSE(std::isnan(rock->position.y));
    EXPECT_EQ(rock->layer, 0);
    EXPECT_FALSE(rock->triggered);
    StepUntil([&] { return !level->inputRestricted; }, 200);
    EXPECT_FALSE(level->inputRestricted);
    // The tipping second runs out without a fault.
    Step(70);
    EXPECT_FALSE(std::isnan(rock->progress));
    DrawnAlphas(*rock);
}

// A rock that falls in a second, after waiting long for a worker: it lands before a shake of its
// own could start, and the landing gives the road woods goal its step, once.
TEST_F(QuakeScenesTest, AShortFallGivesTheGoalItsStepOnceWhenTheRockLands)
{
    PutFramedAnimation("data\\images\\levels\\level_23\\scala", {1, 100.0f, 100.0f, 0.0f, 0.0f});
    Begin(23, RockSettings("300;100", "300;400", "0;0", "1.0"));
    Goal(9, 2);
    Rock& rock = RockOverVillage();
    GoalItem& goal = *dynamic_cast<GoalItem*>(LevelGoalItem(9).Get());
    Handle<Worker> away = CreateWorker();
    main->workers.Append(away);
    away->outside = true;
    Step(70);
    rock.triggered = true;
    Step(600);
    EXPECT_EQ(goal.GetProgress(), 0);
    away->outside = false;
    StepUntil([&] { return !rock.triggered; });
    ASSERT_EQ(rock.position.y, 400.0f);
    EXPECT_EQ(goal.GetProgress(), 1);
    StepUntil([&] { return !level->inputRestricted; }, 400);
    EXPECT_FALSE(level->inputRestricted);
    EXPECT_EQ(goal.GetProgress(), 1);
}

TEST_F(QuakeScenesTest, TheRockRevealsOnlyTheFirstRoadWoodsOfTheLevel)
{
    PutFramedAnimation("data\\images\\levels\\level_23\\scala", {1, 100.0f, 100.0f, 0.0f, 0.0f});
    Begin(23, RockSettings("300;100", "300;400", "0;0", "2.0"));
    struct Case
    {
        int32_t firstVariant;
        bool revealed;
    };
    for (const Case c : {Case{42, true}, Case{0, false}})
    {
        GameObject& first = Make(kRoadWoodsType, c.firstVariant, 600, 300);
        GameObject& heaps = Make(kRoadWoodsType, 42, 700, 300);
        auto* firstWoods = dynamic_cast<RoadObstacle*>(&first);
        auto* heapWoods = dynamic_cast<RoadObstacle*>(&heaps);
        ASSERT_NE(firstWoods, nullptr);
        firstWoods->enabled = false;
        heapWoods->enabled = false;
        Rock& rock = RockOverVillage();
        rock.position = rock.end;
        rock.RevealStones();
        EXPECT_EQ(firstWoods->enabled, c.revealed) << c.firstVariant;
        EXPECT_EQ(firstWoods->footprintState == 1, c.revealed) << c.firstVariant;
        EXPECT_FALSE(heapWoods->enabled);
        level->RemoveObject(Handle<>::FromIndex(first.ownHandle));
        level->RemoveObject(Handle<>::FromIndex(heaps.ownHandle));
    }
}

// ---- The avalanche ----------------------------------------------------------------------------

TEST_F(QuakeScenesTest, TheAvalancheComesWithTheFirstHarmfulQuakeAndIsClearedInThreeStages)
{
    for (const char* name : {"ob1_1", "ob1_2", "ob1_3", "ob1_4"})
        PutFramedAnimation(std::string("data\\images\\objects\\RoadObstacles\\lvl_22\\") + name,
                           {1, 80.0f, 60.0f, -40.0f, -50.0f});
    for (const char* name : {"patches_22l_03", "patches_22l_04"})
        PutFramedAnimation(std::string("data\\images\\levels\\level_22\\") + name, {1, 20.0f, 20.0f, 0.0f, 0.0f});
    Begin(22, "");
    for (const char* key : {"obstacle_1", "obstacle_2", "obstacle_3"})
        Row(key);
    auto* avalanche = dynamic_cast<Avalanche*>(&Make(kRoadWoodsType, 41, 400, 300));
    ASSERT_NE(avalanche, nullptr);
    Step(3);
    // Hidden: not drawn, not clickable, the road open.
    EXPECT_TRUE(DrawnAlphas(*avalanche).empty());
    EXPECT_FALSE(avalanche->hittable);
    EXPECT_EQ(avalanche->footprintState, 0);
    EXPECT_FALSE(Blocked(*avalanche));

    // A harmless quake raises its dust and nothing more; the dust settles with the quake.
    level->quakeFlag = true;
    level->StartEarthquake(0.5f);
    Step();
    auto* dust0 = dynamic_cast<ParticlesObject*>(avalanche->emitter0.Get());
    auto* dust1 = dynamic_cast<ParticlesObject*>(avalanche->emitter1.Get());
    ASSERT_NE(dust0, nullptr);
    EXPECT_TRUE(dust0->started);
    EXPECT_TRUE(dust1->started);
    EXPECT_TRUE(avalanche->Dust()->started);
    EXPECT_EQ(avalanche->stage, 0);
    EXPECT_TRUE(avalanche->waiting);
    StepUntil([&] { return !level->quakeActive; });
    Step();
    EXPECT_FALSE(dust0->started);
    EXPECT_EQ(avalanche->stage, 0);

    // The first harmful frame: stage 1 in that frame, drawn, clickable, blocking.
    level->quakeFlag = false;
    level->StartEarthquake(0.5f);
    Step();
    EXPECT_EQ(avalanche->stage, 1);
    EXPECT_TRUE(avalanche->appeared);
    EXPECT_TRUE(avalanche->hittable);
    EXPECT_EQ(avalanche->footprintState, 1);
    EXPECT_TRUE(Blocked(*avalanche));
    EXPECT_EQ(avalanche->Info, &BalanceRow("obstacle_1"));
    EXPECT_EQ(Text(avalanche->InfoKey), "obstacle 1 info");
    // The patches in the plain pass only.
    // Its picture, the patches, then its dust.
    const std::vector<uint32_t> plain = DrawnAlphas(*avalanche);
    ASSERT_GE(plain.size(), 3u);
    EXPECT_EQ(plain[0], 255u);
    EXPECT_EQ(plain.size() - DrawnAlphas(*avalanche, &BlendAdditive).size(), 2u);
    StepUntil([&] { return !level->quakeActive; });

    const char* rows[] = {"obstacle_2", "obstacle_3"};
    for (int32_t s = 1; s <= 3; ++s)
    {
        Work(*avalanche);
        ASSERT_EQ(avalanche->stage, s + 1);
        if (s < 3)
        {
            EXPECT_EQ(avalanche->Info, &BalanceRow(rows[s - 1]));
        }
    }
    // Cleared: the last picture stays, the road is open, no clicks, later quakes start nothing.
    Step(2);
    EXPECT_EQ(avalanche->footprintState, 0);
    EXPECT_FALSE(avalanche->hittable);
    EXPECT_FALSE(avalanche->NormalSelectable);
    EXPECT_FALSE(Blocked(*avalanche));
    const std::vector<uint32_t> cleared = DrawnAlphas(*avalanche);
    ASSERT_FALSE(cleared.empty());
    EXPECT_EQ(cleared[0], 255u);
    level->StartEarthquake(0.5f);
    Step();
    EXPECT_FALSE(dust0->started);
    EXPECT_EQ(avalanche->stage, 4);
}

// ---- The canyon gate --------------------------------------------------------------------------

class CanyonGateTest : public QuakeScenesTest
{
protected:
    // The pictures of the corners, the stage pictures of the height.
    void Pictures(float stageHeight)
    {
        for (const char* corner : {"top_left", "top_right", "bottom_left", "bottom_right"})
        {
            const std::string base = std::string("data\\images\\levels\\level_29\\canine_") + corner;
            for (const char* suffix : {"", "_ground", "_ground_fissure"})
                PutFramedAnimation(base + suffix, {1, 60.0f, 40.0f, 0.0f, 0.0f});
            for (const char* suffix : {"_center1", "_center2", "_center3"})
                PutFramedAnimation(base + suffix, {1, 60.0f, stageHeight, 0.0f, 0.0f});
        }
    }

    Canine& Block(int32_t variant, int32_t x = 400)
    {
        auto* block = dynamic_cast<Canine*>(&Make(kCanineType, variant, x, 300));
        EXPECT_NE(block, nullptr);
        return *block;
    }

    static ParticlesObject& Flame(const Canine& c, int32_t k) { return *dynamic_cast<ParticlesObject*>(c.flames[k - 1].Get()); }
};

TEST_F(CanyonGateTest, BlocksRiseOutOfTheirCracksAndTheLevelTakesClicksWhenTheLastStands)
{
    Pictures(30.0f);
    Begin(29, "");
    level->inputRestricted = false;
    Canine& first = Block(0, 300);
    // The second block a little later: it rises on after the first has opened.
    Step(5);
    Canine& last = Block(2, 500);
    // Locked from construction; buried and unclickable.
    EXPECT_TRUE(level->inputRestricted);
    EXPECT_FALSE(first.hittable);
    EXPECT_EQ(first.drop, 30.0f);
    EXPECT_EQ(first.Info, &BalanceRow("canine_fire_top"));
    EXPECT_EQ(last.Info, &BalanceRow("canine_fire_bottom"));
    EXPECT_EQ(Text(first.InfoKey), "Canine info");
    // Two seconds: nothing moves, no shake.
    while (first.introTimer + kStep <= 2.0f)
    {
        Step();
        ASSERT_FALSE(level->quakeActive);
        ASSERT_EQ(first.fade, 0.0f);
    }
    // Then the crack fades in under shakes that follow one another while the level is calm.
    Step();
    EXPECT_TRUE(level->quakeActive);
    EXPECT_GT(first.fade, 0.0f);
    EXPECT_EQ(first.drop, 30.0f);
    int32_t shakes = 1;
    bool wasShaking = true;
    bool sawDust = false;
    while (!(first.opened && last.opened))
    {
        Step();
        ASSERT_TRUE(level->inputRestricted || (first.opened && last.opened));
        if (level->quakeActive && !wasShaking)
            ++shakes;
        wasShaking = level->quakeActive;
        if (first.fade == 1.0f && first.drop > 0.0f && first.drop < 30.0f)
        {
            sawDust = true;
            EXPECT_EQ(Flame(first, 1).alphaFactor, 0.05f);
            EXPECT_TRUE(Flame(first, 1).started);
            EXPECT_LE(std::fabs(first.jitter), 1.0f);
        }
        ASSERT_LT(first.introTimer, 10.0f);
    }
    EXPECT_TRUE(sawDust);
    EXPECT_GE(shakes, 1);
    // Open: clickable, the fire at full strength, the input back.
    EXPECT_FALSE(level->inputRestricted);
    EXPECT_TRUE(first.hittable);
    EXPECT_TRUE(first.NormalSelectable);
    EXPECT_EQ(first.drop, 0.0f);
    EXPECT_EQ(first.jitter, 0.0f);
    for (int32_t k = 1; k <= Canine::kFlames; ++k)
    {
        EXPECT_EQ(Text(Flame(first, k).fileName), "Data\\particles\\fire_gate.pyro") << k;
        EXPECT_EQ(Flame(first, k).alphaFactor, 1.0f);
        EXPECT_TRUE(Flame(first, k).started);
    }
    // The fissure decal stays on the ground; the block draws its pictures only.
    ASSERT_NE(first.fissureDecal.Get(), nullptr);
    EXPECT_GE(level->objects.IndexOf(first.fissureDecal), 0);
    EXPECT_EQ(DrawnAlphas(first).size(), 2u); // the main picture, stage 0
}

TEST_F(CanyonGateTest, ABlockWithoutHeightOpensUnshakenAfterTheWait)
{
    Pictures(0.0f);
    Begin(29, "");
    Canine& block = Block(1);
    EXPECT_EQ(block.drop, 0.0f);
    while (!block.opened)
    {
        Step();
        ASSERT_FALSE(level->quakeActive);
        ASSERT_LT(block.introTimer, 2.1f);
    }
    EXPECT_GT(block.introTimer, 2.0f);
    EXPECT_FALSE(level->inputRestricted);
}

TEST_F(CanyonGateTest, ABlockOfAnUnknownVariantLeavesTheInputAlone)
{
    Pictures(30.0f);
    Begin(29, "");
    level->inputRestricted = false;
    Canine& block = Block(7);
    Step(200);
    EXPECT_FALSE(level->inputRestricted);
    EXPECT_FALSE(block.opened);
    EXPECT_EQ(block.fissureDecal.Get(), nullptr);
}

TEST_F(CanyonGateTest, TheFireJobPutsFlamesOutThenTwoJobsTakeTheBlockDown)
{
    Pictures(30.0f);
    Begin(29, "");
    for (const char* key : {"canine_fire_top", "canine_top_1", "canine_top_2", "canine_fire_bottom",
                            "canine_bottom_1", "canine_bottom_2"})
        Row(key);
    struct Case
    {
        int32_t variant;
        int32_t firstStopped; // flames from this one to 7 go out
        const char* next;
        const char* last;
    };
    int32_t x = 300;
    for (const Case c : {Case{1, 6, "canine_top_1", "canine_top_2"}, Case{2, 5, "canine_bottom_1", "canine_bottom_2"}})
    {
        Canine& block = Block(c.variant, x);
        x += 200;
        StepUntil([&] { return block.opened; });
        ASSERT_TRUE(block.opened);
        // No clicks while the ground shakes.
        StepUntil([&] { return !level->quakeActive; });
        // The fire job: no dust, the stage stays, some flames out.
        Step(2);
        Click(block);
        ASSERT_EQ(block.WorkTimer, 0.0f);
        StepUntil([&] { return block.WorkTimer > 0.0f; });
        Step();
        EXPECT_FALSE(block.Dust()->started) << c.variant;
        StepUntil([&] { return !block.firstJob; });
        EXPECT_EQ(block.stage, 0) << c.variant;
        for (int32_t k = 1; k <= Canine::kFlames; ++k)
            EXPECT_EQ(Flame(block, k).started != 0, k < c.firstStopped) << c.variant << " flame " << k;
        EXPECT_EQ(block.Info, &BalanceRow(c.next));
        EXPECT_TRUE(block.NormalSelectable);
        // The stage jobs raise dust.
        Step(2);
        Click(block);
        StepUntil([&] { return block.WorkTimer > 0.0f; });
        Step();
        EXPECT_TRUE(block.Dust()->started) << c.variant;
        StepUntil([&] { return block.stage == 1; });
        EXPECT_EQ(block.Info, &BalanceRow(c.last));
        Work(block);
        EXPECT_EQ(block.stage, 2);
        EXPECT_EQ(block.footprintState, 1);
        EXPECT_FALSE(block.hittable);
        EXPECT_FALSE(block.NormalSelectable);
        EXPECT_GE(level->objects.IndexOf(block.fissureDecal), 0);
    }
}
} // namespace
