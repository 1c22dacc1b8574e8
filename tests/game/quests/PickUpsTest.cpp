/*
 * Tests the level's pick-up quest objects: diamonds, the time artefact, the magic acorn, the
 * sprout (Leaf) and the snowman. The fixture adds particle files, a sound script with the acorn's
 * landing, and a main building at (500, 500), 60 by 60. Its helpers place an object at a point,
 * read the alphas one draw puts on the screen, find floating texts by colour, build an open walk
 * map and check where a goal token starts. Each test orders an object with StartAction and plays
 * its job step by invoking onStart and calling Progress and Finish. Between steps it calls Update
 * and reads counters, goals, footprints and drawn alphas.
 */
#include "game/quests/Diamond.h"
#include "game/quests/Leaf.h"
#include "game/quests/MagicAcorn.h"
#include "game/quests/SnowMan.h"
#include "game/quests/TimeArtefact.h"

#include "core/MemoryManager.h"
#include "engine/render/BlendPreset.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/hud/GoalItem.h"
#include "game/hud/TimePanel.h"
#include "game/level/LevelMap.h"
#include "game/level/TerrainType.h"
#include "game/level/ExpirienceManager.h"
#include "game/presentation/FloatText.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Bonuses.h"
#include "game/screens/Player.h"

#include "testkit/MapFileWriter.h"
#include "tests/game/buildings/LevelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;

class PickUpsTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        for (const char* effect : {"collected_diamond", "snow_dust"})
            GuiTest::Put(std::string("data/particles/") + effect + ".pyro", prestest::Effect(0.3f));
        // The acorn's landing beside the objects' sounds.
        const auto wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(20000, 0xA0));
        std::string script = "[button_click]\nname=sfx\\click.wav\n";
        // Each object sound from the support list gets its own section in the script.
        for (const char* name : leveltest::kSounds)
            script += std::string("[") + name + "]\nname=sfx\\" + name + ".wav\n";
        folder.Put("sfx/acorn_fall.wav", std::string(wav.begin(), wav.end()));
        folder.Put("data/sound.ini", script + "[acorn_fall]\nname=sfx\\acorn_fall.wav\n");
        // The old sound manager is released and a new one made so the script just written is the
        // one read.
        gSoundManager->Release();
        RemakeSoundManager();
        home = &AddMainBuilding(false);
        home->x = 500.0f;
        home->y = 500.0f;
        // The main building's centre is (530, 530); TokenFrom checks tokens against it.
        home->width = home->height = 60.0f;
        Bonus::ResourcesX2Multiplier = 1.0f;
    }

    void TearDown() override
    {
        // The map's grid is released before the level and the fixture drop their handles.
        if (map.Get() != nullptr)
            map->ReleaseGrid();
        level->levelMap = Handle<>();
        map = Handle<LevelMap>();
        Bonus::ResourcesX2Multiplier = 1.0f;
        // The time artefact tests set a player; it is cleared so later tests start without one.
        game->currentPlayer = Handle<Player>();
        LevelObjectTest::TearDown();
    }

    // The object with its records at (x, y), on the level, its rectangle from its image.
    template <class T> T& Put(const Handle<T>& object, ObjectEditor* editor, GameObjectEditor& placement, int32_t x,
                              int32_t y)
    {
        // Writes the position into the shared placement, so each Put moves that record; a test
        // that needs two placed objects gives the second its own placement.
        placement.x = x;
        placement.y = y;
        object->editorRecord = editor;
        object->placementRecord = &placement;
        level->AddObject(object);
        // The bounds are computed once the object is on the level, from its image.
        object->UpdateBounds();
        return *object.Get();
    }

    // The alphas of the quads one draw of the object puts on the screen.
    std::vector<uint32_t> DrawnAlphas(GameObject& object)
    {
        device.ClearLog();
        object.Draw(*queue);
        std::vector<uint32_t> alphas;
        for (const Box& box : Boxes())
            alphas.push_back(box.colour >> 24);
        return alphas;
    }

    // A plain handle to the object, built from its own index.
    template <class T> static Handle<> Of(const T& object) { return Handle<>::FromIndex(object.ownHandle); }

    // The goal of the type is reached and its token has landed.
    void Complete(int32_t type)
    {
        Item(type).AddProgressFrom(1, Handle<>());
        LandTokens();
    }

    // The floating texts of the colour on the level (the price paid floats too).
    std::vector<FloatText*> Labels(const Color& colour)
    {
        std::vector<FloatText*> found;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* o = dynamic_cast<FloatText*>(level->ObjectAt(i)); o != nullptr && o->colour == colour)
                found.push_back(o);
        return found;
    }

    // An open walk map of 102 x 76 cells over the level.
    LevelMap& PutWalkMap()
    {
        RegisterTerrainTypes();
        // The reach flood starts from the main building's work point.
        mainKind.workerPoints.Append({5, 5, 4, false});
        // Every one of the 102 x 76 cells starts with flag value 1.
        folder.Put("data/level.map", maptest::MakeMapFile(2, 102, 76, std::vector<uint8_t>(102 * 76, 1)));
        // Cached file listings are dropped so the new map file is found.
        fileForgetListings();
        map = CreateObject<LevelMap>(PoolString("data\\level.map"), &mapRecord);
        level->levelMap = map;
        return *map.Get();
    }

    // The walk map marks the cell under the object's corner as blocked.
    bool CornerBlocked(const GameObject& object)
    {
        IntPoint cell;
        if (!map->FootprintCell(object, {0, 0}, cell))
            return false;
        // Cells are stored row by row, 102 to a row, and bit 1 marks a block: cell (3, 2) is entry
        // 2 x 102 + 3 = 207.
        return (map->cellFlags.ItemAt(cell.y * 102 + cell.x) & 1) != 0;
    }

    // The goal token starts from the object's centre.
    bool TokenFrom(const GameObject& source)
    {
        const std::vector<GoalCompletedEffect*> tokens = Tokens();
        // Exactly one token, starting exactly on the centre.
        return tokens.size() == 1 && tokens[0]->x == source.x + source.width * 0.5f &&
               tokens[0]->y == source.y + source.height * 0.5f;
    }

    MainBuilding* home = nullptr;
    // One kind and one placement shared by every object a test puts.
    ObjectEditor kind;
    GameObjectEditor placement;
    MetadataNative::LevelMap mapRecord;
    Handle<LevelMap> map;
};

