/*
 * Checks that loading a level screen builds its objects, queues, picture layers, weather and links
 * from the editor, metadata and picture files, and that a damaged file stops the load and sends
 * the player back with a message. Each test first writes test files into the fixture's folder with
 * PutLevelFile, PutMetadata, PutAnimation or Put, then calls Load(n) or CreateLevel plus Load. It
 * then walks level->objects and uses dynamic_cast to find the objects of one kind. A full load
 * stores the zero-based index next to the number, so Load(9) gives index 8, while CreateLevel
 * alone keeps both equal. Tests that load several times in a loop drop level and game->levelScreen
 * between passes, so each pass builds a fresh level.
 */
#include "game/level/Level.h"

#include "core/MemoryManager.h"
#include "engine/app/Log.h"
#include "engine/files/Folders.h"
#include "host/MessageBox.h"
#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/LevelMap.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/Rock.h"
#include "game/obstacles/TreeOUT.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/presentation/PresentationTestSupport.h"
#include "game/ambience/Blizzard.h"
#include "game/ambience/EditParticlesObject.h"
#include "game/ambience/Lightning.h"
#include "game/level/ShadowMap.h"
#include "game/quests/Fragment.h"
#include "game/quests/QuestFlowers.h"
#include "game/quests/TreasureBonusChest.h"
#include "game/types/KindEditors.h"
#include "game/units/RandomGenerationNPC.h"
#include "game/units/StaticNPC.h"
#include "game/screens/Player.h"
#include "game/types/EditorRegistry.h"
#include "testkit/EditorsFileWriter.h"
#include "testkit/LevelFixture.h"
#include "testkit/DebugLog.h"
#include "LevelScreenFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Game;
using testkit::EditorElement;
using testkit::EditorsNode;

// Adds no members of its own; every test runs on the state and helpers that LevelScreenTest and
// the included test kit set up.
class LevelLoadTest : public levelscreen::LevelScreenTest
{
};

TEST_F(LevelLoadTest, InitLocksEscapeAndShowsTheWrongClickIconAndTheStrip)
{
    // Only constructs the level, with no Load, so index and number both stay 3.
    level = CreateLevel(3);
    EXPECT_TRUE(game->levelStart);
    EXPECT_EQ(level->levelIndex, 3);
    EXPECT_EQ(level->levelNumber, 3);
    // Copies the first four quake flags into a vector so the whole pattern is compared at once.
    EXPECT_EQ(std::vector<int>(level->quakeFlags, level->quakeFlags + 4), (std::vector<int>{0, 1, 1, 0}));
    // Must hold before ItemAt(1) below is read; without it the strip check would index past the
    // end.
    ASSERT_EQ(level->objects.Count(), 2);
    EXPECT_EQ(level->objects.ItemAt(0).Slot(), level->wrongClickIcon.Slot());
    EXPECT_EQ(level->ObjectAt(0)->layer, 15);
    EXPECT_EQ(level->objects.ItemAt(1).Slot(), level->redStrip.Slot());
}

