// Totems on a level loaded from its files: placements with their order, range and tag, the tag's
// splines in the level's metadata, a druid hut whose druid casts, presses at screen points and the
// level's own update and draw.

#include "game/ambience/Wisp.h"
#include "game/buildings/DruidHut.h"
#include "game/ambience/Wisps.h"
#include "game/level/LevelMap.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/Spline.h"
#include "game/quests/CaveDoor.h"
#include "game/quests/HiddenObjects.h"
#include "game/quests/RoomTop.h"
#include "game/quests/SecretPathApearringEffect.h"
#include "game/quests/Totem.h"
#include "game/units/Druid.h"

#include "game/quests/TreasureLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// Kind names of the placed objects. Each one except kNormalChest is also a row of kPlacedKinds,
// whose type id picks the editor class in PlacedKind.
constexpr const char* kWaterTotem = "Objects\\Totem\\water_totem";
constexpr const char* kNumberedTotem = "Objects\\Totem\\totem_1";
constexpr const char* kOddTotem = "Objects\\Totem\\odd_totem";
constexpr const char* kRoadPath = "Objects\\HiddenPath\\road";
constexpr const char* kBareRoadPath = "Objects\\HiddenPath\\bare_road";
constexpr const char* kCoverPart = "Objects\\HiddenEntrance\\cover";
constexpr const char* kDoor32 = "Objects\\CaveDoor\\cave_door_32";
constexpr const char* kRoof32 = "Objects\\CaveDoor\\room_top_32";
constexpr const char* kRoof39 = "Objects\\CaveDoor\\room_top_39";
// Not a row of kPlacedKinds. OpenTotems gives a placement of this kind the decor flag and one
// treasurelist child holding treasure 0.
constexpr const char* kNormalChest = "Objects\\Chests\\TreasureChestNormal";

// One placement written as a record of the level's editors file. A field left at its default is
// not written, so the loader's own default applies.
struct TotemPlaced
{
    std::string kind;
    int32_t x = 0;
    int32_t y = 0;
    // Written only when zero or more, so the default -1 leaves the placement without an order.
    int32_t order = -1;
    // Written only when positive; a range of 0 leaves the attribute out.
    float range = 0.0f;
    // Written only when non-empty. OpenTotems writes splines path_0, path_1 and lone_1, so only
    // the tag "path" has a spline ending in "_0".
    std::string tag = "";
    // When set, the snow, moss, decor and stone flags are all written as true.
    bool overlays = false;
};

// Kinds of the placed objects: (name, type id, variant).
constexpr treasuretest::KindRow kPlacedKinds[] = {
    {kWaterTotem, 39, 0},  {kNumberedTotem, 39, 4}, {kOddTotem, 39, 9},     {kRoadPath, 35, 0},    {kBareRoadPath, 35, 5},
    {kCoverPart, 36, 0},  {kDoor32, 105, 32}, {kRoof32, 107, 32}, {kRoof39, 107, 39},
};

// A quad of a draw: its corner, width and alpha.
struct Shape
{
    // Smallest x and y over the quad's six vertices, so its top-left corner on screen.
    float x;
    float y;
    // Rightmost vertex x minus leftmost. Because SetUp gives each picture its own width, the width
    // tells which picture a quad came from.
    float width;
    // Top byte of the first vertex's diffuse colour, 0 to 255.
    uint32_t alpha;
};

