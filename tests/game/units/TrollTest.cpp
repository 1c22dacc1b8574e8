// The troll on levels loaded from their files: its stone and fires on level 39, its stops, fires,
// druids and crystal on level 40, with the level's own update, presses at screen points and the
// draws recorded. The fires are lit and made quenchable where their own jobs would do it.

#include "game/buildings/DruidHut.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/WaterFactory.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/ShopDialog.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/RoadStone.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Almaz.h"
#include "game/quests/YetiCave.h"
#include "game/units/Druid.h"
#include "game/units/TrolDruid.h"
#include "game/units/Yeti.h"
#include "game/units/YetiMapObject.h"
#include "game/units/YetiWaypoint.h"
#include "testkit/DebugLog.h"

#include "game/quests/TreasureLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

constexpr const char* kTroll = "Objects\\Yeti";
constexpr const char* kStop = "Objects\\YetiWaypoint";
constexpr const char* kDruid = "Objects\\TrolDruid";
constexpr const char* kCrystal = "Objects\\Almaz";
constexpr const char* kFire = "Objects\\Fire\\trol";
constexpr const char* kBridge = "Objects\\Bridge\\drop";
constexpr const char* kStone = "Objects\\RoadStone\\trol";
constexpr const char* kCave = "Objects\\YetiCave";

// One placed record of the level file.
struct Put
{
    std::string kind;
    int32_t x = 0;
    int32_t y = 0;
    int32_t order = -1;
    std::string tag = {};
};

// Frames of each look: the breath is long enough for its particles (12, 25) and the freeze (20),
// the attack strikes at frame 20.
struct LookFrames
{
    const char* set;
    int32_t frames;
};
constexpr LookFrames kLooks[] = {{"stand", 2},   {"move", 2}, {"blow", 30},
                                 {"attack", 24}, {"fear", 5}, {"cast", 5}};

// The stop's points: 0 the troll's anchor, 1..3 the druids beside a troll facing n or se, 4..6 beside
// one facing sw or w; the third value is the druid's direction.
const std::vector<WorkPoint> kStopPoints = {{10, 20, 0, false}, {30, 0, 2, false},  {30, 20, 3, false},
                                            {30, 40, 4, false}, {-30, 0, 5, false}, {-30, 20, 6, false},
                                            {-30, 40, 7, false}};

class TrollTest : public treasuretest::TreasureLevelTest
{
protected:
    void SetUp() override
    {
        TreasureLevelTest::SetUp();
        for (const LookFrames& look : kLooks)
            for (const char* d : {"w", "sw"})
                PutFramedAnimation(std::string("data\\images\\trol\\") + look.set + "\\" + d,
                                   {look.frames, 80.0f, 100.0f, 0.0f, 0.0f});
        PutFramedAnimation("data\\images\\objects\\RoadObstacles\\trol_obstacle", {1, 40.0f, 30.0f});
        PutFramedAnimation("data\\images\\trol\\stone", {1, 81.0f, 100.0f, -5.0f, -10.0f});
        PutFramedAnimation("data\\images\\trol\\ring\\back", {3, 30.0f, 11.0f});
        PutFramedAnimation("data\\images\\trol\\ring\\front", {3, 30.0f, 13.0f});
        for (const char* d : {"n", "nw", "w", "sw", "s"})
            PutFramedAnimation(std::string("data\\images\\druid\\stand2\\") + d, {1, 40.0f, 50.0f});
        for (const char* d : {"w_f", "nw_f"})
            PutFramedAnimation(std::string("data\\images\\druid\\stand2\\") + d, {1, 41.0f, 50.0f});
        for (const char* effect : {"show_dust.pyro", "killdust.pyro", "ice_brave.pyro", "ice_attack.pyro",
                                   "icebolt.pyro", "destroy1.pyro", "fire.pyro", "coal.pyro", "fire_big.pyro",
                                   "meteo2.pyro", "after_meteo.pyro"})
            PutEffect(effect);
        for (const char* sound : {"troll_breath", "troll_iceblast_cast", "troll_iceblast_fly_and_hit",
                                  "troll_destroy_bridges", "troll_petrification", "Ice_Break"})
            PutSound(sound);
        MetadataNative::TrollSettings& settings = MetadataNative::gMetadata.Objects.TrollSettings;
        settings.Probability = 1.0f;
        settings.Speed = 400.0f;
        settings.Limmit = 50.0f;
        settings.Limmit2 = 60.0f;
        settings.Limmit3 = 70.0f;
    }

    void TearDown() override
    {
        MetadataNative::TrollSettings& settings = MetadataNative::gMetadata.Objects.TrollSettings;
        settings.Speed = settings.Probability = settings.Limmit = settings.Limmit2 = settings.Limmit3 = 0.0f;
        UnlinkHuts();
        TreasureLevelTest::TearDown();
    }

    // The huts and their druids name each other: unlinked before their level goes.
    void UnlinkHuts()
    {
        if (level.Get() == nullptr)
            return;
        for (int32_t i = 0; i < level->druidHuts.Count(); ++i)
            if (auto* hut = dynamic_cast<DruidHut*>(level->druidHuts.ItemAt(i).Get()))
                hut->druid = Handle<>();
        level->druidHuts.Clear();
    }