TEST_F(LevelLoadTest, LevelNineReadsItsFilesAndPlacesItsObjectsInRecordOrder)
{
    testkit::PutAnimation("data\\images\\");
    // One kind, Objects\Plain of editor type 2, placed twice; each placement becomes one record of
    // the Levels\level_09 entry.
    PutLevelFile(9, {{"Objects\\Plain", 2}}, {"Objects\\Plain", "Objects\\Plain"});
    Load(9);
    EXPECT_EQ(level->levelIndex, 8);
    EXPECT_EQ(level->levelNumber, 9);
    // The metadata file name carries the number as two digits, so level 9 reads
    // level_metadata_09.bin; only that part of the stored path is matched.
    EXPECT_NE(std::string(MetadataNative::gLastLevelMetadataPath.CStr()).find("level_metadata_09.bin"),
              std::string::npos);
    // The registry files the level under its Data\settings\Levels path, and the level's record
    // points back at that file's index.
    const PoolString path("Data\\settings\\Levels\\level_09.bin");
    ASSERT_GE(EditorRegistry::Get().FindFile(path), 0);
    EXPECT_EQ(level->levelRecord, FindLevelEditor(PoolString("Levels\\level_09")));
    EXPECT_EQ(level->levelRecord->fileIndex, EditorRegistry::Get().FindFile(path));
    ASSERT_EQ(level->levelRecord->records.Count(), 2);

    auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(std::string(map->mapFileName.CStr()), "Data\\images\\levels\\level_09.map");
    // Maps each object to the placement record it came from; objects made without a placement add
    // nothing, so {0, 1} means each record made exactly one object, in record order.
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
    // The worker queue enters the object list ahead of the druid queue.
    EXPECT_LT(level->objects.IndexOf(level->workerQueue), level->objects.IndexOf(level->druidQueue));

    // No water and no ground pictures: none of their layers.
    EXPECT_EQ(level->gridEffect.Get(), nullptr);
    EXPECT_EQ(level->waterTarget.Get(), nullptr);
    // A slot of 0 stands for no ground picture; the level 7 test expects a slot above 0 once the
    // picture exists.
    EXPECT_EQ(level->groundImage.Slot(), 0);
    EXPECT_EQ(level->sideTiles.Count(), 0);
    // The caustics image is made even on a level without water.
    EXPECT_NE(level->causticsImage.Get(), nullptr);
    EXPECT_EQ(level->chestCountdown, 5);
    // Set on this level; the level 17 test, whose file places an Objects\MapPiece fragment,
    // expects it false.
    EXPECT_TRUE(level->mapFragmentPlaced);
}

TEST_F(LevelLoadTest, RegisteredObjectsJoinTheWalkMapListsAndLeaveThemWithTheScreen)
{
    Load(9);
    auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());
    ASSERT_NE(map, nullptr);
    // Editor type 11 is the kind the level 12 test names Objects\Main.
    std::unique_ptr<ObjectEditor> mainKind(
        static_cast<ObjectEditor*>(EditorRegistry::Get().CreateByType(11))); // a footprint, tracked
    // The walk map floods from the main building's door when a building leaves.
    mainKind->workerPoints.Append(WorkPoint{0, 0, -1, false});
    std::unique_ptr<ObjectEditor> fxKind(static_cast<ObjectEditor*>(EditorRegistry::Get().CreateByType(24)));
    // A default placement record; CreateMainBuilding takes the kind and this record.
    GameObjectEditor placement;
    Handle<GameObject> main = CreateMainBuilding(mainKind.get(), &placement);
    main->editorRecord = mainKind.get();
    Handle<GameObject> fx = CreateObject<GameObject>();
    // Type 24 is the kind the chest test places as Objects\Sparks; the third object has no kind at
    // all.
    fx->editorRecord = fxKind.get();
    Handle<GameObject> plain = CreateObject<GameObject>();
    // Registering fx, main and plain together shows that only the building enters the obstacle
    // list and that exactly one object is tracked.
    for (const Handle<GameObject>& o : {fx, main, plain})
    {
        level->AddObject(o);
        level->RegisterObject(o);
    }
    // RegisterObject is what makes the building the level's main building.
    EXPECT_EQ(level->mainBuilding.Slot(), main.Slot());
    ASSERT_EQ(map->obstacleObjects.Count(), 1);
    EXPECT_EQ(map->obstacleObjects.ItemAt(0).Slot(), main.Slot());
    ASSERT_EQ(map->trackedObjects.Count(), 1);
    // Removing the building takes it out of both walk map lists at once.
    level->RemoveObject(main);
    EXPECT_EQ(map->obstacleObjects.Count(), 0);
    EXPECT_EQ(map->trackedObjects.Count(), 0);
    level->mainBuilding = Handle<>();
}