// Adds to the treasure level fixture the pictures, sounds, effects and water totem settings that
// totems read. It also adds helpers to open a level of totems, drive a druid's cast by hand and
// read back the quads of a draw.
class TotemTest : public treasuretest::TreasureLevelTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first; everything below adds to it.
        TreasureLevelTest::SetUp();
        // Every picture has its own width. The totem and its shadow make a 40 x 80 box at its corner.
        const std::pair<const char*, float> totems[] = {
            {"water_totem", 40.0f},   {"water_totem_active", 41.0f}, {"water_snow", 42.0f},
            {"water_moss", 43.0f},    {"water_stone", 44.0f},        {"water_sand", 45.0f},
            {"totem_4", 46.0f},       {"totem_4_tr", 47.0f},         {"nature_totem", 48.0f},
            {"white_light", 21.0f},   {"water_light", 70.0f}};
        // Each totem picture is 80 high and gets a distinct width. For example, a 42 in a draw's
        // widths means water_snow was drawn.
        for (const auto& [name, width] : totems)
            PutFramedAnimation(std::string("data\\images\\objects\\totems\\") + name, {1, width, 80.0f});
        // The shadow shares the plain totem's width of 40, so a water totem's draw starts with two
        // quads of width 40.
        PutFramedAnimation("data\\images\\objects\\totems\\water_shadow", {1, 40.0f, 20.0f, 0.0f, 60.0f});
        PutFramedAnimation("data\\images\\levels\\level_03\\road_to_cave_lvl_3", {1, 50.0f, 20.0f});
        PutFramedAnimation("data\\images\\levels\\level_03\\cave_hidden_entrance", {1, 52.0f, 30.0f});
        PutFramedAnimation("data\\images\\levels\\level_32\\door_0", {1, 54.0f, 100.0f});
        PutFramedAnimation("data\\images\\levels\\level_32\\room_top_0", {1, 56.0f, 60.0f});
        PutFramedAnimation("data\\images\\levels\\level_39\\room_top_0", {1, 58.0f, 60.0f});
        PutFramedAnimation("data\\images\\particles\\wisps\\wisp", {1, 20.0f, 20.0f});
        for (const char* sound : {"totem_activated", "stone_gate_down", "task_completed"})
            PutSound(sound);
        // These are the effect files totems start. The green "after" effect is the one the
        // numbered variant is expected to load.
        for (const char* effect : {"new_totem_before.pyro", "new_totem_after_green.pyro", "secret_path_sparks.pyro"})
            PutEffect(effect);
        // The water totem's settings record of the game's metadata.
        MetadataNative::TotemSettings& water = MetadataNative::gMetadata.Objects.OtherSettings.Water_totem;
        // FirstPoint and SecondPoint come back as the swarm's driftEnd 30 and driftStart -10.
        water.FirstPoint = 30;
        water.SecondPoint = -10;
        // With a totem placed at (100, 300), the light pillar is drawn at (105, 200).
        water.LightPillarOffset = IntPoint{5, -100};
        auto* light = new MetadataNative::LightSource();
        // water_light is 70 wide, so this source shows as the 70 quad in a lit totem's shadow
        // draw. The 21 quad next to it is white_light.
        light->Light.Path = PoolString("data\\images\\objects\\totems\\water_light");
        light->Color.R = 10;
        light->Color.G = 20;
        light->Color.B = 30;
        water.LightSources.Append(light);
    }

    void TearDown() override
    {
        // The metadata is global and outlives the fixture. Clearing the list keeps this source
        // from piling up across tests.
        MetadataNative::gMetadata.Objects.OtherSettings.Water_totem.LightSources.Clear();
        // The huts and their druids name each other: unlink them before the level goes.
        if (level.Get() != nullptr)
        {
            for (int32_t i = 0; i < level->druidHuts.Count(); ++i)
                if (auto* hut = dynamic_cast<DruidHut*>(level->druidHuts.ItemAt(i).Get()))
                    hut->druid = Handle<>();
            // Each hut's druid handle is reset above, before the list itself is emptied.
            level->druidHuts.Clear();
        }
        // The base tear-down runs last, after the level-dependent unlinking above.
        TreasureLevelTest::TearDown();
    }

    // Writes the level's files (the placed objects, the splines path_0, path_1 and lone_1) and
    // loads it with the main building, a druid hut and its druid; the totems' order costs nothing.
    Level& OpenTotems(const std::vector<TotemPlaced>& placed, bool foundSound = true)
    {
        // With this sound present, a reveal takes its 2 s length: revealTime is 2.0 and a road's
        // fade is about 0.5 after one second. Without it, revealTime is 0 and the reveal completes
        // on the next update.
        if (foundSound)
            PutSound("secret_path_found", 2.0f);
        for (const treasuretest::KindRow& row : kPlacedKinds)
        {
            ObjectEditor* kind = PlacedKind(row);
            kind->variant = row.variant;
            // Distances are measured from the placement itself, except for the totems' centre.
            if (row.typeId != 39)
                kind->hotSpotX = kind->hotSpotY = 0.0f;
            // A kind gets a worker and an enter point only when it has none. A second OpenTotems
            // in the same process therefore does not append a second pair.
            if (kind->workerPoints.Count() == 0)
            {
                kind->workerPoints.Append({10, 90, 4, false});
                kind->enterPoints.Append({10, 90, 4, false});
            }
            // The closed door blocks the cell under its corner; the open one none.
            if (row.typeId == 105 && kind->usedCells.Count() > 0 && kind->usedCells.At(0).Count() == 0)
                kind->usedCells.At(0).Append({0, 0});
        }
        for (const treasuretest::KindRow& row : treasuretest::kKinds)
        {
            ObjectEditor* kind = KindNamed(row);
            kind->variant = row.variant;
            if (kind->workerPoints.Count() == 0)
            {
                kind->workerPoints.Append({10, 30, 4, false});
                kind->enterPoints.Append({10, 30, 4, false});
            }
        }
        // Zeroing the hot spot measures chest distances from the placement itself. A chest at
        // (300, 400) is then 100 from a totem anchor at (300, 300), and one at (300, 401) is 101.
        ObjectEditor* chestKind = KindNamed(treasuretest::kKinds[5]);
        chestKind->hotSpotX = chestKind->hotSpotY = 0.0f;
        std::vector<testkit::EditorsNode> records;
        for (const TotemPlaced& p : placed)
        {
            testkit::EditorsNode record = testkit::EditorElement(p.kind, 3);
            record.Attr("x", std::to_string(p.x)).Attr("y", std::to_string(p.y));
            // Only the fields a placement sets become attributes. kind, x and y are always
            // written.
            if (p.order >= 0)
                record.Attr("order", std::to_string(p.order));
            if (p.range > 0.0f)
                record.Attr("range", std::to_string(p.range));
            if (!p.tag.empty())
                record.Attr("tag", p.tag);
            if (p.overlays)
                for (const char* flag : {"snow", "moss", "decor", "stone"})
                    record.Attr(flag, "true");
            if (p.kind == kNormalChest)
            {
                record.Attr("decor", "true");
                record.Child(testkit::EditorsNode{"treasurelist"}.Attr("treasure", "0"));
            }
            records.push_back(record);
        }
        const int32_t number = 5;
        folder.Put(testkit::LevelEditorsPath(number), testkit::LevelEditorsFile(number, {}, records));
        std::string splines;
        // All three splines get the same three points. Only their names differ, so the tag alone
        // decides which ones a cast opens.
        for (const char* name : {"path_0", "path_1", "lone_1"})
            splines += std::string("<Field><SimpleField Name=\"Name\" Value=\"") + name +
                       "\"/><SimpleList Name=\"Points\"><SimpleField Value=\"400;400\"/>"
                       "<SimpleField Value=\"500;450\"/><SimpleField Value=\"600;400\"/></SimpleList></Field>";
        folder.Put(testkit::LevelMetadataPath(number),
                   testkit::LevelMetadataFile("<Field Name=\"LevelMap\"><List Name=\"Splines\">" + splines +
                                              "</List></Field>"));
        fileForgetListings();
        // Pads the level list so that index number - 1 exists before its row is filled.
        while (game->levels.levels.Count() < number)
            game->levels.levels.Append(LevelInfo());
        LevelInfo& row = game->levels.levels.At(number - 1);
        // One goal row per goal text key, so that any goal id the level asks for has a row.
        while (row.goals.Count() < GoalTextKeys.Count())
            row.goals.Append(GoalInfo());
        for (float* times : {row.normalStarTimes, row.hardcoreStarTimes})
            times[0] = times[1] = times[2] = 10000.0f;
        Start(number);
        for (const char* key : {"totem", "totem_1"})
        {
            // Each order on these rows costs one person and no goods. That is why pressing a lit
            // totem can be checked against an unchanged Stock().
            ObjectInfo& info = BalanceRow(key);
            info.peopleCost = 1;
            info.woodCost = 0;
            info.foodCost = 0;
            info.stoneCost = 0;
            info.silverCost = 0;
        }
        People(3.0f);
        level->timeStopped = true;
        // Goal 55 is the one a reveal counts toward. Goal 122 is the one both totem variants link
        // to.
        Goal(55, 3);
        Goal(122, 3);
        AddPlace(13, 700.0f, 600.0f);
        CurrentLevelMap()->Refresh(true, false);
        return *level.Get();
    }

    static ObjectEditor* PlacedKind(const treasuretest::KindRow& row)
    {
        const PoolString name(row.name);
        switch (row.typeId)
        {
        case 39:
            return GetOrCreateEditor<TotemEditor>(name);
        case 35:
            return GetOrCreateEditor<HiddenPathEditor>(name);
        case 36:
            return GetOrCreateEditor<HiddenEntranceEditor>(name);
        case 105:
            return GetOrCreateEditor<CaveDoorEditor>(name);
        // Any other id gets a room-top editor; in kPlacedKinds that is only 107.
        default:
            return GetOrCreateEditor<RoomTopEditor>(name);
        }
    }

    GlobalTaskManager& DruidQueue() { return *dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get()); }

    // Waiting jobs are searched before those in progress. The first job whose target slot matches
    // the object's handle is returned, or nullptr when no job targets it.
    GlobalTask* DruidJob(const GameObject& object)
    {
        GlobalTaskManager& queue = DruidQueue();
        for (PoolArray<Handle<>>* list : {&queue.jobs, &queue.inProgress})
            for (int32_t i = 0; i < list->Count(); ++i)
                if (auto* job = dynamic_cast<GlobalTask*>(list->ItemAt(i).Get());
                    job != nullptr && job->target.Slot() == object.ownHandle)
                    return job;
        return nullptr;
    }

    // The druid arrives and starts casting: the cast step's start, as the druid's first frame of it
    // calls it.
    Task& StartCast(Totem& totem)
    {
        Press(totem);
        GlobalTask* job = DruidJob(totem);
        EXPECT_NE(job, nullptr);
        Task& cast = *FirstWorkStep(*job);
        // Only onStart runs here. Elapsed, progress and end are left for FinishCast, so the state
        // between the start and the end of a cast can be checked.
        cast.onStart.Invoke(Handle<>::FromIndex(cast.ownHandle));
        return cast;
    }

    // The cast ends: its last progress and its end; the order leaves the queue.
    void FinishCast(Totem& totem, Task& cast)
    {
        const Handle<> task = Handle<>::FromIndex(cast.ownHandle);
        // Elapsed is set to the full duration before the last progress call, so that progress sees
        // a finished cast.
        cast.elapsed = cast.duration;
        cast.onProgress.Invoke(task);
        cast.onEnd.Invoke(task);
        // The order is removed by the totem's handle, the same handle DruidJob matches against a
        // job's target.
        DruidQueue().FinishTasksOf(Handle<>::FromIndex(totem.ownHandle));
    }

    std::vector<Shape> Quads(const std::function<void()>& draw)
    {
        std::vector<Shape> quads;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     draw();
                     // Flushed inside the recorded frame so that the queued draws are captured.
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
            {
                // x and y start at 1e9 so the first vertex always replaces them. The quad's height
                // is not kept.
                Shape q{1e9f, 1e9f, 0.0f, d.vertices[v].diffuse >> 24};
                float right = -1e9f;
                for (size_t k = v; k < v + 6; ++k)
                {
                    q.x = std::min(q.x, d.vertices[k].x);
                    q.y = std::min(q.y, d.vertices[k].y);
                    right = std::max(right, d.vertices[k].x);
                }
                // For example, vertices at x 100 and 140 give a width of 40.
                q.width = right - q.x;
                quads.push_back(q);
            }
        return quads;
    }

    static std::vector<float> Widths(const std::vector<Shape>& quads)
    {
        std::vector<float> widths;
        for (const Shape& q : quads)
            widths.push_back(q.width);
        return widths;
    }

    // Reads the swarm through its handle, so a totem without wisps cannot be asked.
    static bool Lit(const Totem& totem) { return totem.wisps->lit; }

    bool SplineOn(const char* name)
    {
        Handle<Spline> spline = CurrentLevelMap()->FindSpline(PoolString(name));
        // False both when no spline has that name and when the spline exists but is disabled.
        return spline.Get() != nullptr && spline->enabled != 0;
    }

    // Counts every play of the sound so far, not just whether it played.
    int32_t Played(const std::string& name)
    {
        const std::vector<std::string> names = SoundNames();
        return int32_t(std::count(names.begin(), names.end(), name));
    }

    int32_t Effects() { return int32_t(All<SecretPathApearringEffect>().size()); }

    // Adds half a step before the int cast, so it rounds to the nearest whole step instead of
    // truncating. This holds for non-negative seconds.
    static constexpr int32_t Frames(float seconds) { return int32_t(seconds / kStep + 0.5f); }
};