    static ObjectEditor* KindOf(const std::string& name)
    {
        const PoolString key(name.c_str());
        ObjectEditor* kind = nullptr;
        if (name == kTroll)
            kind = GetOrCreateEditor<YetiEditor>(key);
        else if (name == kStop)
            kind = GetOrCreateEditor<YetiWaypointEditor>(key);
        else if (name == kDruid)
            kind = GetOrCreateEditor<TrolDruidEditor>(key);
        else if (name == kCrystal)
            kind = GetOrCreateEditor<AlmazEditor>(key);
        else if (name == kFire)
            kind = GetOrCreateEditor<FireEditor>(key);
        else if (name == kBridge)
            kind = GetOrCreateEditor<BridgeEditor>(key);
        else if (name == kCave)
            kind = GetOrCreateEditor<YetiCaveEditor>(key);
        else
        {
            kind = GetOrCreateEditor<RoadStoneEditor>(key);
            kind->variant = RoadStone::kTrollVariant;
        }
        if (kind->workerPoints.Count() == 0)
        {
            if (name == kStop)
                for (const WorkPoint& p : kStopPoints)
                    kind->workerPoints.Append(p);
            else
                kind->workerPoints.Append({40, 110, 4, false});
            kind->enterPoints.Append({40, 110, 4, false});
        }
        return kind;
    }

    // Writes the level's file and loads it with the main building, a druid hut with its druid and
    // the counters; the troll's and the troll druids' casts are one druid for a second, free.
    Level& Open(int32_t number, const std::vector<Put>& placed)
    {
        std::vector<testkit::EditorsNode> records;
        for (const Put& p : placed)
        {
            KindOf(p.kind);
            testkit::EditorsNode record = testkit::EditorElement(p.kind, 3);
            record.Attr("x", std::to_string(p.x)).Attr("y", std::to_string(p.y));
            if (p.order >= 0)
                record.Attr("order", std::to_string(p.order));
            if (!p.tag.empty())
                record.Attr("tag", p.tag);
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
        for (const char* key : {"kill_trol", "trol_druid"})
        {
            ObjectInfo& info = BalanceRow(key);
            info.ResetData();
            info.peopleCost = 1;
            info.timeCost = 1.0f;
        }
        People(3.0f);
        level->timeStopped = true;
        Goal(103, 1);
        Goal(107, 1);
        AddPlace(13, 700.0f, 600.0f);
        CurrentLevelMap()->Refresh(true, false);
        return *level.Get();
    }

    // The siege: stops of orders 1, 2 (facing sw), 2 again later in the list (facing w) and 100
    // (facing n), the fires of orders 1 and 2 (no digit names order 100: the last fire stays the
    // troll's), a camp fire, the troll druids and the crystal.
    Level& OpenSiege(bool crystal = true, int32_t druidCount = 2)
    {
        std::vector<Put> placed = {{kTroll, 300, 300},
                                   {kStop, 600, 200, 100, "0"},
                                   {kStop, 400, 400, 1, "3"},
                                   {kStop, 200, 500, 2, "5"},
                                   {kStop, 500, 500, 2, "6"},
                                   {kFire, 350, 250, -1, "trol1"},
                                   {kFire, 150, 450, -1, "trol2"},
                                   {kFire, 800, 300, -1, "camp"}};
        for (int32_t i = 0; i < druidCount; ++i)
            placed.push_back({kDruid, 0, 0});
        if (crystal)
            placed.push_back({kCrystal, 900, 100});
        return Open(40, placed);
    }

    // A finished factory at the rectangle.
    template <class T> T& PlaceFactory(const Handle<T>& factory, FloatRect rect)
    {
        ObjectEditor* kind = factory->editorRecord;
        if (kind != nullptr && kind->enterPoints.Count() == 0)
            kind->enterPoints.Append({40, 70, 4, false});
        T& placed = Place(factory, kind != nullptr ? kind : Kind(15, {{40, 70, 4, false}}), rect);
        placed.buildProgress = 1.0f;
        return placed;
    }

    template <class T> std::vector<T*> All()
    {
        std::vector<T*> out;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* o = dynamic_cast<T*>(level->ObjectAt(i)))
                out.push_back(o);
        return out;
    }
    template <class T> T& One() { return *All<T>().at(0); }
    YetiMapObject& TrollObject() { return One<YetiMapObject>(); }
    Yeti& Figure() { return *TrollObject().Troll(); }
    Fire& FireTagged(const std::string& tag)
    {
        for (Fire* fire : All<Fire>())
            if (std::string(fire->placementRecord->tag.CStr()) == tag)
                return *fire;
        throw 0;
    }
    // The fire burns, as its lighting job leaves it; the troll may put it out.
    static void Light(Fire& fire)
    {
        fire.lit = true;
        fire.blocking = true;
    }

    bool StepUntil(const std::function<bool()>& done, int32_t limit = 2000)
    {
        for (int32_t i = 0; i < limit && !done(); ++i)
            Step();
        return done();
    }

    // Each quad one draw of the object puts on the screen: corner, size and alpha. A quad of alpha
    // 0 is never queued.
    struct Box
    {
        float x, y, w, h;
        uint32_t alpha;
    };
    std::vector<Box> Boxes(GameObject& object)
    {
        std::vector<Box> boxes;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
            {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (size_t k = v; k < v + 6; ++k)
                {
                    x0 = std::min(x0, d.vertices[k].x);
                    y0 = std::min(y0, d.vertices[k].y);
                    x1 = std::max(x1, d.vertices[k].x);
                    y1 = std::max(y1, d.vertices[k].y);
                }
                boxes.push_back({x0, y0, x1 - x0, y1 - y0, d.vertices[v].diffuse >> 24});
            }
        return boxes;
    }
    // The rings drawn with the troll: 11 (back) and 13 (front) high.
    int32_t RingCount(GameObject& troll)
    {
        int32_t rings = 0;
        for (const Box& b : Boxes(troll))
            rings += b.h == 11.0f || b.h == 13.0f ? 1 : 0;
        return rings;
    }
    // The alphas of the quads of the width.
    std::vector<uint32_t> AlphasOfWidth(GameObject& object, float width)
    {
        std::vector<uint32_t> alphas;
        for (const Box& b : Boxes(object))
            if (b.w == width)
                alphas.push_back(b.alpha);
        return alphas;
    }