TEST_F(PickUpsTest, EachDiamondVariantTakesItsImageRowKeyGoalAndGrade)
{
    // Variants 0 and 2 link goal 110 and variants 3 to 5 link goal 111.
    Goal(110, 1);
    Goal(111, 1);
    struct Case
    {
        int32_t variant;
        const char* image;
        const char* row;
        const char* key;
        int32_t goal;
        int32_t grade;
    };
    const Case cases[] = {
        {0, "data\\images\\gui\\dialog_window\\diamond", "Diamond", "dimaond info", 110, 0},
        {2, "data\\images\\gui\\dialog_window\\diamond3", "Diamond2", "dimaond 2 info", 110, 2},
        {3, "data\\images\\levels\\level_44\\almaz1", "Diamond3", "dimaond 3 info", 111, 0},
        {4, "data\\images\\levels\\level_44\\almaz2", "Diamond4", "dimaond 4 info", 111, 1},
        {5, "data\\images\\levels\\level_44\\almaz3", "Diamond5", "dimaond 5 info", 111, 2},
    };
    for (const Case& c : cases)
    {
        // A width of 20 + variant tells the loaded pictures apart.
        AnimationResource* picture = AddImage(c.image, 0, 0, 20 + float(c.variant), 10);
        kind.variant = c.variant;
        Handle<Diamond> gem = CreateDiamond(&kind);
        EXPECT_EQ(gem->image->resource.Get(), picture) << c.variant;
        EXPECT_EQ(gem->Info, game->objects.FindRow(c.row)) << c.variant;
        EXPECT_STREQ(gem->InfoKey.CStr(), c.key) << c.variant;
        EXPECT_EQ(gem->goalLink.Get(), &Item(c.goal)) << c.variant;
        // The grade stored in variant is 0, 2, 0, 1 and 2 for the five table variants.
        EXPECT_EQ(gem->variant, c.grade) << c.variant;
        EXPECT_EQ(gem->fade, 255) << c.variant;
        EXPECT_TRUE(gem->NormalSelectable && gem->blocking) << c.variant;
        EXPECT_EQ(gem->footprintState, 0) << c.variant;
    }

    // Outside the table: nothing to draw, to pay or to read, and no order.
    kind.variant = 9;
    Diamond& stray = Put(CreateDiamond(&kind), &kind, placement, 50, 50);
    EXPECT_EQ(stray.image.Get(), nullptr);
    EXPECT_EQ(stray.Info, nullptr);
    EXPECT_EQ(stray.InfoKey.Length(), 0);
    stray.StartAction();
    EXPECT_EQ(Workers().jobs.Count(), 0);
    EXPECT_EQ(stray.WorkTimer, -1.0f);
    stray.Update(0.01f);
    EXPECT_TRUE(DrawnAlphas(stray).empty());

    // The sparkles come and go with the gem's screen.
    const Handle<> sparkles = Of(*stray.sparkles.Get());
    EXPECT_GE(level->objects.IndexOf(sparkles), 0);
    level->RemoveObject(Of(stray));
    EXPECT_LT(level->objects.IndexOf(sparkles), 0);
}

