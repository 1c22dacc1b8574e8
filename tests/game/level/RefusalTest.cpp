/*
 * Checks what a map object does when clicked but unable to act: which refusal window opens,
 * whether the cross icon shows, which sounds play and which resource icons pulse, along with
 * pop-up lifetimes, shortfall amounts, the missing-resource reply, producer and demolition
 * blinking, and route previews. The RefusalTest fixture builds a level on a fully passable 102 x
 * 76 map with a main building, refusal texts written as digits and an ambient sound manager. Ready
 * makes an object that would act, and each case clears one condition before OnActivate. ClearLevel
 * runs between cases so huts, windows, previews and sounds from one case do not reach the next.
 * RoutePreviewRefusalTest adds a walled column with a blocking gap for the preview tests.
 */
#include "MapObjectTestSupport.h"

#include "engine/sound/SoundLibEntry.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/House.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/level/MapObjectInfo.h"
#include "game/level/PathObject.h"
#include "game/level/PathPoint.h"
#include "game/presentation/FormattedText.h"
#include "game/units/Human.h"
#include "testkit/MapFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace mapobjtest;

// Refusal texts are numbers so that the test font shows them.
constexpr std::pair<const char*, const char16_t*> kTexts[] = {
    {"cant use that", u"1"}, {"cant use defreez druid", u"2"}, {"no path", u"3"},
    {"no workers", u"4"},    {"no druid huts", u"5"},          {"all druid huts frozen", u"6"},
    {"no druids", u"7"},     {"no quest passed", u"8"},        {"no resources info", u"9"},
    {"no upgrades", u"0"},   {"title", u"12"}};

// The refusal windows of a map object, with the name a table shows them by.
struct WindowField
{
    // Label used in expectations and failure messages.
    const char* name;
    // Pointer to the MapObject member holding this window.
    Handle<> MapObject::*field;
};
// ShownWindows lists names in this order.
constexpr WindowField kRefusalWindows[] = {
    {"unusable", &MapObject::UnusableWindow},
    {"no path", &MapObject::NoPathWindow},
    {"no units", &MapObject::NoUnitsWindow},
    {"no quest", &MapObject::NoQuestWindow},
    {"no resources", &MapObject::NoResourcesWindow},
    {"no demolition resources", &MapObject::NoDemolitionResourcesWindow},
    {"no upgrades", &MapObject::NoUpgradesWindow}};

PopUpWindow* Pop(const Handle<>& window)
{
    // Null both for an empty handle and for an object that is not a PopUpWindow.
    return dynamic_cast<PopUpWindow*>(window.Get());
}

std::string Digits(TextInfo& item)
{
    std::string text;
    // An item without text yields an empty string.
    if (item.text.Get() == nullptr)
        return text;
    for (int32_t g = 0; g < item.text->GlyphCount(); ++g)
        text += char('0' + (item.text->glyphs.ItemAt(g).symbol.width - 10));
    return text;
}

// The shown items of a row: texts as digits, icons as "i".
std::vector<std::string> ShownItems(PopUpWindow& window, int32_t row)
{
    std::vector<std::string> items;
    const PopUpRow& r = window.rows.At(row);
    for (int32_t i = 0; i < r.Count(); ++i)
    {
        TextInfo& item = *r.ItemAt(i).Get();
        // Hidden items are skipped; an item with an icon counts as "i" whatever its text.
        if (item.shown)
            items.push_back(item.icon.Get() != nullptr ? "i" : Digits(item));
    }
    return items;
}

std::string FirstText(const Handle<>& window)
{
    PopUpWindow* pop = Pop(window);
    // The first item of the first row, or an empty string when the window is not a pop-up.
    return pop != nullptr ? Digits(*pop->rows.At(0).At(0).Get()) : "";
}

// A level over a fully passable 102 x 76 grid with its main building at (100, 300) (entrance
// (105, 305)), the refusal texts and the ambient sound manager that takes the replies.
class RefusalTest : public MapObjectFixture
{
protected:
    void SetUp() override
    {
        MapObjectFixture::SetUp();
        RegisterTerrainTypes();
        // Each resource icon image is put in the folder before any window refers to it.
        for (const char* name :
             {"data\\images\\gui\\resource_icons\\food", "data\\images\\gui\\resource_icons\\wood",
              "data\\images\\gui\\resource_icons\\stone", "data\\images\\gui\\resource_icons\\silver",
              "data\\images\\gui\\resource_icons\\water", "data\\images\\gui\\resource_icons\\peoples"})
            testkit::PutAnimation(name);
        // Every refusal text key gets its digit text.
        for (auto [key, text] : kTexts)
            game->strings.Insert(PoolString(key), StringInfo(PoolWString(text)));
        game->ambientSoundManager = CreateAmbientSoundManager();
        // Each panel icon gets a plain object whose glowOnHover the tests read.
        for (Handle<>* icon : Icons())
            *icon = CreateObject<GameObject>();
        Counter(Level::PeopleCounter).total.target = 10.0f;
        // The five stock counters start at 0, so every cost is short by its full amount.
        for (int32_t c : {Level::FoodCounter, Level::WoodCounter, Level::StoneCounter, Level::SilverCounter,
                          Level::WaterCounter})
            SetCounter(c, 0, 0.0f);

        // Every byte is 1, so every cell of the level is passable.
        folder.Put("data/level.map", maptest::MakeMapFile(2, 102, 76, std::vector<uint8_t>(102 * 76, 1)));
        fileForgetListings();
        // record is a fixture member, so it lives as long as the map built from it.
        map = CreateObject<LevelMap>(PoolString("data\\level.map"), &record);
        level->levelMap = map;

        mainKind = objects.Kind(11);
        mainKind->workerPoints.Append({5, 5, 4, false});
        Handle<MainBuilding> building = CreateMainBuilding(mainKind, nullptr);
        objects.Place(*level.Get(), building, mainKind, {100.0f, 300.0f, 60.0f, 60.0f});
        level->mainBuilding = building;
    }

