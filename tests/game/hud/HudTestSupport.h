#pragma once
// Head-up panel tests: the widget fixture (recording device, 10 x 32 font, sound manager) with a
// level screen on the game's level field, one level row whose goals a test sets, the goal token's
// particles and splines, and the panel images in the animation table.

#include "core/Random.h"
#include "engine/particles/Pyro.h"
#include "game/app/StartTables.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/presentation/ResourceTables.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/Spline.h"
#include "game/types/EditorRegistry.h"

#include "game/gui/GuiTestSupport.h"
#include "game/presentation/ParticlesTestSupport.h"
#include "testkit/DialogFixture.h"
#include "testkit/GameFontWriter.h"
#include "testkit/LevelFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace hudtest
{
using namespace Game;

// The images of the goals panel, its items and the hint arrow, with their frame sizes.
struct ImageSize
{
    const char* name;
    float x, y, w, h;
};
inline constexpr ImageSize kGoalImages[] = {
    {"data\\images\\gui\\menu_achieve\\panel_jobs", 0, 0, 64, 40},
    {"data\\images\\gui\\menu_achieve\\experience_band", 0, 0, 8, 8},
    {"data\\images\\gui\\menu_achieve\\expirience_panel", 0, 0, 8, 8},
    {"data\\images\\gui\\menu_achieve\\experience_star", 0, 0, 8, 8},
    {"data\\images\\gui\\menu_achieve\\goal_token", 2, 3, 16, 12},
    {"data\\images\\gui\\tutorial\\arrow", 1, 2, 20, 30},
    // The time band: a 100 x 10 band at (50, 20) in a 200 x 60 frame.
    {"data\\images\\gui\\menu_achieve\\time_panel", 0, 0, 200, 60},
    {"data\\images\\gui\\menu_achieve\\time_band", 50, 20, 100, 10},
    {"data\\images\\gui\\menu_achieve\\time_band_frozen", 50, 20, 100, 10},
    {"data\\images\\gui\\menu_achieve\\time_band_green", 50, 20, 100, 10},
    {"data\\images\\gui\\menu_achieve\\time_band_ice", 0, 0, 100, 30},
    {"data\\images\\gui\\menu_achieve\\time_star1", 0, 0, 10, 10},
    {"data\\images\\gui\\icons\\star", 0, 0, 12, 12},
    // The result dialog.
    {"data\\images\\gui\\dialog_window\\separator_horizontal", 0, 0, 400, 4},
    {"data\\images\\gui\\dialog_window\\text_field_corner", 0, 0, 8, 6},
    {"data\\images\\gui\\dialog_window\\text_field_border", 0, 0, 16, 5},
    {"data\\images\\gui\\dialog_window\\text_field_background", 0, 0, 16, 16},
    {"data\\images\\gui\\dialog_window\\star", 0, 0, 40, 40},
    {"data\\images\\gui\\dialog_window\\star_slot", 0, 0, 50, 50},
    {"data\\images\\gui\\large_menu_button\\normal", 0, 0, 200, 50},
    {"data\\images\\gui\\extra_large_menu_button\\normal", 0, 0, 260, 60},
};

// The particle files of the goal token, the time band and the result dialog's stars.
inline constexpr const char* kHudParticles[] = {"goal_completed", "ice_fillup", "ice", "icesparkles", "ice_break",
                                                "green_time", "fire_gate", "bigstar_end", "bonus_ready",
                                                "bonus_available", "bonus_start", "bonus_end"};

// One frame of the game at its usual rate.
inline constexpr float kStep = 0.017f;

inline std::string Narrow(const PoolWString& text)
{
    return std::string(text.ToNarrow().CStr());
}

class HudTest : public guitest::GuiTest
{
public:
    void SetUp() override
    {
        GuiTest::SetUp();
        for (const char* name : kHudParticles)
            GuiTest::Put(std::string("data/particles/") + name + ".pyro", prestest::Effect(0.3f));
        EditorRegistry::Create();
        pyroInit();
        particleCache = std::make_unique<ParticleFileCache>(gPyroLibrary);
        gParticleFileCache = particleCache.get();
        for (const ImageSize& i : kGoalImages)
            AddImage(i.name, i.x, i.y, i.w, i.h);
        // The bonus bar's buttons, 50 x 44.
        for (const char* name : testkit::kBonusButtonImages)
            AddImage(std::string("data\\images\\gui\\load_button\\") + name, 0, 0, 50, 44);
        testkit::PutLevelAnimations();
        testkit::PutHouseIconAnimations();
        // The result dialog's frame and the fonts of the dialog, its buttons and the label.
        testkit::PutDialogFrameAnimations();
        const std::string fontXml = testkit::GameFontXml(127, testkit::LatinGameFont(10, 20));
        const auto fontPage = testkit::LatinGameFontPage(10, 20);
        for (const char* name : {"condara18bold", "georgia", "arial17", "myriadpro24regular05", "cooper46bold"})
        {
            folder.Put(std::string("data/fonts/") + name + ".font", fontXml);
            Put(std::string("data/fonts/") + name + ".png", fontPage);
        }
        fileForgetListings();
        BuildGoalTextKeys();
        MetadataNative::gMetadata.Level.Reset();
        // The six shared splines, in place of the game's (its files are absent): short runs, each at
        // its own height.
        game->splines.Clear();
        for (int32_t s = 0; s < 6; ++s)
        {
            Handle<Spline> spline = CreateObject<Spline>();
            spline->AppendPoint({0, 100 * s});
            spline->AppendPoint({200, 100 * s});
            spline->Solve();
            game->splines.Append(spline);
        }
        game->levels.levels.Append(LevelInfo());
        level = CreateLevel(5);
        level->levelIndex = 0;
        game->levelScreen = level;
        game->currentScreen = level;
    }

    void TearDown() override
    {
        if (level.Get() != nullptr)
        {
            level->ReleaseObjectLinks();
            // A walk map a test put holds its pass grid in the shared table until both let go.
            if (auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get()))
                map->ReleaseGrid();
            level->levelMap = Handle<>();
        }
        ClearPassMapTable();
        gui = Handle<GUI>();
        panel = Handle<GoalsPanel>();
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Level>();
        game->splines.Clear();
        game->levels.levels.Clear();
        ReleaseGoalTextKeys();
        MetadataNative::gMetadata.Level.Reset();
        gParticleFileCache = nullptr;
        particleCache->ReleaseUnused();
        particleCache.reset();
        pyroDone();
        EditorRegistry::Destroy();
        GuiTest::TearDown();
    }

    // The goal of the type in the level's row: target, order and prerequisites.
    GoalInfo& Goal(int32_t type, int32_t target, int32_t order = 0, std::vector<int32_t> prerequisites = {})
    {
        return testkit::SetGoalRow(game->levels.levels.At(0), type, target, order, prerequisites);
    }

    // The head-up panel with the goals panel on the level, as the level's load leaves them.
    GoalsPanel& MakePanel()
    {
        gui = CreateGUI(level);
        level->panel = gui;
        panel = CreateGoalsPanel();
        gui->goalsPanel = panel;
        level->AddObject(panel);
        return *panel.Get();
    }

    GoalItem& Item(int32_t type) { return *panel->GetGoalItem(type).Get(); }

    // Goal tokens flying on the level.
    std::vector<GoalCompletedEffect*> Tokens()
    {
        std::vector<GoalCompletedEffect*> out;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* t = dynamic_cast<GoalCompletedEffect*>(level->ObjectAt(i)))
                out.push_back(t);
        return out;
    }

    // Flies every token until it has arrived.
    void LandTokens()
    {
        for (GoalCompletedEffect* token : Tokens())
            for (int i = 0; i < 200 && token->particles->started; ++i)
                token->Update(0.05f);
    }

    template <class T> T& Place(const Handle<T>& object, FloatRect rect = {0, 0, 10, 10})
    {
        object->x = rect.x;
        object->y = rect.y;
        object->width = rect.width;
        object->height = rect.height;
        level->AddObject(object);
        return *object.Get();
    }

    std::unique_ptr<ParticleFileCache> particleCache;
    Handle<Level> level;
    Handle<GUI> gui;
    Handle<GoalsPanel> panel;
};
} // namespace hudtest