    const char* AnimName(const Yeti& yeti)
    {
        const OrientedAnimation* a = yeti.currentAnim.Get();
        return a == yeti.standAnim.Get()    ? "stand"
               : a == yeti.blowAnim.Get()   ? "blow"
               : a == yeti.fearAnim.Get()   ? "fear"
               : a == yeti.castAnim.Get()   ? "cast"
               : a == yeti.attackAnim.Get() ? "attack"
                                            : "other";
    }

    // The waypoint of the order that comes first in the level's list.
    YetiWaypoint& Stop(int32_t order, int32_t nth = 0)
    {
        for (YetiWaypoint* stop : All<YetiWaypoint>())
            if (stop->Order() == order && nth-- == 0)
                return *stop;
        throw 0;
    }

    // The stop's fire is lit and the troll runs through fear and breath; true once it has moved on.
    bool DriveThroughStop(const std::string& fireTag)
    {
        YetiMapObject& troll = TrollObject();
        const Handle<> before = troll.currentStop;
        Light(FireTagged(fireTag));
        return StepUntil([&] { return troll.currentStop.Slot() != before.Slot(); }, 1500);
    }
};

TEST_F(TrollTest, TheSiegeStartsAtTheSmallestOrderWithItsFireDruidsAndHiddenCrystal)
{
    OpenSiege();
    YetiMapObject& troll = TrollObject();
    Yeti& yeti = Figure();
    // The figure follows its level object in the screen's list.
    EXPECT_GT(level->objects.IndexOf(troll.troll),
              level->objects.IndexOf(Handle<>::FromIndex(troll.ownHandle)));
    EXPECT_EQ(troll.x, 300.0f - 5.0f);
    EXPECT_EQ(troll.y, 300.0f - 10.0f);
    EXPECT_EQ(troll.currentStop.Get(), &Stop(1));
    EXPECT_EQ(yeti.waypointOrder, 1);
    EXPECT_EQ(yeti.trollFire.Get(), &FireTagged("trol1"));
    EXPECT_TRUE(FireTagged("trol1").trollLink);
    EXPECT_FALSE(FireTagged("trol2").trollLink);
    EXPECT_EQ(yeti.facing, 3);
    EXPECT_EQ(yeti.speed, 70.0f);
    // Listed once, though the link ran at the stop and again in the loader's pass.
    ASSERT_EQ(yeti.druids.Count(), 2);
    const YetiWaypoint& first = Stop(1);
    for (int32_t i = 0; i < 2; ++i)
    {
        const TrolDruid& druid = *yeti.DruidAt(i);
        EXPECT_EQ(druid.x, first.x + float(kStopPoints[size_t(i + 1)].x));
        EXPECT_EQ(druid.y, first.y + float(kStopPoints[size_t(i + 1)].y));
        EXPECT_EQ(druid.direction, kStopPoints[size_t(i + 1)].orientation);
        EXPECT_FALSE(druid.NormalSelectable);
    }
    Almaz& crystal = One<Almaz>();
    EXPECT_FALSE(crystal.shown);
    EXPECT_FALSE(crystal.NormalSelectable);
    EXPECT_EQ(troll.goalLink.Get(), LevelGoalItem(107).Get());
    EXPECT_TRUE(troll.druidJob);

    // Unfrightened, the troll stays at its stop and cannot be clicked.
    Step(400);
    EXPECT_EQ(troll.currentStop.Get(), &Stop(1));
    EXPECT_FALSE(troll.frightenedHere);
    EXPECT_STREQ(AnimName(yeti), "stand");
    Step();
    EXPECT_EQ(level->HitTestObjects({troll.x + 40.0f, troll.y + 50.0f}).Get() == &troll, false);
}