    void TearDown() override
    {
        game->ambientSoundManager = Handle<>();
        // The grid is released before the map handles are dropped.
        map->ReleaseGrid();
        level->levelMap = Handle<>();
        map = Handle<LevelMap>();
        MapObjectFixture::TearDown();
    }

    // A map object on the level with a kind of its own whose work points are given.
    MapObject& Put(FloatRect rect, std::vector<IntPoint> workPoints = {{5, 5}})
    {
        return Put(rect, std::move(workPoints), CreateObject<MapObject>());
    }

    template <class T> MapObject& Put(FloatRect rect, std::vector<IntPoint> workPoints, Handle<T> object)
    {
        ObjectEditor* kind = objects.Kind(8);
        // Points are appended to the kind's worker points with the remaining fields 0 and false.
        for (const IntPoint& p : workPoints)
            kind->workerPoints.Append({p.x, p.y, 0, false});
        return objects.Place(*level.Get(), object, kind, rect);
    }

    // A map object ready in every respect but the ones a test clears.
    MapObject& Ready(bool druid = false)
    {
        MapObject& object = Put({400.0f, 300.0f, 40.0f, 40.0f});
        object.Info = &row;
        object.druidJob = druid;
        // All five conditions hold, so a case refuses only for what it clears.
        object.reachable = object.Affordable = object.UnitsAvailable = object.QuestMet = object.Usable = true;
        return object;
    }

    Handle<DruidHut> AddHut(FloatRect rect, Handle<Human> druid = {})
    {
        ObjectEditor* kind = objects.Kind(8);
        kind->workerPoints.Append({5, 5, 0, false});
        Handle<DruidHut> hut = CreateDruidHut();
        objects.Place(*level.Get(), hut, kind, rect);
        hut->druid = druid;
        // Only huts in level->druidHuts are counted for druid jobs.
        level->druidHuts.Append(hut);
        return hut;
    }

    Handle<Human> AddDruid(float x, float y, bool busy)
    {
        Handle<Human> druid = CreateObject<Human>();
        const FloatPoint hotSpot = druid->GetHotSpot();
        // The hot spot offset is subtracted so the druid's hot spot, not its corner, sits at (x,
        // y).
        druid->x = x - hotSpot.x;
        druid->y = y - hotSpot.y;
        druid->busy = busy;
        level->AddObject(druid);
        return druid;
    }

    // Takes the objects a test made off the level again: map objects with their icons and windows,
    // previews and units; the main building and the kept objects stay.
    void ClearLevel(std::vector<GameObject*> keep = {})
    {
        std::vector<Handle<>> gone;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            GameObject* o = level->ObjectAt(i);
            // Kept objects and the main building stay on the level.
            if (std::find(keep.begin(), keep.end(), o) != keep.end() || dynamic_cast<MainBuilding*>(o) != nullptr)
                continue;
            if (dynamic_cast<MapObject*>(o) || dynamic_cast<PopUpWindow*>(o) || dynamic_cast<PathObject*>(o) ||
                dynamic_cast<Human*>(o))
                gone.push_back(level->objects.At(i));
        }
        // Handles are gathered first so removing objects does not shift the indices the walk above
        // uses.
        for (const Handle<>& object : gone)
            level->RemoveObject(object);
        // Also resets the shared state a case may have changed: huts, demolition mode, icon glow,
        // highlight phase, sound channels and voices.
        level->druidHuts.Clear();
        gui->demolitionMode = 0;
        for (Handle<>* icon : Icons())
            dynamic_cast<GameObject*>(icon->Get())->glowOnHover = false;
        gui->highlightPhase = -1.0f;
        gSoundManager->channels.Clear();
        Ambience().voices.Clear();
    }

    std::vector<std::string> PlayedNames() const
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < gSoundManager->channels.Count(); ++i)
            if (SoundChannel* channel = gSoundManager->channels.ItemAt(i).Get(); channel && channel->engineSound)
                names.push_back(channel->engineSound->name.c_str());
        return names;
    }

    int Played(const std::string& name) const
    {
        int n = 0;
        for (const std::string& played : PlayedNames())
            n += played == name ? 1 : 0;
        return n;
    }

    std::vector<PathObject*> Previews()
    {
        std::vector<PathObject*> found;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* path = dynamic_cast<PathObject*>(level->ObjectAt(i)))
                found.push_back(path);
        return found;
    }

    std::vector<Handle<>*> Icons()
    {
        // The order matters: index 4 is the people icon and the last is water.
        return {&gui->foodIcon, &gui->woodIcon, &gui->stoneIcon, &gui->silverIcon, &gui->peopleIcon, &gui->waterIcon};
    }

    // Which of the panel's icons glow: food, wood, stone, silver, people, water.
    std::vector<bool> Glowing()
    {
        std::vector<bool> glowing;
        for (Handle<>* icon : Icons())
            glowing.push_back(dynamic_cast<GameObject*>(icon->Get())->glowOnHover);
        return glowing;
    }

    static std::vector<std::string> ShownWindows(MapObject& object)
    {
        std::vector<std::string> shown;
        for (const WindowField& w : kRefusalWindows)
            if (PopUpWindow* pop = Pop(object.*w.field); pop != nullptr && pop->shown)
                shown.push_back(w.name);
        return shown;
    }

    // The cross is the InfoIcon held in NoIcon; its shown flag is the result.
    static bool Crossed(MapObject& object) { return dynamic_cast<InfoIcon*>(object.NoIcon.Get())->shown; }

    AmbientSoundManager& Ambience() { return *dynamic_cast<AmbientSoundManager*>(game->ambientSoundManager.Get()); }

    // Level map record the fixture's LevelMap is built from.
    MetadataNative::LevelMap record;
    Handle<LevelMap> map;
    ObjectEditor* mainKind = nullptr;
    // Balance row Ready gives every object; tests set its costs.
    ObjectInfo row;
    // Upgrade row some cases attach as UpgradeInfo.
    ObjectInfo upgrade;
};

