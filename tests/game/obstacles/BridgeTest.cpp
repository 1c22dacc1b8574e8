// Bridges from the level's creation switch on: their looks, prices and goals by kind, the
// placement's flags, the stair's second ring, the repair by real workers, the troll's crumble,
// the quakes of levels 22 and 23, the rock of level 23 and the lights of a night level.
#include "game/buildings/BuildingLevelFixture.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/hud/GoalItem.h"
#include "game/hud/TimePanel.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/level/ShadowMap.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Rock.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "core/MemoryManager.h"
#include "testkit/LevelFileWriter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// Used both as an animation registered in SetUp and as the picture path of the light sources the
// light tests add.
constexpr const char* kLightImage = "data\\images\\objects\\bridges\\light";

class BridgeTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        PutSound("bridge_ready", 2.0f);
        PutFramedAnimation("data\\images\\gui\\icons\\builds_load");
        PutFramedAnimation("data\\images\\objects\\deck_60", {1, 40.0f, 30.0f, 0.0f, 0.0f});
        PutFramedAnimation("data\\images\\objects\\deck_broken_60", {1, 40.0f, 30.0f, 0.0f, 0.0f});
        // Every look's picture is registered with each suffix a bridge may ask for, beside the
        // deck fallback pictures.
        for (const Bridge::Look& look : Bridge::kLooks)
            for (const char* suffix : {"", "_broken", "_snow", "_2", "_2_broken"})
                PutFramedAnimation(std::string(look.image) + suffix, {1, 40.0f, 30.0f, 0.0f, 0.0f});
        PutFramedAnimation(kLightImage, {1, 16.0f, 16.0f, 0.0f, 0.0f});
    }
    // The metadata values the tests change are global, so the light list, the stair offset and the
    // night flag are put back here for later tests. The game's ambience reference is released
    // before the fixture's handle.
    void TearDown() override
    {
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        MetadataNative::gMetadata.Objects.Bridges.Bridge_0.LightSources.Clear();
        MetadataNative::gMetadata.Objects.OtherSettings.StairSelectionOffset30.SelectionOffset = {};
        MetadataNative::gMetadata.Level.Weather.Night = false;
        BuildingLevelTest::TearDown();
    }

    // The level with counters, workers, the bridges' goals and their deeds' experience.
    void Begin(int32_t number)
    {
        Start(number);
        People(3.0f);
        PutEffect("goal_completed.pyro");
        GoalsPanel& panel = PutGoalsPanel();
        // Both time limits are raised far beyond any run, so the time panel does not end the level
        // during the long step loops.
        if (auto* time = dynamic_cast<TimePanel*>(panel.timePanel.Get()))
            time->limit3 = time->limit2 = 1.0e6f;
        // Goals 5, 6, 7, 8 and 51 each get a target of 5.
        for (int32_t type : {5, 6, 7, 8, 51})
            Goal(type, 5);
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        // Each range's deed is worth 7 points unless the table already has it. Its balance row is
        // reset to cost 1 person, 1 time unit and 2 wood.
        for (const Bridge::Range& range : Bridge::kRanges)
        {
            if (range.deed != nullptr && game->expirienceManager->pointsTable.Find(PoolString(range.deed)) < 0)
                game->expirienceManager->pointsTable.Insert(PoolString(range.deed), 7);
            ObjectInfo& row = BalanceRow(range.row);
            row.ResetData();
            row.peopleCost = 1;
            row.timeCost = 1.0f;
            row.woodCost = 2;
        }
        Give(10);
        Step(5);
    }

    // A bridge of the kind made by the level's creation switch, its footprint three cells in a row
    // while broken and none once passable.
    Bridge& Put(int32_t kind, const std::function<void(GameObjectEditor&)>& more = {}, int32_t x = 400,
                int32_t y = 300)
    {
        // Kind type 7 has one worker point, and a footprint of cells 0, 10 and 20 across at a
        // depth of 10.
        ObjectEditor* editor = Kind(7, {{20, 40, 4, false}}, kind);
        editor->name = PoolString(("Objects\\bridge " + std::to_string(kind)).c_str());
        editor->workerPoints.Append({20, 40, 4, false});
        editor->usedCells.Append(PoolArray<CellOffset>());
        for (int32_t cell : {0, 10, 20})
            editor->usedCells.At(0).Append({cell, 10});
        GameObjectEditor* placement = objects.Placement(editor);
        placement->x = x;
        placement->y = y;
        if (more)
            more(*placement);
        Handle<GameObject> made = level->CreateObject(editor, placement);
        level->AddObject(made);
        level->RegisterObject(made);
        // The map is refreshed right after registration, so the cell flags show the new footprint
        // before any step.
        CurrentLevelMap()->Refresh(true, false);
        return *dynamic_cast<Bridge*>(made.Get());
    }

    bool CellBlocked(int32_t px, int32_t py)
    {
        LevelMap* map = CurrentLevelMap();
        // The pixel is mapped onto the grid by scaling a 1024 by 768 screen to kColumns by kRows.
        // Bit 0 of the cell's flags marks a blocked cell.
        const int32_t column = int32_t(float(px) * kColumns / 1024.0f);
        const int32_t row = int32_t(float(py) * kRows / 768.0f);
        return (map->cellFlags.At(row * kColumns + column) & 1) != 0;
    }

    bool OnLevel(const Handle<>& object) { return level->objects.IndexOf(object) >= 0; }

    GoalItem& LevelGoal(int32_t type) { return *dynamic_cast<GoalItem*>(LevelGoalItem(type).Get()); }

    // The alphas of the quads a draw puts on the screen.
    std::vector<uint32_t> Alphas(const std::function<void()>& draw)
    {
        std::vector<uint32_t> alphas;
        // Each quad takes six vertices; the alpha is the top byte of the first vertex's diffuse
        // colour.
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     draw();
                     queue->Flush();
                 }))
            for (size_t v = 0; v < d.vertices.size(); v += 6)
                alphas.push_back(d.vertices[v].diffuse >> 24);
        return alphas;
    }
    std::vector<uint32_t> DrawnAlphas(Bridge& bridge)
    {
        return Alphas([&] { bridge.Draw(*queue); });
    }

    // Returns the frames stepped. At the limit it simply stops, so callers check the state
    // afterwards.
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

    // The player clicks the bridge once the level has taken it in.
    void Order(Bridge& bridge)
    {
        // Five steps let the level take the bridge in before the click, which lands 10 units
        // inside the placement. A WorkTimer of 0 right after it means the job is taken but not
        // started.
        Step(5);
        ASSERT_TRUE(bridge.reachable);
        ASSERT_TRUE(bridge.hittable);
        bridge.OnMouseDown({float(bridge.placementRecord->x) + 10.0f, float(bridge.placementRecord->y) + 10.0f}, 0);
        ASSERT_EQ(bridge.WorkTimer, 0.0f);
    }

    void Repair(Bridge& bridge)
    {
        Order(bridge);
        // A negative WorkTimer marks the end of the work.
        StepUntil([&] { return bridge.WorkTimer < 0.0f; });
        ASSERT_EQ(bridge.repairProgress, 1.0f);
    }

    Handle<AmbientSoundManager> ambience;
};

