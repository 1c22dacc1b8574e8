#include "game/level/Level.h"

#include "core/MemoryManager.h"
#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/LevelMap.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/Rock.h"
#include "game/presentation/PresentationTestSupport.h"
#include "game/quests/QuestFlowers.h"
#include "game/quests/TreasureBonusChest.h"
#include "game/screens/Player.h"
#include "game/types/EditorRegistry.h"
#include "testkit/EditorsFileWriter.h"
#include "testkit/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Game;
using testkit::EditorElement;
using testkit::EditorsNode;

class LevelLoadTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        game = CreateObject<Game::Game>();
        gGame = game.Get();
        EditorRegistry::Create();
        testkit::PutLevelAnimations();
        Put("data/images/caustics.png", prestest::SolidPng(4, 4));
        MetadataNative::gMetadata.Level.Reset();
    }
    void TearDown() override
    {
        level = Handle<Level>();
        gGame = nullptr;
        game = Handle<Game::Game>();
        ClearAnimationTable();
        ClearImageTable();
        ClearPassMapTable();
        EditorRegistry::Destroy();
        PresentationTest::TearDown();
    }

    // The editors file of the level: a prototype per kind, then the placed records in order. A kind
    // may carry a touch rectangle (x, y, width, height).
    void PutLevelFile(int32_t number, const std::vector<std::pair<std::string, int>>& kinds,
                      const std::vector<std::string>& placed,
                      const std::vector<std::vector<int>>& touches = {})
    {
        const std::string nn = (number < 10 ? "0" : "") + std::to_string(number);
        EditorsNode root{"editors"};
        for (size_t k = 0; k < kinds.size(); ++k)
        {
            EditorsNode kind = EditorElement(kinds[k].first, kinds[k].second);
            if (k < touches.size() && touches[k].size() == 4)
                kind.Attr("touchx", std::to_string(touches[k][0]))
                    .Attr("touchy", std::to_string(touches[k][1]))
                    .Attr("touchwidth", std::to_string(touches[k][2]))
                    .Attr("touchheight", std::to_string(touches[k][3]));
            root.Child(kind);
        }
        EditorsNode record = EditorElement("Levels\\level_" + nn, 1);
        int x = 100;
        for (const std::string& name : placed)
            record.Child(EditorElement(name, 3).Attr("x", std::to_string(x += 10)).Attr("y", "50"));
        root.Child(record);
        folder.Put("data/settings/levels/level_" + nn + ".bin", testkit::EditorsText(root));
        fileForgetListings();
    }

    Handle<Level> Load(int32_t number)
    {
        level = CreateLevel(number);
        game->levelScreen = level;
        level->Load();
        return level;
    }

    template <class T> int Count()
    {
        int n = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            n += dynamic_cast<T*>(level->ObjectAt(i)) != nullptr;
        return n;
    }

    Handle<Game::Game> game;
    Handle<Level> level;
};

TEST_F(LevelLoadTest, InitLocksEscapeAndShowsTheWrongClickIconAndTheStrip)
{
    level = CreateLevel(3);
    EXPECT_TRUE(game->levelStart);
    EXPECT_EQ(level->levelIndex, 3);
    EXPECT_EQ(level->levelNumber, 3);
    EXPECT_EQ(std::vector<int>(level->quakeFlags, level->quakeFlags + 4), (std::vector<int>{0, 1, 1, 0}));
    ASSERT_EQ(level->objects.Count(), 2);
    EXPECT_EQ(level->objects.ItemAt(0).Slot(), level->wrongClickIcon.Slot());
    EXPECT_EQ(level->ObjectAt(0)->layer, 15);
    EXPECT_EQ(level->objects.ItemAt(1).Slot(), level->redStrip.Slot());
}