TEST_F(PickUpsTest, APickedDiamondFadesSparklesPaysTwiceUnderTheBonusAndFreesItsCells)
{
    AddImage("data\\images\\levels\\level_44\\almaz2", 0, 0, 20, 10);
    // The row costs one wood and yields 3 food, which the bonus doubles to 6.
    Row("Diamond4", 1, 2.0f, 1, 3, 0);
    SetCounter(Level::WoodCounter, 5);
    Goal(111, 1);
    kind.variant = 4;
    // The gem blocks the cell under its corner while it lies; past its footprints it blocks none.
    PoolArray<CellOffset> cells;
    cells.Append({0, 0});
    // One used cell at offset (0, 0), under the gem's corner.
    kind.usedCells.Append(cells);
    LevelMap& walkMap = PutWalkMap();
    Diamond& gem = Put(CreateDiamond(&kind), &kind, placement, 100, 200);
    // The gem is registered and the map refreshed so its cell is marked before the check.
    level->RegisterObject(Of(gem));
    walkMap.Refresh(true, false);
    EXPECT_TRUE(CornerBlocked(gem));
    Worker& worker = AddWorker();
    Bonus::ResourcesX2Multiplier = 2.0f;

    gem.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    GlobalTask& job = QueuedJob(Workers());
    Task& action = StepOf(job, 0, 0);
    EXPECT_EQ(Name(action), "action");
    EXPECT_EQ(action.workFlag, 1);
    EXPECT_EQ(Name(StepOf(job, 0, 1)), "carry");
    action.onStart.Invoke(Of(action));
    EXPECT_FALSE(gem.NormalSelectable);
    EXPECT_FALSE(gem.glowOnHover);

    // The fade drops by trunc(progress x -2.55) a frame: 0 below 0.393, 1 below 0.785, then 2.
    const struct
    {
        float progress;
        int32_t fade;
    } frames[] = {{0.3f, 255}, {0.5f, 254}, {0.8f, 252}, {0.9f, 250}};
    for (const auto& f : frames)
    {
        Progress(action, f.progress * 2.0f);
        EXPECT_EQ(gem.fade, f.fade) << f.progress;
        EXPECT_FLOAT_EQ(gem.WorkTimer, f.progress);
    }
    EXPECT_EQ(DrawnAlphas(gem), (std::vector<uint32_t>{250}));
    // A long pick-up stops at nothing instead of wrapping the alpha.
    for (int i = 0; i < 200; ++i)
        Progress(action, 1.9f);
    EXPECT_EQ(gem.fade, 0);
    EXPECT_TRUE(DrawnAlphas(gem).empty());

    // Finished by the worker, so the gem pays.
    Finish(action, Of(worker));
    EXPECT_EQ(gem.WorkTimer, -1.0f);
    EXPECT_TRUE(gem.sparkles->started);
    // Paid on the spot, doubled, with its "+6" over the worker.
    EXPECT_EQ(Amount(Level::FoodCounter), 6);
    const std::vector<FloatText*> gains = Labels(Color{{0, 255, 0, 255}});
    ASSERT_EQ(gains.size(), 1u);
    // "+6" is two glyphs.
    EXPECT_EQ(gains[0]->layout->GlyphCount(), 2);
    // A grade-1 gem counts in the middle of the three diamond counters only.
    EXPECT_EQ(game->expirienceManager->diamondCount1, 1);
    EXPECT_EQ(game->expirienceManager->diamondCount0 + game->expirienceManager->diamondCount2, 0);
    EXPECT_EQ(gem.footprintState, 1);
    EXPECT_FALSE(CornerBlocked(gem));
    EXPECT_FALSE(gem.blocking);
    EXPECT_FALSE(gem.NormalSelectable);
    EXPECT_FALSE(gem.hittable);
    EXPECT_EQ(Item(111).counter, 1);
    // The token starts from the main building, not from the gem.
    EXPECT_TRUE(TokenFrom(*home));
}

TEST_F(PickUpsTest, ADiamondCancelledBeforeTheWorkerArrivesLiesOnWithItsPriceBack)
{
    AddImage("data\\images\\gui\\dialog_window\\diamond", 0, 0, 20, 10);
    // This row costs two wood: 5 to 3 when ordered.
    Row("Diamond", 1, 2.0f, 2, 1, 0);
    SetCounter(Level::WoodCounter, 5);
    kind.variant = 0;
    Diamond& gem = Put(CreateDiamond(&kind), &kind, placement, 100, 200);
    gem.StartAction();
    EXPECT_EQ(gem.WorkTimer, 0.0f);
    EXPECT_EQ(Amount(Level::WoodCounter), 3);
    // Ending the order before the work begins gives the two wood back and leaves the gem as it
    // was.
    gem.FinishAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 5);
    EXPECT_EQ(gem.WorkTimer, -1.0f);
    EXPECT_EQ(gem.fade, 255);
    EXPECT_TRUE(gem.NormalSelectable);
    EXPECT_EQ(DrawnAlphas(gem), (std::vector<uint32_t>{255}));
}

