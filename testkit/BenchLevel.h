#pragma once
// A bare level screen standing on a walk map of the given cells, with what the level, its main
// building and the workers it makes load, for benchmarks that time one service of a level (its job
// queue, its celebration) without loading a level file (LevelBench loads one). Everything goes again
// in order when it goes out of scope; the benchmark lets go of its own objects first.

#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/TerrainType.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/EditorRegistry.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/MapFileWriter.h"
#include "testkit/ParticleSample.h"
#include "testkit/VillagerAnimations.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testkit
{
class BenchLevel
{
public:
    BenchLevel(int32_t columns, int32_t rows, const std::vector<uint8_t>& cells)
    {
        folder.Create();
        MemoryManager::ResetForTests();
        RegisterTerrainTypes();
        folder.Put("data/level.map", maptest::MakeMapFile(2, columns, rows, cells));
        const std::vector<uint8_t> png = pyrotest::Png(4, 4, 0xFFFFFFFFu);
        folder.Put("data/images/morlan/ferry_bag.png", std::string(png.begin(), png.end()));
        fileForgetListings();
        PutVillagerAnimations();
        PutLevelAnimations();
        game = CreateObject<Game::Game>();
        gGame = game.Get();
        Game::EditorRegistry::Create();
        level = CreateLevel(1);
        game->levelScreen = level;
        game->currentScreen = level;
        map = CreateObject<Game::LevelMap>(PoolString("data\\level.map"), &record);
        level->levelMap = map;
    }

    ~BenchLevel()
    {
        level->ReleaseObjectLinks();
        map->ReleaseGrid();
        level->levelMap = Handle<>();
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        map = Handle<Game::LevelMap>();
        level = Handle<Game::Level>();
        ClearAnimationTable();
        ClearImageTable();
        ClearPassMapTable();
        ClearSoundTable();
        ClearFontTable();
        Game::EditorRegistry::Destroy();
        gGame = nullptr;
        game = Handle<Game::Game>();
        MemoryManager::ResetForTests();
        folder.Destroy();
    }

    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    Handle<Game::Game> game;
    Handle<Game::Level> level;
    Handle<Game::LevelMap> map;

private:
    EngineFolder folder;
    MetadataNative::LevelMap record;
};
} // namespace testkit
