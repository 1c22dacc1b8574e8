/*
 * Tests the tip windows a level builds from its metadata file. Load writes Tip records (text,
 * picture name, delay, trigger and value) as the level's metadata, creates and loads the level,
 * and returns its InfoWindows, whose managers hold one record each. Update fires the triggers,
 * runs each window through its appear, stay and leave timeline, and ages the records. InfoZone
 * objects placed in the level tie a tip, by its order number, to the map object they cover. The
 * tests cover the trigger rules, the timeline, zone targets, refused picture names and the drawn
 * position.
 */
#include "game/gui/InfoWindows.h"

#include "engine/files/Folders.h"
#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/hud/GUI.h"
#include "game/hud/ValueObject.h"
#include "game/app/ObjectsInfo.h"
#include "game/gui/InfoZone.h"
#include "game/level/Level.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/EditorRegistry.h"
#include "game/gui/GuiTestSupport.h"
#include "testkit/LevelFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace Game;
// Update step in seconds; 58 steps make 0.986 s, just short of a one-second timer.
constexpr float kStep = 0.017f;

// Builds one tip record; std::to_string writes the delay with six decimals, for example 1.000000.
std::string Tip(const std::string& trigger, int value, float delay = 1.0f, const std::string& images = "pic")
{
    return "<Field><SimpleField Name=\"Text\" Value=\"tip\"/><SimpleField Name=\"Images\" Value=\"" + images +
           "\"/><SimpleField Name=\"Delay\" Value=\"" + std::to_string(delay) +
           "\"/><SimpleField Name=\"Trigger\" Value=\"" + trigger + "\"/><SimpleField Name=\"Value\" Value=\"" +
           std::to_string(value) + "\"/></Field>";
}

// A level whose metadata carries the tips; the tip images are in the animation table.
class InfoWindowsTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        EditorRegistry::Create();
        testkit::PutLevelAnimations();
        testkit::PutHouseIconAnimations();
        // Images sized for the checks: the picture is 50 wide, which the drawing test uses to pick
        // the picture quads out of a frame.
        AddImage("data\\images\\gui\\infowindows\\infozone", 0, 0, 100, 80);
        AddImage("data\\images\\gui\\infowindows\\plahca", 0, 0, 300, 60);
        AddImage("data\\images\\gui\\infowindows\\pic", 0, 0, 50, 50);
        Put("data/images/caustics.png", prestest::SolidPng(4, 4));
        // Metadata is reset here and in TearDown, so each test reads only the file its own Load
        // writes.
        MetadataNative::gMetadata.Level.Reset();
    }
    void TearDown() override
    {
        // The level's object links are released before the game's screen handles and the level
        // handle are cleared; the tables, registry and metadata go after.
        if (level.Get() != nullptr)
            level->ReleaseObjectLinks();
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Level>();
        ClearPassMapTable();
        EditorRegistry::Destroy();
        MetadataNative::gMetadata.Level.Reset();
        GuiTest::TearDown();
    }

    InfoWindows& Load(int32_t number, const std::vector<std::string>& tips)
    {
        std::string list = "<List Name=\"InfoWindow\">";
        for (const std::string& t : tips)
            list += t;
        list += "</List>";
        // Two-digit level number, so 5 becomes level_metadata_05.bin.
        const std::string nn = (number < 10 ? "0" : "") + std::to_string(number);
        folder.Put("data/settings/levels/level_metadata_" + nn + ".bin",
                   "<?xml version=\"1.0\"?><Level>" + list + "</Level>");
        // Listings are forgotten so that the level finds the file just put.
        fileForgetListings();
        // A level from an earlier Load releases its links before its handle is replaced.
        if (level.Get() != nullptr)
            level->ReleaseObjectLinks();
        level = CreateLevel(number);
        game->levelScreen = level;
        game->currentScreen = level;
        level->Load();
        return *dynamic_cast<InfoWindows*>(level->infoWindows.Get());
    }

    Handle<Level> level;
};