using Names = std::vector<std::string>;
using Items = std::vector<std::string>;

TEST_F(RefusalTest, TheFirstReasonThatAppliesIsTheOneExplained)
{
    struct Case
    {
        const char* what;
        std::function<void(MapObject&)> set;
        Names windows;
        bool cross;
        Names sounds;
    };
    const auto withHut = [&] { AddHut({700.0f, 100.0f, 40.0f, 40.0f}); };
    // A WorkTimer of 0.4 or 0.5 marks a busy object, which refuses silently, while 1.0 counts as
    // idle. A druid object without huts gets the no-units window before its path is judged; with a
    // hut and everything available it shows no window, unlike a ready worker without an upgrade
    // row.
    const Case cases[] = {
        {"worker, unusable and idle", [](MapObject& o) { o.Usable = false; }, {"unusable"}, false, {}},
        {"worker, unusable and finished", [](MapObject& o) { o.Usable = false; o.WorkTimer = 1.0f; }, {"unusable"},
         false, {}},
        {"worker, unusable while ordered", [](MapObject& o) { o.Usable = false; o.WorkTimer = 0.0f; o.reachable = false; },
         {}, false, {}},
        {"worker, busy", [](MapObject& o) { o.WorkTimer = 0.4f; o.Affordable = false; }, {}, false, {}},
        {"worker, unreachable", [](MapObject& o) { o.reachable = false; }, {"no path"}, true,
         {"wrongclick", "worker_no_path"}},
        {"worker, finished counts as idle", [](MapObject& o) { o.WorkTimer = 1.0f; o.reachable = false; },
         {"no path"}, true, {"wrongclick", "worker_no_path"}},
        {"worker, quest unmet", [](MapObject& o) { o.QuestMet = false; o.Affordable = false; }, {"no quest"}, true,
         {"wrongclick"}},
        {"worker, unaffordable", [](MapObject& o) { o.Affordable = false; o.UnitsAvailable = false; },
         {"no resources"}, true, {"wrongclick", "no_stone"}},
        {"worker, unaffordable in demolition mode",
         [&](MapObject& o) {
             gui->demolitionMode = 1;
             o.Affordable = false;
         },
         {"no demolition resources"}, true, {"wrongclick", "no_wood"}},
        {"worker, no units", [](MapObject& o) { o.UnitsAvailable = false; }, {"no units"}, true,
         {"wrongclick", "no_worker"}},
        {"worker, ready without an upgrade row", [](MapObject&) {}, {"no upgrades"}, true, {"wrongclick"}},
        {"worker, ready with an upgrade row", [&](MapObject& o) { o.UpgradeInfo = &upgrade; }, {}, true,
         {"wrongclick"}},
        {"druid, busy", [](MapObject& o) { o.WorkTimer = 0.5f; o.reachable = false; }, {}, false, {}},
        {"druid, no huts", [](MapObject& o) { o.reachable = false; }, {"no units"}, true, {"wrongclick", "no_worker"}},
        {"druid, unreachable",
         [&](MapObject& o) {
             withHut();
             o.reachable = false;
         },
         {"no path"}, true, {"wrongclick", "druid_no_path"}},
        {"druid, unaffordable: no shortfall",
         [&](MapObject& o) {
             withHut();
             o.Affordable = false;
         },
         {"no resources"}, true, {"wrongclick"}},
        {"druid, units free", [&](MapObject&) { withHut(); }, {}, true, {"wrongclick"}},
        {"druid, no units",
         [&](MapObject& o) {
             withHut();
             o.UnitsAvailable = false;
         },
         {"no units"}, true, {"wrongclick", "no_worker"}},
    };
    // Three stone short for the action, two wood for the demolition.
    row.stoneCost = 3;
    row.demolitionWoodCost = 2;
    for (const Case& c : cases)
    {
        // Cases whose label starts with "druid" build a druid-job object.
        const bool druid = std::string(c.what).rfind("druid", 0) == 0;
        MapObject& object = Ready(druid);
        c.set(object);
        object.OnActivate();
        EXPECT_EQ(ShownWindows(object), c.windows) << c.what;
        EXPECT_EQ(Crossed(object), c.cross) << c.what;
        EXPECT_EQ(PlayedNames(), c.sounds) << c.what;
        // Short of units: the people counter pulses.
        EXPECT_EQ(Glowing()[4], std::find(c.sounds.begin(), c.sounds.end(), "no_worker") != c.sounds.end()) << c.what;
        // Clears huts, windows, sounds and glow so nothing carries into the next case.
        ClearLevel();
    }
}

