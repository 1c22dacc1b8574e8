// The map and a briefing built on the sample tree through the game's own loaders.
#include "game/app/GameData.h"
#include "game/app/Game.h"
#include "game/app/GameFrame.h"
#include "game/app/GameLifecycle.h"
#include "game/app/StartTables.h"
#include "game/app/VideoMode.h"
#include "engine/render/RenderServices.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/Map.h"
#include "game/screens/MapAttraction.h"
#include "game/screens/MapPoint.h"
#include "game/screens/Player.h"
#include "game/level/Level.h"
#include "game/objects/GameShortcuts.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "tools/sampledata/SampleData.h"

#include "game/presentation/PresentationTestSupport.h"

#include "SampleTreeCopy.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class MapSampleTreeTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        // The window callback returns the fixture itself, so the game sees a non-null window.
        grServices().appWindow = [this]() -> void* { return this; };
        std::string error;
        // Copies the sample data tree into the program folder. The file listings are then dropped,
        // so later lookups see the copied files.
        ASSERT_TRUE(sampletree::Put(folder.program, error)) << error;
        fileForgetListings();
    }
    void TearDown() override
    {
        // The global game is released before its data, goal keys and resource tables. The
        // video-mode globals are reset so the next test starts from zero.
        gGameHandle = Handle<Game::Game>();
        gGame = nullptr;
        GameReleaseData();
        ReleaseGoalTextKeys();
        ClearAnimationTable();
        ClearImageTable();
        VideoModeApplied = 0;
        PendingVideoMode = 0;
        PresentationTest::TearDown();
    }
};

TEST_F(MapSampleTreeTest, TheTreeHoldsTheMapFileTheLevelRowsAndThePicturesOfMapAndBriefing)
{
    // The goal columns of the level table need the goal kinds, as at the game's start.
    BuildGoalTextKeys();
    gGameHandle = CreateGame();
    gRenderQueue = new RenderQueue();
    GameLoadData();
    // The sample tree has 44 rows. Entry 11 is level 12 in chapter 2, and entry 41 (level 42)
    // carries the bonus number 999.
    ASSERT_EQ(44, gGame->levels.levels.Count());
    EXPECT_EQ(2, gGame->levels.levels.At(11).chapterNumber);
    EXPECT_EQ(12, gGame->levels.levels.At(11).levelNumber);
    EXPECT_EQ(999, gGame->levels.levels.At(41).levelNumber);

    // The map's placement file is loaded directly: its record holds three placements, the first
    // two with orders 3 and 12, and the point anchors give x 212 for point 2 and x 880 for point
    // 44.
    Game::LoadEditorsFile(PoolString("Data\\settings\\Levels\\map.bin"));
    Game::LevelEditor* record = Game::FindLevelEditor(PoolString("Levels\\map"));
    ASSERT_EQ(3, record->records.Count());
    EXPECT_EQ(3, record->records.At(0)->order);
    EXPECT_EQ(12, record->records.At(1)->order);
    EXPECT_EQ(212, GetGameObjectEditor(PoolString("Map\\Point02"))->x);
    EXPECT_EQ(880, GetGameObjectEditor(PoolString("Map\\Point44"))->x);

    // Every picture listed must resolve, covering the map, its labels, points and attractions, and
    // the briefing.
    for (const char* name :
         {"data\\images\\map\\background", "data\\images\\map\\chapter_5_light",
          "data\\images\\map\\labels\\english\\9", "data\\images\\map\\big_map_point\\bonus_selected",
          "data\\images\\map\\big_map_objects\\10_gray", "data\\images\\objects\\buildings\\MainBuilding\\Flag",
          "data\\images\\BriefingScreen\\background4", "data\\images\\gui\\menu_achieve\\goal_token",
          "data\\images\\gui\\pop_up\\shadow_frame"})
        EXPECT_TRUE(GetAnimation(PoolString(name))) << name;
    // A text that differs from its key shows the sample strings were loaded.
    EXPECT_FALSE(gGame->strings.GetText(PoolString("map start")) == PoolWString(u"map start"));
}
} // namespace