TEST_F(InfoWindowsTest, TriggersNoneTimerAndAvailableObjectAndAnUnknownNameReadsAsNone)
{
    // Four records: None opens on the first update, Timer with value 1 waits one second of age, an
    // object tip with no target opens at once, and an unknown trigger name acts as None.
    InfoWindows& tips = Load(5, {Tip("None", 0), Tip("Timer", 1), Tip("ObjectAvailable", 0), Tip("Nonsense", 0)});
    ASSERT_EQ(tips.managers.Count(), 4);
    // The tips sit on a fixed layer of 10000009.
    EXPECT_EQ(tips.layer, 10000009);
    tips.Update(kStep);
    EXPECT_TRUE(tips.managers.At(0).shown);
    EXPECT_FALSE(tips.managers.At(1).shown);
    // No zone names it: an object tip opens at once.
    EXPECT_TRUE(tips.managers.At(2).shown);
    EXPECT_TRUE(tips.managers.At(3).shown);
    for (int i = 0; i < 57; ++i)
        tips.Update(kStep);
    EXPECT_FALSE(tips.managers.At(1).shown); // age 0.986
    // Two more steps take the age to 1.02 s, past the timer's one second.
    tips.Update(kStep);
    tips.Update(kStep);
    EXPECT_TRUE(tips.managers.At(1).shown);

    // With a target: opens once the units can reach it.
    InfoManager& object = tips.managers.At(2);
    Handle<GameObject> house = CreateObject<GameObject>();
    // Resetting shown and giving the record a target makes it wait for the target's reachable
    // flag.
    object.shown = false;
    object.target = house;
    tips.Update(kStep);
    EXPECT_FALSE(object.shown);
    house->reachable = true;
    tips.Update(kStep);
    EXPECT_TRUE(object.shown);
}

TEST_F(InfoWindowsTest, ResourceTriggersCompareTheShownCountersAndTheUpgradeTriggerAsksTheBuilding)
{
    // Food, wood, stone, silver and water show 10, 5, 3, 0 and 7 (base plus the whole shown amount).
    const std::vector<std::pair<const char*, int>> tips = {
        {"FoodG", 9},  {"FoodG", 10},   {"FoodGE", 10}, {"FoodE", 10},  {"FoodL", 10},  {"FoodLE", 10},
        {"WoodE", 5},  {"WoodL", 6},    {"StoneGE", 4}, {"StoneLE", 3}, {"SilverE", 0}, {"SilverG", 0},
        {"WaterGE", 7}, {"WaterL", 7},  {"BuildingCanUpgraded", 0}};
    // Worked comparisons against the shown counts: G is greater, GE greater or equal, E equal, L
    // less and LE less or equal. So FoodG 9 opens (10 > 9) while FoodG 10 does not, StoneGE 4
    // fails against 3, and SilverG 0 fails against 0; the upgrade trigger with no target opens.
    const std::vector<bool> opens = {true, false, true, true, false, true, true, true,
                                     false, true, true, false, true, false, true};
    std::vector<std::string> records;
    for (const auto& [trigger, value] : tips)
        records.push_back(Tip(trigger, value));
    InfoWindows& windows = Load(5, records);
    auto* gui = dynamic_cast<GUI*>(level->panel.Get());
    Handle<>* counters[6] = {&gui->foodCounter,   &gui->woodCounter,   &gui->stoneCounter,
                             &gui->silverCounter, &gui->peopleCounter, &gui->waterCounter};
    // Base and shown amount per counter, in the order food, wood, stone, silver, people, water;
    // for example water 10 + -3 shows 7, and silver 0 + 0.4 shows 0.
    const std::pair<int32_t, float> stock[6] = {{4, 6.9f}, {5, 0.0f}, {0, 3.0f}, {0, 0.4f}, {0, 0.0f}, {10, -3.0f}};
    for (int32_t i = 0; i < 6; ++i)
    {
        // Each counter is a fresh value object that replaces the GUI's own, so the triggers read
        // these amounts.
        Handle<ValueObject> counter = CreateValueObject(Handle<>(), 0, FontRef(), "Level\\GUI\\Value", 103);
        counter->baseAmount = stock[i].first;
        counter->amount = AnimatedFloat{stock[i].second, stock[i].second, 1.0f, 1.0f, 2};
        *counters[i] = counter;
    }
    ASSERT_EQ(windows.managers.Count(), int32_t(tips.size()));
    for (size_t i = 0; i < tips.size(); ++i)
        EXPECT_EQ(windows.managers.At(int32_t(i)).IsTriggered(*level.Get()), opens[i]) << tips[i].first << " " << tips[i].second;

    // The upgrade tip with a target: only an idle, reachable, whole building whose upgrade row the
    // counters can pay.
    InfoManager& upgrade = windows.managers.At(int32_t(tips.size()) - 1);
    Handle<GameObject> plain = CreateObject<GameObject>();
    upgrade.target = plain;
    EXPECT_FALSE(upgrade.IsTriggered(*level.Get()));
    Handle<BuildingObject> building = CreateObject<BuildingObject>();
    building->reachable = true;
    // WorkTimer -1 marks an idle building; setting it to 0 later makes the trigger fail.
    building->WorkTimer = -1.0f;
    upgrade.target = building;
    EXPECT_FALSE(upgrade.IsTriggered(*level.Get())); // no upgrade row
    ObjectInfo row;
    row.foodCost = 10;
    building->UpgradeInfo = &row;
    // Food shows 10, so a food cost of 10 is payable and 11 is not.
    EXPECT_TRUE(upgrade.IsTriggered(*level.Get()));
    row.foodCost = 11;
    EXPECT_FALSE(upgrade.IsTriggered(*level.Get()));
    row.foodCost = 10;
    building->WorkTimer = 0.0f;
    EXPECT_FALSE(upgrade.IsTriggered(*level.Get()));
    building->WorkTimer = -1.0f;
    building->broken = true;
    EXPECT_FALSE(upgrade.IsTriggered(*level.Get()));
    building->broken = false;
    building->reachable = false;
    EXPECT_FALSE(upgrade.IsTriggered(*level.Get()));
    // The row is a local, so the building's pointer to it and the tip's target are cleared before
    // the test ends.
    building->UpgradeInfo = nullptr;
    upgrade.target = Handle<>();
}

