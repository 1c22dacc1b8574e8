/*
 * Builds a headless game for unit and building tests and tears it down again: SetUp resets the
 * shared globals, creates the game, registers the animations and pictures every level and villager
 * loads, and seeds the shared generator. Test code then lays terrain and sounds, which only
 * LoadLevel writes into the engine folder, as a map file and "data/sound.ini", before it creates
 * the level and makes it both the game's level screen and current screen. After the load, Step
 * drives fixed updates and records each new sound channel, and DrawFrame records one draw pass.
 * TearDown drops handles and globals in roughly the reverse order of their creation.
 */
#include "testkit/UnitLevelFixture.h"

#include "game/obstacles/DynamicObstaclesManager.h"
#include "testkit/QuestValues.h"

#include "testkit/PanelCounters.h"
#include "testkit/VillagerAnimations.h"

#include "testkit/DialogFixture.h"

#include "core/MemoryManager.h"
#include "engine/particles/Pyro.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureRegistry.h"
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/sound/SynchMutex.h"
#include "game/app/StartTables.h"
#include "game/hud/GUI.h"
#include "game/hud/ValueObject.h"
#include "game/level/LevelMap.h"
#include "game/level/TerrainType.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/Damb.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "game/types/EditorRegistry.h"
#include "game/units/ClassValues.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"
#include "host/SoundDevice.h"
#include "host/particles/PyroFormat.h"
#include "testkit/ImageWriters.h"
#include "testkit/LevelFileWriter.h"
#include "testkit/MapFileWriter.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "testkit/SoundWriters.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <iterator>
#include <cstring>