// The picture an animation shows, none when it shows nothing.
const AnimationResource* ResourceOf(const Handle<Animation>& image)
{
    // Returns the resource an animation currently shows, or null when there is no animation.
    return image.Get() != nullptr ? image->resource.Get() : nullptr;
}

// The registered picture of the name.
const AnimationResource* Picture(const std::string& name)
{
    // Names are lowered before lookup; a missing picture fails the test and returns null.
    const AnimationResource* picture = GetAnimation(PoolString(name.c_str()).ToLower()).Get();
    EXPECT_NE(picture, nullptr) << name;
    return picture;
}

TEST_F(BridgeTest, EachKindHasItsPicturesDustPriceGoalRingAndViews)
{
    struct Case
    {
        int32_t kind;
        bool stone;
        const char* image; // under data\images\objects\ ; the broken one adds _broken unless given
        const char* broken;
        bool snow;
        const char* dust; // none for the fallback
        const char* row;
        const char* infoKey;
        int32_t goal; // -1 none
        bool bigRing;
        bool obstacle;
        bool lights;
        bool stair;
    };
    // Each row gives the kind, whether it is stone, the intact and broken pictures, whether it
    // snows, the dust, the balance row, the info key, the goal, the ring size, whether it is an
    // obstacle, lights and stair.
    const Case cases[] = {
        {1, false, "bridges\\bridge\\bridge_0", nullptr, true, "bridge_0", "bridge", "bridge info", 5, true, true, true, false},
        {8, false, "bridges\\bridge\\bridge_150", nullptr, true, "bridge_150", "bridge", "bridge info", 5, true, true, true, false},
        {12, false, "bridges\\longbridge\\port_30", nullptr, false, "port_30", "long_bridge", "long bridge info", 6, true, true, true, false},
        {18, false, "bridges\\longbridge\\port_150", nullptr, false, "port_150", "long_bridge", "long bridge info", 6, true, true, true, false},
        {21, false, "bridges\\deck\\floor_0", nullptr, false, "floor_0", "deck", "deck info", 8, false, true, false, false},
        {31, false, "bridges\\stair\\stair_180", nullptr, false, "stair_180", "stair", "stair info", 7, false, true, false, true},
        {35, false, "bridges\\stair\\stair_90", nullptr, false, "stair_90", "stair", "stair info", 7, false, true, false, true},
        {36, false, "bridges\\stair\\stair_120", nullptr, false, "stair_120_2", "stair", "stair info", 7, false, true, false, true},
        {39, false, "bridges\\stair\\stair_180", nullptr, false, "stair_180_2", "stair", "stair info", 7, false, true, false, true},
        {100, false, "fence\\Fence_0", nullptr, false, "Fence_0", "fence", "fence info", 51, false, true, false, false},
        {108, false, "fence\\Fence_0", nullptr, false, "Fence_0", "fence", "fence info", 51, false, true, false, false},
        {109, false, "fence\\Fence_90", nullptr, false, "Fence_90", "big fence", "fence info", 51, false, true, false, false},
        {117, false, "fence\\Fence2_150", nullptr, false, "Fence2_150", "big fence", "fence info", 51, false, true, false, false},
        {118, false, "fence\\Stone_fence_0", "fence\\Stone_fence_0", false, "Stone_fence_0", "stone bridge", "stone bridge info", 5, true, true, false, false},
        {202, true, "bridges\\stonebridge\\Stone_bridge_30_2", nullptr, true, "Stone_bridge_30", "stone bridge", "stone bridge info", 5, true, true, false, false},
        {202, false, "bridges\\stonebridge\\Stone_bridge_30", nullptr, true, "Stone_bridge_30", "stone bridge", "stone bridge info", 5, true, true, false, false},
        {205, true, "bridges\\stonebridge\\Stone_bridge_90", nullptr, true, "Stone_bridge_90", "stone bridge", "stone bridge info", 5, true, true, false, false},
        {211, true, "bridges\\stonebridgesmall\\Stone_bridge_small_0_2", nullptr, true, "Stone_bridge_small_0", "stone bridge small", "stone bridge small info", 5, true, true, false, false},
        {214, true, "bridges\\stonebridgesmall\\Stone_bridge_small_60", nullptr, true, "Stone_bridge_small_60", "stone bridge small", "stone bridge small info", 5, true, true, false, false},
        {218, true, "bridges\\stonebridgesmall\\Stone_bridge_small_150_2", nullptr, true, "Stone_bridge_small_150", "stone bridge small", "stone bridge small info", 5, true, true, false, false},
        {250, false, "bridges\\shipplace\\ship_place_45", nullptr, false, "ship_place_45", "ship place", "ship place info", -1, true, false, false, false},
        {251, false, "bridges\\shipplace\\ship_place_45_2", nullptr, false, "ship_place_45_2", "ship place", "ship place info", 6, true, false, false, false},
        // Kinds no prototype carries: the deck pictures, no dust, no view; priced by their range.
        {0, false, "deck_60", "deck_broken_60", false, nullptr, "bridge", "bridge info", 5, true, true, false, false},
        {9, false, "deck_60", "deck_broken_60", false, nullptr, "long_bridge", "long bridge info", 6, true, true, false, false},
        {29, false, "deck_60", "deck_broken_60", false, nullptr, "stair", "stair info", 7, false, true, false, true},
        {40, false, "deck_60", "deck_broken_60", false, nullptr, "fence", "fence info", 51, false, true, false, false},
        {121, false, "deck_60", "deck_broken_60", false, nullptr, "stone bridge", "stone bridge info", 5, true, true, false, false},
        {209, false, "deck_60", "deck_broken_60", false, nullptr, "stone bridge", "stone bridge info", 5, true, true, false, false},
        {252, false, "deck_60", "deck_broken_60", false, nullptr, "ship place", "ship place info", -1, true, false, false, false},
    };
    Begin(5);
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.kind) + (c.stone ? " stone" : "");
        Bridge& bridge = Put(c.kind, [&](GameObjectEditor& p) { p.stone = c.stone; });
        const std::string image = std::string("data\\images\\objects\\") + c.image;
        // Without an explicit broken picture, the intact path with "_broken" appended is expected.
        const std::string broken = c.broken != nullptr ? std::string("data\\images\\objects\\") + c.broken
                                                       : image + "_broken";
        EXPECT_EQ(ResourceOf(bridge.intactImage), Picture(image)) << what;
        EXPECT_EQ(ResourceOf(bridge.brokenImage), Picture(broken)) << what;
        if (c.snow)
        {
            // The snow picture keeps the plain name.
            std::string plain = image;
            // Stone variants end in "_2", but their snow picture takes the plain name. For
            // example, Stone_bridge_30_2 expects Stone_bridge_30_snow.
            if (c.stone && plain.size() > 2 && plain.compare(plain.size() - 2, 2, "_2") == 0)
                plain.resize(plain.size() - 2);
            EXPECT_EQ(ResourceOf(bridge.snowImage), Picture(plain + "_snow")) << what;
        }
        else
            EXPECT_EQ(bridge.snowImage.Get(), nullptr) << what;
        if (c.dust == nullptr)
            EXPECT_EQ(bridge.dust.Get(), nullptr) << what;
        else
        {
            ASSERT_NE(bridge.dust.Get(), nullptr) << what;
            EXPECT_EQ(bridge.dust->placementSource,
                      GetGameObjectEditor(PoolString((std::string("Objects\\BuildDustSmall\\") + c.dust).c_str())))
                << what;
        }
        EXPECT_EQ(bridge.Info, &BalanceRow(c.row)) << what;
        EXPECT_EQ(std::string(bridge.InfoKey.CStr()), c.infoKey) << what;
        EXPECT_EQ(bridge.goalLink.Get(), c.goal < 0 ? nullptr : LevelGoalItem(c.goal).Get()) << what;
        EXPECT_EQ(bridge.Selection->big, c.bigRing) << what;
        EXPECT_EQ(bridge.TutorialDoneWhenEmpty, c.obstacle) << what;
        EXPECT_EQ(bridge.lights.Get() != nullptr, c.lights) << what;
        EXPECT_EQ(bridge.stairMarker.Get() != nullptr, c.stair) << what;
        // Stair settings exist only from kind 31 on: kind 29 has a marker but no settings.
        EXPECT_EQ(bridge.stairSettings.Get() != nullptr, c.stair && c.kind >= 31) << what;
        EXPECT_EQ(bridge.layer, 0) << what;
        // Each bridge is removed before the next case, so every case starts with the same spot
        // free.
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(bridge.ownHandle)));
    }
}