TEST_F(PickUpsTest, TheTimeArtefactIsLeftOutOfRelaxModeOnlyUpToLevelForty)
{
    AddImage("data\\images\\objects\\questitems\\flowers_blue", 0, 0, 20, 10);
    game->currentPlayer = CreatePlayer();
    // Mode 0 hides the artefact up to level 40; mode 1 shows it on any level.
    game->currentPlayer->SelectedMode = 0;
    kind.variant = 1;
    for (const int32_t number : {12, 40, 41, 45})
    {
        level->levelNumber = number;
        TimeArtefact& artefact = Put(CreateTimeArtefact(&kind), &kind, placement, 100, 200);
        artefact.Update(0.01f);
        // Levels 12 and 40 hide it; 41 and 45 show it.
        const bool shown = number > 40;
        EXPECT_EQ(artefact.hittable, shown) << number;
        EXPECT_EQ(artefact.NormalSelectable, shown) << number;
        EXPECT_EQ(DrawnAlphas(artefact).size(), shown ? 1u : 0u) << number;
        EXPECT_STREQ(artefact.InfoKey.CStr(), "magic flowers info");
    }
    // Normal mode shows it everywhere.
    game->currentPlayer->SelectedMode = 1;
    level->levelNumber = 12;
    TimeArtefact& artefact = Put(CreateTimeArtefact(&kind), &kind, placement, 100, 200);
    EXPECT_TRUE(artefact.NormalSelectable);
    EXPECT_EQ(DrawnAlphas(artefact).size(), 1u);
}

TEST_F(PickUpsTest, ADugTimeArtefactFadesRewindsTheBandAndShowsTheSecondsWon)
{
    // The rectangle's centre falls on a half pixel (x + 10.5) and its top on one (y + 0.5).
    AddImage("data\\images\\objects\\questitems\\magic_cristal_1", 0, 0.5f, 21, 10);
    AddImage("data\\images\\gui\\resource_icons\\time", 0, 0, 12, 12);
    // The row's work lasts 2.0 s and costs one wood.
    Row("time artefact", 1, 2.0f, 1, 0, 0, 30.7f);
    SetCounter(Level::WoodCounter, 5);
    auto* band = dynamic_cast<TimePanel*>(panel->timePanel.Get());
    ASSERT_NE(band, nullptr);
    // A set band length gives the rewind a known scale; the finish leaves the band's returnTime at
    // 10.
    band->bandLength = 200.0f;
    // Variant 11 uses the crystal picture and is dug by a druid.
    kind.variant = 11;
    TimeArtefact& artefact = Put(CreateTimeArtefact(&kind), &kind, placement, 100, 200);
    EXPECT_TRUE(artefact.druidJob);
    EXPECT_STREQ(artefact.InfoKey.CStr(), "magic cristal info");

    artefact.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    EXPECT_EQ(Workers().jobs.Count(), 0);
    GlobalTask& job = QueuedJob(Druids());
    EXPECT_TRUE(job.druidJob);
    Task& dig = StepOf(job, 0, 0);
    EXPECT_EQ(Name(dig), "dig");
    EXPECT_EQ(dig.workFlag, 1);
    dig.onStart.Invoke(Of(dig));
    EXPECT_FALSE(artefact.NormalSelectable);
    EXPECT_FALSE(artefact.hittable);

    // 1.0 s of 2.0 s gives an activation of 0.5 and an alpha of trunc(0.5 x 255) = 127.
    Progress(dig, 1.0f);
    EXPECT_EQ(artefact.activation, 0.5f);
    EXPECT_EQ(DrawnAlphas(artefact), (std::vector<uint32_t>{127}));
    // Being dug: a click only explains itself.
    artefact.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    EXPECT_EQ(Druids().jobs.Count(), 1);

    Finish(dig);
    // Dug up, the artefact draws nothing.
    EXPECT_EQ(artefact.activation, 1.0f);
    EXPECT_EQ(artefact.WorkTimer, -1.0f);
    EXPECT_EQ(band->returnTime, 10.0f);
    EXPECT_TRUE(DrawnAlphas(artefact).empty());
    const std::vector<FloatText*> labels = Labels(Color{{255, 255, 0, 255}});
    ASSERT_EQ(labels.size(), 1u);
    const FloatText& label = *labels[0];
    // The yellow label has three glyphs.
    EXPECT_EQ(label.layout->GlyphCount(), 3);
    // Anchored at the centre x 110 (110.5 rounded down) and the top 200 (200.5 rounded down).
    EXPECT_EQ(label.x, RoundHalfDown(110.0f - label.width * 0.5f));
    EXPECT_EQ(label.y, RoundHalfDown(200.0f - label.height * 0.5f));

    // Dug up: no price, no job.
    artefact.StartAction();
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    EXPECT_EQ(Druids().jobs.Count(), 1);
}