namespace testkit
{
namespace
{
// Game paths are matched without regard to case: the files go under one lower-case tree, so that
// "Data" and "data" never make two folders.
std::string DiskPath(std::string path)
{
    // Backslashes become slashes before lowering, so "Data\\Images\\x" is stored as
    // "data/images/x".
    std::replace(path.begin(), path.end(), '\\', '/');
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return path;
}

std::vector<uint8_t> SolidPng(int32_t side)
{
    // Every byte is 0xFF, an opaque white square; side 8 gives 8 * 8 * 4 = 256 bytes.
    std::vector<uint8_t> rows(size_t(side) * size_t(side) * 4, 0xFF);
    return imgtest::writePng({side, side, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rows, {}});
}

// A small effect: one emitter of still dots.
std::vector<uint8_t> DotEffect()
{
    // Every call writes the same bytes, so all effect files put by the fixture are identical.
    return pyrotest::Write({"dust", "dots", "dot", 4, 0xFFFFFFFFu,
                            {{0, pyrotest::Flat(50.0f)}, {1, pyrotest::Flat(0.5f)}, {3, pyrotest::Flat(4.0f)}}});
}
} // namespace

void UnitLevelTest::SetUp()
{
    folder.Create();
    RenderTest::SetUp();
    // Reset here and again as the last step of TearDown, so allocator state never passes from one
    // test to the next.
    MemoryManager::ResetForTests();
    // A non-zero result stops SetUp, and the test with it.
    ASSERT_EQ(0, Init(1024));
    RegisterTerrainTypes();
    Game::ResetClassValues();
    ResetQuestValues();
    game = CreateObject<Game::Game>();
    // The global game pointer is cleared in TearDown before the game's handle is dropped.
    gGame = game.Get();
    Game::EditorRegistry::Create();
    // The dam halves' shared count outlives a level as it would a test.
    Game::Damb::finishedDams = 0;
    PutLevelAnimations();
    // A refused click's pop-ups and the main building's first worker.
    PutPopUpAnimations();
    testkit::PutVillagerAnimations();
    // The scenes' and introductions' dialogs.
    testkit::PutDialogWidgetAnimations();
    PutPicture("data\\images\\caustics");
    MetadataNative::gMetadata.Level.Reset();
    pyroInit();
    // The cache is built over the library pyroInit sets up, so that call must come first; TearDown
    // resets the cache before pyroDone.
    particleCache = std::make_unique<ParticleFileCache>(gPyroLibrary);
    gParticleFileCache = particleCache.get();
    queue = std::make_unique<RenderQueue>();
    // What every walking villager loads.
    PutPicture("Data\\Images\\morlan\\ferry_bag", 16);
    for (const char* effect : {"collect_resource.pyro", "worker_run.pyro", "worker_normal_walk.pyro"})
        PutEffect(effect);
    // A fixed seed makes the generator's draws repeat from run to run.
    gMemoryManager->randomSeed = 12345;
}

void UnitLevelTest::TearDown()
{
    // The game's two screen handles are dropped before the fixture's own level handle, so none
    // keeps the level alive.
    game->levelScreen = Handle<>();
    game->currentScreen = Handle<>();
    // Recorded sounds hold channel references, so they go before the sound manager is released.
    sounds.clear();
    level = Handle<Game::Level>();
    gGame = nullptr;
    game = Handle<Game::Game>();
    objects = LevelObjects();
    queue.reset();
    particleCache->ReleaseUnused();
    gParticleFileCache = nullptr;
    particleCache.reset();
    pyroDone();
    ClearSoundTable();
    // The sound manager exists only if LoadLevel ran.
    if (gSoundManager != nullptr)
        gSoundManager->Release();
    sndDone();
    ClearAnimationTable();
    ClearImageTable();
    ClearPassMapTable();
    Game::EditorRegistry::Destroy();
    MetadataNative::gMetadata.Level.Reset();
    Game::ResetClassValues();
    ResetQuestValues();
    // Goal keys are released only when PutGoalsPanel built them here.
    if (goalKeysBuilt)
        ReleaseGoalTextKeys();
    goalKeysBuilt = false;
    sprDeleteAll();
    grReleaseAllTextures();
    RenderTest::TearDown();
    folder.Destroy();
    MemoryManager::ResetForTests();
}

void UnitLevelTest::SetTerrain(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t value)
{
    // Bounds are clamped to the grid and cells are stored row by row; SetTerrain(-5, 0, 200, 0,
    // kWater) fills all 102 cells of row 0, and x0 > x1 sets nothing.
    for (int32_t y = std::max(0, y0); y <= std::min(kRows - 1, y1); ++y)
        for (int32_t x = std::max(0, x0); x <= std::min(kColumns - 1, x1); ++x)
            terrain[size_t(y * kColumns + x)] = value;
}

void UnitLevelTest::PutSound(const std::string& name, float seconds, bool loop)
{
    // At 22050 Hz, 0.1 s gives 2205 samples; zero or negative lengths still give one sample.
    const uint32_t samples = uint32_t(std::max(1.0f, seconds * 22050.0f));
    // Mono, 8-bit, every sample 0x80, the midpoint of unsigned 8-bit audio, so the sound is
    // silent.
    const std::vector<uint8_t> wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(samples, 0x80));
    const std::string file = "sfx/" + name + ".wav";
    folder.Put(file, std::string(wav.begin(), wav.end()));
    // The file sits under "sfx/" on disk but is named with a backslash in the script; the script
    // reaches the folder only at LoadLevel, so sounds put afterwards are not read.
    soundScript += "[" + name + "]\nname=sfx\\" + name + ".wav\n" + (loop ? "loop=1\n" : "");
}

void UnitLevelTest::PutEffect(const std::string& fileName)
{
    const std::vector<uint8_t> bytes = DotEffect();
    folder.Put("data/particles/" + fileName, std::string(bytes.begin(), bytes.end()));
    // Dropping the cached listings lets the new file be found by later lookups.
    fileForgetListings();
}

void UnitLevelTest::PutPicture(const std::string& path, int32_t side)
{
    const std::vector<uint8_t> bytes = SolidPng(side);
    folder.Put(DiskPath(path) + ".png", std::string(bytes.begin(), bytes.end()));
    fileForgetListings();
}

