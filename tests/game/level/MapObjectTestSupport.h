#pragma once
// A headless level screen with its six resource counters, both job queues, a default font and
// the sounds map objects play, for the tests of map objects and the level's resource arithmetic.

#include "engine/files/FileManager.h"
#include "engine/sprite/Sprite.h"
#include "game/app/Game.h"
#include "game/app/ObjectsInfo.h"
#include "game/buildings/DruidHut.h"
#include "game/hud/GUI.h"
#include "game/hud/ValueObject.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/FloatText.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "game/units/Human.h"
#include "testkit/EngineSoundFixture.h"
#include "testkit/GameFontWriter.h"
#include "testkit/ImageWriters.h"
#include "testkit/LevelFixture.h"
#include "testkit/VillagerAnimations.h"
#include "testkit/SoundWriters.h"
#include "testkit/PanelCounters.h"

#include <string>
#include <vector>

namespace mapobjtest
{
using namespace Game;

// A map object whose action and refusal only count their calls.
class ProbeObject : public MapObject
{
public:
    void StartAction() override { ++started; }
    void OnActivate() override { ++activated; }
    int started = 0;
    int activated = 0;
};

// The sounds the map objects, the job queue and the refusals play.
inline constexpr const char* kSoundNames[] = {
    "waypoint_click", "wrongclick",     "worker_will_fix", "worker_will_build", "druid_onmyway",
    "worker_onmyway", "voice",          "no_food",         "no_wood",           "no_stone",
    "no_silver",      "no_water",       "worker_no_path",  "druid_no_path",     "no_worker"};

inline constexpr const char* kResourceIcons[] = {
    "data\\images\\gui\\resource_icons\\food_big", "data\\images\\gui\\resource_icons\\wood_big",
    "data\\images\\gui\\resource_icons\\stone_big", "data\\images\\gui\\resource_icons\\silver_big",
    "data\\images\\gui\\resource_icons\\water_big"};

// Digits and the two signs, each as wide as the text decoder below expects; 20 pixels high.
inline std::string NumberFont()
{
    std::vector<testkit::GameFontSymbol> symbols;
    symbols.push_back({'-', 1, 20, 0, 0, 0.0f, 0.0f, 0.1f, 1.0f});
    symbols.push_back({'+', 3, 20, 0, 0, 0.0f, 0.0f, 0.1f, 1.0f});
    symbols.push_back({32, 2, 20, 0, 0, -1.0f, 0.0f, 0.0f, 0.0f});
    for (int d = 0; d < 10; ++d)
        symbols.push_back({'0' + d, 10 + d, 20, 0, 0, 0.0f, 0.0f, 0.1f, 1.0f});
    return testkit::GameFontXml(127, symbols);
}

// The text a float text was laid out from, read back from its glyph widths.
inline std::string TextOf(FloatText& label)
{
    std::string text;
    for (int32_t i = 0; i < label.layout->GlyphCount(); ++i)
    {
        const int32_t w = label.layout->glyphs.ItemAt(i).symbol.width;
        text += w == 1 ? '-' : w == 3 ? '+' : char('0' + (w - 10));
    }
    return text;
}

class MapObjectFixture : public EngineSoundFixture
{
protected:
    void SetUp() override
    {
        EngineSoundFixture::SetUp();
        const std::string font = NumberFont();
        const auto page = testkit::GameFontPlainPage();
        const std::string png(page.begin(), page.end());
        folder.Put("data/fonts/float_text_font.font", font);
        folder.Put("data/fonts/float_text_font.png", png);
        folder.Put("data/fonts/number.font", font);
        folder.Put("data/fonts/number.png", png);
        // What every walking villager loads.
        folder.Put("data/images/morlan/ferry_bag.png", png);
        // Long enough to be still playing for the rest of a test.
        const std::vector<uint8_t> wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(20000, 0xA0));
        std::string script;
        for (const char* name : kSoundNames)
        {
            folder.Put(std::string("sfx/") + name + ".wav", std::string(wav.begin(), wav.end()));
            script += std::string("[") + name + "]\nname=sfx\\" + name + ".wav\n";
        }
        folder.Put("data/sound.ini", script);
        fileForgetListings();
        gSoundManager = new SoundManager();

        EditorRegistry::Create();
        testkit::PutLevelAnimations();
        testkit::PutPopUpAnimations();
        // The main building's first worker.
        testkit::PutVillagerAnimations();
        for (const char* icon : kResourceIcons)
            testkit::PutAnimation(icon);
        testkit::PutHouseIconAnimations();
        MetadataNative::gMetadata.Level.Reset();
        game->defaultFont = FontRef(GetFont(PoolString("Data\\Fonts\\number.font")).Get());
        level = CreateLevel(5);
        game->levelScreen = level;
        game->currentScreen = level;
        gui = testkit::AttachCounterPanel(level);
        SetQueues(true);
    }

    void TearDown() override
    {
        gui = Handle<GUI>();
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        game->defaultFont = FontRef();
        level = Handle<Level>();
        ClearAnimationTable();
        ClearFontTable();
        ClearImageTable();
        sprDeleteAll();
        ClearPassMapTable();
        EditorRegistry::Destroy();
        MetadataNative::gMetadata.Level.Reset();
        ClearSoundTable();
        if (gSoundManager)
            gSoundManager->Release();
        EngineSoundFixture::TearDown();
    }

    void SetQueues(bool waiting)
    {
        level->workerQueue = CreateGlobalTaskManager(waiting);
        level->druidQueue = CreateGlobalTaskManager(waiting);
    }

    ValueObject& Counter(int32_t index) { return level->Counter(index); }

    // A counter at its base with its amount target set at once.
    void SetCounter(int32_t index, int32_t base, float target)
    {
        ValueObject& c = Counter(index);
        c.baseAmount = base;
        c.amount = AnimatedFloat{target, target, 1.0f, 1.0f, 2};
    }

    int PlayedCount() const { return gSoundManager->channels.Count(); }

    // The float texts on the level screen, in the order they were shown.
    std::vector<FloatText*> FloatTexts()
    {
        std::vector<FloatText*> found;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* text = dynamic_cast<FloatText*>(level->ObjectAt(i)))
                found.push_back(text);
        return found;
    }

    Handle<Level> level;
    Handle<GUI> gui;
    testkit::LevelObjects objects;
};
} // namespace mapobjtest