TEST_F(BridgeTest, OnLevelSevenTwoLongBridgesCountAsBridgesAndOnLevelTwentyAllSortBehind)
{
    Begin(7);
    // On level 7, long bridges 12 and 15 feed goal 5, while 13 and ship place 251 feed goal 6.
    for (const auto& [kind, goal] : std::vector<std::pair<int32_t, int32_t>>{{12, 5}, {15, 5}, {13, 6}, {251, 6}})
        EXPECT_EQ(Put(kind).goalLink.Get(), LevelGoalItem(goal).Get()) << kind;
    EXPECT_EQ(Put(250).goalLink.Get(), nullptr);
    EXPECT_EQ(Put(1).layer, 0);
}

TEST_F(BridgeTest, OnLevelTwentyEveryBridgeIsDrawnOnTheBackLayer)
{
    Begin(20);
    // On level 20 every kind, including the fallback kind 0, is drawn on layer -2.
    for (int32_t kind : {1, 31, 100, 250, 0})
        EXPECT_EQ(Put(kind).layer, -2) << kind;
}

TEST_F(BridgeTest, ThePlacementDecidesBrokenIntactOrScenery)
{
    Begin(5);
    struct Case
    {
        bool broken;
        bool decor;
        float blend;
        int32_t footprint;
        bool clickable;
        bool goal;
        bool blocked;
    };
    // Columns: broken, decor, blend, footprint, clickable, goal linked, cell blocked. A broken
    // decor bridge blocks its cells but takes no click and counts for no goal.
    const Case cases[] = {
        {true, false, 0.0f, 0, true, true, true},
        {false, false, 1.0f, 1, false, false, false},
        {false, true, 1.0f, 1, false, false, false},
        {true, true, 0.0f, 0, false, false, true},
    };
    // Each case's bridge moves 150 units to the right, so its cells are probed apart from the
    // earlier ones.
    int32_t x = 200;
    for (const Case& c : cases)
    {
        const std::string what = std::string(c.broken ? "broken" : "intact") + (c.decor ? " decor" : "");
        Bridge& bridge = Put(1, [&](GameObjectEditor& p) { p.broken = c.broken; p.decor = c.decor; }, x, 500);
        Step(2);
        EXPECT_EQ(bridge.repairProgress, c.blend) << what;
        EXPECT_EQ(bridge.footprintState, c.footprint) << what;
        EXPECT_EQ(bridge.NormalSelectable, c.clickable) << what;
        EXPECT_EQ(bridge.hittable, c.clickable) << what;
        EXPECT_EQ(bridge.goalLink.Get() != nullptr, c.goal) << what;
        // The probe point (x+10, 510) lies inside the bridge's footprint row.
        EXPECT_EQ(CellBlocked(x + 10, 510), c.blocked) << what;
        EXPECT_EQ(bridge.blocking, c.broken && !c.decor) << what;
        // One picture shows: the other is drawn fully transparent.
        EXPECT_EQ(DrawnAlphas(bridge), std::vector<uint32_t>{255u}) << what;
        x += 150;
    }
}

