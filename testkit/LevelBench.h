#pragma once
// The unit level fixture outside a test runner, for benchmarks that build their level the way the
// tests do: Open sets it up, Close tears it down, and the benchmark reaches the fixture's helpers
// by deriving from it. Also a level file of kinds and placements, for benchmarks that time the load.

#include "game/app/StartTables.h"
#include "game/buildings/MainBuilding.h"
#include "game/hud/GUI.h"
#include "game/hud/ValueObject.h"
#include "game/presentation/ResourceTables.h"
#include "testkit/EditorsFileWriter.h"
#include "testkit/GameFontWriter.h"
#include "testkit/UnitLevelFixture.h"

#include <string>
#include <vector>

namespace testkit
{
class LevelBench : public UnitLevelTest
{
public:
    void Open() { SetUp(); }
    void Close()
    {
        // The floating texts hold the fonts: they go with the level, then the table.
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Game::Level>();
        ClearFontTable();
        TearDown();
    }
    void TestBody() override {}

    // What the player's buildings load besides pictures: their effects, the resource and house
    // icons and the font of the floating cost and gain texts.
    void PrepareBuildings()
    {
        // The ice, the fire and the build dust read the start tables' curves.
        BuildStartCurves();
        for (const char* effect : {"build_dust.pyro", "bonus_work_buildings.pyro", "upgrade_completed.pyro",
                                   "river_1.pyro", "build_dust_small.pyro", "burn_tree.pyro", "smoke_tree.pyro",
                                   "house_smoke.pyro", "waterspring.pyro", "Icebolt.pyro", "Destroy1.pyro"})
            PutEffect(effect);
        for (const char* icon : {"food_big", "wood_big", "stone_big", "silver_big", "water_big"})
            PutAnimation(std::string("data\\images\\gui\\resource_icons\\") + icon);
        PutHouseIconAnimations();
        std::vector<GameFontSymbol> symbols;
        for (char c : std::string("+-0123456789"))
            symbols.push_back({int32_t(c), 10, 20, 0, 0, 0.0f, 0.0f, 0.1f, 1.0f});
        const auto page = GameFontPlainPage();
        folder.Put("data/fonts/float_text_font.font", GameFontXml(127, symbols));
        folder.Put("data/fonts/float_text_font.png", std::string(page.begin(), page.end()));
    }

    // The six house rows: 3 wood every 2 s, one slot, collected in 1.5 s by one worker for 1 wood.
    void ProducingHouseRows()
    {
        for (const char* key : {"house1", "house2", "house3", "house4", "house5", "house6"})
        {
            Game::ObjectInfo& row = BalanceRow(key);
            row.updateTime = 2.0f;
            row.woodProfit = 3;
            row.slots = 1;
            row.collectWood = 1;
            row.collectPeople = 1;
            row.collectTime = 1.5f;
        }
    }

    // After LoadLevel: the panel's six counters, as the head-up panel makes them.
    void PutCounters()
    {
        auto* gui = dynamic_cast<Game::GUI*>(level->panel.Get());
        if (gui == nullptr)
            throw 0;
        for (Handle<>* counter : {&gui->foodCounter, &gui->woodCounter, &gui->stoneCounter, &gui->silverCounter,
                                  &gui->peopleCounter, &gui->waterCounter})
            *counter = CreateValueObject(Handle<>(), 0, FontRef(), "Level\\GUI\\Value", 103);
    }

    // After LoadLevel: a complete main building at (100, 100), its door 10 px right and 40 down.
    Game::MainBuilding& PutMainBuilding()
    {
        Game::ObjectEditor* kind = Kind(11, {{10, 40, 4, false}});
        kind->workerPoints.Append({10, 40, 4, false});
        Game::GameObjectEditor* placement = objects.Placement(kind);
        placement->x = 100;
        placement->y = 100;
        Game::MainBuilding& main = Place(CreateMainBuilding(kind, placement), kind, {100.0f, 100.0f, 60.0f, 60.0f});
        main.buildProgress = 1.0f;
        return main;
    }
};

// The records of a level file: kinds first, then the level's record holding the placements in
// order (each a prototype's name at a point, with its own extra attributes).
struct LevelFileRecords
{
    struct Placed
    {
        std::string prototype;
        int32_t x = 0;
        int32_t y = 0;
        std::vector<std::pair<std::string, std::string>> attrs;
    };

    // A kind of the type; its work and enter points as (x, y).
    EditorsNode& Kind(const std::string& name, int32_t type)
    {
        kinds.push_back(EditorElement(name, type));
        return kinds.back();
    }
    void Place(const std::string& prototype, int32_t x, int32_t y,
               std::vector<std::pair<std::string, std::string>> attrs = {})
    {
        placed.push_back({prototype, x, y, std::move(attrs)});
    }

    // The file of the level of the number, as the level's load reads it.
    std::string Text(int32_t number) const
    {
        const std::string nn = TwoDigits(number);
        EditorsNode root{"editors"};
        for (const EditorsNode& kind : kinds)
            root.Child(kind);
        EditorsNode record = EditorElement("Levels\\level_" + nn, 1);
        for (const Placed& p : placed)
        {
            EditorsNode node = EditorElement(p.prototype, 3);
            node.Attr("x", std::to_string(p.x)).Attr("y", std::to_string(p.y));
            for (const auto& [name, value] : p.attrs)
                node.Attr(name, value);
            record.Child(node);
        }
        root.Child(record);
        return EditorsText(root);
    }

    static std::string Path(int32_t number)
    {
        return "data/settings/levels/level_" + TwoDigits(number) + ".bin";
    }

    static std::string TwoDigits(int32_t number)
    {
        std::string digits = std::to_string(number);
        if (digits.size() < 2)
            digits.insert(digits.begin(), '0');
        return digits;
    }

    std::vector<EditorsNode> kinds;
    std::vector<Placed> placed;
};

// A work or enter point element of a kind.
inline EditorsNode KindPoint(const char* element, int32_t x, int32_t y, int32_t orientation = 4)
{
    EditorsNode point{element};
    point.Attr("x", std::to_string(x)).Attr("y", std::to_string(y)).Attr("orientation", std::to_string(orientation));
    return point;
}
} // namespace testkit