TEST_F(PickUpsTest, AStepWithoutLengthKeepsEveryAlphaInRange)
{
    AddImage("data\\images\\objects\\questitems\\flowers_red", 0, 0, 20, 10);
    AddImage("data\\images\\gui\\dialog_window\\diamond", 0, 0, 20, 10);
    // Both rows have zero-length work, so their steps report -1.
    Row("time artefact", 1, 0.0f, 0, 0, 0);
    Row("Diamond", 1, 0.0f, 0, 0, 0);
    kind.variant = 0;
    TimeArtefact& artefact = Put(CreateTimeArtefact(&kind), &kind, placement, 100, 200);
    artefact.StartAction();
    Progress(StepOf(QueuedJob(Druids()), 0, 0), 0.0f);
    EXPECT_EQ(artefact.activation, -1.0f);
    // The artefact's activation reads -1 while it still draws at 255.
    EXPECT_EQ(DrawnAlphas(artefact), (std::vector<uint32_t>{255}));

    // A separate placement, so putting the gem doesn't move the artefact's record.
    GameObjectEditor other;
    Diamond& gem = Put(CreateDiamond(&kind), &kind, other, 10, 20);
    gem.StartAction();
    Task& action = StepOf(QueuedJob(Workers()), 0, 0);
    Progress(action, 0.0f);
    EXPECT_EQ(gem.WorkTimer, -1.0f);
    // The gem's timer goes back to -1 and its fade stays 255.
    EXPECT_EQ(gem.fade, 255);
}

TEST_F(PickUpsTest, TheAcornWaitsForItsGoalThenFallsBouncesOnceAndLies)
{
    AddImage("data\\images\\objects\\questitems\\acorn", 0, 0, 20, 16);
    AddImage("data\\images\\objects\\questitems\\acorn_shadow", 0, 0, 24, 8);
    Goal(61, 1);
    // Goal 62 needs goal 61, so the acorn waits until 61 is complete.
    Goal(62, 2, 0, {61});
    placement.refreshTime = 0.1f;
    MagicAcorn& acorn = Put(CreateMagicAcorn(&placement), &kind, placement, 100, 300);
    // It starts one image height (16) above the top of the screen, on layer 6.
    EXPECT_EQ(acorn.acornY, -16.0f);
    EXPECT_EQ(acorn.layer, 6);
    EXPECT_EQ(acorn.Info, game->objects.FindRow("magic acorn"));
    EXPECT_TRUE(acorn.druidJob);
    // Thirty updates with goal 61 open leave it hanging.
    for (int i = 0; i < 30; ++i)
        acorn.Update(0.017f);
    EXPECT_FALSE(acorn.dropFlag);
    EXPECT_FALSE(acorn.falling);
    EXPECT_FALSE(acorn.NormalSelectable);

    Complete(61);
    gMemoryManager->randomSeed = 12345;
    // One step of the random generator from seed 12345, reproduced here: the top 16 bits are
    // scaled into [0, 1) as r, about 0.616.
    const uint32_t seed = 12345u * 214013u + 2531011u;
    const float r = float(double(seed >> 16) * 65537.0 / 4294967296.0);
    // The first update raises the drop flag; the fall starts on the next one.
    acorn.Update(0.05f);
    EXPECT_TRUE(acorn.dropFlag);
    EXPECT_FALSE(acorn.falling);
    // High above the ground the shadow is not seen.
    EXPECT_EQ(DrawnAlphas(acorn), (std::vector<uint32_t>{255}));
    acorn.Update(0.05f);
    ASSERT_TRUE(acorn.falling);
    EXPECT_EQ(acorn.fallSpeed, 800.0f);
    // The spin rate is r x pi - pi / 2, so it lies between -pi/2 and pi/2; here about 0.36.
    EXPECT_FLOAT_EQ(acorn.spinRate, r * 3.1415927f - 3.1415927f / 2.0f);

    const int playsBefore = Plays();
    float lowest = -100.0f;
    int frames = 0;
    bool sawShadowGrow = false;
    // Falls until the first bounce, with a 200-frame cap.
    while (acorn.bounces == 0 && frames++ < 200)
    {
        acorn.Update(0.017f);
        lowest = std::max(lowest, acorn.acornY);
        // Within the last 50 px the shadow grows in with the square of the way gone.
        const float left = 300.0f - acorn.acornY;
        if (left > 0.0f && left < 50.0f)
        {
            const float shown = 1.0f - left / 50.0f;
            const uint32_t shadow = uint32_t(shown * shown * 255.0f);
            const std::vector<uint32_t> expected =
                shadow > 0 ? std::vector<uint32_t>{shadow, 255} : std::vector<uint32_t>{255};
            EXPECT_EQ(DrawnAlphas(acorn), expected) << left;
            sawShadowGrow = true;
        }
    }
    EXPECT_TRUE(sawShadowGrow);
    EXPECT_EQ(acorn.bounces, 1);
    // It lands exactly on its placement's y of 300 and never passes below it.
    EXPECT_EQ(acorn.acornY, 300.0f);
    EXPECT_EQ(lowest, 300.0f);
    // The first bounce sends it back up at 160 and plays the landing sound once.
    EXPECT_EQ(acorn.fallSpeed, -160.0f);
    EXPECT_EQ(Plays(), playsBefore + 1);
    // The second touch-down stops it silently at 300 on layer 0.
    while (acorn.fallSpeed != 0.0f && frames++ < 400)
    {
        acorn.Update(0.017f);
        EXPECT_LE(acorn.acornY, 300.0f);
    }
    EXPECT_EQ(acorn.fallSpeed, 0.0f);
    EXPECT_EQ(acorn.acornY, 300.0f);
    EXPECT_EQ(acorn.layer, 0);
    EXPECT_EQ(Plays(), playsBefore + 1);
    EXPECT_FALSE(acorn.NormalSelectable);
    // It becomes orderable only on the update after it comes to rest.
    acorn.Update(0.017f);
    EXPECT_TRUE(acorn.NormalSelectable);
    EXPECT_TRUE(acorn.hittable);
    EXPECT_EQ(DrawnAlphas(acorn), (std::vector<uint32_t>{255, 255}));
}