TEST_F(RefusalTest, ShortfallsPickTheCostSetByTheObjectsState)
{
    // The counters hold 1 of everything.
    for (int32_t c : {Level::FoodCounter, Level::WoodCounter, Level::StoneCounter, Level::SilverCounter,
                      Level::WaterCounter})
        SetCounter(c, 1, 0.0f);
    // With each counter at 1: food cost 4 leaves 3 short, collectWood 3 leaves 2, the upgrade's
    // silver 5 leaves 4 and demolition water 2 leaves 1.
    row.foodCost = 4;
    row.collectWood = 3;
    upgrade.silverCost = 5;
    row.demolitionWaterCost = 2;
    struct Case
    {
        const char* what;
        std::function<MapObject&()> make;
        bool demolition;
        const char* window;
        Items amounts;
        // Expected glow of the six panel icons, in Icons order.
        bool highlighted[6];
        const char* sound;
    };
    const auto house = [&](std::function<void(House&)> set) -> MapObject& {
        Handle<House> h = CreateHouse(0, 0);
        // Finished, so only the house's own state picks the cost set.
        h->buildProgress = 1.0f;
        set(*h.Get());
        MapObject& o = Put({400.0f, 300.0f, 40.0f, 40.0f}, {{5, 5}}, h);
        o.Info = &row;
        return o;
    };
    const Case cases[] = {
        {"plain object: the cost", [&]() -> MapObject& { return Ready(); }, false,
         "no resources", {"i", "3"}, {true, false, false, false, false, false}, "no_food"},
        {"demolition mode: the demolition set", [&]() -> MapObject& { return Ready(); }, true,
         "no demolition resources", {"i", "1"}, {false, false, false, false, false, true}, "no_water"},
        {"broken house: the cost", [&]() -> MapObject& { return house([](House& h) { h.broken = true; }); }, false,
         "no resources", {"i", "3"}, {true, false, false, false, false, false}, "no_food"},
        {"house holding profit: the collect set",
         [&]() -> MapObject& { return house([](House& h) { h.OwnInfo.foodProfit = 2; }); }, false, "no resources",
         {"i", "2"}, {false, true, false, false, false, false}, "no_wood"},
        {"house with an upgrade row: the upgrade's cost",
         [&]() -> MapObject& { return house([&](House& h) { h.UpgradeInfo = &upgrade; }); }, false, "no resources",
         {"i", "4"}, {false, false, false, true, false, false}, "no_silver"},
        {"house with neither: only the title", [&]() -> MapObject& { return house([](House& h) { h.UpgradeInfo = nullptr; }); }, false,
         "no resources", {}, {false, false, false, false, false, false}, nullptr},
    };
    for (const Case& c : cases)
    {
        gui->demolitionMode = c.demolition ? 1 : 0;
        MapObject& object = c.make();
        // Only affordability fails, so a resources window is the one expected.
        object.reachable = object.UnitsAvailable = object.QuestMet = true;
        object.Affordable = false;
        object.OnActivate();
        const WindowField* shown = nullptr;
        // Takes the last window field that holds a pop-up; only one is expected per case.
        for (const WindowField& w : kRefusalWindows)
            if (Pop(object.*w.field) != nullptr)
                shown = &w;
        ASSERT_NE(shown, nullptr) << c.what;
        EXPECT_STREQ(shown->name, c.window) << c.what;
        PopUpWindow& window = *Pop(object.*shown->field);
        // Row 0 is the title, text 9 for "no resources info".
        EXPECT_EQ(ShownItems(window, 0), Items{"9"}) << c.what;
        // Row 1 pairs a resource icon with its missing amount.
        EXPECT_EQ(ShownItems(window, 1), c.amounts) << c.what;
        EXPECT_EQ(Glowing(), std::vector<bool>(c.highlighted, c.highlighted + 6)) << c.what;
        // The highlight starts at phase 0 only when a shortfall is named; otherwise it stays at
        // the -1 that ClearLevel set.
        EXPECT_EQ(gui->highlightPhase, c.sound != nullptr ? 0.0f : -1.0f) << c.what;
        EXPECT_EQ(Played(c.sound != nullptr ? c.sound : "none"), c.sound != nullptr ? 1 : 0) << c.what;
        ClearLevel();
    }
}