TEST_F(LevelLoadTest, LoadingRunsTheOverlapPassesAndStartsTheLevelsExperienceAfresh)
{
    // Every object stands at (0, 0) without a size, the place at its placement (120, 50): the kinds'
    // touch rectangles decide.
    PutLevelFile(6, {{"Objects\\Flowers", 34}, {"Objects\\Place", 14}, {"Objects\\Heap", 8}},
                 {"Objects\\Flowers", "Objects\\Place", "Objects\\Heap"},
                 {{0, 0, 10, 10}, {-120, -50, 10, 10}, {5, 5, 10, 10}});
    // The red flowers sparkle.
    Put("data/particles/treasure_spark.pyro", prestest::Effect(0.3f));
    // Non-zero values set before the load, so the checks below can tell which fields the load
    // resets and which it keeps.
    ExpirienceManager& experience = *game->expirienceManager.Get();
    experience.totalPoints = 70;
    experience.levelPoints = 30;
    experience.lastDiamondFactor = 5;
    experience.diamondCount0 = experience.diamondCount1 = experience.diamondCount2 = 2;
    Load(6);
    // Exactly one of each, so the loop checks the single flowers object and the single place.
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
    // The running totals survive the load; only the level's own points and the three diamond
    // counts start again at 0.
    EXPECT_EQ(experience.totalPoints, 70);
    EXPECT_EQ(experience.lastDiamondFactor, 5);
    EXPECT_EQ(experience.levelPoints, 0);
    EXPECT_EQ(experience.diamondCount0 + experience.diamondCount1 + experience.diamondCount2, 0);
}

TEST_F(LevelLoadTest, HardcorePlayersGetQueuesThatDoNotWait)
{
    // A current player must exist for the load to read the selected mode; mode 2 makes both queues
    // refuse to wait.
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
    // Tile 07 is left out, so the loaded tiles stop at 06: six side tiles, and 08 is never
    // reached.
    for (const char* tile : {"01", "02", "03", "04", "05", "06", "08"})
        testkit::PutAnimation(base + "ground_" + tile);
    Load(7);
    ASSERT_NE(level->gridEffect.Get(), nullptr);
    ASSERT_NE(level->waterTarget.Get(), nullptr);
    // The water target is 512 pixels wide.
    EXPECT_EQ(level->waterTarget->width, 512);
    // Stepped through 40 steps: the clock stands at a whole step.
    EXPECT_EQ(level->gridEffect->stepClock, 0.0f);
    // The grid effect steps through Level::SeedWaves.
    EXPECT_EQ(level->gridEffect->callback, &Level::SeedWaves);
    EXPECT_GT(level->groundImage.Slot(), 0);
    // The ground picture is kept out of the atlas.
    EXPECT_EQ(ground->atlasAllowed, 0);
    EXPECT_EQ(level->sideTiles.Count(), 6);
    // No level file was written for level 7, so its record holds no placements.
    EXPECT_EQ(level->levelRecord->records.Count(), 0);
}

TEST_F(LevelLoadTest, IntroductionsAndTheRockOnTheirLevelsOnly)
{
    // Covers levels with an introduction (6, 10, 14, 18, 29), without one (5, 23), and the one
    // level with a rock (23).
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
            // Level 29 opens its introduction after 6.7 seconds, the others after 2.
            EXPECT_FLOAT_EQ(intro->openDelay, number == 29 ? 6.7f : 2.0f);
        }
        EXPECT_EQ(Count<Rock>(), number == 23 ? 1 : 0);
        // Dropping both handles releases this level before the next number loads.
        level = Handle<Level>();
        game->levelScreen = Handle<>();
    }
}