TEST_F(LevelLoadTest, LevelNineReadsItsFilesAndPlacesItsObjectsInRecordOrder)
{
    testkit::PutAnimation("data\\images\\");
    PutLevelFile(9, {{"Objects\\Plain", 2}}, {"Objects\\Plain", "Objects\\Plain"});
    Load(9);
    EXPECT_EQ(level->levelIndex, 8);
    EXPECT_EQ(level->levelNumber, 9);
    EXPECT_NE(std::string(MetadataNative::gLastLevelMetadataPath.CStr()).find("level_metadata_09.bin"),
              std::string::npos);
    const PoolString path("Data\\settings\\Levels\\level_09.bin");
    ASSERT_GE(EditorRegistry::Get().FindFile(path), 0);
    EXPECT_EQ(level->levelRecord, FindLevelEditor(PoolString("Levels\\level_09")));
    EXPECT_EQ(level->levelRecord->fileIndex, EditorRegistry::Get().FindFile(path));
    ASSERT_EQ(level->levelRecord->records.Count(), 2);

    auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(std::string(map->mapFileName.CStr()), "Data\\images\\levels\\level_09.map");
    std::vector<int32_t> placed;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        for (int32_t r = 0; r < 2; ++r)
            if (level->ObjectAt(i)->placementRecord == level->levelRecord->records.At(r))
                placed.push_back(r);
    EXPECT_EQ(placed, (std::vector<int32_t>{0, 1}));

    // Queues: workers first, waiting allowed outside hardcore mode.
    auto* workers = dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get());
    auto* druids = dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get());
    ASSERT_TRUE(workers && druids);
    EXPECT_TRUE(workers->nonHardcore);
    EXPECT_TRUE(druids->nonHardcore);
    EXPECT_LT(level->objects.IndexOf(level->workerQueue), level->objects.IndexOf(level->druidQueue));

    // No water and no ground pictures: none of their layers.
    EXPECT_EQ(level->gridEffect.Get(), nullptr);
    EXPECT_EQ(level->waterTarget.Get(), nullptr);
    EXPECT_EQ(level->groundImage.Slot(), 0);
    EXPECT_EQ(level->sideTiles.Count(), 0);
    EXPECT_NE(level->causticsImage.Get(), nullptr);
    EXPECT_EQ(level->chestCountdown, 5);
    EXPECT_TRUE(level->mapFragmentPlaced);
}

TEST_F(LevelLoadTest, RegisteredObjectsJoinTheWalkMapListsAndLeaveThemWithTheScreen)
{
    Load(9);
    auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());
    ASSERT_NE(map, nullptr);
    std::unique_ptr<ObjectEditor> mainKind(
        static_cast<ObjectEditor*>(EditorRegistry::Get().CreateByType(11))); // a footprint, tracked
    std::unique_ptr<ObjectEditor> fxKind(static_cast<ObjectEditor*>(EditorRegistry::Get().CreateByType(24)));
    GameObjectEditor placement;
    Handle<GameObject> main = CreateMainBuilding(mainKind.get(), &placement);
    main->editorRecord = mainKind.get();
    Handle<GameObject> fx = CreateObject<GameObject>();
    fx->editorRecord = fxKind.get();
    Handle<GameObject> plain = CreateObject<GameObject>();
    for (const Handle<GameObject>& o : {fx, main, plain})
    {
        level->AddObject(o);
        level->RegisterObject(o);
    }
    EXPECT_EQ(level->mainBuilding.Slot(), main.Slot());
    ASSERT_EQ(map->obstacleObjects.Count(), 1);
    EXPECT_EQ(map->obstacleObjects.ItemAt(0).Slot(), main.Slot());
    ASSERT_EQ(map->trackedObjects.Count(), 1);
    level->RemoveObject(main);
    EXPECT_EQ(map->obstacleObjects.Count(), 0);
    EXPECT_EQ(map->trackedObjects.Count(), 0);
    level->mainBuilding = Handle<>();
}