AnimationResource* UnitLevelTest::PutFramedAnimation(const std::string& name, const FrameLayout& layout)
{
    AnimationResource* resource = PutAnimation(name);
    // Clearing first makes a repeat put replace the frames instead of adding to them.
    resource->frames.Clear();
    for (int32_t f = 0; f < layout.frames; ++f)
    {
        AnimationFrame frame;
        AnimationPart part;
        part.sheet = 0;
        part.x = layout.x;
        part.y = layout.y;
        part.width = layout.width;
        part.height = layout.height;
        // The texture rectangle spans the whole 8 x 8 sheet that PutPicture makes by default.
        part.texture = {0.0f, 0.0f, 8.0f, 8.0f};
        frame.Append(part);
        resource->frames.Append(frame);
    }
    resource->realWidth = layout.width;
    resource->realHeight = layout.height;
    resource->box = {layout.x, layout.y, layout.width, layout.height};
    // The sheet picture is named after the record's base path with "_00" appended.
    PutPicture(std::string(resource->basePath.CStr()) + "_00");
    return resource;
}

void UnitLevelTest::PutOrientedAnimation(const std::string& folderName, const FrameLayout& layout)
{
    for (const char* direction : {"n", "ne", "e", "se", "s"})
        PutFramedAnimation(folderName + "\\" + direction, layout);
}

void UnitLevelTest::PutVillagerAnimations(const FrameLayout& layout)
{
    for (const std::string& name : VillagerAnimationNames())
        PutFramedAnimation(name, layout);
}

Game::Level& UnitLevelTest::LoadLevel(int32_t number)
{
    // One source cell per grid cell.
    folder.Put(LevelMapPath(number), maptest::MakeMapFile(2, kColumns, kRows, terrain));
    // The script is written only when at least one sound was put.
    if (!soundScript.empty())
        folder.Put("data/sound.ini", soundScript);
    fileForgetListings();
    // The sound device opens without output and is made once; later loads reuse it.
    if (gSoundManager == nullptr)
    {
        SoundLibState& state = sndState();
        state.mutex = std::make_unique<gSynchMutex>();
        state.device = std::make_unique<host::SoundDevice>();
        state.device->OpenWithoutOutput();
        gSoundManager = new SoundManager();
    }

    // Both screens point at the level before Load runs.
    level = CreateLevel(number);
    game->levelScreen = level;
    game->currentScreen = level;
    level->Load();
    return *level.Get();
}

void UnitLevelTest::QuietStoneFall()
{
    // At 0.017 s a step, 1e9 seconds is about 5.9e10 steps.
    constexpr float kNever = 1.0e9f;
    MetadataNative::gMetadata.Level.StoneFallSettings.Time = kNever;
    // Countdowns already running are put off too, not just the time each new one starts from.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* manager = dynamic_cast<Game::DynamicObstaclesManager*>(level->ObjectAt(i)))
            manager->countdown = kNever;
}

void UnitLevelTest::AddSpline(const std::string& name, const std::vector<Game::IntPoint>& points, int32_t layer)
{
    MetadataNative::LevelMap& record = MetadataNative::gMetadata.Level.LevelMap;
    auto* spline = new MetadataNative::Spline();
    spline->parent = &record.Splines;
    spline->Name = PoolString(name.c_str());
    spline->Layer = layer;
    // Each point is its own list item allocated here and appended to the spline, which joins the
    // level map record's list.
    for (const Game::IntPoint& p : points)
        spline->Points.Append(new MetadataNative::MetaSimpleListItem<Game::IntPoint>{p});
    record.Splines.Append(spline);
    // Both the list's and the record's revisions are bumped before the walk map is asked to sync.
    ++record.Splines.revision;
    ++record.revision;
    // Only a level map of type Game::LevelMap is synced; any other leaves its splines as they
    // were.
    if (auto* map = dynamic_cast<Game::LevelMap*>(level->levelMap.Get()))
        map->SyncSplines();
}

void UnitLevelTest::PutCounters()
{
    // The level's panel must be a Game::GUI.
    PutPanelCounters(*dynamic_cast<Game::GUI*>(level->panel.Get()));
}

std::vector<int32_t> UnitLevelTest::Stock()
{
    std::vector<int32_t> amounts;
    // The order here is the order of the returned amounts.
    for (int32_t c : {Game::Level::FoodCounter, Game::Level::WoodCounter, Game::Level::StoneCounter,
                      Game::Level::SilverCounter, Game::Level::WaterCounter})
        amounts.push_back(level->AvailableAmount(c));
    return amounts;
}