TEST_F(PickUpsTest, ADugAcornFadesAndCountsFromTheMainBuilding)
{
    AddImage("data\\images\\objects\\questitems\\acorn", 0, 0, 20, 16);
    AddImage("data\\images\\objects\\questitems\\acorn_shadow", 0, 0, 24, 8);
    Row("magic acorn", 1, 2.0f, 1, 0, 0);
    SetCounter(Level::WoodCounter, 5);
    // Goal 62 has no prerequisite here, so the acorn falls at once.
    Goal(62, 1);
    MagicAcorn& acorn = Put(CreateMagicAcorn(&placement), &kind, placement, 100, 300);
    // Updates until it has fallen and stopped, with a cap of 200.
    for (int i = 0; i < 200 && !(acorn.falling && acorn.fallSpeed == 0.0f); ++i)
        acorn.Update(0.017f);
    acorn.Update(0.017f);
    ASSERT_TRUE(acorn.NormalSelectable);

    acorn.StartAction();
    Task& dig = StepOf(QueuedJob(Druids()), 0, 0);
    EXPECT_EQ(Name(dig), "dig");
    dig.onStart.Invoke(Of(dig));
    EXPECT_FALSE(acorn.NormalSelectable);
    // Half the 2.0 s dig halves the acorn's alpha.
    Progress(dig, 1.0f);
    EXPECT_EQ(acorn.alpha, 0.5f);
    // The shadow at (1 - 0)^2 x 0.5 and the acorn at 0.5.
    EXPECT_EQ(DrawnAlphas(acorn), (std::vector<uint32_t>{127, 127}));
    Finish(dig);
    EXPECT_EQ(acorn.alpha, 0.0f);
    EXPECT_EQ(acorn.footprintState, 1);
    EXPECT_EQ(acorn.goalLink.Get(), nullptr);
    EXPECT_EQ(Item(62).counter, 1);
    // The token starts from the main building.
    EXPECT_TRUE(TokenFrom(*home));
    // Still lying but dug: no more orders.
    acorn.Update(0.017f);
    EXPECT_FALSE(acorn.NormalSelectable);
}

TEST_F(PickUpsTest, TheSproutLookComesFromTheFirstDigitOfItsTag)
{
    // Looks 0 to 5 are six pictures, 10 to 15 wide.
    const std::vector<std::string> looks = {"e", "s", "se1", "se2", "se3", "se4"};
    for (size_t i = 0; i < looks.size(); ++i)
        AddImage("data\\images\\mushroom\\" + looks[i], 0, 0, 10 + float(i), 10);
    const struct
    {
        const char* tag;
        int32_t look;
    } cases[] = {{"3", 3}, {"35", 3}, {"5x", 5}, {"0", 0}, {"7", 0}, {"", 0}, {"a", 0}, {"-1", 0}};
    for (const auto& c : cases)
    {
        placement.tag = PoolString(c.tag);
        Leaf& sprout = Put(CreateLeaf(&kind, &placement), &kind, placement, 100, 200);
        EXPECT_EQ(sprout.look, c.look) << c.tag;
        EXPECT_EQ(sprout.width, 10.0f + float(c.look)) << c.tag;
        // Making the sprout sets the placement's prototype to the kind.
        EXPECT_EQ(placement.prototype, &kind);
    }
}