TEST_F(TrollTest, EachLitFireFrightensTheTrollOnceThenItBreathesWaitsAndJumpsToTheNextStop)
{
    OpenSiege();
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0), {700.0f, 650.0f, 80.0f, 60.0f});
    WaterFactory& well = PlaceFactory(CreateWaterFactory(), {800.0f, 650.0f, 80.0f, 60.0f});
    farm.iceTarget = well.iceTarget = true;
    YetiMapObject& troll = TrollObject();
    Yeti& yeti = Figure();
    Fire& camp = FireTagged("camp");
    Light(camp);

    Light(FireTagged("trol1"));
    Step();
    EXPECT_TRUE(troll.frightenedHere);
    EXPECT_STREQ(AnimName(yeti), "fear");
    EXPECT_FALSE(farm.iceTarget);
    EXPECT_TRUE(well.iceTarget);
    // Fear first, then the breath with the scheduler paused.
    ASSERT_TRUE(StepUntil([&] { return yeti.breathing; }));
    EXPECT_STREQ(AnimName(yeti), "blow");
    EXPECT_TRUE(yeti.schedulerPaused);
    // Its second half puts out the troll fire and every quenchable fire.
    ASSERT_TRUE(StepUntil([&] { return !FireTagged("trol1").lit; }));
    EXPECT_FALSE(FireTagged("trol1").trollLink);
    EXPECT_FALSE(camp.lit);
    // Lit again at the same stop: no second fright.
    Light(FireTagged("trol1"));
    ASSERT_TRUE(StepUntil([&] { return !yeti.breathing; }));
    int32_t frights = 0;
    float waited = 0.0f;
    while (troll.currentStop.Get() == &Stop(1) && waited < 10.0f)
    {
        frights += yeti.afraid ? 1 : 0;
        Step();
        waited += kStep;
    }
    EXPECT_EQ(frights, 0);
    EXPECT_NEAR(waited, 3.0f, 0.05f);

    // The first of the two stops of order 2 in the list; the anchor stands on its point 0.
    YetiWaypoint& second = Stop(2);
    EXPECT_EQ(troll.currentStop.Get(), &second);
    EXPECT_EQ(troll.lastStop.Get(), &second);
    EXPECT_TRUE(Stop(1).visited);
    EXPECT_EQ(troll.x, 200.0f + 10.0f - 0.5f * 81.0f);
    EXPECT_EQ(troll.y, 500.0f + 20.0f - 0.5f * 100.0f);
    EXPECT_EQ(yeti.facing, 5);
    EXPECT_FLOAT_EQ(yeti.windAngle, 3.9269910f);
    EXPECT_TRUE(yeti.windMirrored);
    EXPECT_FALSE(yeti.schedulerPaused);
    EXPECT_EQ(yeti.trollFire.Get(), &FireTagged("trol2"));
    // Facing sw: the druids from point 4, 40 left of and 20 above it.
    for (int32_t i = 0; i < 2; ++i)
    {
        const TrolDruid& druid = *yeti.DruidAt(i);
        EXPECT_EQ(druid.x, 200.0f + float(kStopPoints[size_t(4 + i)].x) - 40.0f);
        EXPECT_EQ(druid.y, 500.0f + float(kStopPoints[size_t(4 + i)].y) - 20.0f);
        EXPECT_EQ(druid.direction, kStopPoints[size_t(4 + i)].orientation);
    }

    ASSERT_TRUE(DriveThroughStop("trol2"));
    EXPECT_EQ(troll.currentStop.Get(), &Stop(2, 1));
    EXPECT_EQ(yeti.facing, 6);
    EXPECT_EQ(yeti.windOffset.x, -20.0f);
    EXPECT_FALSE(troll.finalReached);
    EXPECT_FALSE(troll.NormalSelectable);

    // Order 2 again: its fire is still "trol2".
    ASSERT_TRUE(DriveThroughStop("trol2"));
    EXPECT_EQ(troll.currentStop.Get(), &Stop(100));
    EXPECT_TRUE(troll.finalReached);
    EXPECT_TRUE(yeti.schedulerPaused);
    EXPECT_TRUE(troll.NormalSelectable && troll.hittable && troll.glowOnHover);
    EXPECT_EQ(yeti.facing, 0);
    EXPECT_EQ(yeti.windAngle, 0.0f);
    // Facing n: the druids from point 1 again.
    for (int32_t i = 0; i < 2; ++i)
    {
        const TrolDruid& druid = *yeti.DruidAt(i);
        EXPECT_EQ(druid.x, 600.0f + float(kStopPoints[size_t(1 + i)].x) - 40.0f);
        EXPECT_EQ(druid.y, 200.0f + float(kStopPoints[size_t(1 + i)].y) - 20.0f);
    }
    // The scheduler stays paused there for good, through the last fright and breath.
    EXPECT_EQ(yeti.trollFire.Get(), &FireTagged("trol2"));
    Light(FireTagged("trol2"));
    Step(600);
    EXPECT_TRUE(yeti.schedulerPaused);
    EXPECT_EQ(troll.currentStop.Get(), &Stop(100));
}

TEST_F(TrollTest, AtTheLastStopTheDruidsCastTurnsTheTrollToStoneAndTheCaveTakesIt)
{
    OpenSiege();
    // The cave behind the level's other objects.
    ObjectEditor* caveKind = KindOf(kCave);
    GameObjectEditor* cavePlacement = objects.Placement(caveKind);
    cavePlacement->x = 900;
    cavePlacement->y = 650;
    Handle<GameObject> cave = level->CreateObject(caveKind, cavePlacement);
    level->AddObject(cave);
    YetiMapObject& troll = TrollObject();
    Yeti& yeti = Figure();
    ASSERT_TRUE(DriveThroughStop("trol1"));
    ASSERT_TRUE(DriveThroughStop("trol2"));
    ASSERT_TRUE(DriveThroughStop("trol2"));
    ASSERT_TRUE(troll.finalReached);
    Step(5);

    // The press orders a druid job that waits in the worker queue; a right click cancels it there.
    Press(troll);
    ASSERT_EQ(troll.WorkTimer, 0.0f);
    GlobalTask* job = QueuedJob(troll);
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->druidJob);
    Task& cast = *FirstWorkStep(*job);
    EXPECT_STREQ(cast.name.CStr(), "cast");
    EXPECT_EQ(cast.needsRoute, 0);
    troll.OnMouseDown({troll.x + 1.0f, troll.y + 1.0f}, -1);
    EXPECT_EQ(QueuedJob(troll), nullptr);
    EXPECT_EQ(troll.WorkTimer, -1.0f);

    Press(troll);
    ASSERT_NE(QueuedJob(troll), nullptr);
    Almaz& crystal = One<Almaz>();
    std::vector<float> seen;
    bool crystalEarly = false;
    ASSERT_TRUE(StepUntil(
        [&]
        {
            if (troll.WorkTimer > 0.0f)
            {
                seen.push_back(yeti.petrification);
                crystalEarly |= crystal.shown && troll.WorkTimer <= 0.2f;
            }
            return yeti.petrification == 1.0f;
        },
        4000));
    EXPECT_FALSE(crystalEarly);
    EXPECT_TRUE(crystal.shown && crystal.NormalSelectable);
    ASSERT_GT(seen.size(), 10u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(Count("troll_petrification"), 1);
    EXPECT_EQ(Item(107).GetProgress(), 1);
    EXPECT_EQ(yeti.facing, 3);
    EXPECT_EQ(troll.WorkTimer, -1.0f);
    EXPECT_FALSE(troll.NormalSelectable);
    // The stone (81 wide) shows fully, the body (80 wide) not at all.
    EXPECT_EQ(AlphasOfWidth(troll, 81.0f), (std::vector<uint32_t>{255u}));
    EXPECT_TRUE(AlphasOfWidth(troll, 80.0f).empty());

    // The cleared rubble sends it into the cave through the opened stop.
    YetiWaypoint& last = Stop(100);
    ASSERT_TRUE(last.blocking);
    const float startDistance = std::hypot(cave->x - troll.x, cave->y - troll.y);
    troll.GoToCave();
    EXPECT_EQ(troll.goalLink.Get(), nullptr);
    EXPECT_FALSE(last.blocking);
    EXPECT_EQ(last.footprintState, 1);
    Step();
    ASSERT_NE(yeti.currentTask.Get(), nullptr);
    Step(60);
    EXPECT_LT(std::hypot(cave->x - troll.x, cave->y - troll.y), startDistance - 30.0f);
    // The level object follows its walking figure a frame behind.
    EXPECT_NEAR(troll.x, yeti.x, 2.0f);
}