TEST_F(TotemTest, WispsGoFromTotemToTotemByOrderAsEachCastStarts)
{
    // The orders are 0, 1, 1, 2. Two totems share order 1, so a cast can light more than one swarm
    // at once.
    OpenTotems({{kWaterTotem, 100, 300, 0}, {kWaterTotem, 200, 300, 1}, {kWaterTotem, 300, 300, 1}, {kWaterTotem, 400, 300, 2}});
    std::vector<Totem*> totems = All<Totem>();
    ASSERT_EQ(totems.size(), 4u);
    Step(2);
    EXPECT_EQ((std::vector<bool>{Lit(*totems[0]), Lit(*totems[1]), Lit(*totems[2]), Lit(*totems[3])}),
              (std::vector<bool>{true, false, false, false}));
    // The swarm stands on its totem, pivoting on the totem's hot spot, with the totem's picture as
    // its mask and the settings' drift.
    Wisps& swarm = *totems[0]->wisps.Get();
    // The swarm takes the totem's 40 x 80 box at its placement. Its hot spot x of 20 is half that
    // width.
    EXPECT_EQ((std::vector<float>{swarm.x, swarm.y, swarm.width, swarm.height}),
              (std::vector<float>{100, 300, 40, 80}));
    EXPECT_EQ(swarm.GetHotSpot().x, 20.0f);
    EXPECT_EQ(swarm.mask.Get(), totems[0]->totemImage.Get());
    EXPECT_EQ(swarm.driftEnd, 30);
    EXPECT_EQ(swarm.driftStart, -10);
    // Each wisp is its own level object, not only a member of the swarm.
    EXPECT_GE(level->objects.IndexOf(Handle<>(swarm.wisps.ItemAt(0))), 0);

    Task& first = StartCast(*totems[0]);
    // Starting the order-0 cast moves the wisps to both order-1 totems and leaves order 2 dark.
    EXPECT_EQ(first.duration > 0.0f, true);
    EXPECT_EQ((std::vector<bool>{Lit(*totems[0]), Lit(*totems[1]), Lit(*totems[2]), Lit(*totems[3])}),
              (std::vector<bool>{false, true, true, false}));
    EXPECT_FALSE(totems[0]->NormalSelectable);
    FinishCast(*totems[0], first);
    // Faded out in one second, in over three.
    Step(Frames(1.0f) + 1);
    EXPECT_EQ(swarm.alpha, 0.0f);
    EXPECT_LT(totems[1]->wisps->alpha, 0.4f);
    // One plus two plus the extra steps covers the three-second fade-in.
    Step(Frames(2.0f) + 1);
    EXPECT_EQ(totems[1]->wisps->alpha, 1.0f);

    Step();
    // The cast on the first order-1 totem passes the wisps on to order 2. The other order-1 totem
    // keeps its own swarm.
    Task& second = StartCast(*totems[1]);
    EXPECT_EQ((std::vector<bool>{Lit(*totems[0]), Lit(*totems[1]), Lit(*totems[2]), Lit(*totems[3])}),
              (std::vector<bool>{false, false, true, true}));
    FinishCast(*totems[1], second);
}