TEST_F(InfoWindowsTest, TheWindowAppearsStaysAndLeavesOnItsTimeline)
{
    // With a 0.5 s delay, after the trigger step, progress passes 0.7 on step 27 and 1.0 on step
    // 34, and it is above 2 once appearing ends after step 51.
    InfoWindows& tips = Load(5, {Tip("None", 0, 0.5f)});
    InfoManager& m = tips.managers.At(0);
    tips.Update(kStep); // the trigger fires
    for (int step = 1; step <= 52; ++step)
    {
        tips.Update(kStep);
        if (step == 26 || step == 27)
        {
            EXPECT_EQ(m.progress > 0.7f, step == 27);
        }
        if (step == 33 || step == 34)
        {
            EXPECT_EQ(m.progress > 1.0f, step == 34);
        }
        if (step == 51)
        {
            EXPECT_TRUE(m.appearing);
        }
    }
    EXPECT_FALSE(m.appearing);
    EXPECT_GT(m.progress, 2.0f);
    // Stays for its delay, then leaves within 2/3 s and is finished a second after the delay.
    int steps = 0;
    // The 500-step cap ends the loop if the record never finishes; about 88 steps (1.5 s) are
    // expected.
    while (!m.finished && steps < 500)
    {
        tips.Update(kStep);
        ++steps;
    }
    EXPECT_NEAR(steps * kStep, 1.5f, 0.05f);
    const float age = m.age;
    tips.Update(kStep);
    // A finished record still ages by one step per update.
    EXPECT_FLOAT_EQ(m.age, age + kStep);
    EXPECT_GT(m.shownTime, 0.0f);

    // Paused, the level does not update the windows: ages stand still.
    level->paused = true;
    // Only GameScreen's Update is called, with the level paused, and the record's age must not
    // move.
    level->GameScreen::Update(kStep);
    EXPECT_FLOAT_EQ(m.age, age + kStep);
}