TEST_F(TrollTest, OnLevel39TheTrollWakesAtItsStoneBreathesQuenchesTwiceAndHides)
{
    Open(39, {{kStone, 500, 300, -1, "trol"},
              {kStone, 620, 300, -1, "trolx"},
              {kTroll, 300, 300},
              {kFire, 100, 500},
              {kFire, 150, 500}});
    Goal(103, 5);
    YetiMapObject& troll = TrollObject();
    Yeti& yeti = Figure();
    std::vector<RoadStone*> stones = All<RoadStone>();
    ASSERT_EQ(stones.size(), 2u);
    EXPECT_EQ(yeti.caveStone.Get(), stones[0]);
    EXPECT_FALSE(yeti.shown);
    EXPECT_EQ(yeti.facing, 5);
    EXPECT_FLOAT_EQ(yeti.windAngle, 3.9269910f);
    EXPECT_TRUE(Drawn(troll).empty());
    std::vector<Fire*> fires = All<Fire>();
    Light(*fires[0]);
    // The second burns as a fire lit from the start does: without the obstacle flag, out of the troll's reach.
    fires[1]->lit = true;
    fires[1]->blocking = false;

    // A worker's order on the stone: the troll wakes once its work passes 0.8, once only.
    stones[1]->WorkTimer = 0.95f;
    ObjectInfo& stoneRow = BalanceRow("road_trol_stone");
    stoneRow.ResetData();
    stoneRow.peopleCost = 1;
    stoneRow.timeCost = 1.0f;
    Step(5);
    Press(*stones[0]);
    ASSERT_EQ(stones[0]->WorkTimer, 0.0f);
    float lastWork = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&]
        {
            if (!yeti.waking)
                lastWork = stones[0]->WorkTimer;
            return yeti.waking;
        },
        3000));
    // The worker's step writes the stone's work after the troll's update has read it: one frame late.
    EXPECT_LE(lastWork, 0.8f + kStep + 1e-4f);
    EXPECT_GT(stones[0]->WorkTimer, 0.8f);
    EXPECT_EQ(yeti.caveStone.Get(), nullptr);
    EXPECT_EQ(Item(103).GetProgress(), 1);
    EXPECT_TRUE(yeti.dustParticles->started);
    float waited = 0.0f;
    for (int32_t i = 0; i < 5; ++i, waited += kStep)
        Step();
    ASSERT_LT(stones[0]->WorkTimer, 1.0f);
    EXPECT_EQ(Item(103).GetProgress(), 1);
    while (!yeti.shown && waited < 5.0f)
    {
        Step();
        waited += kStep;
    }
    EXPECT_NEAR(waited, 2.0f, 0.02f);
    EXPECT_TRUE(yeti.breathing);
    EXPECT_EQ(Count("troll_breath"), 1);
    EXPECT_FALSE(Drawn(troll).empty());

    ASSERT_TRUE(StepUntil([&] { return !yeti.breathing; }));
    EXPECT_FALSE(fires[0]->lit);
    EXPECT_TRUE(fires[1]->lit);
    EXPECT_STREQ(AnimName(yeti), "stand");
    waited = 0.0f;
    while (yeti.shown && waited < 5.0f)
    {
        Step();
        waited += kStep;
    }
    EXPECT_NEAR(waited, 2.0f, 0.03f);
}

TEST_F(TrollTest, TheIceBlastChoosesIdleIntactFactoriesAndBreaksBurningOnes)
{
    OpenSiege();
    Yeti& yeti = Figure();
    struct Case
    {
        const char* state;
        bool chosen;
    };
    const Case cases[] = {{"idle", true},   {"busy", false},  {"broken", false}, {"burning", false},
                          {"burnt", false}, {"chosen", true}, {"window", false}};
    std::vector<FoodFactory*> farms;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        FoodFactory& farm =
            PlaceFactory(CreateFoodFactory(0), {100.0f + 100.0f * float(i), 650.0f, 80.0f, 60.0f});
        const std::string state = cases[i].state;
        farm.WorkTimer = state == "busy" ? 0.0f : -1.0f;
        farm.broken = state == "broken";
        farm.burning = state == "burning";
        farm.burnt = state == "burnt";
        farm.iceTarget = state == "chosen";
        if (state == "window")
        {
            farm.ShowUnusablePopup();
            farm.InfoWindow = farm.UnusableWindow;
            dynamic_cast<PopUpWindow*>(farm.InfoWindow.Get())->shown = true;
        }
        farms.push_back(&farm);
    }
    WaterFactory& well = PlaceFactory(CreateWaterFactory(), {800.0f, 500.0f, 80.0f, 60.0f});

    // Nothing is drawn above a probability of 0.
    MetadataNative::gMetadata.Objects.TrollSettings.Probability = 0.0f;
    EXPECT_FALSE(yeti.IceBlast(false));
    MetadataNative::gMetadata.Objects.TrollSettings.Probability = 1.0f;
    for (FoodFactory* farm : farms)
        farm->iceTarget = farm == farms[5];
    // The scheduler's next run casts.
    yeti.castCooldown = 0.0f;
    Step();
    EXPECT_STREQ(AnimName(yeti), "cast");
    EXPECT_EQ(Count("troll_iceblast_cast"), 1);
    EXPECT_EQ(yeti.castCooldown, 50.0f);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(farms[i]->iceTarget, cases[i].chosen) << cases[i].state;
    EXPECT_FALSE(well.iceTarget);
    // The burnt one is marked broken instead.
    EXPECT_EQ(std::string(farms[4]->InfoKey.CStr()).rfind("broken ", 0), 0u);
    EXPECT_NE(std::string(farms[0]->InfoKey.CStr()).rfind("broken ", 0), 0u);
    // At the cast's end a bolt falls on each chosen factory; the sound plays at every factory but
    // the well.
    ASSERT_TRUE(StepUntil([&] { return std::string(AnimName(yeti)) == "stand"; }));
    EXPECT_EQ(Count("troll_iceblast_fly_and_hit"), int32_t(farms.size()));
    EXPECT_TRUE(farms[0]->iceBolt->started);
    EXPECT_FALSE(farms[1]->iceBolt->started);
}