TEST_F(BridgeTest, AStairHasASecondRingThatFollowsTheBridgesRingAndLeavesWithIt)
{
    // Set before Begin so that the stair made afterwards takes this offset.
    MetadataNative::gMetadata.Objects.OtherSettings.StairSelectionOffset30.SelectionOffset = {12, -7};
    Begin(5);
    Bridge& stair = Put(32);
    const Handle<> self = Handle<>::FromIndex(stair.ownHandle);
    ObjectSelection* marker = stair.stairMarker.Get();
    ASSERT_NE(marker, nullptr);
    // The marker's handle is rebuilt from its slot, so its place on the level can still be checked
    // after the stair is removed.
    const Handle<> markerHandle = Handle<>::FromIndex(stair.stairMarker.Slot());
    EXPECT_TRUE(OnLevel(markerHandle));
    EXPECT_EQ(marker->owner.Slot(), stair.ownHandle);
    EXPECT_EQ(marker->offsetX, 12.0f);
    EXPECT_EQ(marker->offsetY, -7.0f);

    // Whatever the bridge's ring shows, the marker shows too.
    Step(5);
    ObjectSelection& ring = *stair.Selection.Get();
    // Arbitrary values are set on the bridge's ring; one zero-length update copies them all to the
    // marker.
    ring.hoverFade = 0.75f;
    ring.time = 3.5f;
    ring.stateFades[0] = 0.25f;
    ring.stateFades[3] = 0.5f;
    stair.Update(0.0f);
    EXPECT_EQ(marker->hoverFade, 0.75f);
    EXPECT_EQ(marker->time, 3.5f);
    EXPECT_EQ(marker->state, ring.state);
    EXPECT_EQ(marker->enabled, ring.enabled);
    EXPECT_EQ(marker->big, ring.big);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(marker->stateFades[i], ring.stateFades[i]) << i;
    // Behind the bridge unless its kind overlaps the ring.
    EXPECT_EQ(marker->DrawOrderKey(), stair.DrawOrderKey() - 1.0f);
    // A kind whose editor record overlaps the ring puts the marker one key in front of the bridge
    // instead of behind it.
    stair.editorRecord->selectionOverlap = true;
    Step();
    EXPECT_EQ(marker->DrawOrderKey(), stair.DrawOrderKey() + 1.0f);

    // A stair outside the catalogue's stairs has no settings: its ring stands where the bridge's does.
    Bridge& odd = Put(30, {}, 600, 300);
    ASSERT_NE(odd.stairMarker.Get(), nullptr);
    Step();
    EXPECT_EQ(odd.stairMarker->offsetX, 0.0f);
    EXPECT_EQ(odd.stairMarker->offsetY, 0.0f);

    // Removing the stair takes its marker off the level as well.
    level->RemoveObjectAt(level->objects.IndexOf(self));
    EXPECT_FALSE(OnLevel(markerHandle));
}