// Woken out of order, a totem already cast on never takes the wisps back.
TEST_F(TotemTest, WispsPassOverATotemAlreadyCastOn)
{
    OpenTotems({{kWaterTotem, 100, 300, 0}, {kWaterTotem, 200, 300, 1}, {kWaterTotem, 300, 300, 2}});
    std::vector<Totem*> totems = All<Totem>();
    ASSERT_EQ(totems.size(), 3u);
    Step(2);
    // Casting order 1 first lights order 2, while order 0 stays lit.
    Task& second = StartCast(*totems[1]);
    EXPECT_EQ((std::vector<bool>{Lit(*totems[0]), Lit(*totems[1]), Lit(*totems[2])}),
              (std::vector<bool>{true, false, true}));
    FinishCast(*totems[1], second);
    Step();
    // Order 1 was already cast on, so this cast lights nothing new and only totem 2 stays lit.
    Task& first = StartCast(*totems[0]);
    EXPECT_EQ((std::vector<bool>{Lit(*totems[0]), Lit(*totems[1]), Lit(*totems[2])}),
              (std::vector<bool>{false, false, true}));
    FinishCast(*totems[0], first);
    Step(Frames(3.0f));
    // After three seconds the skipped totem's swarm is still fully out.
    EXPECT_EQ(totems[1]->wisps->alpha, 0.0f);
}