TEST_F(TrollTest, TheDropAttackWaitsForEveryoneHomeThenBreaksTheDropBridgesOnce)
{
    std::vector<Put> placed = {{kTroll, 300, 300},
                               {kStop, 400, 400, 1, "3"},
                               {kFire, 350, 250, -1, "trol1"},
                               {kBridge, 500, 200, -1, "drop"},
                               {kBridge, 600, 200, -1, "drop"},
                               {kBridge, 700, 200, -1, "keep"},
                               {kDruid, 0, 0}};
    Open(40, placed);
    Yeti& yeti = Figure();
    std::vector<Bridge*> bridges = All<Bridge>();
    ASSERT_EQ(bridges.size(), 3u);
    for (Bridge* bridge : bridges)
        bridge->repairProgress = 1.0f;
    Worker& worker = *dynamic_cast<Worker*>(main->workers.ItemAt(0).Get());
    worker.outside = true;
    // An order waiting for its units, and the shop open.
    TrolDruid& other = One<TrolDruid>();
    other.StartAction();
    ASSERT_EQ(other.WorkTimer, 0.0f);
    auto* shop = dynamic_cast<ShopDialog*>(dynamic_cast<GUI*>(level->panel.Get())->shopDialog.Get());
    ASSERT_NE(shop, nullptr);
    shop->Open();
    main->highlight = 0.7f;

    yeti.dropCooldown = 0.0f;
    Step();
    EXPECT_TRUE(Yeti::DropEventActive);
    EXPECT_TRUE(level->inputRestricted);
    EXPECT_STREQ(AnimName(yeti), "stand");
    EXPECT_FALSE(shop->isOpen);
    EXPECT_EQ(main->highlight, 0.0f);
    EXPECT_EQ(other.WorkTimer, -1.0f);
    Step(120);
    EXPECT_TRUE(level->inputRestricted);
    EXPECT_STREQ(AnimName(yeti), "stand");
    EXPECT_EQ(bridges[0]->repairProgress, 1.0f);

    worker.outside = false;
    ASSERT_TRUE(StepUntil([&] { return std::string(AnimName(yeti)) == "attack"; }));
    EXPECT_FALSE(Yeti::DropEventActive);
    EXPECT_EQ(yeti.dropCooldown, 60.0f);
    ASSERT_TRUE(StepUntil([&] { return std::string(AnimName(yeti)) == "stand"; }));
    EXPECT_TRUE(bridges[0]->breaking && bridges[1]->breaking);
    EXPECT_FALSE(bridges[2]->breaking);
    EXPECT_EQ(Count("troll_destroy_bridges"), 2);
    EXPECT_FALSE(yeti.dropDone);
    // The input opens again once the shake has ended.
    ASSERT_TRUE(StepUntil([&] { return !level->quakeActive; }));
    Step();
    EXPECT_FALSE(level->inputRestricted);
}

// Fear cuts the attack short before it strikes: nothing is left to strike, and at the next stop,
// where the troll waits for its fire, the village keeps its input until the next attack is due;
// that one strikes and gives the input back.
TEST_F(TrollTest, AnAttackCutShortByFearLeavesNoDropBehindAndTheInputOpenAtTheNextStop)
{
    std::vector<Put> placed = {{kTroll, 300, 300},
                               {kStop, 400, 400, 1, "3"},
                               {kStop, 200, 500, 2, "5"},
                               {kFire, 350, 250, -1, "trol1"},
                               {kFire, 150, 450, -1, "trol2"},
                               {kBridge, 500, 200, -1, "drop"},
                               {kDruid, 0, 0},
                               {kDruid, 0, 0}};
    Open(40, placed);
    Bridge& bridge = *All<Bridge>()[0];
    bridge.repairProgress = 1.0f;
    YetiMapObject& troll = TrollObject();
    Yeti& yeti = Figure();
    yeti.dropCooldown = 0.0f;
    ASSERT_TRUE(StepUntil([&] { return std::string(AnimName(yeti)) == "attack"; }));
    ASSERT_TRUE(yeti.dropDone);
    EXPECT_TRUE(level->inputRestricted);

    Light(FireTagged("trol1"));
    Step();
    EXPECT_STREQ(AnimName(yeti), "fear");
    ASSERT_TRUE(StepUntil([&] { return troll.currentStop.Get() == &Stop(2) && !yeti.breathing; }));
    EXPECT_FALSE(yeti.dropDone);
    EXPECT_FALSE(bridge.breaking);
    EXPECT_EQ(bridge.repairProgress, 1.0f);
    // Open through the whole drop cooldown, up to the next attack.
    const int32_t cooldownSteps = int32_t(MetadataNative::gMetadata.Objects.TrollSettings.Limmit2 / kStep);
    int32_t open = 0;
    for (; open < cooldownSteps + 300 && std::string(AnimName(yeti)) != "attack"; ++open)
    {
        ASSERT_FALSE(level->inputRestricted) << open;
        Step();
    }
    ASSERT_STREQ(AnimName(yeti), "attack");
    ASSERT_TRUE(StepUntil([&] { return bridge.breaking; }));
    ASSERT_TRUE(StepUntil([&] { return !level->quakeActive; }));
    Step();
    EXPECT_FALSE(level->inputRestricted);
    // A lock another object holds (the winning sequence's, a rock's) outlives the troll's steps.
    level->HoldInput(bridge.ownHandle);
    Step(60);
    EXPECT_TRUE(level->inputRestricted);
    level->ReleaseInput(bridge.ownHandle);
}