TEST_F(BridgeTest, AWorkerMendsAClickedBridgeThatOpensTheWayCountsOnceAndEarns)
{
    Begin(5);
    Bridge& bridge = Put(1);
    EXPECT_TRUE(CellBlocked(410, 310));
    const std::vector<int32_t> before = Stock();
    Order(bridge);
    // The order takes the 2 wood set as the cost in Begin.
    EXPECT_EQ(Stock()[1], before[1] - 2);
    ASSERT_NE(QueuedJob(bridge), nullptr);

    StepUntil([&] { return bridge.WorkTimer > 0.0f; });
    ASSERT_GT(bridge.WorkTimer, 0.0f);
    // From the work's start: no click, the dust at the middle of the bridge.
    EXPECT_FALSE(bridge.NormalSelectable);
    Step();
    EXPECT_FALSE(bridge.hittable);
    ParticlesObject& dust = *bridge.dust.Get();
    EXPECT_EQ(dust.started, 1);
    EXPECT_EQ(dust.offsetX, bridge.x + bridge.width / 2.0f);
    EXPECT_EQ(dust.offsetY, bridge.y + bridge.height / 2.0f);
    EXPECT_TRUE(OnLevel(Handle<>::FromIndex(dust.ownHandle)));
    // The pictures cross-fade with the work.
    const float blend = bridge.repairProgress;
    // During the work the blend equals the work timer.
    EXPECT_EQ(blend, bridge.WorkTimer);
    EXPECT_GT(blend, 0.0f);
    // The first quad, the broken picture, takes (1 - blend) * 255 and the intact picture takes
    // blend * 255, each cut to a byte. For example, a blend of 0.4 gives 153 and 102.
    EXPECT_EQ(DrawnAlphas(bridge), (std::vector<uint32_t>{uint32_t(int32_t((1.0f - blend) * 255.0f) & 255),
                                                          uint32_t(int32_t(blend * 255.0f) & 255)}));
    // The cells stay blocked until the work ends.
    EXPECT_TRUE(CellBlocked(410, 310));

    const int32_t sounds = Count("bridge_ready");
    const int32_t points = game->expirienceManager->levelPoints;
    StepUntil([&] { return bridge.WorkTimer < 0.0f; });
    EXPECT_EQ(bridge.repairProgress, 1.0f);
    EXPECT_EQ(bridge.footprintState, 1);
    EXPECT_FALSE(CellBlocked(410, 310));
    EXPECT_FALSE(bridge.blocking);
    // The goal counts once, and its link is cleared so a later repair cannot count it again.
    EXPECT_EQ(LevelGoal(5).GetProgress(), 1);
    EXPECT_EQ(bridge.goalLink.Get(), nullptr);
    // The deed's 7 points come from the table filled in Begin.
    EXPECT_EQ(game->expirienceManager->levelPoints, points + 7);
    EXPECT_EQ(Count("bridge_ready"), sounds + 1);
    EXPECT_EQ(dust.started, 0);
    Step(5);
    EXPECT_FALSE(bridge.hittable);
    EXPECT_EQ(DrawnAlphas(bridge), std::vector<uint32_t>{255u});
}

TEST_F(BridgeTest, EachRangeEarnsItsDeedAndSoundOnlyWhenQuietAndAShipPlaceNeither)
{
    struct Case
    {
        int32_t kind;
        const char* deed;
        const char* sound;
    };
    // Each range's deed and finishing sound; ship place 250 has neither.
    const Case cases[] = {{21, "action_repair_small_bridge", "bridge_ready"},
                          {33, "action_repair_stair", "work_finish"},
                          {110, "action_repair_stair", "work_finish"},
                          {212, "action_repair_bridge", "bridge_ready"},
                          {250, nullptr, nullptr}};
    Begin(5);
    for (const Case& c : cases)
    {
        Bridge& bridge = Put(c.kind);
        const int32_t points = game->expirienceManager->levelPoints;
        const int32_t bridgeSounds = Count("bridge_ready");
        const int32_t finishSounds = Count("work_finish");
        // The finished task is handed straight to OnWorkDone with no worker behind it.
        Handle<Task> step = MakeTask4(Handle<>(), PoolString("build"), 1.0f, 1);
        bridge.OnWorkDone(step);
        EXPECT_EQ(game->expirienceManager->levelPoints, points + (c.deed == nullptr ? 0 : 7)) << c.kind;
        // The difference in sound count must be 1 for the expected sound and 0 for the other.
        EXPECT_EQ(Count("bridge_ready") - bridgeSounds, c.sound != nullptr && std::string(c.sound) == "bridge_ready")
            << c.kind;
        EXPECT_EQ(Count("work_finish") - finishSounds, c.sound != nullptr && std::string(c.sound) == "work_finish")
            << c.kind;
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(bridge.ownHandle)));
    }
    // An ambience voice plays: the deed counts, the sound waits.
    ambience->voices.Append(GetSound(PoolString("work_finish"))->PlayAt(512.0f, true));
    Bridge& bridge = Put(1);
    const int32_t sounds = Count("bridge_ready");
    const int32_t points = game->expirienceManager->levelPoints;
    bridge.OnWorkDone(MakeTask4(Handle<>(), PoolString("build"), 1.0f, 1));
    EXPECT_EQ(Count("bridge_ready"), sounds);
    EXPECT_EQ(game->expirienceManager->levelPoints, points + 7);
    // The voice is stopped and the list cleared, so no sound is left playing for TearDown.
    sndStop(ambience->voices.ItemAt(0)->engineSound);
    ambience->voices.Clear();
}