TEST_F(TotemTest, OnlyTheFirstTotemGlowsFromItsCastStartAndALitTotemOrdersNothing)
{
    OpenTotems({{kWaterTotem, 100, 300, 0}, {kWaterTotem, 300, 300, 1}});
    Totem& first = *All<Totem>()[0];
    Totem& second = *All<Totem>()[1];
    Step(2);
    // Unlit, neither the light sources nor the pillar's shadow are seen.
    EXPECT_TRUE(Quads([&] { first.DrawShadow(*queue); }).empty());
    StartCast(first);
    int32_t frames = 0;
    // The loop is capped at 1000 frames. lightFade must stay 0 for as long as the glow is below
    // full.
    while (first.glow < 1.0f && frames++ < 1000)
    {
        EXPECT_EQ(first.lightFade, 0.0f);
        Step();
    }
    // The glow takes five seconds to fill from the start of the cast.
    EXPECT_NEAR(float(frames) * kStep, 5.0f, kStep);
    // The light sources fade in over one more second, in their colour, after the glow is full.
    Step(Frames(0.5f) - 1);
    std::vector<Shape> shadow = Quads([&] { first.DrawShadow(*queue); });
    ASSERT_EQ(Widths(shadow), (std::vector<float>{70, 21}));
    EXPECT_NEAR(float(shadow[0].alpha), 0.5f * 255.0f, 0.02f * 255.0f);
    EXPECT_EQ(shadow[1].alpha, 255u);
    Step(Frames(0.6f));
    EXPECT_EQ(Quads([&] { first.DrawShadow(*queue); })[0].alpha, 255u);

    // The second totem's cast starts: it never glows.
    Task& cast = StartCast(second);
    (void)cast;
    // Six seconds is longer than the 5 s glow, so a second glow would have had time to start.
    Step(Frames(6.0f));
    EXPECT_EQ(second.glow, 0.0f);

    // A lit totem only explains itself: no order, nothing paid.
    const int32_t jobs = DruidQueue().jobs.Count() + DruidQueue().inProgress.Count();
    const std::vector<int32_t> stock = Stock();
    first.StartAction();
    EXPECT_EQ(DruidQueue().jobs.Count() + DruidQueue().inProgress.Count(), jobs);
    EXPECT_EQ(Stock(), stock);
}