TEST_F(LevelLoadTest, BonusChestsStayOffTheScreenAndParticleObjectsStartInFlight)
{
    // A chest sparkles from the moment it is made.
    Put("data/particles/treasure_spark.pyro", prestest::Effect(0.3f));
    // Kind 193 is a bonus chest and kind 24 a particle object; both are placed at the default
    // placement.
    PutLevelFile(4, {{"Objects\\Chest", 193}, {"Objects\\Sparks", 24}}, {"Objects\\Chest", "Objects\\Sparks"});
    Load(4);
    ASSERT_EQ(level->levelRecord->records.Count(), 2);
    // The chest's record is read, yet no TreasureBonusChest joins the screen's objects.
    EXPECT_EQ(Count<TreasureBonusChest>(), 0);
    EditParticlesObject* sparks = nullptr;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* p = dynamic_cast<EditParticlesObject*>(level->ObjectAt(i)))
            sparks = p;
    ASSERT_NE(sparks, nullptr);
    // Updated once: it stands centred on its placement (120, 50) in its 20-pixel box.
    EXPECT_EQ(sparks->x, 110.0f);
    EXPECT_EQ(sparks->y, 40.0f);
}

TEST_F(LevelLoadTest, WeatherGivesAtMostOneOverlayAndALightningPerRecord)
{
    testkit::PutAnimation("Data\\Images\\Particles\\fog");
    // The kind of overlay: none, the night layer, the fog layer, a snow storm, a sand storm.
    enum Overlay
    {
        None,
        Night,
        Fog,
        Snow,
        Sand
    };
    const auto fog = [](const char* enabled, const char* power) {
        return "<Field Name=\"Fog\"><SimpleField Name=\"Enabled\" Value=\"" + std::string(enabled) +
               "\"/><SimpleField Name=\"Power\" Value=\"" + power + "\"/></Field>";
    };
    const auto flag = [](const char* name) {
        return "<SimpleField Name=\"" + std::string(name) + "\" Value=\"true\"/>";
    };
    // Night wins over an enabled fog and storms; an enabled fog wins over a sandstorm; with both
    // storm flags the snow storm wins; a disabled fog adds nothing, whatever its power.
    const std::vector<std::pair<std::string, Overlay>> cases = {
        {"", None},
        {fog("false", "50"), None},
        {flag("Night") + flag("Blizzard") + fog("true", "50"), Night},
        {fog("true", "50") + flag("Sandstorm"), Fog},
        {flag("Blizzard") + flag("Sandstorm") + fog("false", "250"), Snow},
        {flag("Sandstorm") + fog("false", "250"), Sand},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Level 5's metadata is rewritten on each pass, always with two lightnings at times 3 and
        // 4.
        PutMetadata(5, "<Field Name=\"Weather\">" + cases[i].first +
                           "<List Name=\"Lightnings\"><Field><SimpleField Name=\"Time\" Value=\"3\"/></Field>"
                           "<Field><SimpleField Name=\"Time\" Value=\"4\"/></Field></List></Field>");
        Load(5);
        const Overlay kind = cases[i].second;
        // The storms are themselves ShadowMap objects, so every overlay counts once as a
        // ShadowMap.
        EXPECT_EQ(Count<ShadowMap>(), kind == None ? 0 : 1);
        EXPECT_EQ(Count<Blizzard>(), kind == Snow || kind == Sand ? 1 : 0);
        auto* overlay = dynamic_cast<ShadowMap*>(level->weatherOverlay.Get());
        ASSERT_EQ(overlay != nullptr, kind != None);
        if (overlay != nullptr)
        {
            EXPECT_EQ(overlay->fog, kind == Fog ? 1 : 0);
            // The overlay is held in weatherOverlay and also sits in the object list.
            EXPECT_EQ(level->objects.IndexOf(level->weatherOverlay) >= 0, true);
        }
        if (auto* blizzard = dynamic_cast<Blizzard*>(overlay))
        {
            EXPECT_EQ(blizzard->sandstorm, kind == Sand);
            // A storm comes only without an enabled fog: its density stays 0.
            EXPECT_EQ(blizzard->fogDensity, 0.0f);
        }
        std::vector<float> intervals;
        for (int32_t k = 0; k < level->objects.Count(); ++k)
            if (auto* lightning = dynamic_cast<Lightning*>(level->ObjectAt(k)))
                intervals.push_back(lightning->delay);
        // One Lightning per list entry, its delay taken from the entry's Time, in list order.
        EXPECT_EQ(intervals, (std::vector<float>{3.0f, 4.0f}));
        // Links are released before the handle is dropped, as in the other tests that throw a
        // loaded level away.
        level->ReleaseObjectLinks();
        level = Handle<Level>();
        game->levelScreen = Handle<>();
    }
}