TEST_F(BridgeTest, TheTrollsBlowClosesTheWayAtOnceAndTheBridgeCrumblesForFiveSeconds)
{
    Begin(5);
    Bridge& bridge = Put(1, [](GameObjectEditor& p) { p.tag = PoolString("drop"); });
    Repair(bridge);
    Step(5);
    EXPECT_FALSE(bridge.hittable);

    // As the troll does for every "drop" bridge that stands.
    bridge.Break();
    EXPECT_EQ(bridge.footprintState, 0);
    EXPECT_TRUE(CellBlocked(410, 310));
    EXPECT_TRUE(bridge.blocking);
    EXPECT_EQ(bridge.dust->started, 1);
    Step();
    // The crumble lowers the blend by 0.2 per second, so one step takes 0.2 * kStep off 1.
    EXPECT_FLOAT_EQ(bridge.repairProgress, float(1.0 - 0.2 * double(kStep)));
    Step(99);
    const float blend = bridge.repairProgress;
    EXPECT_NEAR(blend, 1.0f - 0.2f * 100 * kStep, 1e-4f);
    // The broken picture comes in as the intact one goes.
    EXPECT_EQ(DrawnAlphas(bridge), (std::vector<uint32_t>{uint32_t(int32_t((1.0f - blend) * 255.0f) & 255),
                                                          uint32_t(int32_t(blend * 255.0f) & 255)}));
    // Not clickable while anything of it stands.
    const int32_t left = StepUntil([&] { return bridge.repairProgress == 0.0f; });
    // The 100 frames already stepped plus the rest make 295 frames, the five seconds of the
    // crumble.
    EXPECT_EQ(100 + left, 295);
    EXPECT_TRUE(bridge.NormalSelectable);
    EXPECT_FALSE(bridge.breaking);
    EXPECT_EQ(bridge.dust->started, 0);
    // Even with the crumble over, the bridge is expected to become hittable only after these
    // further steps.
    Step(293);
    EXPECT_TRUE(bridge.hittable);
    // Mended again: the deed again, the goal not twice.
    Repair(bridge);
    EXPECT_EQ(LevelGoal(5).GetProgress(), 1);
}

TEST_F(BridgeTest, TheCrumbleKeepsTheClickOffUntilTheLastFrame)
{
    Begin(5);
    Bridge& bridge = Put(1, [](GameObjectEditor& p) { p.broken = false; });
    bridge.Break();
    Step(294);
    // After 294 frames a little of the bridge still stands and the click stays off; the 295th
    // frame reaches 0 and turns it back on.
    EXPECT_GT(bridge.repairProgress, 0.0f);
    EXPECT_FALSE(bridge.hittable);
    EXPECT_FALSE(bridge.NormalSelectable);
    Step();
    EXPECT_EQ(bridge.repairProgress, 0.0f);
    EXPECT_TRUE(bridge.NormalSelectable);
}

TEST_F(BridgeTest, OnLevelTwentyTwoOnlyTheFirstHarmfulQuakeBreaksTheShakeBridges)
{
    Begin(22);
    Bridge& shaken = Put(1, [](GameObjectEditor& p) { p.broken = false; p.tag = PoolString("shake"); });
    Bridge& other = Put(2, [](GameObjectEditor& p) { p.broken = false; }, 600, 300);

    // A harmless quake: dust, nothing breaks.
    level->quakeFlag = true;
    level->StartEarthquake(1.0f);
    Step();
    EXPECT_EQ(shaken.dust->started, 1);
    EXPECT_EQ(other.dust->started, 0);
    StepUntil([&] { return !level->quakeActive; });
    Step();
    EXPECT_EQ(shaken.repairProgress, 1.0f);
    EXPECT_EQ(shaken.dust->started, 0);
    // A harmless quake leaves the shake bridge guarded.
    EXPECT_TRUE(shaken.quakeGuard);

    // The first harmful one breaks it at once: broken, blocking, clickable.
    level->quakeFlag = false;
    level->StartEarthquake(1.0f);
    Step();
    EXPECT_EQ(shaken.repairProgress, 0.0f);
    EXPECT_EQ(shaken.footprintState, 0);
    EXPECT_TRUE(CellBlocked(410, 310));
    EXPECT_TRUE(shaken.NormalSelectable);
    // After the harmful quake has broken it, the bridge can no longer be broken by a quake; the
    // untagged bridge stays intact.
    EXPECT_FALSE(shaken.quakeBreakable);
    EXPECT_EQ(other.repairProgress, 1.0f);
    StepUntil([&] { return !level->quakeActive && level->quakeIntensity <= 0.0f; });
    Step(5);

    // Mended, a later harmful quake leaves it standing.
    Repair(shaken);
    level->StartEarthquake(1.0f);
    Step(3);
    EXPECT_EQ(shaken.repairProgress, 1.0f);
    EXPECT_EQ(shaken.footprintState, 1);
}

