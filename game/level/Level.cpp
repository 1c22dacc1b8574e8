/*
 * Builds the in-level screen and fills it from the level's files. The constructor runs Init, which
 * resets the level-wide state and adds the wrong-click icon and the red strip. Load then reads the
 * metadata, the editors file, the walk map and the pictures, makes one object per placement
 * record, adds the task queues, managers and weather, and links objects that need each other. A
 * damaged metadata, editors or map file stores its path in damagedFile and returns at once, so
 * loaded stays false; Update's call to LeaveUnloadedLevel then sends the screen back. Load reads
 * the global metadata that MetadataNative::LoadLevelMetadata fills in, and gGame.
 */
#include "game/level/Level.h"

#include "core/Random.h"
#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/sound/SoundLib.h"
#include "game/ambience/AdditionObves.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/BirdsManager.h"
#include "game/ambience/Blizzard.h"
#include "game/ambience/EditParticlesObject.h"
#include "game/ambience/Lightning.h"
#include "game/ambience/WeatherEffectManager.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/app/LevelsInfo.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/Tree.h"
#include "game/buildings/FieldObj.h"
#include "game/buildings/FoodFactory3.h"
#include "game/obstacles/TreeOUT.h"
#include "game/units/ActiveShip.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/InfoWindows.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/hud/GUI.h"
#include "game/hud/TutorialManager.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/LevelMap.h"
#include "game/level/LevelScreenRedStrip.h"
#include "game/level/ShadowMap.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/LevelViews.h"
#include "game/objects/CheckedCast.h"
#include "game/obstacles/DynamicObstaclesManager.h"
#include "game/obstacles/Rock.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Bonuses.h"
#include "game/quests/Fragment.h"
#include "game/units/ActiveObject.h"
#include "game/quests/TreasureBonusChest.h"
#include "game/screens/Player.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "game/units/RandomGenerationNPC.h"
#include "game/units/StaticNPC.h"
#include "game/units/ClassValues.h"
#include "game/units/Hyiena.h"
#include "game/units/Yeti.h"
#include "game/units/YetiMapObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game
{
namespace
{
// The level number with at least two digits.
std::string TwoDigits(int32_t n)
{
    // The "%02d" format pads with a zero but never cuts: 5 gives "05", 123 gives "123".
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// An animation kept out of the shared frame atlas: the level's big pictures would crowd it.
Handle<> LevelPicture(const std::string& name)
{
    // The flag is set only when the resource exists; a picture without one is returned unchanged.
    Handle<Animation> picture = CreateNamedAnimation(PoolString(name.c_str()));
    if (picture->resource.Get() != nullptr)
        picture->resource->atlasAllowed = 0;
    return picture;
}

FloatPoint RectCentre(const GameObject& object)
{
    return FloatPoint{object.x + object.width * 0.5f, object.y + object.height * 0.5f};
}

// A placement with a burning time can catch fire.
bool IsFlammable(const GameObject& o)
{
    // A zero burning time, or no placement record at all, keeps the object out of every fire list.
    return o.placementRecord != nullptr && o.placementRecord->timerBurning != 0;
}

// Every other flammable tree, then every other flammable building, strictly nearer than the range.
PoolArray<Handle<>> FlammableWithin(const GameScreen& screen, const GameObject* source, FloatPoint centre, float range)
{
    // The test is strictly less than the range: with centre (0,0) and range 100, an object at
    // (60,80) is exactly 100 away and is left out. The source object itself is skipped, and trees
    // come before buildings in the result.
    PoolArray<Handle<>> near;
    const auto within = [&](FloatPoint p) {
        const float dx = p.x - centre.x;
        const float dy = p.y - centre.y;
        return std::sqrt(dx * dx + dy * dy) < range;
    };
    for (int32_t i = 0; i < screen.objects.Count(); ++i)
    {
        // Trees are measured from their own centre field, while buildings at the second loop use
        // the middle of their rectangle.
        auto* tree = dynamic_cast<Tree*>(screen.ObjectAt(i));
        if (tree != nullptr && tree != source && IsFlammable(*tree) && within(tree->centre))
            near.Append(screen.objects.ItemAt(i));
    }
    for (int32_t i = 0; i < screen.objects.Count(); ++i)
    {
        auto* building = dynamic_cast<BuildingObject*>(screen.ObjectAt(i));
        if (building != nullptr && building != source && IsFlammable(*building) && within(RectCentre(*building)))
            near.Append(screen.objects.ItemAt(i));
    }
    return near;
}

// A damaged level file ends the load with a log line and a message box naming it; the level
// stays as far as it got until it leaves for the chapter map.
void ReportDamaged(const PoolString& path)
{
    // The level is not unloaded here; the caller returns and leaves loaded false.
    appLog("Damaged level file: %s", path.CStr());
    const std::string text = std::string("The level cannot be loaded: this file is damaged:\n") + path.CStr();
    appMessageBox(text.c_str(), "Error", 0);
}

void MoveOffField(GameObject& object)
{
    // Both the object and its placement record move to (-30,-30), so anything that reads the
    // record sees the same place as the object.
    object.x = -30.0f;
    object.y = -30.0f;
    if (object.placementRecord != nullptr)
    {
        object.placementRecord->x = -30;
        object.placementRecord->y = -30;
    }
}
} // namespace

Level::Level(int32_t number)
{
    CreateDemolitionButton(number);
}

Level::~Level()
{
    // The level sound ends at once; its reference goes with the other members.
    if (levelSound.Get() != nullptr)
        sndStop(levelSound->engineSound);
    // This flag is cleared whenever a level screen is destroyed, whether or not its load
    // succeeded.
    MetadataNative::gLevelMetadataFlag = false;
}

void Level::CreateDemolitionButton(int32_t number)
{
    Init(number);
}

void Level::Init(int32_t number)
{
    if (gGame != nullptr)
        gGame->levelStart = true;
    // levelIndex holds the level number until Load has read the metadata; after that Load sets it
    // to one less than the number.
    levelIndex = levelNumber = number;
    stepCount = 0;
    timeStopped = false;
    levelTime = 0.0f;
    demolitionCursor = CreateNamedAnimation(PoolString("data\\images\\GUI\\demolition_button\\demolition_icon_on"));
    demolitionTarget = CreateNamedAnimation(PoolString("data\\images\\GUI\\demolition_button\\demolition_icon_off"));
    Handle<InfoIcon> icon = CreateInfoIcon("data\\images\\gui\\no");
    icon->layer = 15;
    wrongClickIcon = icon;
    wrongClickTime = 0.0f;
    AddObject(icon);
    Handle<LevelScreenRedStrip> strip = CreateLevelScreenRedStrip();
    redStrip = strip;
    AddObject(strip);
    waterTime = 0.0f;
    specialWater = false;
    // The four quake flags start as 0,1,1,0. Update treats flags 1 and 2 as the two heaps of level
    // 24, which must both be nonzero for that level's extra shaking to stop. Flag 0 at zero lets
    // QuakeDamage run, and Load clears it again.
    quakeFlags[0] = 0;
    quakeFlags[1] = 1;
    quakeFlags[2] = 1;
    quakeFlags[3] = 0;
    level18Flag = false;
    // Effects that the ambience paused for the previous screen are dropped rather than resumed.
    if (gGame != nullptr)
        if (auto* ambience = dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()))
            ambience->pausedEffects.Clear();
}

bool Level::LeaveUnloadedLevel()
{
    // A loaded level, or one with no damaged file, goes on with its normal step.
    if (loaded || damagedFile.IsEmpty())
        return false;
    // While the switch that made this level still fades, the request waits for its end. Nothing of
    // the player's profile is written on the way back.
    if (gGame != nullptr && gGame->fade < 0.0f && gGame->requestedScreen == NoScreenRequest)
    {
        // The request is made only once: after it, requestedScreen is no longer NoScreenRequest,
        // so later steps just return true and wait.
        gGame->levelStart = false;
        gGame->fade = 0.0f;
        gGame->requestedScreen = 2000;
    }
    return true;
}

void Level::Load()
{
    // The file names use the level number given at construction, for example level_07, and not the
    // lowered index set two lines below.
    const std::string nn = TwoDigits(levelIndex);
    levelTime = 0.0f;
    const bool metadataRead = MetadataNative::LoadLevelMetadata(levelIndex);
    // From here on levelIndex is the number minus one; OnSettingsLoaded checks it against the
    // count of the balance table's rows.
    levelIndex = levelNumber - 1;
    elapsed = 0.0f;
    if (!metadataRead)
    {
        // The path comes from the metadata loader, which records the last file it tried.
        damagedFile = MetadataNative::gLastLevelMetadataPath;
        ReportDamaged(damagedFile);
        return;
    }

    const PoolString levelFile(("Data\\settings\\Levels\\level_" + nn + ".bin").c_str());
    int32_t fileIndex = -1;
    try
    {
        // The loader reports a bad file by throwing an int. The catch forgets the tolerated
        // failure before reporting, and the level stays unloaded.
        fileIndex = LoadEditorsFile(levelFile);
    }
    catch (int)
    {
        ForgetToleratedFailure();
        damagedFile = levelFile;
        ReportDamaged(damagedFile);
        return;
    }
    levelRecord = FindLevelEditor(PoolString(("Levels\\level_" + nn).c_str()));
    // The editor record is looked up by name, created if missing, and then tied to the index of
    // the file it came from.
    levelRecord->fileIndex = fileIndex;
    std::fill(std::begin(buildingCounts), std::end(buildingCounts), 0);
    Handle<Metadata::Level> view = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
    metadata = view;

    // The panel is made with this screen's own handle. OnSettingsLoaded runs only once panel is
    // set, because it reads the panel as a GUI.
    Handle<GUI> gui = CreateGUI(Handle<>::FromIndex(ownHandle));
    AddObject(gui);
    panel = gui;
    OnSettingsLoaded();

    const PoolString mapFile(("Data\\images\\levels\\level_" + nn + ".map").c_str());
    Handle<LevelMap> map;
    try
    {
        map = ::CreateObject<LevelMap>(mapFile, &MetadataNative::gMetadata.Level.LevelMap);
    }
    catch (int)
    {
        ForgetToleratedFailure();
        damagedFile = mapFile;
        ReportDamaged(damagedFile);
        return;
    }
    levelMap = map;
    // The level's mirror lists refer to the map's own arrays, so RegisterObject's appends to them
    // show up in these lists too.
    mirrorLists.Append(&map->obstacleObjects);
    mirrorLists.Append(&map->trackedObjects);

    causticsImage = ImageRef(GetImage(PoolString("data\\images\\caustics.png")).Get());
    const std::string pictures = "data\\images\\levels\\level_" + nn;
    try
    {
        // A missing water picture is tolerated. waterImage then stays empty, no ripple grid or
        // render target is made below, and DrawWater draws nothing.
        waterImage = LevelPicture(pictures + "\\water");
    }
    catch (...)
    {
        ForgetToleratedFailure();
    }
    sideTileRows = 10;
    sideTileColumns = 1;
    sideTileWidth = 143;
    sideTileHeight = 76;
    try
    {
        const std::string ground = pictures + "\\ground";
        groundImage = LevelPicture(ground);
        try
        {
            // With 10 rows and 1 column this asks for 20 tiles, ground_01 to ground_20, which
            // DrawGround places on the left and right bands in turn. A failing tile stops the loop
            // and keeps the tiles loaded so far; a failing ground picture skips all of them.
            for (int32_t j = 1; j <= sideTileRows * sideTileColumns * 2; ++j)
                sideTiles.Append(LevelPicture(ground + "_" + TwoDigits(j)));
        }
        catch (...)
        {
            ForgetToleratedFailure();
        }
    }
    catch (...)
    {
        ForgetToleratedFailure();
    }
    if (waterImage.Slot() > 0)
    {
        // The grid calls SeedWaves with this screen as its target. The first Update advances it by
        // 10 seconds in one call before any frame is drawn.
        gridEffect = CreateLevelGridEffect();
        gridEffect->callbackTarget = ownHandle;
        gridEffect->callback = &Level::SeedWaves;
        gridEffect->Update(10.0f);
        waterTarget = CreateRenderTargetImage(512, 512);
    }
    Handle<TutorialManager> tutorial = CreateTutorialManager();
    tutorialManager = tutorial;
    AddObject(tutorial);

    for (int32_t i = 0; i < levelRecord->records.Count(); ++i)
    {
        GameObjectEditor* placement = levelRecord->records.At(i);
        // A missing placement record passes a null prototype. Treasure chests, AdditionObves
        // objects and failed creations are dropped without being added or registered.
        Handle<GameObject> object = CreateObject(placement != nullptr ? placement->prototype : nullptr, placement);
        if (object.Slot() <= 0 || dynamic_cast<TreasureBonusChest*>(object.Get()) != nullptr ||
            dynamic_cast<AdditionObves*>(object.Get()) != nullptr)
            continue;
        AddObject(object);
        RegisterObject(object);
        // Particle objects of type id 24 are advanced 5 seconds at once when they are placed.
        if (object->editorRecord != nullptr && object->editorRecord->GetTypeId() == 24 &&
            dynamic_cast<EditParticlesObject*>(object.Get()) != nullptr)
            object->Update(5.0f);
    }

    previousInputMode = ::Game::Game::inputMode;
    completed = false;
    loaded = true;
    // The overlap checks run after every placed object exists and loaded is true, so covered
    // places are judged against the whole level.
    CheckBuildPlaceOverlaps();
    CheckRoadPitOverlaps();
    CheckQuestFlowerOverlaps();

    // These multipliers are static and outlive a level, so every load puts them back to their base
    // values.
    Bonus::WorkSpeedMultiplier = 1.0f;
    Bonus::ResourcesGenerationSpeedMultiplier = 1.0f;
    Bonus::ResourcesX2Multiplier = 1.0f;
    Bonus::UnitMoveSpeed = 175.0f;
    ResetClassValues();

    // waiting is false only when the current player exists and SelectedMode is 2. Both the worker
    // queue and the druid queue get the same flag.
    const bool waiting = !(gGame != nullptr && gGame->currentPlayer.Slot() > 0 && gGame->currentPlayer->SelectedMode == 2);
    Handle<GlobalTaskManager> workers = CreateGlobalTaskManager(waiting);
    workerQueue = workers;
    AddObject(workers);
    Handle<GlobalTaskManager> druids = CreateGlobalTaskManager(waiting);
    druidQueue = druids;
    AddObject(druids);

    if (gGame != nullptr && gGame->expirienceManager.Slot() > 0)
    {
        ExpirienceManager& experience = *gGame->expirienceManager.Get();
        // The level's experience points and its three diamond counts start from zero on every
        // load.
        experience.levelPoints = 0;
        experience.diamondCount0 = 0;
        experience.diamondCount1 = 0;
        experience.diamondCount2 = 0;
    }
    AddObject(CreateBirdsManager());
    AddObject(CreateDynamicObstaclesManager());
    if (gGame != nullptr)
        if (auto* ambience = dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()))
            ambience->StartLevel(view->GetLevelSoundSettings());
    Handle<WeatherEffectManager> weather = CreateWeatherEffectManager();
    weatherEffects = weather;
    AddObject(weather);

    const MetadataNative::Weather& weatherRecord = MetadataNative::gMetadata.Level.Weather;
    // Only one overlay is made, by priority: night, then fog, then blizzard, then sandstorm. A
    // level with none of these gets no overlay.
    if (weatherOverlay.Slot() <= 0)
    {
        Handle<GameObject> overlay;
        if (weatherRecord.Night)
            overlay = CreateShadowMap(0, 1.0f);
        else if (weatherRecord.Fog.Enabled)
            overlay = CreateShadowMap(1, 1.0f);
        else if (weatherRecord.Blizzard)
            overlay = CreateBlizzard(0);
        else if (weatherRecord.Sandstorm)
            overlay = CreateBlizzard(1);
        if (overlay.Slot() > 0)
        {
            weatherOverlay = overlay;
            AddObject(overlay);
            if (auto* blizzard = dynamic_cast<Blizzard*>(overlay.Get()))
                blizzard->fogDensity =
                    weatherRecord.Fog.Enabled ? std::clamp(weatherRecord.Fog.Power / 100.0f, 0.0f, 1.0f) : 0.0f;
        }
    }
    // One lightning is created for each time listed in the weather record.
    for (int32_t i = 0; i < weatherRecord.Lightnings.Count(); ++i)
        CreateLightning(float(weatherRecord.Lightnings.At(i)->Time));

    specialWater = MetadataNative::gMetadata.Level.Water.LavaMode;
    gameStartPlayed = false;
    Handle<InfoWindows> tips = CreateInfoWindows();
    infoWindows = tips;
    AddObject(tips);
    if (levelNumber == 23)
        AddObject(CreateRock());

    // CollectTreeNeighbours needs every placed tree and building already on the screen, so it runs
    // after the object loop.
    CollectTreeNeighbours();
    mapFragmentPlaced = true;
    chestCountdown = 5;
    chestLatch = 0;

    // Objects that find each other once all exist; each test stands on its own.
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        GameObject* object = ObjectAt(i);
        const int32_t variant = object->editorRecord != nullptr ? object->editorRecord->variant : -1;
        if (auto* ship = dynamic_cast<ActiveShip*>(object))
            ship->FindIceFloes();
        if (auto* blizzard = dynamic_cast<Blizzard*>(object))
            blizzard->CollectTargets();
        if (auto* hyena = dynamic_cast<Hyiena*>(object))
            hyena->LinkWaypoints();
        if (auto* garden = dynamic_cast<FoodFactory3*>(object))
            garden->PlantGrass();
        if (dynamic_cast<Fragment*>(object) != nullptr)
        {
            // A variant 9 fragment starts off the field and clears mapFragmentPlaced, leaving it
            // unplaced until PlaceMapFragment hides it.
            if (variant == 9)
            {
                MoveOffField(*object);
                mapFragmentPlaced = false;
            }
            // Only the first variant 10 fragment and the first variant 5 static NPC become runner
            // items; later ones stay where they were placed.
            if (variant == 10 && runnerFragment.Slot() <= 0)
            {
                runnerFragment = objects.ItemAt(i);
                MoveOffField(*object);
            }
        }
        if (dynamic_cast<RandomGenerationNPC*>(object) != nullptr)
        {
            // Each random NPC is listed twice, once as a runner for the hidden character and once
            // as a runner for the fragment.
            npcRunners.Append(objects.ItemAt(i));
            fragmentRunners.Append(objects.ItemAt(i));
        }
        if (dynamic_cast<StaticNPC*>(object) != nullptr && variant == 5 && runnerNpc.Slot() <= 0)
        {
            runnerNpc = objects.ItemAt(i);
            MoveOffField(*object);
        }
        if (auto* unit = dynamic_cast<ActiveObject*>(object))
            unit->FindShip();
        if (auto* treeOut = dynamic_cast<TreeOUT*>(object))
            treeOut->LinkObstacles();
        if (auto* field = dynamic_cast<FieldObj*>(object))
            field->CollectObstacles();
        // The troll's level object stands before its figure, so its call comes first.
        if (auto* troll = dynamic_cast<YetiMapObject*>(object))
            troll->OnLevelLoaded();
        if (auto* yeti = dynamic_cast<Yeti*>(object))
            yeti->LinkLevelObjects();
    }

    if (levelNumber == 45)
        OnTextCommand(PoolString("m1"));
    // The quake countdown starts 2 seconds above the record's d_time. Update clamps it to at most
    // 1 on its first quake step.
    quakeTimer = MetadataNative::gMetadata.Level.Earthquake.d_time + 2.0f;
    quakeFlags[0] = 0;

    struct Intro
    {
        int32_t level;
        const char* clip;
        float delay;
    };
    static constexpr Intro kIntros[] = {{6, "d1_lvl6.anm2", 2.0f},
                                        {10, "d1_lvl10.anm2", 2.0f},
                                        {14, "d1_lvl14.anm2", 2.0f},
                                        {18, "d1_lvl18.anm2", 2.0f},
                                        {29, "d1_lvl29.anm2", 6.7f}};
    // At most one entry matches a level number. Its dialog is added at once but opens only after
    // its delay: 6.7 seconds on level 29, 2 seconds on the others.
    for (const Intro& intro : kIntros)
        if (intro.level == levelNumber)
        {
            Handle<NPCDialogVarnoke> dialog = CreateNPCDialogVarnoke(intro.clip);
            AddObject(dialog);
            dialog->delayedOpen = true;
            dialog->openDelay = intro.delay;
        }
}