TEST_F(LevelLoadTest, FragmentsRunnersAndTheHiddenCharacterAreLinkedInListOrder)
{
    // The kinds and their variants come from the catalogue, registered before the level file.
    GetOrCreateEditor<FragmentEditor>(PoolString("Objects\\MapPiece"))->variant = 9;
    GetOrCreateEditor<FragmentEditor>(PoolString("Objects\\Tomahawk"))->variant = 10;
    GetOrCreateEditor<StaticNPCEditor>(PoolString("Objects\\Child"))->variant = 5;
    // The animal and character animations must be present before the NPC kinds are placed.
    testkit::PutAnimalAndCharacterAnimations();
    GetOrCreateEditor<RandomGenerationNPCEditor>(PoolString("Objects\\Spot"));
    PutLevelFile(17, {},
                 {"Objects\\Spot", "Objects\\Tomahawk", "Objects\\MapPiece", "Objects\\Tomahawk", "Objects\\Child", "Objects\\Spot"});
    Load(17);
    std::vector<GameObject*> fragments;
    std::vector<int32_t> spots;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        if (auto* f = dynamic_cast<Fragment*>(level->ObjectAt(i)))
            fragments.push_back(f);
        if (dynamic_cast<RandomGenerationNPC*>(level->ObjectAt(i)) != nullptr)
            spots.push_back(level->objects.ItemAt(i).Slot());
    }
    ASSERT_EQ(fragments.size(), 3u);
    // The first tomahawk hides as the runner fragment, the second stays where the file put it.
    EXPECT_EQ(level->runnerFragment.Get(), fragments[0]);
    for (GameObject* hidden : {fragments[0], fragments[1]})
    {
        // The hidden position is written back into the placement record as well, so both read -30.
        EXPECT_EQ(hidden->x, -30.0f);
        EXPECT_EQ(hidden->placementRecord->y, -30);
    }
    EXPECT_EQ(fragments[2]->placementRecord->x, 140);
    EXPECT_FALSE(level->mapFragmentPlaced);
    // The Objects\Child placement becomes the runner NPC and is also hidden at -30.
    auto* child = dynamic_cast<StaticNPC*>(level->runnerNpc.Get());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->placementRecord->x, -30);
    ASSERT_EQ(spots.size(), 2u);
    // Both runner lists hold the two Spot objects, in the order they appear among the level's
    // objects.
    for (const PoolArray<Handle<>>* runners : {&level->npcRunners, &level->fragmentRunners})
    {
        ASSERT_EQ(runners->Count(), 2);
        EXPECT_EQ(runners->ItemAt(0).Slot(), spots[0]);
        EXPECT_EQ(runners->ItemAt(1).Slot(), spots[1]);
    }
}