TEST_F(BridgeTest, ABrokenShakeBridgeMendedAfterTheQuakeBreaksOnceMoreButEndsIntactAndUnclickable)
{
    Begin(22);
    Bridge& bridge = Put(1, [](GameObjectEditor& p) { p.tag = PoolString("shake"); });
    // A harmful quake, as the level's own quake starts one.
    level->quakeFlag = false;
    level->StartEarthquake(1.0f);
    Step();
    StepUntil([&] { return !level->quakeActive && level->quakeIntensity <= 0.0f; });
    Step(5);
    // After a harmful quake on a bridge that is already broken, the bridge is unguarded and still
    // breakable by a quake.
    EXPECT_FALSE(bridge.quakeGuard);
    EXPECT_TRUE(bridge.quakeBreakable);

    Order(bridge);
    // The first frame the repair lifts the blend, the old quake breaks the bridge once more.
    StepUntil([&] { return !bridge.quakeBreakable; });
    EXPECT_FALSE(bridge.quakeBreakable);
    EXPECT_EQ(bridge.repairProgress, 0.0f);
    EXPECT_TRUE(bridge.NormalSelectable);
    // The work goes on and ends with an intact bridge that takes no click.
    StepUntil([&] { return bridge.WorkTimer < 0.0f; });
    EXPECT_EQ(bridge.repairProgress, 1.0f);
    EXPECT_EQ(bridge.footprintState, 1);
    EXPECT_FALSE(CellBlocked(410, 310));
    EXPECT_FALSE(bridge.NormalSelectable);
    Step(3);
    EXPECT_FALSE(bridge.hittable);
    EXPECT_FALSE(bridge.glowOnHover);
}

TEST_F(BridgeTest, OnLevelTwentyThreeTheDestroyAllBridgeSetsTheRockOffUnlessAQuakeBrokeIt)
{
    Begin(23);
    // A long fall, so that the rock is still on its way when the repair is done.
    MetadataNative::Skala23Setting& fall = MetadataNative::gMetadata.Level.Skala23Setting;
    // The fall settings are global metadata, so they are saved here and restored at the end.
    const auto keptStart = fall.start;
    const auto keptEnd = fall.end;
    const float keptTime = fall.time;
    fall.start = {100.0f, 0.0f};
    fall.end = {100.0f, 760.0f};
    // A fall time of 1000 keeps the rock on its way long after the repair has ended.
    fall.time = 1000.0f;
    Handle<Rock> rock = CreateRock();
    level->AddObject(Handle<GameObject>::FromIndex(rock.Slot()));
    for (bool quakeFirst : {true, false})
    {
        SCOPED_TRACE(quakeFirst ? "after a quake" : "first repair");
        Bridge& bridge = Put(1, [](GameObjectEditor& p) { p.tag = PoolString("destroy_all"); });
        if (quakeFirst)
            bridge.quakeBreakable = false;
        Repair(bridge);
        // Only the first repair, of a bridge no quake broke, triggers the rock.
        EXPECT_EQ(rock->triggered, !quakeFirst);
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(bridge.ownHandle)));
    }
    fall.start = keptStart;
    fall.end = keptEnd;
    fall.time = keptTime;
}

class BridgeLightTest : public BridgeTest
{
protected:
    // Level 5 is a night level: its metadata file says so.
    void PutNight()
    {
        folder.Put(testkit::LevelMetadataPath(5),
                   testkit::LevelMetadataFile("<Field Name=\"Weather\"><SimpleField Name=\"Night\" Value=\"true\"/></Field>"));
        fileForgetListings();
    }

    // A light of the colour on the first bridge angle.
    void AddLight(int32_t r, int32_t g, int32_t b, Game::IntPoint offset)
    {
        // The list takes the new light, and the revision is bumped so that the bridge views see
        // the change.
        auto* light = new MetadataNative::LightSource();
        light->Light.Path = PoolString(kLightImage);
        light->Light.Offset = offset;
        light->Color.R = r;
        light->Color.G = g;
        light->Color.B = b;
        MetadataNative::MetaList<MetadataNative::LightSource>& list =
            MetadataNative::gMetadata.Objects.Bridges.Bridge_0.LightSources;
        light->parent = &list;
        list.Append(light);
        ++list.revision;
    }

    // The colours of the quads the night layer's pass draws.
    std::vector<uint32_t> Lights()
    {
        // The night overlay is expected to be a ShadowMap; without one the test fails and gets no
        // colours.
        auto* night = dynamic_cast<ShadowMap*>(level->weatherOverlay.Get());
        EXPECT_NE(night, nullptr);
        std::vector<uint32_t> colours;
        if (night == nullptr)
            return colours;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     night->RenderToTarget(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v < d.vertices.size(); v += 6)
                colours.push_back(d.vertices[v].diffuse);
        return colours;
    }
};