TEST_F(TrollTest, ALevelLeftDuringTheDropAttackLoadsAgainUnlocked)
{
    std::vector<Put> placed = {{kTroll, 300, 300},
                               {kStop, 400, 400, 1, "3"},
                               {kFire, 350, 250, -1, "trol1"},
                               {kBridge, 500, 200, -1, "drop"}};
    Open(40, placed);
    All<Bridge>()[0]->repairProgress = 1.0f;
    dynamic_cast<Worker*>(main->workers.ItemAt(0).Get())->outside = true;
    Figure().dropCooldown = 0.0f;
    Step();
    ASSERT_TRUE(Yeti::DropEventActive);
    ASSERT_TRUE(level->inputRestricted);

    UnlinkHuts();
    LoadLevel(40);
    EXPECT_FALSE(Yeti::DropEventActive);
    EXPECT_FALSE(level->inputRestricted);
    Step();
    EXPECT_FALSE(level->inputRestricted);
}

TEST_F(TrollTest, ABreathFreezesOneFreeDruidWhoIsThenFreedByADruidsCast)
{
    OpenSiege(true, 3);
    YetiMapObject& troll = TrollObject();
    Yeti& yeti = Figure();
    Fire& fire = FireTagged("trol1");
    std::vector<TrolDruid*> druids = All<TrolDruid>();
    ASSERT_EQ(druids.size(), 3u);
    // A ring behind and one in front of the body for each free druid.
    EXPECT_EQ(RingCount(troll), 6);

    // The breath of the scheduler, with the fire's lighting just ordered, chooses one druid.
    fire.WorkTimer = 0.0f;
    yeti.breathCooldown = 0.0f;
    Step();
    ASSERT_TRUE(yeti.breathing);
    ASSERT_TRUE(StepUntil([&] { return !yeti.breathing; }));
    TrolDruid* frozen = nullptr;
    for (TrolDruid* druid : druids)
        if (druid->ice > 0.0f)
        {
            EXPECT_EQ(frozen, nullptr);
            frozen = druid;
        }
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->freezing || frozen->ice == 1.0f);
    EXPECT_FALSE(fire.Usable);
    EXPECT_EQ(RingCount(troll), 4);
    ASSERT_TRUE(StepUntil([&] { return frozen->NormalSelectable; }));
    EXPECT_EQ(frozen->ice, 1.0f);
    // Facing e, the frozen look (41 wide) differs from the free one (40 wide): only it shows.
    frozen->direction = 2;
    EXPECT_EQ(AlphasOfWidth(*frozen, 41.0f), (std::vector<uint32_t>{255u}));
    EXPECT_TRUE(AlphasOfWidth(*frozen, 40.0f).empty());

    // The freeze takes a second at one per second; clickable only at its end.
    TrolDruid* next = druids[0] == frozen ? druids[1] : druids[0];
    next->freezing = true;
    float took = 0.0f;
    while (!next->NormalSelectable && took < 3.0f)
    {
        EXPECT_LT(next->ice, 1.0f);
        Step();
        took += kStep;
    }
    EXPECT_NEAR(took, 1.0f, 0.02f);
    EXPECT_EQ(next->ice, 1.0f);

    // A druid's cast breaks the ice with its progress, to exactly 0.
    fire.WorkTimer = -1.0f;
    Step(5);
    Press(*frozen);
    ASSERT_EQ(frozen->WorkTimer, 0.0f);
    auto* druidQueue = dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get());
    ASSERT_EQ(druidQueue->jobs.Count(), 1);
    std::vector<float> ice;
    bool blendSeen = false;
    ASSERT_TRUE(StepUntil(
        [&]
        {
            if (frozen->WorkTimer > 0.0f)
                ice.push_back(frozen->ice);
            if (!blendSeen && frozen->ice > 0.3f && frozen->ice < 0.7f)
            {
                blendSeen = true;
                const std::vector<uint32_t> free = AlphasOfWidth(*frozen, 40.0f);
                const std::vector<uint32_t> iced = AlphasOfWidth(*frozen, 41.0f);
                EXPECT_EQ(free.size(), 1u);
                EXPECT_EQ(iced.size(), 1u);
                if (free.size() == 1u && iced.size() == 1u)
                {
                    EXPECT_NEAR(float(free[0]), (1.0f - frozen->ice) * 255.0f, 1.0f);
                    EXPECT_NEAR(float(iced[0]), frozen->ice * 255.0f, 1.0f);
                }
            }
            return frozen->WorkTimer == -1.0f;
        },
        4000));
    EXPECT_TRUE(blendSeen);
    ASSERT_GT(ice.size(), 10u);
    EXPECT_TRUE(std::is_sorted(ice.rbegin(), ice.rend()));
    EXPECT_EQ(frozen->ice, 0.0f);
    EXPECT_FALSE(frozen->NormalSelectable);
    EXPECT_EQ(Count("Ice_Break"), 1);
    EXPECT_EQ(AlphasOfWidth(*frozen, 40.0f), (std::vector<uint32_t>{255u}));
    EXPECT_TRUE(AlphasOfWidth(*frozen, 41.0f).empty());
    // One druid still carries ice: the fire stays unlightable and its ring is not drawn.
    Step();
    EXPECT_FALSE(fire.Usable);
    EXPECT_EQ(RingCount(troll), 4);
    next->ice = 0.0f;
    Step();
    EXPECT_TRUE(fire.Usable);
    EXPECT_EQ(RingCount(troll), 6);
}