TEST_F(TotemTest, TheTagsSplinesOpenWhenTheCastEndsAndSparkAsItStarts)
{
    OpenTotems({{kWaterTotem, 100, 300, 0, 50.0f, "path"}, {kWaterTotem, 300, 300, 1, 50.0f, "lone"}});
    Totem& tagged = *All<Totem>()[0];
    Totem& lone = *All<Totem>()[1];
    EXPECT_FALSE(SplineOn("path_0"));
    EXPECT_FALSE(SplineOn("path_1"));
    // A tag without its "_0" collects nothing.
    EXPECT_TRUE(SplineOn("lone_1"));
    Step(2);
    Task& cast = StartCast(tagged);
    // Starting the cast already gives two appearing effects and two task_completed sounds. The
    // splines stay shut until the end.
    EXPECT_EQ(Effects(), 2);
    EXPECT_EQ(Played("task_completed"), 2);
    EXPECT_FALSE(SplineOn("path_0"));
    FinishCast(tagged, cast);
    EXPECT_TRUE(SplineOn("path_0"));
    EXPECT_TRUE(SplineOn("path_1"));

    Task& other = StartCast(lone);
    // Counted after the lone cast started, so any equality at the end shows that the end adds no
    // effects.
    const int32_t effects = Effects();
    FinishCast(lone, other);
    EXPECT_EQ(Effects(), effects);
    EXPECT_TRUE(SplineOn("lone_1"));
}

TEST_F(TotemTest, TheCastsEndRevealsWhatLiesWithinTheRangeAndCountsTheGoalOnce)
{
    // The totem's anchor is the centre of its 40 x 80 box: (300, 300); the range 100.
    OpenTotems({{kWaterTotem, 280, 260, 0, 100.0f},
                {kRoadPath, 400, 300},
                {kRoadPath, 401, 300},
                {kNormalChest, 300, 400},
                {kNormalChest, 300, 401},
                {kDoor32, 300, 200},
                {kCoverPart, 230, 300}});
    Totem& totem = *All<Totem>()[0];
    std::vector<HiddenPath*> roads = All<HiddenPath>();
    std::vector<TreasureChest*> chests = All<TreasureChest>();
    CaveDoor& door = *All<CaveDoor>()[0];
    HiddenEntrance& cover = *All<HiddenEntrance>()[0];
    // The inactive info key is swapped for the active one when the cast ends.
    EXPECT_EQ(totem.InfoKey, PoolString("innactive water totem info"));
    Step(2);
    Task& cast = StartCast(totem);
    FinishCast(totem, cast);

    EXPECT_TRUE(roads[0]->shown);
    EXPECT_NEAR(roads[0]->revealTime, 2.0f, 0.01f);
    EXPECT_FALSE(roads[1]->shown);
    EXPECT_TRUE(chests[0]->visible);
    EXPECT_FALSE(chests[1]->visible);
    EXPECT_TRUE(door.opening);
    EXPECT_EQ(Played("stone_gate_down"), 1);
    EXPECT_FALSE(cover.shown);
    EXPECT_EQ(Played("secret_path_found"), 0);
    EXPECT_EQ(Played("totem_activated"), 1);
    EXPECT_EQ(totem.InfoKey, PoolString("water totem info"));
    // When the work is done the timer is -1 and the goal link is dropped, so the goal is not
    // counted twice.
    EXPECT_EQ(totem.WorkTimer, -1.0f);
    EXPECT_EQ(totem.goalLink.Get(), nullptr);
    // The road fades in over the sound's length.
    Step(Frames(1.0f));
    EXPECT_NEAR(roads[0]->fade, 0.5f, 0.02f);
    EXPECT_TRUE(roads[0]->revealPending);
    // The goal counts only once the tokens land, not at the end of the cast.
    LetTokensLand();
    EXPECT_EQ(Item(55).GetProgress(), 1);
    Step(Frames(1.0f));
    EXPECT_EQ(roads[0]->fade, 1.0f);
    EXPECT_FALSE(roads[0]->revealPending);
}

TEST_F(TotemTest, WithoutTheFoundSoundTheRevealIsAtOnce)
{
    OpenTotems({{kWaterTotem, 280, 260, 0, 100.0f}, {kRoadPath, 400, 300}}, false);
    Totem& totem = *All<Totem>()[0];
    HiddenPath& road = *All<HiddenPath>()[0];
    Step(2);
    Task& cast = StartCast(totem);
    FinishCast(totem, cast);
    EXPECT_EQ(road.revealTime, 0.0f);
    Step();
    EXPECT_EQ(road.fade, 1.0f);
}