TEST_F(BridgeLightTest, AnIntactBridgeFadesItsLightsInOnceTheDustIsGoneAndOutAsItCrumbles)
{
    PutNight();
    // The components 0x1FF, 0x80 and 0x210 keep only their low bytes FF, 80 and 10.
    AddLight(0x1FF, 0x80, 0x210, {5, 6});
    Begin(5);
    Bridge& bridge = Put(1);
    // An intact deck (21) and an intact stone bridge (201) are placed as well. Neither is expected
    // to draw a light.
    Put(21, [](GameObjectEditor& p) { p.broken = false; }, 600, 300);
    Bridge& stone = Put(201, [](GameObjectEditor& p) { p.broken = false; }, 600, 500);
    Step(2);
    // The broken bridge draws no light.
    EXPECT_TRUE(Lights().empty());

    Repair(bridge);
    Step();
    // The dust still has particles: the lights wait.
    if (bridge.dust->items.Count() > 0)
    {
        EXPECT_EQ(bridge.lightAlpha, 0.0f);
    }
    StepUntil([&] { return bridge.dust->items.Count() == 0; });
    Step(30);
    // The light alpha rises by about 1 per second once the dust is gone: 30 steps give about 30 *
    // kStep, with two steps of slack for the frame it starts on.
    EXPECT_NEAR(bridge.lightAlpha, 30 * kStep, 2 * kStep);
    const uint32_t alpha = uint32_t(int32_t(bridge.lightAlpha * 255.0f) & 255);
    // Only the bridge with a view draws: the low bytes of the colour, the light's alpha.
    EXPECT_EQ(Lights(), std::vector<uint32_t>{alpha << 24 | 0xFF8010u});
    Step(60);
    // After 60 more steps it is clamped at 1.
    EXPECT_EQ(bridge.lightAlpha, 1.0f);
    EXPECT_EQ(stone.lights.Get(), nullptr);

    // The crumble: no light from its first frame, the alpha falls at one per second.
    bridge.Break();
    Step(10);
    EXPECT_TRUE(Lights().empty());
    // The alpha falls at the same rate, 10 steps taking 10 * kStep off 1.
    EXPECT_NEAR(bridge.lightAlpha, 1.0f - 10 * kStep, 1e-4f);
}

TEST_F(BridgeLightTest, TheLightViewsAreMadeOnceRefreshedAndRebuiltWhenTheListChanges)
{
    AddLight(10, 20, 30, {0, 0});
    Begin(5);
    Bridge& bridge = Put(1, [](GameObjectEditor& p) { p.broken = false; });
    Metadata::Bridge& view = *bridge.lights.Get();
    Handle<Metadata::LightSource> first = view.GetLightSource(0);
    Handle<Animation> picture = first->GetAnimation();
    ASSERT_NE(picture.Get(), nullptr);
    EXPECT_EQ(ResourceOf(picture), Picture(kLightImage));
    // A renamed picture is bound again on the next request, in the same animation.
    PutFramedAnimation(std::string(kLightImage) + "2", {1, 8.0f, 8.0f, 0.0f, 0.0f});
    first->native->Light.Path = PoolString((std::string(kLightImage) + "2").c_str());
    // The revision bump makes the next request bind the new picture into the same animation and
    // the same light-source view.
    ++first->native->Light.revision;
    EXPECT_EQ(view.GetLightSource(0).Get(), first.Get());
    EXPECT_EQ(first->GetAnimation().Get(), picture.Get());
    EXPECT_EQ(ResourceOf(picture), Picture(std::string(kLightImage) + "2"));

    // Adding a light rebuilds the view: the first entry is a new object wrapping the same native
    // light.
    AddLight(1, 2, 3, {0, 0});
    Handle<Metadata::LightSource> again = view.GetLightSource(0);
    EXPECT_NE(again.Get(), first.Get());
    EXPECT_EQ(again->native, first->native);
    EXPECT_NE(view.GetLightSource(1).Get(), nullptr);
}

TEST_F(BridgeLightTest, AfterTheFirstFrameTheLightsAllocateNothing)
{
    PutNight();
    AddLight(10, 20, 30, {0, 0});
    AddLight(40, 50, 60, {4, 4});
    Begin(5);
    Bridge& bridge = Put(1, [](GameObjectEditor& p) { p.broken = false; });
    Step(80);
    // Eighty steps bring the intact bridge's lights to full alpha.
    ASSERT_EQ(bridge.lightAlpha, 1.0f);
    ShadowMap& night = *dynamic_cast<ShadowMap*>(level->weatherOverlay.Get());
    // One frame is rendered first, so anything made on first use exists before the counts are
    // taken.
    night.RenderToTarget(*queue);
    queue->Flush();
    // No view, colour or animation made anew: the block manager holds as many blocks as before.
    const int32_t before = gMemoryManager->liveCount;
    const int32_t cursor = gMemoryManager->cursor;
    for (int32_t frame = 0; frame < 100; ++frame)
        bridge.DrawShadow(*queue);
    EXPECT_EQ(gMemoryManager->liveCount, before);
    // Both the live count and the allocation cursor must be unchanged after a hundred shadow
    // draws.
    EXPECT_EQ(gMemoryManager->cursor, cursor);
    queue->Flush();
}
} // namespace