void Level::RegisterObject(const Handle<>& object)
{
    auto* o = dynamic_cast<GameObject*>(object.Get());
    // Objects without an editor record are never filed.
    if (o == nullptr || o->editorRecord == nullptr)
        return;
    auto* map = dynamic_cast<LevelMap*>(levelMap.Get());
    if (map != nullptr)
    {
        // An object that uses cells blocks the walk map. A single object may go into both lists.
        if (o->editorRecord->UsedCellListCount() > 0)
            map->obstacleObjects.Append(object);
        if (o->editorRecord->TracksReach())
            map->trackedObjects.Append(object);
    }
    // The main building is recognized by type id 11 together with its class. A later match
    // replaces an earlier one.
    if (o->editorRecord->GetTypeId() == 11 && dynamic_cast<MainBuilding*>(o) != nullptr)
        mainBuilding = object;
}

void Level::CollectTreeNeighbours()
{
    // Both arrays are rebuilt together and stay parallel: fireNeighbours[i] lists the flammable
    // objects near fireSources[i].
    fireSources.Clear();
    fireNeighbours.Clear();
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        GameObject* object = ObjectAt(i);
        const float range = object->placementRecord != nullptr ? float(object->placementRecord->radius) : 0.0f;
        // Objects with no placement record, or a radius of zero or less, are not fire sources.
        if (!(range > 0.0f))
            continue;
        FloatPoint centre;
        if (auto* tree = dynamic_cast<Tree*>(object))
            centre = tree->centre;
        else if (dynamic_cast<BuildingObject*>(object) != nullptr)
            centre = RectCentre(*object);
        else
            continue;
        fireSources.Append(objects.ItemAt(i));
        fireNeighbours.Append(FlammableWithin(*this, object, centre, range));
    }
}