TEST_F(TotemTest, ARoadFadesInByTheFourthPowerAndACoverFadesOutOverItsOwnTime)
{
    OpenTotems({{kRoadPath, 400, 300}, {kBareRoadPath, 500, 300}, {kCoverPart, 230, 300}});
    HiddenPath& road = *All<HiddenPath>()[0];
    HiddenPath& bare = *All<HiddenPath>()[1];
    HiddenEntrance& cover = *All<HiddenEntrance>()[0];
    // Roads draw at layer -9.
    EXPECT_EQ(road.layer, -9);
    EXPECT_EQ((std::vector<float>{road.x, road.y, road.width, road.height}), (std::vector<float>{400, 300, 50, 20}));
    EXPECT_EQ(bare.image.Get(), nullptr);
    Step(2);
    // An unrevealed road draws nothing.
    EXPECT_TRUE(Quads([&] { road.Draw(*queue); }).empty());
    EXPECT_EQ(Quads([&] { cover.Draw(*queue); })[0].alpha, 255u);

    road.Reveal(2.0f);
    bare.Reveal(2.0f);
    cover.Reveal(0.5f);
    road.fade = 0.5f;
    // At fade 0.5 the alpha is 0.5^4 × 255 ≈ 15.9, which truncates to 15.
    EXPECT_EQ(Quads([&] { road.Draw(*queue); })[0].alpha, 15u);
    road.fade = 0.0f;
    // At 1.9 s the two-second reveal is not yet done; 0.2 s more passes it.
    Step(Frames(1.9f));
    EXPECT_LT(road.fade, 1.0f);
    EXPECT_TRUE(road.revealPending);
    Step(Frames(0.2f));
    EXPECT_EQ(road.fade, 1.0f);
    EXPECT_FALSE(road.revealPending);
    // Without a picture, it fades all the same and draws nothing.
    EXPECT_EQ(bare.fade, 1.0f);
    EXPECT_TRUE(Quads([&] { bare.Draw(*queue); }).empty());
    // The cover takes 6 s whatever it was asked.
    EXPECT_GT(cover.fade, 0.5f);
    Step(Frames(4.0f));
    EXPECT_EQ(cover.fade, 0.0f);
    EXPECT_TRUE(Quads([&] { cover.Draw(*queue); }).empty());

    // Revealed once more at once: nothing to see changes, the flag goes at the next update.
    road.Reveal(0.0f);
    Step();
    EXPECT_FALSE(road.revealPending);
    EXPECT_EQ(Quads([&] { road.Draw(*queue); })[0].alpha, 255u);
}

TEST_F(TotemTest, AnOpenedDoorSlidesDownFreesItsCellsAndSendsTheFirstRoofOfItsLevelAway)
{
    // One roof of level 39, two of level 32, and a door of level 32.
    OpenTotems({{kRoof39, 300, 100}, {kRoof32, 300, 100}, {kRoof32, 300, 100}, {kDoor32, 300, 200}});
    CaveDoor& door = *All<CaveDoor>()[0];
    std::vector<RoomTop*> roofs = All<RoomTop>();
    EXPECT_EQ(door.layer, -2);
    EXPECT_EQ(roofs[1]->layer, 2);
    Step(2);
    LevelMap& map = *CurrentLevelMap();
    IntPoint cell;
    ASSERT_TRUE(map.FootprintCell(door, CellOffset{0, 0}, cell));
    const auto blocked = [&] { return (map.cellFlags.At(cell.y * 102 + cell.x) & 1) != 0; };
    EXPECT_TRUE(blocked());
    // The roof swallows a press on it.
    EXPECT_TRUE(roofs[1]->hittable);

    // Two quarter-second updates reach half open. The drawn top moves from 200 down by 62.5, and
    // by 125 once fully open.
    door.Open();
    door.Update(0.25f);
    door.Update(0.25f);
    EXPECT_EQ(Quads([&] { door.Draw(*queue); })[0].y, 262.5f);
    door.Update(0.5f);
    EXPECT_EQ(Quads([&] { door.Draw(*queue); })[0].y, 325.0f);
    // Fully open, the footprint switches to its open state, which frees the blocked cell.
    EXPECT_EQ(door.footprintState, 1);
    EXPECT_FALSE(blocked());
    // Only the first level-32 roof goes. The level-39 roof and the second level-32 roof stay.
    EXPECT_TRUE(roofs[0]->shown);
    EXPECT_FALSE(roofs[1]->shown);
    EXPECT_TRUE(roofs[2]->shown);

    // A second opening plays the sound again and changes nothing else.
    door.Open();
    EXPECT_EQ(Played("stone_gate_down"), 2);
    EXPECT_EQ(door.openFraction, 1.0f);

    // Below a quarter of its opacity the roof lets the presses through, still faintly drawn.
    Step(Frames(0.7f));
    EXPECT_TRUE(roofs[1]->hittable);
    Step(Frames(0.1f));
    EXPECT_FALSE(roofs[1]->hittable);
    EXPECT_GT(Quads([&] { roofs[1]->Draw(*queue); })[0].alpha, 0u);
    EXPECT_TRUE(roofs[2]->hittable);
}