Game::LevelInfo& UnitLevelTest::LevelRow()
{
    // Pads the game's level list with default rows up to the level's index; index 2 on an empty
    // list appends three rows.
    while (game->levels.levels.Count() <= level->levelIndex)
        game->levels.levels.Append(Game::LevelInfo());
    Game::LevelInfo& row = game->levels.levels.At(level->levelIndex);
    // One goal row per goal text key, so each goal type has a row to read.
    while (row.goals.Count() < GoalTextKeys.Count())
        row.goals.Append(Game::GoalInfo());
    return row;
}

Game::GoalsPanel& UnitLevelTest::PutGoalsPanel()
{
    // Keys are built only when none exist, and the flag marks them for release in TearDown.
    if (GoalTextKeys.Count() == 0)
    {
        BuildGoalTextKeys();
        goalKeysBuilt = true;
    }
    PutGoalsPanelAnimations();
    PutAnimation("data\\images\\gui\\menu_achieve\\goal_token");
    // The balance row is made before the panel, so its items find their goal rows.
    LevelRow();
    Handle<Game::GoalsPanel> panel = CreateGoalsPanel();
    dynamic_cast<Game::GUI*>(level->panel.Get())->goalsPanel = panel;
    level->AddObject(panel);
    return *panel.Get();
}

Game::GoalInfo& UnitLevelTest::Goal(int32_t type, int32_t target, int32_t order, std::vector<int32_t> prerequisites)
{
    return SetGoalRow(LevelRow(), type, target, order, prerequisites);
}

void UnitLevelTest::Step(int32_t frames)
{
    for (int32_t i = 0; i < frames; ++i)
    {
        level->Update(kStep);
        // Collecting after every update records the channels each step opens.
        Sounds();
    }
}

std::vector<host::RecordedDraw> UnitLevelTest::DrawFrame()
{
    return DrawsOfFrame(
        [&]
        {
            level->Draw(*queue);
            // Flushing inside the recorded callback makes the queued draws land in this frame's
            // record.
            queue->Flush();
        });
}

const std::vector<PlayedSound>& UnitLevelTest::Sounds()
{
    if (gSoundManager == nullptr)
        return sounds;
    const int32_t count = gSoundManager->channels.Count();
    // seenChannels counts the channels already recorded, so each channel is recorded once.
    for (; seenChannels < count; ++seenChannels)
    {
        SoundChannel* channel = gSoundManager->channels.At(seenChannels).Get();
        PlayedSound played;
        played.channel = ChannelRef(channel);
        // A channel without an engine sound is recorded with an empty name, pan 0 and no loop.
        if (SoundLibEntry* entry = channel->engineSound)
        {
            played.name = entry->name.c_str();
            played.pan = entry->pan;
            played.loop = entry->Has(kSndLoop);
        }
        sounds.push_back(played);
    }
    return sounds;
}

std::vector<std::string> UnitLevelTest::SoundNames()
{
    std::vector<std::string> names;
    for (const PlayedSound& s : Sounds())
        names.push_back(s.name);
    return names;
}

Game::ObjectInfo& UnitLevelTest::BalanceRow(const char* key)
{
    // Linear search; the first binding whose key matches wins.
    for (int32_t i = 0; i < Game::ObjectsInfo::kKeyBindingCount; ++i)
    {
        const Game::ObjectsInfo::KeyBinding& b = Game::ObjectsInfo::kKeyBindings[i];
        if (std::strcmp(b.key, key) == 0)
            return game->objects.Row(b.group, b.slot);
    }
    throw 0;
}

Game::ObjectEditor* UnitLevelTest::Kind(int32_t typeId, const std::vector<Game::WorkPoint>& enterPoints,
                                        int32_t variant)
{
    Game::ObjectEditor* kind = objects.Kind(typeId, variant);
    // The points are appended after any the kind already has.
    for (const Game::WorkPoint& p : enterPoints)
        kind->enterPoints.Append(p);
    return kind;
}
} // namespace testkit