TEST_F(InfoWindowsTest, ZonesNameTipsByOrderAndCoverTheNearestMapObject)
{
    Load(5, {Tip("ObjectAvailable", 0), Tip("ObjectAvailable", 0)});
    // Two places under a zone at (100, 100): the nearer anchor wins; a plain object is no candidate.
    std::vector<Handle<GameObject>> keep;
    // Places an object in the level and keeps its handle so it can be removed at the end.
    const auto place = [&](Handle<GameObject> o, FloatRect r) {
        o->x = r.x;
        o->y = r.y;
        o->width = r.width;
        o->height = r.height;
        level->AddObject(o);
        keep.push_back(o);
        return o;
    };
    // Worked overlap with the 20 by 20 zone at (100, 100): far spans 60 to 110 and near spans 105
    // to 135, so both overlap, and near is the one chosen.
    Handle<GameObject> far = place(CreateBuildPlace(nullptr, nullptr), {60, 60, 50, 50});
    Handle<GameObject> near = place(CreateBuildPlace(nullptr, nullptr), {105, 105, 30, 30});
    place(CreateObject<GameObject>(), {100, 100, 20, 20});
    // Touching only: no overlap.
    place(CreateBuildPlace(nullptr, nullptr), {120, 100, 10, 10});
    GameObjectEditor z1, z2, z3;
    z1.x = z2.x = 100;
    z1.y = z2.y = 100;
    z1.order = 1;
    z2.order = 1;
    z3.order = 7;
    Handle<InfoZone> first = CreateInfoZone(&z1);
    level->AddObject(first);
    Handle<InfoZone> second = CreateInfoZone(&z2);
    level->AddObject(second);
    level->AddObject(CreateInfoZone(&z3));
    // CastToInfoZone gives the zone back, and gives an empty handle for a build place.
    EXPECT_EQ(CastToInfoZone(first).Slot(), first.Slot());
    EXPECT_EQ(CastToInfoZone(near).Slot(), 0);

    // InfoWindows is made after the zones are in the level, and its records already carry the
    // zone's target.
    Handle<InfoWindows> tips = CreateInfoWindows();
    ASSERT_EQ(tips->managers.Count(), 2);
    EXPECT_EQ(first->coveredObject.Slot(), near.Slot());
    EXPECT_EQ(tips->managers.At(0).target.Slot(), 0);
    // The order-1 zones tie the second tip to near; the first tip has no target.
    EXPECT_EQ(tips->managers.At(1).target.Slot(), near.Slot());
    // A free place that is not enabled is no target: the tip opens at once.
    dynamic_cast<BuildPlace*>(near.Get())->enabled = false;
    // GetTarget filters the stored target, so a place that is not enabled yields slot 0.
    EXPECT_EQ(tips->managers.At(1).GetTarget(*level.Get()).Slot(), 0);
    // The placed objects leave the level before the handles in keep are released.
    for (Handle<GameObject>& o : keep)
        level->RemoveObject(o);
}

TEST_F(InfoWindowsTest, APictureNameOutsideTheTipsFolderIsRefusedWithALogLine)
{
    // A name climbing out of the tips folder and a name with no image both leave the picture
    // empty, and the log must hold the refusal line.
    InfoWindows& tips = Load(5, {Tip("None", 0, 1.0f, "..\\..\\secret"), Tip("None", 0, 1.0f, "missing")});
    EXPECT_EQ(tips.managers.At(0).picture.Slot(), 0);
    EXPECT_EQ(tips.managers.At(1).picture.Slot(), 0);
    // The log is read from Log.txt in the debug folder.
    std::ifstream in(std::string(appGetDebugFolder()) + "/Log.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("Tip picture refused"), std::string::npos);
    // Drawn without a picture: nothing fails.
    tips.Update(kStep);
    RenderQueue queue;
    ASSERT_TRUE(queue.BeginFrame());
    tips.Draw(queue);
}

TEST_F(InfoWindowsTest, RecordsDrawLastToFirstGluedToThePlayfieldsRightEdge)
{
    InfoWindows& tips = Load(5, {Tip("None", 0), Tip("None", 0)});
    // 60 steps (1.02 s) pass the appear phase, which ends after about 52 steps, so both windows
    // are fully in.
    for (int i = 0; i < 60; ++i)
        tips.Update(kStep);
    RenderQueue queue;
    // Set to the local queue for the draw and cleared at the end, since the queue dies with the
    // test.
    gRenderQueue = &queue;
    ASSERT_TRUE(queue.BeginFrame());
    device.ClearLog();
    tips.Draw(queue);
    queue.Flush();
    grFlush();
    // Fully in: the picture at x0 = 1024 - 100, y0 = 768 - 80 - 40.
    std::vector<float> pictureLefts;
    // Picture quads are the ones 50 wide, from the 50 by 50 pic image; both records put theirs at
    // 924.
    for (const host::RecordedDraw& d : device.draws)
        for (size_t i = 0; i + 5 < d.vertices.size(); i += 6)
            if (d.vertices[i + 1].x - d.vertices[i].x == 50.0f)
                pictureLefts.push_back(d.vertices[i].x);
    ASSERT_EQ(pictureLefts.size(), 2u);
    EXPECT_EQ(pictureLefts[0], 924.0f);
    EXPECT_EQ(pictureLefts[1], 924.0f);
    gRenderQueue = nullptr;
}
} // namespace