TEST_F(LevelLoadTest, LoadingRunsTheOverlapPassesAndStartsTheLevelsExperienceAfresh)
{
    // Every object stands at (0, 0) without a size: the kinds' touch rectangles decide.
    PutLevelFile(6, {{"Objects\\Flowers", 34}, {"Objects\\Place", 14}, {"Objects\\Heap", 8}},
                 {"Objects\\Flowers", "Objects\\Place", "Objects\\Heap"},
                 {{0, 0, 10, 10}, {0, 0, 10, 10}, {5, 5, 10, 10}});
    ExpirienceManager& experience = *game->expirienceManager.Get();
    experience.totalPoints = 70;
    experience.levelPoints = 30;
    experience.lastDiamondFactor = 5;
    experience.diamondCount0 = experience.diamondCount1 = experience.diamondCount2 = 2;
    Load(6);
    ASSERT_EQ(Count<QuestFlowers>(), 1);
    ASSERT_EQ(Count<BuildPlace>(), 1);
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        if (auto* flowers = dynamic_cast<QuestFlowers*>(level->ObjectAt(i)))
        {
            EXPECT_FALSE(flowers->uncovered);
        }
        if (auto* place = dynamic_cast<BuildPlace*>(level->ObjectAt(i)))
        {
            EXPECT_FALSE(place->enabled);
        }
    }
    EXPECT_EQ(experience.totalPoints, 70);
    EXPECT_EQ(experience.lastDiamondFactor, 5);
    EXPECT_EQ(experience.levelPoints, 0);
    EXPECT_EQ(experience.diamondCount0 + experience.diamondCount1 + experience.diamondCount2, 0);
}

TEST_F(LevelLoadTest, HardcorePlayersGetQueuesThatDoNotWait)
{
    game->currentPlayer = CreatePlayer();
    game->currentPlayer->SelectedMode = 2;
    Load(4);
    EXPECT_FALSE(dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get())->nonHardcore);
    EXPECT_FALSE(dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get())->nonHardcore);
}

TEST_F(LevelLoadTest, WaterGroundAndTilesUpToTheFirstMissingOne)
{
    const std::string base = "data\\images\\levels\\level_07\\";
    testkit::PutAnimation(base + "water");
    AnimationResource* ground = testkit::PutAnimation(base + "ground");
    for (const char* tile : {"01", "02", "03", "04", "05", "06", "08"})
        testkit::PutAnimation(base + "ground_" + tile);
    Load(7);
    ASSERT_NE(level->gridEffect.Get(), nullptr);
    ASSERT_NE(level->waterTarget.Get(), nullptr);
    EXPECT_EQ(level->waterTarget->width, 512);
    // Stepped through 40 steps: the clock stands at a whole step.
    EXPECT_EQ(level->gridEffect->stepClock, 0.0f);
    EXPECT_EQ(level->gridEffect->callback, &Level::SeedWaves);
    EXPECT_GT(level->groundImage.Slot(), 0);
    EXPECT_EQ(ground->atlasAllowed, 0);
    EXPECT_EQ(level->sideTiles.Count(), 6);
    EXPECT_EQ(level->levelRecord->records.Count(), 0);
}

TEST_F(LevelLoadTest, IntroductionsAndTheRockOnTheirLevelsOnly)
{
    for (int32_t number : {5, 6, 10, 14, 18, 23, 29})
    {
        SCOPED_TRACE(number);
        Load(number);
        NPCDialogVarnoke* intro = nullptr;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* d = dynamic_cast<NPCDialogVarnoke*>(level->ObjectAt(i)))
                intro = d;
        const bool expected = number == 6 || number == 10 || number == 14 || number == 18 || number == 29;
        ASSERT_EQ(intro != nullptr, expected);
        if (intro != nullptr)
        {
            EXPECT_TRUE(intro->delayedOpen);
            EXPECT_FLOAT_EQ(intro->openDelay, number == 29 ? 6.7f : 2.0f);
        }
        EXPECT_EQ(Count<Rock>(), number == 23 ? 1 : 0);
        level = Handle<Level>();
        game->levelScreen = Handle<>();
    }
}

TEST_F(LevelLoadTest, DestroyingTheLevelReturnsTheLiveCounts)
{
    const int32_t blocks = gMemoryManager->liveCount;
    const int32_t records = gResourceTable->liveCount;
    testkit::PutAnimation("data\\images\\levels\\level_03\\water");
    PutLevelFile(3, {{"Objects\\Main", 11}}, {"Objects\\Main"});
    Load(3);
    level->ReleaseObjectLinks();
    level = Handle<Level>();
    game->levelScreen = Handle<>();
    EXPECT_EQ(gMemoryManager->liveCount, blocks);
    // What stays is cached in the named tables: the caustics image, the water picture and the grid.
    ClearImageTable();
    ClearPassMapTable();
    ClearAnimationTable(); // with the fixture's icons
    EXPECT_EQ(gResourceTable->liveCount, records - int32_t(std::size(testkit::kLevelAnimations)));
}
} // namespace