TEST_F(PickUpsTest, AWateredSproutCountsAtOnceThenGrowsItsFootprintAtTheLastFrame)
{
    AnimationResource* grow = AddImage("data\\images\\mushroom\\se2", 0, 0, 16, 16);
    // The grow picture is padded to four frames by copying its first.
    while (grow->frames.Count() < 4)
        grow->frames.Append(grow->frames.ItemAt(0));
    Row("greeb_price", 1, 2.0f, 1, 0, 0);
    SetCounter(Level::WoodCounter, 5);
    Goal(108, 1);
    // Goal 109 needs 108, so the sprout can't be ordered until 108's token lands.
    Goal(109, 2, 0, {108});
    placement.tag = PoolString("3");
    Leaf& sprout = Put(CreateLeaf(&kind, &placement), &kind, placement, 100, 200);
    EXPECT_EQ(sprout.Info, game->objects.FindRow("greeb_price"));
    EXPECT_STREQ(sprout.InfoKey.CStr(), "greeb_info");
    sprout.Update(0.017f);
    EXPECT_FALSE(sprout.NormalSelectable);
    EXPECT_FALSE(sprout.hittable);
    Complete(108);
    sprout.Update(0.017f);
    EXPECT_TRUE(sprout.NormalSelectable);
    EXPECT_TRUE(sprout.hittable);

    sprout.StartAction();
    GlobalTask& job = QueuedJob(Workers());
    // The worker first carries water to the sprout.
    EXPECT_EQ(Name(ApproachOf(job, 0)), "carry");
    EXPECT_EQ(ApproachOf(job, 0).workTarget.Get(), &sprout);
    Task& pour = StepOf(job, 0, 0);
    EXPECT_EQ(Name(pour), "water_pour");
    EXPECT_EQ(pour.workFlag, 1);
    // The worker's work has one sub-step, the pour, with no carry home.
    EXPECT_EQ(dynamic_cast<Task*>(job.workTasks.ItemAt(0).Get())->subTasks.Count(), 1);
    pour.onStart.Invoke(Of(pour));
    EXPECT_FALSE(sprout.NormalSelectable);
    // 1.0 s of 2.0 s gives 0.5.
    Progress(pour, 1.0f);
    EXPECT_EQ(sprout.WorkTimer, 0.5f);

    // The finish counts goal 109 at once and starts the growth, while the footprint stays closed.
    Finish(pour);
    EXPECT_TRUE(sprout.growing);
    EXPECT_EQ(Item(109).counter, 1);
    EXPECT_EQ(sprout.footprintState, 0);
    // Four frames of 0.1 s: the last shows after 0.3 s, and the footprint changes on the next update.
    for (int i = 0; i < 17; ++i)
        sprout.Update(0.017f);
    EXPECT_TRUE(sprout.growing);
    EXPECT_FALSE(sprout.NormalSelectable);
    for (int i = 0; i < 3; ++i)
        sprout.Update(0.017f);
    EXPECT_FALSE(sprout.growing);
    EXPECT_EQ(sprout.footprintState, 1);
    EXPECT_FALSE(sprout.blocking);
    EXPECT_FALSE(sprout.NormalSelectable);
    EXPECT_EQ(sprout.LookImage()->frame, 3);
    // A long update leaves it on its last frame and unorderable.
    sprout.Update(1.0f);
    EXPECT_FALSE(sprout.NormalSelectable);
    EXPECT_EQ(sprout.LookImage()->frame, 3);
}

TEST_F(PickUpsTest, TheSnowmanKeepsTheLooksDrawnAtConstructionFirstDigitFirst)
{
    const std::string folder = "data\\images\\objects\\questitems\\snowman\\";
    for (const char* name : {"snowman_0_0", "snowman_0_1", "snowman_0_2", "snowman_1", "snowman_2", "snowman_3_0",
                             "snowman_3_1", "snowman_3_2"})
        AddImage(folder + name, 0, 0, 20, 30);
    // The seeds 1, 77 and 4000000000 make their generator steps wrap around 2^32.
    for (const uint32_t start : {1u, 77u, 4000000000u})
    {
        gMemoryManager->randomSeed = start;
        // The first random value picks the stage 0 look and the second the stage 3 look: each
        // takes x ^ (x >> 15) mod 3 to choose suffix 0, 1 or 2.
        const uint32_t first = start * 214013u + 2531011u;
        const uint32_t second = first * 214013u + 2531011u;
        Handle<SnowMan> snowman = CreateSnowMan();
        const auto image = [&](const std::string& n) { return GetAnimation(PoolString(n.c_str()).ToLower()).Get(); };
        EXPECT_EQ(snowman->StageImage(0)->resource.Get(),
                  image(folder + "snowman_0_" + std::to_string((first ^ (first >> 15)) % 3u)))
            << start;
        EXPECT_EQ(snowman->StageImage(3)->resource.Get(),
                  image(folder + "snowman_3_" + std::to_string((second ^ (second >> 15)) % 3u)))
            << start;
        // Stage 1 has one picture only.
        EXPECT_EQ(snowman->StageImage(1)->resource.Get(), image(folder + "snowman_1"));
    }
}