TEST_F(LevelLoadTest, TheLinkPassListsTheStormsTargetsAndTiesTreeOutsToThePipesOfTheirTag)
{
    // TreeOut and Pipe are set up as TribesEditor kinds with variants 10 and 1, before the level
    // file is written.
    GetOrCreateEditor<TribesEditor>(PoolString("Objects\\TreeOut"))->variant = 10;
    GetOrCreateEditor<TribesEditor>(PoolString("Objects\\Pipe"))->variant = 1;
    PutMetadata(12, "<Field Name=\"Weather\"><SimpleField Name=\"Blizzard\" Value=\"true\"/></Field>");
    EditorsNode root{"editors"};
    // The kind of the main building (type 11) is declared at the root; the level record then holds
    // five type-3 placements at (100, 50), each with a tag.
    root.Child(EditorElement("Objects\\Main", 11));
    EditorsNode record = EditorElement("Levels\\level_12", 1);
    const std::vector<std::pair<std::string, std::string>> placed = {
        {"Objects\\Pipe", "p1"}, {"Objects\\TreeOut", "p1"}, {"Objects\\Main", ""}, {"Objects\\Pipe", "p12"}, {"Objects\\Pipe", "p1"}};
    for (const auto& [name, tag] : placed)
        record.Child(EditorElement(name, 3).Attr("x", "100").Attr("y", "50").Attr("tag", tag));
    root.Child(record);
    folder.Put("data/settings/levels/level_12.bin", testkit::EditorsText(root));
    // Drops the cached listings so the file just written is found.
    fileForgetListings();
    // The screen switch makes the level current before it loads.
    level = CreateLevel(12);
    game->levelScreen = level;
    game->currentScreen = level;
    level->Load();

    std::vector<GameObject*> pipes;
    TreeOUT* tree = nullptr;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        if (auto* pipe = dynamic_cast<TrubesObstacles*>(level->ObjectAt(i)))
            pipes.push_back(pipe);
        if (auto* t = dynamic_cast<TreeOUT*>(level->ObjectAt(i)))
            tree = t;
    }
    ASSERT_EQ(pipes.size(), 3u);
    ASSERT_NE(tree, nullptr);
    // Only pipes with exactly the tree's tag p1 are linked, in list order: the first and third
    // pipes, not the p12 one.
    ASSERT_EQ(tree->linkedObstacles.Count(), 2);
    EXPECT_EQ(tree->linkedObstacles.ItemAt(0).Get(), pipes[0]);
    EXPECT_EQ(tree->linkedObstacles.ItemAt(1).Get(), pipes[2]);

    auto* storm = dynamic_cast<Blizzard*>(level->weatherOverlay.Get());
    ASSERT_NE(storm, nullptr);
    // The storm collected the main building during the load and found no heat sources.
    ASSERT_EQ(storm->buildings.Count(), 1);
    EXPECT_EQ(storm->buildings.ItemAt(0).Slot(), level->mainBuilding.Slot());
    EXPECT_EQ(storm->heatSources.Count(), 0);
    // The storm only lists: a fire made later warms nothing it has not collected.
    Handle<GameObject> fire = CreateObject<GameObject>();
    fire->burning = true;
    level->AddObject(fire);
    EXPECT_EQ(storm->heatSources.Count(), 0);
    storm->CollectTargets();
    ASSERT_EQ(storm->heatSources.Count(), 1);
    EXPECT_EQ(storm->heatSources.ItemAt(0).Slot(), fire.Slot());
    // Clears the current screen that the test itself set.
    game->currentScreen = Handle<>();
}

using testkit::CountOf;
using testkit::DebugLog;