TEST_F(RefusalTest, ThePanelPulsesANewSetAfreshAndTheSameSetTwiceMore)
{
    // The arguments follow Icons order, so the fifth is the people icon.
    gui->HighlightResources(false, false, false, false, true, false);
    EXPECT_EQ(Glowing(), (std::vector<bool>{false, false, false, false, true, false}));
    // A new set starts at phase 0, rising.
    EXPECT_EQ(gui->highlightPhase, 0.0f);
    EXPECT_TRUE(gui->highlightRising);
    // Mid-pulse, the same set only counts its pulses again.
    gui->highlightPhase = 0.4f;
    gui->highlightPulses = 1;
    gui->highlightRising = false;
    gui->HighlightResources(false, false, false, false, true, false);
    EXPECT_EQ(gui->highlightPhase, 0.4f);
    // The same set keeps its phase and direction and only resets the pulse count to 0.
    EXPECT_EQ(gui->highlightPulses, 0);
    EXPECT_FALSE(gui->highlightRising);
    // Another set starts over and drops the icons no longer named.
    gui->HighlightResources(true, false, false, false, false, false);
    EXPECT_EQ(Glowing(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(gui->highlightPhase, 0.0f);
    EXPECT_TRUE(gui->highlightRising);
}

TEST_F(RefusalTest, TheNoUnitsTextNamesWhatIsMissing)
{
    struct Case
    {
        const char* what;
        bool druid;
        std::vector<std::pair<bool, float>> huts; // freeze flag and level
        const char* text;
    };
    // Texts by key: 4 no workers, 5 no druid huts, 6 all druid huts frozen, 7 no druids.
    const Case cases[] = {
        {"worker", false, {}, "4"},
        {"druid without huts", true, {}, "5"},
        {"every hut frozen, by flag or above a quarter", true, {{true, 0.0f}, {false, 0.3f}}, "6"},
        {"a quarter is not frozen", true, {{true, 0.0f}, {false, 0.25f}}, "7"},
    };
    for (const Case& c : cases)
    {
        for (auto [flag, ice] : c.huts)
        {
            Handle<DruidHut> hut = AddHut({700.0f, 100.0f, 40.0f, 40.0f});
            // A hut counts as frozen by its flag or by ice above 0.25; at exactly 0.25 the second
            // hut is not frozen, and with no druid in either hut the text names the missing druid.
            hut->frozen = flag;
            hut->ice = ice;
        }
        MapObject& object = Ready(c.druid);
        object.ShowNoUnitsPopup();
        EXPECT_EQ(FirstText(object.NoUnitsWindow), c.text) << c.what;
        // Built, not shown: the caller shows it.
        EXPECT_FALSE(Pop(object.NoUnitsWindow)->shown) << c.what;
        // Huts are cleared by hand; the objects made in each case stay on the level.
        level->druidHuts.Clear();
    }
    // Fire asks for the defreezing druid; a missing text shows its key.
    MapObject& fire = Ready();
    fire.NeedsDefreezeDruid = true;
    // "2" is the "cant use defreez druid" text.
    fire.ShowUnusablePopup();
    EXPECT_EQ(FirstText(fire.UnusableWindow), "2");
    MapObject& titled = Ready();
    // Key "42" is not in the string table, so the title shows the key itself.
    titled.InfoKey = PoolString("42");
    titled.ShowNoUpgradesPopup(-1.0f);
    EXPECT_EQ(ShownItems(*Pop(titled.NoUpgradesWindow), 0), Items{"42"});
    // Row 1 holds the "no upgrades" text, 0.
    EXPECT_EQ(ShownItems(*Pop(titled.NoUpgradesWindow), 1), Items{"0"});
    // Without a balance row there is no resources window.
    MapObject& bare = Ready();
    bare.Info = nullptr;
    bare.Affordable = false;
    bare.OnActivate();
    // Slot 0 means the handle holds no window.
    EXPECT_EQ(bare.NoResourcesWindow.Slot(), 0);
}

TEST_F(RefusalTest, PopUpsLiveThreeSecondsAndGoEarlyOnceTheReasonHasGone)
{
    MapObject& object = Ready();
    object.reachable = false;
    // The window, then the object's pass over its windows, as the screen runs them.
    const auto step = [&](float dt) {
        if (PopUpWindow* window = Pop(object.NoPathWindow))
            window->Update(dt);
        object.Update(dt);
    };
    object.OnActivate();
    const int32_t first = object.NoPathWindow.Slot();
    PopUpWindow& window = *Pop(object.NoPathWindow);
    EXPECT_EQ(window.lifetime, 3.0f);
    // Sixteen steps of 0.125 s take the window to 2 s of its 3.
    for (int i = 0; i < 16; ++i)
        step(0.125f);
    // A second click re-shows the same window without extending its life.
    object.OnActivate();
    EXPECT_EQ(object.NoPathWindow.Slot(), first);
    EXPECT_TRUE(object.IsAnyInfoWindowShown());
    // One more second reaches 3 s in all, so the second click did not restart the lifetime.
    for (int i = 0; i < 8; ++i)
        step(0.125f);
    EXPECT_FALSE(window.shown);
    EXPECT_FALSE(object.IsAnyInfoWindowShown());
    // Hidden but still fading, the window keeps its slot.
    EXPECT_EQ(object.NoPathWindow.Slot(), first);
    // Faded out: the next pass takes it off the screen.
    step(0.125f);
    EXPECT_EQ(object.NoPathWindow.Slot(), 0);

    // Hidden while still fading, with the path open again: gone at once.
    object.OnActivate();
    // A new window is made for the next click.
    ASSERT_GT(object.NoPathWindow.Slot(), 0);
    Pop(object.NoPathWindow)->Update(0.01f);
    object.HideWindows();
    EXPECT_FALSE(object.IsAnyInfoWindowShown());
    // HideWindows hides the window without ending its fade.
    EXPECT_GT(Pop(object.NoPathWindow)->fade, 0.0f);
    object.Update(0.001f);
    // While the reason still holds, the fading window stays.
    EXPECT_GT(object.NoPathWindow.Slot(), 0);
    object.reachable = true;
    object.Update(0.001f);
    // Once the path is open again, the next pass drops the window at once.
    EXPECT_EQ(object.NoPathWindow.Slot(), 0);
}

TEST_F(RefusalTest, MissingAmountsCountDownAndTheWindowClosesOnceAffordable)
{
    // Against counters of 1 food and 0 stone: 4 food and 3 stone short.
    row.foodCost = 5;
    row.stoneCost = 3;
    SetCounter(Level::FoodCounter, 1, 0.0f);
    MapObject& object = Ready();
    // Update recomputes Affordable from the counters.
    object.Update(0.017f);
    ASSERT_FALSE(object.Affordable);
    object.OnActivate();
    PopUpWindow& window = *Pop(object.NoResourcesWindow);
    EXPECT_EQ(ShownItems(window, 1), (Items{"i", "4", "i", "3"}));
    SetCounter(Level::StoneCounter, 3, 0.0f);
    // Enough stone removes its pair; the window stays for the food.
    object.Update(0.017f);
    EXPECT_EQ(ShownItems(window, 1), (Items{"i", "4"}));
    SetCounter(Level::FoodCounter, 3, 0.0f);
    object.Update(0.017f);
    // Food at 3 of 5 leaves 2 to show.
    EXPECT_EQ(ShownItems(window, 1), (Items{"i", "2"}));
    EXPECT_TRUE(window.shown);
    SetCounter(Level::FoodCounter, 5, 0.0f);
    object.Update(0.017f);
    // Affordable at last, the window hides itself.
    EXPECT_FALSE(window.shown);
}

TEST_F(RefusalTest, TheReplyGoesToTheMostMissingResourceOnceAtATime)
{
    struct Case
    {
        const char* what;
        // Amounts are shortfalls; negative ones are surpluses.
        int32_t food, wood, stone, silver, water;
        const char* sound;
    };
    // The largest amount wins; on ties water beats food, food beats wood, and wood beats stone and
    // silver. With every other amount negative, a stone amount of 0 still names stone.
    const Case cases[] = {
        {"water wins a tie with food", 3, 1, 0, 0, 3, "no_water"},
        {"food before wood", 2, 2, 1, 0, -1, "no_food"},
        {"wood before stone", 0, 4, 4, 4, 0, "no_wood"},
        {"the largest", 1, 1, 1, 6, 2, "no_silver"},
        {"stone", -2, -2, 0, -3, -1, "no_stone"},
    };
    for (const Case& c : cases)
    {
        MapObject& object = Ready();
        const Handle<> handle = Handle<>::FromIndex(object.ownHandle);
        // Arguments run food, wood, stone, silver, the object, then water.
        level->PlayMissingResourceSound(c.food, c.wood, c.stone, c.silver, handle, c.water);
        EXPECT_EQ(PlayedNames(), Names{c.sound}) << c.what;
        // The ambient manager keeps one voice per object.
        EXPECT_EQ(Ambience().voices.Count(), 1) << c.what;
        // Still playing: silent; another object has its own slot.
        level->PlayMissingResourceSound(c.food, c.wood, c.stone, c.silver, handle, c.water);
        EXPECT_EQ(PlayedNames().size(), 1u) << c.what;
        MapObject& other = Ready();
        // A second object has its own voice slot and is answered too.
        level->PlayMissingResourceSound(c.food, c.wood, c.stone, c.silver, Handle<>::FromIndex(other.ownHandle),
                                        c.water);
        EXPECT_EQ(PlayedNames(), (Names{c.sound, c.sound})) << c.what;
        gSoundManager->channels.Clear();
        Ambience().voices.Clear();
    }
    // Once the reply has stopped, the next one is said.
    MapObject& object = Ready();
    const Handle<> handle = Handle<>::FromIndex(object.ownHandle);
    level->PlayMissingResourceSound(1, 0, 0, 0, handle, 0);
    // Marking the object's food voice stopped frees its slot for the next reply.
    object.NoFoodVoice->SetStopped(true);
    level->PlayMissingResourceSound(1, 0, 0, 0, handle, 0);
    EXPECT_EQ(Played("no_food"), 2);
}

TEST_F(RefusalTest, ProducersInsideThePlayfieldBlinkAndDemolitionMarksUseChannelA)
{
    ObjectInfo food;
    food.foodProfit = 2;
    ObjectInfo woodOnly;
    woodOnly.woodProfit = 1;
    struct Case
    {
        const char* what;
        FloatRect rect;
        FloatRect touch;
        ObjectInfo* info;
        bool reachable;
        const char* kindName;
        bool blinks;
    };
    // The playfield is 1024 x 768; an object blinks only when its area, or its touch rectangle
    // offset by the object's position when one is set, lies strictly inside, so touching any edge
    // excludes it. Unreachable objects, the main building by kind name, objects without a balance
    // row and producers of nothing missing are excluded too.
    const Case cases[] = {
        {"inside", {10.0f, 10.0f, 50.0f, 50.0f}, {}, &food, true, "bush", true},
        {"left edge at 0", {0.0f, 10.0f, 50.0f, 50.0f}, {}, &food, true, "bush", false},
        {"right edge at 1024", {974.0f, 10.0f, 50.0f, 50.0f}, {}, &food, true, "bush", false},
        {"top edge at 0", {10.0f, 0.0f, 50.0f, 50.0f}, {}, &food, true, "bush", false},
        {"bottom edge at 768", {10.0f, 718.0f, 50.0f, 50.0f}, {}, &food, true, "bush", false},
        {"the touch rectangle decides", {10.0f, 10.0f, 50.0f, 50.0f}, {-20.0f, 0.0f, 30.0f, 30.0f}, &food, true, "bush",
         false},
        {"touch rectangle inside an outside object", {-20.0f, 10.0f, 50.0f, 50.0f}, {30.0f, 0.0f, 10.0f, 10.0f}, &food,
         true, "bush", true},
        {"unreachable", {10.0f, 10.0f, 50.0f, 50.0f}, {}, &food, false, "bush", false},
        {"the main building", {10.0f, 10.0f, 50.0f, 50.0f}, {}, &food, true, "main building", false},
        {"no balance row", {10.0f, 10.0f, 50.0f, 50.0f}, {}, nullptr, true, "bush", false},
        {"yields only what is not missing", {10.0f, 10.0f, 50.0f, 50.0f}, {}, &woodOnly, true, "bush", false},
    };
    std::vector<MapObject*> made;
    for (const Case& c : cases)
    {
        // A kind per case, carrying the case's touch rectangle.
        ObjectEditor* kind = objects.Kind(8, 0, c.touch);
        kind->name = PoolString(c.kindName);
        MapObject& object = objects.Place(*level.Get(), CreateObject<MapObject>(), kind, c.rect);
        object.Info = c.info;
        object.reachable = c.reachable;
        // Only objects in trackedObjects are considered.
        map->trackedObjects.Append(Handle<>::FromIndex(object.ownHandle));
        made.push_back(&object);
    }
    // The first and third flags are set: the food producer blinks and the wood-only one does not.
    level->HighlightProducers(true, false, true, false, false);
    for (size_t i = 0; i < made.size(); ++i)
    {
        // A started blink is BlinkA at 0 with BlinkUpA set.
        EXPECT_EQ(made[i]->BlinkA == 0.0f && made[i]->BlinkUpA, cases[i].blinks) << cases[i].what;
        // Channel B stays untouched.
        EXPECT_EQ(made[i]->BlinkB, -1.0f) << cases[i].what;
    }

    // Demolition marks: reachable, demolishable and not the main building.
    for (MapObject* object : made)
        object->BlinkA = -1.0f;
    // Selectable: inside (0), left edge (1), unreachable (7) and main building (8); object 2 is
    // not selectable.
    made[0]->DemolishSelectable = true;
    made[7]->DemolishSelectable = true;
    made[8]->DemolishSelectable = true;
    made[1]->DemolishSelectable = true;
    level->ShowDemolishable();
    EXPECT_EQ(made[0]->BlinkA, 0.0f);
    // The left-edge object is marked, so demolition marks do not apply the playfield bounds.
    EXPECT_EQ(made[1]->BlinkA, 0.0f);
    EXPECT_EQ(made[7]->BlinkA, -1.0f);
    EXPECT_EQ(made[8]->BlinkA, -1.0f);
    EXPECT_EQ(made[2]->BlinkA, -1.0f);
    // Leaving the mode cuts channel A where it runs and leaves channel B alone.
    made[0]->BlinkA = 0.6f;
    made[1]->BlinkA = 0.0f;
    made[2]->BlinkB = 0.5f;
    made[2]->BlinkUpB = true;
    level->HideDemolishable();
    // A blink running on channel A gets BlinkCountA 99 and turns downward.
    EXPECT_EQ(made[0]->BlinkCountA, 99);
    EXPECT_FALSE(made[0]->BlinkUpA);
    // An object at phase 0 keeps its count of 0 and its rising direction.
    EXPECT_EQ(made[1]->BlinkCountA, 0);
    EXPECT_TRUE(made[1]->BlinkUpA);
    EXPECT_EQ(made[2]->BlinkB, 0.5f);
    EXPECT_TRUE(made[2]->BlinkUpB);
    EXPECT_EQ(made[2]->BlinkCountB, 0);
}

// Pixel rows for grid rows: an offset inside every cell of the rows.
int32_t RowY(int32_t row)
{
    // Rows are 768 / 76, about 10.1 px high; row 30 gives int(303.16) + 5 = 308.
    return int32_t(float(row) * 768.0f / 76.0f) + 5;
}

class RoutePreviewRefusalTest : public RefusalTest
{
protected:
    // A wall of column 50 with a gap in rows 28 to 32 that an obstacle of the blocking kind fills,
    // and another blocking obstacle far off the way.
    void SetUp() override
    {
        RefusalTest::SetUp();
        std::vector<IntPoint> wallCells;
        std::vector<IntPoint> gapCells;
        for (int32_t r = 0; r < 76; ++r)
            (r < 28 || r > 32 ? wallCells : gapCells).push_back({0, RowY(r)});
        wall = &objects.Place(*level.Get(), CreateObject<MapObject>(), Footprinted(wallCells), {505.0f, 0.0f, 10.0f, 768.0f});
        gap = &objects.Place(*level.Get(), CreateObject<MapObject>(), Footprinted(gapCells), {505.0f, 0.0f, 10.0f, 768.0f});
        // The gap's obstacle is blocking; the wall's is not.
        gap->blocking = true;
        far = &objects.Place(*level.Get(), CreateObject<MapObject>(), Footprinted({{0, 0}}), {205.0f, 705.0f, 10.0f, 10.0f});
        // Blocking too, but off the route, so it must not blink.
        far->blocking = true;

        for (MapObject* o : {wall, gap, far})
            map->obstacleObjects.Append(Handle<>::FromIndex(o->ownHandle));
        // Writes the obstacles' cells into cellFlags, the flags units route over.
        map->MarkObstacles(map->cellFlags, map->obstacleObjects);
    }

    // A kind whose first footprint variant covers the points.
    ObjectEditor* Footprinted(const std::vector<IntPoint>& points)
    {
        ObjectEditor* kind = objects.Kind(8);
        // The first variant is created on first use and appended to after that.
        if (kind->usedCells.Count() == 0)
            kind->usedCells.EmplaceAt(0, uint8_t(16));
        for (const IntPoint& p : points)
            kind->usedCells.At(0).Append({p.x, p.y});
        return kind;
    }

    static std::vector<std::pair<int32_t, int32_t>> DotCells(PathObject& path)
    {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (int32_t i = 0; i < path.points.Count(); ++i)
        {
            auto* dot = static_cast<PathPoint*>(path.points.ItemAt(i).Get());
            // Pixel position of each dot, truncated.
            cells.emplace_back(int32_t(dot->x), int32_t(dot->y));
        }
        return cells;
    }

    MapObject* wall = nullptr;
    MapObject* gap = nullptr;
    MapObject* far = nullptr;
};

TEST_F(RoutePreviewRefusalTest, TheWayGoesThroughTheObstaclesOnItWhichBlinkAndTurnTheTrailRed)
{
    // Copy of the unit flags, to show the preview leaves them as they were.
    const CellFlags before = map->cellFlags;
    MapObject& target = Put({800.0f, 300.0f, 40.0f, 40.0f});
    // No unit is given; the route starts at the main building's entrance.
    target.PreviewRoute(Handle<>());
    // The route exists only through the blocked gap, so the no-path window still shows.
    EXPECT_TRUE(Pop(target.NoPathWindow)->shown);
    const std::vector<PathObject*> previews = Previews();
    ASSERT_EQ(previews.size(), 1u);
    PathObject& path = *previews[0];
    // From the main building's entrance, past the gap, to the work point.
    const auto dots = DotCells(path);
    ASSERT_GT(dots.size(), 10u);
    EXPECT_EQ(dots.front(), (std::pair<int32_t, int32_t>{105, 305}));
    EXPECT_EQ(gap->BlinkB, 0.0f);
    // Green up to the obstacle, red from it on.
    EXPECT_GT(path.splitIndex, 0);
    ASSERT_LT(path.splitIndex, int32_t(dots.size()));
    for (int32_t i = 0; i < path.splitIndex; ++i)
        EXPECT_LT(dots[size_t(i)].first, 505) << i;
    EXPECT_GT(dots[size_t(path.splitIndex)].first, 480);
    EXPECT_EQ(gap->BlinkB, 0.0f);
    EXPECT_TRUE(gap->BlinkUpB);
    EXPECT_EQ(far->BlinkB, -1.0f);
    EXPECT_EQ(wall->BlinkB, -1.0f);
    // Units still find the gap blocked.
    for (int32_t i = 0; i < before.Count(); ++i)
        ASSERT_EQ(map->cellFlags.ItemAt(i), before.ItemAt(i)) << i;
    const IntPoint gapCell = map->Grid()->PointToCell({505, RowY(30)});
    // The preview searched over scratchFlags with the gap opened, while cellFlags keeps it
    // blocked.
    EXPECT_EQ(map->scratchFlags.ItemAt(gapCell.y * 102 + gapCell.x) & 1, 0);
    EXPECT_EQ(map->cellFlags.ItemAt(gapCell.y * 102 + gapCell.x) & 1, 1);
}

TEST_F(RoutePreviewRefusalTest, ANearerWorkPointWinsAndEqualLengthsKeepTheFirst)
{
    // The two points of each pair share a cell 200 px right of the entrance: equally long routes
    // that end at different pixels.
    struct Case
    {
        const char* what;
        std::vector<IntPoint> points;
        std::pair<int32_t, int32_t> lastDot;
    };
    // Points are offsets from the object at (200, 300): (105, 5) is pixel (305, 305) and (105, 8)
    // is (305, 308), in the same cell.
    const Case cases[] = {
        {"level first", {{105, 5}, {105, 8}}, {305, 305}},
        // The last dot is laid on the way to (305, 308).
        {"lower first", {{105, 8}, {105, 5}}, {300, 307}},
        {"the nearer second", {{405, 5}, {105, 5}}, {305, 305}},
    };
    for (const Case& c : cases)
    {
        MapObject& target = Put({200.0f, 300.0f, 40.0f, 40.0f}, c.points);
        target.PreviewRoute(Handle<>());
        const std::vector<PathObject*> previews = Previews();
        ASSERT_EQ(previews.size(), 1u) << c.what;
        EXPECT_EQ(DotCells(*previews[0]).back(), c.lastDot) << c.what;
        // Each case's preview is removed so the next case finds only its own.
        level->RemoveObject(Handle<>::FromIndex(previews[0]->ownHandle));
    }
}

TEST_F(RoutePreviewRefusalTest, WithoutAWayOrAStartOnlyTheNoPathWindowShows)
{
    // Walled in on the far side: no gap for this one.
    gap->blocking = false;
    MapObject& target = Put({800.0f, 300.0f, 40.0f, 40.0f});
    target.PreviewRoute(Handle<>());
    EXPECT_TRUE(Pop(target.NoPathWindow)->shown);
    // No route exists even through blocking obstacles, so there is no preview and no blink.
    EXPECT_TRUE(Previews().empty());
    EXPECT_EQ(gap->BlinkB, -1.0f);

    // Without a main building the route has no start.
    level->mainBuilding = Handle<>();
    MapObject& other = Put({300.0f, 300.0f, 40.0f, 40.0f});
    other.PreviewRoute(Handle<>());
    EXPECT_TRUE(Pop(other.NoPathWindow)->shown);
    EXPECT_TRUE(Previews().empty());
}

TEST_F(RoutePreviewRefusalTest, RepeatedClicksSayOneReplyAndEachMakesANewPreview)
{
    MapObject& target = Put({800.0f, 300.0f, 40.0f, 40.0f});
    target.Info = &row;
    // reachable is cleared, so each click refuses with no path and previews the route.
    target.Affordable = target.UnitsAvailable = true;
    target.reachable = false;
    target.OnActivate();
    ASSERT_EQ(Previews().size(), 1u);
    PathObject* first = Previews()[0];
    target.OnActivate();
    const std::vector<PathObject*> previews = Previews();
    ASSERT_EQ(previews.size(), 2u);
    // The first preview is set to fade 1 when the second is made; the new one starts below 0.
    EXPECT_EQ(first->fade, 1.0f);
    EXPECT_LT(previews[1]->fade, 0.0f);
    // The voice is still playing on the second click, so the path reply is said once while the
    // wrong-click sound plays on each click.
    EXPECT_EQ(Played("worker_no_path"), 1);
    EXPECT_EQ(Played("wrongclick"), 2);
    // A click on the busy object only fades the previews.
    target.WorkTimer = 0.3f;
    target.OnActivate();
    EXPECT_EQ(previews[1]->fade, 1.0f);
    EXPECT_EQ(Previews().size(), 2u);
}

TEST_F(RoutePreviewRefusalTest, ADruidsWayStartsAtTheHutOfTheNearestFreeDruid)
{
    // Huts on build places left of the wall; their druids stand where the table puts them.
    ObjectEditor* placeKind = objects.Kind(14);
    struct Hut
    {
        float druidX;
        bool busy;
        bool hasDruid;
    };
    struct Case
    {
        const char* what;
        std::vector<Hut> huts;
        int chosen;
    };
    // Druids stand at y 305 and the given x, the target at x 300: the nearest free druid wins,
    // then the nearest busy one, and huts without a druid are skipped.
    const Case cases[] = {
        {"a free druid before a nearer busy one", {{290.0f, true, true}, {100.0f, false, true}}, 1},
        {"all busy: the nearest", {{100.0f, true, true}, {290.0f, true, true}}, 1},
        {"a hut without a druid is skipped", {{450.0f, false, false}, {100.0f, true, true}}, 1},
    };
    for (const Case& c : cases)
    {
        std::vector<Handle<DruidHut>> huts;
        for (size_t i = 0; i < c.huts.size(); ++i)
        {
            const Hut& h = c.huts[i];
            Handle<Human> druid = h.hasDruid ? AddDruid(h.druidX, 305.0f, h.busy) : Handle<Human>();
            // Huts stack down from (50, 100), 100 px apart.
            Handle<DruidHut> hut = AddHut({50.0f, 100.0f + 100.0f * float(i), 40.0f, 40.0f}, druid);
            Handle<BuildPlace> place = CreateBuildPlace(placeKind, nullptr);
            place->placementRecord = objects.Placement(placeKind);
            // Placement offset (10, 20) shifts the hut's entrance.
            place->placementRecord->x = 10;
            place->placementRecord->y = 20;
            hut->place = place;
            huts.push_back(hut);
        }
        MapObject& target = Put({300.0f, 300.0f, 40.0f, 40.0f});
        target.druidJob = true;
        target.ShowWorkerPath();
        const std::vector<PathObject*> previews = Previews();
        ASSERT_EQ(previews.size(), 1u) << c.what;
        // The hut's entrance: its work point at its placement, moved by its build place's.
        const int32_t hutY = 100 + 100 * c.chosen;
        EXPECT_EQ(DotCells(*previews[0]).front(), (std::pair<int32_t, int32_t>{50 + 5 + 10, hutY + 5 + 20})) << c.what;
        // Keeps the wall, gap and far obstacles for the next case.
        ClearLevel({wall, gap, far});
    }
    // Without work points the druid object's preview cannot start.
    MapObject& bad = Put({300.0f, 300.0f, 40.0f, 40.0f}, {});
    bad.druidJob = true;
    // A druid object with no work points throws int from ShowWorkerPath.
    EXPECT_THROW(bad.ShowWorkerPath(), int);
}
} // namespace