TEST_F(PickUpsTest, TheSnowmanIsBuiltInThreePaidOrdersAndCountsOnceAtTheEnd)
{
    const std::string folder = "data\\images\\objects\\questitems\\snowman\\";
    for (const char* name : {"snowman_0_0", "snowman_0_1", "snowman_0_2", "snowman_1", "snowman_2", "snowman_3_0",
                             "snowman_3_1", "snowman_3_2"})
        AddImage(folder + name, 0, 0, 20, 30);
    // The three orders cost 1, 2 and 3 wood, so 10 falls to 9, 7 and 4.
    Row("snowman0", 1, 2.0f, 1, 0, 0);
    Row("snowman1", 1, 2.0f, 2, 0, 0);
    Row("snowman2", 1, 2.0f, 3, 0, 0);
    SetCounter(Level::WoodCounter, 10);
    Goal(71, 1);
    // The ambience manager is set for the test and cleared at its end.
    Handle<AmbientSoundManager> ambience = CreateAmbientSoundManager();
    game->ambientSoundManager = ambience;
    SnowMan& snowman = Put(CreateSnowMan(), &kind, placement, 100, 200);
    EXPECT_TRUE(snowman.NormalSelectable);

    const int32_t wood[] = {9, 7, 4};
    const char* keys[] = {"snowman1 info", "snowman2 info", "snowman2 info"};
    for (int32_t order = 0; order < 3; ++order)
    {
        snowman.StartAction();
        EXPECT_EQ(Amount(Level::WoodCounter), wood[order]) << order;
        Task& action = StepOf(QueuedJob(Workers()), 0, 0);
        EXPECT_EQ(Name(action), "action");
        action.onStart.Invoke(Of(action));
        EXPECT_TRUE(snowman.dust->started) << order;
        EXPECT_FALSE(snowman.NormalSelectable) << order;
        Progress(action, 1.0f);
        if (order == 1)
        {
            // Mid-work on the second order the finished stage draws at 255 and the next stage at
            // trunc(0.5 x 255) = 127.
            EXPECT_EQ(DrawnAlphas(snowman), (std::vector<uint32_t>{255, 127}));
        }
        // The last order is built while the level holds its voices back.
        level->quiet = order == 2;
        const int playsBefore = Plays();
        Finish(action);
        // The jobs are cleared so the next order's job is the only one queued.
        Workers().jobs.Clear();
        EXPECT_EQ(snowman.stage, order + 1);
        EXPECT_EQ(snowman.progress, 0.0f);
        EXPECT_FALSE(snowman.dust->started) << order;
        // The first two finishes play a sound; the quiet third plays none.
        EXPECT_EQ(Plays(), playsBefore + (order == 2 ? 0 : 1)) << order;
        EXPECT_EQ(Item(71).counter, order == 2 ? 1 : 0) << order;
        // The goal counts only after the third stage, and its token starts from the snowman
        // itself.
        EXPECT_EQ(TokenFrom(snowman), order == 2) << order;
        EXPECT_EQ(snowman.NormalSelectable, order < 2) << order;
        if (order < 2)
        {
            EXPECT_STREQ(snowman.InfoKey.CStr(), keys[order]);
        }
    }
    EXPECT_EQ(snowman.goalLink.Get(), nullptr);
    EXPECT_EQ(DrawnAlphas(snowman), (std::vector<uint32_t>{255}));
    // The highlight pass leaves it out while both blinks lean the same way.
    const BlendPreset highlight;
    queue->SetBlendPreset(&highlight);
    const struct
    {
        float a, b;
        size_t drawn;
    } blinks[] = {{0.5f, 0.2f, 0}, {-1.0f, -1.0f, 0}, {0.5f, -1.0f, 1}, {-1.0f, 0.0f, 1}, {0.0f, 0.0f, 1}};
    for (const auto& blink : blinks)
    {
        snowman.BlinkA = blink.a;
        snowman.BlinkB = blink.b;
        EXPECT_EQ(DrawnAlphas(snowman).size(), blink.drawn) << blink.a << " " << blink.b;
    }
    // The highlight preset is removed so later draws are plain.
    queue->SetBlendPreset(nullptr);
    // Complete: nothing more to order.
    snowman.StartAction();
    // A finished snowman takes no more wood and queues no job.
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    EXPECT_EQ(Workers().jobs.Count(), 0);
    game->ambientSoundManager = Handle<>();
}
} // namespace