// A damaged metadata, level or grid file ends the load with one log line and one message box
// naming it; once the screen switch has faded in, the level asks for the chapter map and releases
// Escape, and its step does nothing else.
TEST_F(LevelLoadTest, ADamagedFileEndsTheLoadAndGoesBackToTheMapWithAMessage)
{
    std::vector<std::string> boxes;
    // Records the text of each message box and answers Ok, so no dialog waits for input.
    host::setMessageBoxHook([&](const std::string&, const std::string& text, host::MessageBoxButtons) {
        boxes.push_back(text);
        return host::MessageBoxAnswer::Ok;
    });
    // The hook goes with the test, also when an assertion ends it early.
    struct Unhook
    {
        ~Unhook() { host::setMessageBoxHook(nullptr); }
    } const unhook;
    // Cut right after the binary signature: the reader fails inside its buffer.
    const std::string damaged = std::string("BIN\x05\x00", 5);
    // Each pair is the file written and the name the log line and the message box must carry; the
    // files follow the load order: metadata, level, map.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"data/settings/levels/level_metadata_08.bin", "data\\settings\\levels\\level_metadata_08.bin"},
        {"data/settings/levels/level_08.bin", "Data\\settings\\Levels\\level_08.bin"},
        {"data/images/levels/level_08.map", "Data\\images\\levels\\level_08.map"}};
    for (size_t i = 0; i < files.size(); ++i)
    {
        SCOPED_TRACE(files[i].second);
        // Only this pass's file is damaged; the one from the previous pass was removed at the end
        // of that pass.
        folder.Put(files[i].first, damaged);
        fileForgetListings();
        appResetLogs();
        boxes.clear();
        // A fade of 0.5 with request 108 stands for a screen switch that is still running.
        game->fade = 0.5f;
        game->requestedScreen = 108;
        Load(8);
        const std::string log = DebugLog();
        EXPECT_EQ(CountOf(log, "Damaged level file"), 1u) << log;
        EXPECT_EQ(CountOf(log, "Damaged level file: " + files[i].second), 1u) << log;
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(files[i].second), std::string::npos) << boxes[0];
        // Nothing after the damaged file was built.
        EXPECT_EQ(level->levelIndex, 7);
        // The panel exists only when the map file fails, so it is built after the level file and
        // before the map.
        EXPECT_EQ(level->panel.Slot() > 0, i == 2);
        EXPECT_EQ(level->levelMap.Slot(), 0);
        EXPECT_EQ(level->workerQueue.Slot(), 0);
        EXPECT_FALSE(level->loaded);

        // The switch that made the level is still fading: no request yet.
        level->Update(0.1f);
        EXPECT_EQ(game->requestedScreen, 108);
        // A fade of -1 with no pending request means the switch has finished.
        game->fade = -1.0f;
        game->requestedScreen = NoScreenRequest;
        level->Update(0.1f);
        // Now the step asks for screen 2000, resets the fade to 0, clears levelStart and leaves
        // the level time at 0.
        EXPECT_EQ(game->requestedScreen, 2000);
        EXPECT_EQ(game->fade, 0.0f);
        EXPECT_FALSE(game->levelStart);
        EXPECT_EQ(level->levelTime, 0.0f);
        level->ReleaseObjectLinks();
        level = Handle<Level>();
        game->levelScreen = Handle<>();
        game->requestedScreen = NoScreenRequest;
        game->fade = -1.0f;
        // Deletes the damaged file, so the next pass reads that file as the fixture provides it.
        std::filesystem::remove(folder.program + files[i].first);
    }
}

TEST_F(LevelLoadTest, DestroyingTheLevelReturnsTheLiveCounts)
{
    // Counts taken before the load, to compare once the level is destroyed.
    const int32_t blocks = gMemoryManager->liveCount;
    const int32_t records = gResourceTable->liveCount;
    // The fixture's animations: the level's, the map objects' and buildings', the villagers', the dialogs'.
    const int32_t fixtureAnimations = AnimationTable.Count();
    testkit::PutAnimation("data\\images\\levels\\level_03\\water");
    PutLevelFile(3, {{"Objects\\Main", 11}}, {"Objects\\Main"});
    Load(3);
    level->ReleaseObjectLinks();
    level = Handle<Level>();
    game->levelScreen = Handle<>();
    // Every memory block the level took is back once its links are released and both handles are
    // dropped.
    EXPECT_EQ(gMemoryManager->liveCount, blocks);
    // What stays is cached in the named tables: the caustics image, the water picture and the grid.
    ClearImageTable();
    ClearPassMapTable();
    ClearAnimationTable(); // with the fixture's icons
    ClearSoundTable();     // the map objects' click sounds
    EXPECT_EQ(gResourceTable->liveCount, records - fixtureAnimations);
}
} // namespace