TEST_F(TotemTest, OverlaysAreLeftOutUnderABlendPresetAndTheLightFollowsTheGlow)
{
    // The overlays placement sets the snow, moss, decor and stone flags.
    OpenTotems({{kWaterTotem, 100, 300, 0, 0.0f, "", true}});
    Totem& totem = *All<Totem>()[0];
    Step(2);
    // Shadow, totem, snow, moss, stone, sand; the active picture and the pillar are unseen at glow 0.
    EXPECT_EQ(Widths(Quads([&] { totem.Draw(*queue); })), (std::vector<float>{40, 40, 42, 43, 44, 45}));
    EXPECT_EQ(Widths(Quads(
                  [&]
                  {
                      // Under a blend preset only the shadow and the totem are drawn. The preset
                      // is afterwards cleared again.
                      queue->SetBlendPreset(&BlendAdditive);
                      totem.Draw(*queue);
                  })),
              (std::vector<float>{40, 40}));
    EXPECT_EQ(queue->SelectedPreset(), nullptr);
    totem.glow = 0.5f;
    std::vector<Shape> drawn = Quads([&] { totem.Draw(*queue); });
    ASSERT_EQ(drawn.size(), 8u);
    // At glow 0.5 the active picture is 0.5 × 255 = 127.5, which truncates to 127.
    EXPECT_EQ(drawn[6].alpha, 127u);
    // The pillar in blue at 0.3 of the glow, at the settings' offset.
    EXPECT_EQ(drawn[7].alpha, uint32_t(int32_t(0.5f * 0.3f * 255.0f)));
    // The totem at (100, 300) plus the settings' offset (5, -100) gives (105, 200).
    EXPECT_EQ(drawn[7].x, 105.0f);
    EXPECT_EQ(drawn[7].y, 200.0f);
}

TEST_F(TotemTest, VariantsGiveTheirPicturesGoalsAndLight)
{
    OpenTotems({{kNumberedTotem, 100, 300, 0}, {kOddTotem, 300, 300, 0}});
    Totem& numbered = *All<Totem>()[0];
    Totem& odd = *All<Totem>()[1];
    Step(2);
    // The first numbered prototype shows the fourth pictures, green, with no light pillar.
    EXPECT_EQ(Widths(Quads([&] { numbered.Draw(*queue); })), (std::vector<float>{46}));
    numbered.glow = 1.0f;
    EXPECT_EQ(Widths(Quads([&] { numbered.Draw(*queue); })), (std::vector<float>{46, 47}));
    numbered.glow = 0.0f;
    EXPECT_EQ(numbered.lightColour, (Color{{0, 255, 0, 255}}));
    EXPECT_EQ(numbered.afterParticles->fileName, PoolString("data\\particles\\new_totem_after_green.pyro"));
    // Five wisps, each in mode 1.
    EXPECT_EQ(numbered.wisps->wisps.Count(), 5);
    EXPECT_EQ(dynamic_cast<Wisp*>(numbered.wisps->wisps.ItemAt(0).Get())->mode, 1);
    EXPECT_EQ(numbered.goalLink.Slot(), LevelGoalItem(122).Slot());
    EXPECT_EQ(numbered.InfoKey, PoolString("innactive_totem_1_info"));
    // A variant outside the table: the nature set, the study goal, no light colour.
    EXPECT_EQ(Widths(Quads([&] { odd.Draw(*queue); }))[0], 48.0f);
    EXPECT_EQ(odd.lightColour, Color{});
    EXPECT_EQ(odd.goalLink.Slot(), LevelGoalItem(122).Slot());

    // The key without a blank stays as it is; the before effect runs during the cast only.
    Task& cast = StartCast(numbered);
    // The before effect runs only between the start and the end of the cast. The after effect
    // starts once the cast ends.
    EXPECT_TRUE(numbered.beforeParticles->started);
    FinishCast(numbered, cast);
    EXPECT_EQ(numbered.InfoKey, PoolString("innactive_totem_1_info"));
    EXPECT_FALSE(numbered.beforeParticles->started);
    EXPECT_TRUE(numbered.afterParticles->started);
}
} // namespace