TEST_F(TrollTest, AFreezeWithNoDruidBelowATenthChoosesNoneAndDrawsNothing)
{
    OpenSiege(true, 3);
    Yeti& yeti = Figure();
    std::vector<TrolDruid*> druids = All<TrolDruid>();
    struct Case
    {
        float ice[3];
        int32_t freezing; // -1: none may be chosen
    };
    // Two half freed beside a frozen one; every one frozen; a single one not frozen.
    const Case cases[] = {{{0.5f, 0.4f, 1.0f}, -1},
                          {{1.0f, 1.0f, 1.0f}, -1},
                          {{0.0f, 1.0f, 1.0f}, -1},
                          {{0.05f, 0.5f, 1.0f}, 0}};
    for (const Case& c : cases)
    {
        for (int32_t i = 0; i < 3; ++i)
        {
            druids[size_t(i)]->ice = c.ice[i];
            druids[size_t(i)]->freezing = false;
        }
        const uint32_t seed = gMemoryManager->randomSeed;
        yeti.FreezeRandomDruid();
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(druids[size_t(i)]->freezing, i == c.freezing) << c.ice[0] << " " << c.ice[1];
        if (c.freezing < 0)
        {
            EXPECT_EQ(gMemoryManager->randomSeed, seed);
        }
    }
}

TEST_F(TrollTest, ASiegeWithoutFiresOrCrystalAndWithFourDruidsRunsWithoutHarm)
{
    Open(40, {{kTroll, 300, 300},
              {kStop, 400, 400, 1, "x"},
              {kStop, 450, 400, 2, "9"},
              {kDruid, 0, 0},
              {kDruid, 0, 0},
              {kDruid, 0, 0},
              {kDruid, 0, 0}});
    YetiMapObject& troll = TrollObject();
    Yeti& yeti = Figure();
    EXPECT_EQ(yeti.trollFire.Get(), nullptr);
    EXPECT_EQ(yeti.crystal.Get(), nullptr);
    ASSERT_EQ(yeti.druids.Count(), 4);
    Step(300);
    EXPECT_EQ(troll.currentStop.Get(), &Stop(1));
    yeti.FreezeRandomDruid();
    yeti.Breathe();
    ASSERT_TRUE(StepUntil([&] { return !yeti.breathing; }));
    // Three rings each side, one log line however often it draws.
    const size_t before = testkit::CountOf(testkit::DebugLog(), "rings for 3");
    EXPECT_EQ(RingCount(troll), 6);
    EXPECT_EQ(RingCount(troll), 6);
    EXPECT_EQ(testkit::CountOf(testkit::DebugLog(), "rings for 3"), before + 1);
}

TEST_F(TrollTest, AHighlightedTrollIsDrawnAgainOnlyWhileOneBlinkChannelRunsAlone)
{
    OpenSiege();
    YetiMapObject& troll = TrollObject();
    // The body's 80-wide quads in one frame of the level's draw.
    const auto bodies = [&]
    {
        int32_t n = 0;
        for (const host::RecordedDraw& d : DrawFrame())
            for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
            {
                float x0 = 1e9f, x1 = -1e9f;
                for (size_t k = v; k < v + 6; ++k)
                {
                    x0 = std::min(x0, d.vertices[k].x);
                    x1 = std::max(x1, d.vertices[k].x);
                }
                n += x1 - x0 == 80.0f ? 1 : 0;
            }
        return n;
    };
    // The level draws once it has run a second.
    Step(70);
    EXPECT_EQ(bodies(), 1);
    troll.highlight = 0.5f;
    struct Case
    {
        float a, b;
        int32_t drawn;
    };
    const Case cases[] = {
        {-1.0f, -1.0f, 1}, {0.5f, -1.0f, 2}, {-1.0f, 0.3f, 2}, {0.5f, 0.3f, 1}, {0.0f, 0.0f, 2}};
    for (const Case& c : cases)
    {
        troll.BlinkA = c.a;
        troll.BlinkB = c.b;
        EXPECT_EQ(bodies(), c.drawn) << c.a << " " << c.b;
    }
}

TEST_F(TrollTest, OffTheSiegeTheTrollStandsShownUnclickableAndEveryStopSelectsEveryTroll)
{
    Open(5,
         {{kTroll, 300, 300}, {kTroll, 600, 300}, {kStop, 400, 400, 1, "5"}, {kFire, 350, 250, -1, "trol1"}});
    std::vector<YetiMapObject*> trolls = All<YetiMapObject>();
    ASSERT_EQ(trolls.size(), 2u);
    for (YetiMapObject* troll : trolls)
    {
        Yeti& yeti = *troll->Troll();
        EXPECT_TRUE(yeti.shown);
        EXPECT_EQ(yeti.facing, 3);
        EXPECT_FALSE(troll->NormalSelectable);
        EXPECT_EQ(yeti.trollFire.Get(), nullptr);
        EXPECT_EQ(troll->currentStop.Get(), nullptr);
    }
    Light(FireTagged("trol1"));
    Step(200);
    EXPECT_STREQ(AnimName(*trolls[0]->Troll()), "stand");
    EXPECT_FALSE(trolls[0]->hittable);
    Stop(1).SetSelected(false);
    for (YetiMapObject* troll : trolls)
        EXPECT_EQ(troll->BlinkA, 0.0f);
    EXPECT_EQ(Stop(1).BlinkA, -1.0f);
}
} // namespace