void Level::SeedWaves(const Handle<>&, LevelGridEffect& effect)
{
    MetadataNative::Water& water = MetadataNative::gMetadata.Level.Water;
    // A half rounds down. With a cell size of 32, position 80 gives q = 2.5 and cell 2, while
    // position 83.2 gives q = 2.6 and cell 3.
    const auto toCell = [](float position, float cellSize) {
        const float q = position / cellSize;
        const float below = std::floor(q);
        return int32_t(q - below > 0.5f ? below + 1.0f : below);
    };
    for (int32_t i = 0; i < water.WaveSources.Count(); ++i)
    {
        const uint32_t s = RandomStep();
        // A source gets a wave only when the mixed random value is a multiple of 5, so on each
        // call only some of the sources drop one.
        if ((s ^ (s >> 15)) % 5 != 0)
            continue;
        const FloatPoint p = water.WaveSources.At(i)->Position;
        // The 1024 x 768 playfield is split into the effect's playfield cells, then shifted by the
        // margin. Cells that fall outside the simulation grid are skipped.
        const int32_t x = toCell(p.x, 1024.0f / float(effect.playfieldColumns)) + effect.margin;
        const int32_t y = toCell(p.y, 768.0f / float(effect.playfieldRows)) + effect.margin;
        if (x >= 0 && x < effect.simulationColumns && y >= 0 && y < effect.simulationRows)
            effect.heights[y * effect.simulationColumns + x] = 10000;
        // A seeded source takes two more random steps; a skipped source takes none.
        RandomStep();
        RandomStep();
    }
}

LevelEditor* FindLevelEditor(const PoolString& name)
{
    return LevelEditor::GetOrCreate(name);
}
} // namespace Game

Handle<Game::Level> CreateLevel(int32_t levelNumber)
{
    return CreateObject<Game::Level>(levelNumber);
}

void Game::Level::OnSettingsLoaded()
{
    // A level missing from the balance table keeps its counters at zero rather than failing to load.
    auto* gui = dynamic_cast<GUI*>(panel.Get());
    if (gui != nullptr && gGame != nullptr && levelIndex >= 0 && levelIndex < gGame->levels.levels.Count())
        gui->RefreshValues();
}
