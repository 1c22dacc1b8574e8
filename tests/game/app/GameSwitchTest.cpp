/*
 * Tests how the game switches screens: a request sets `requestedScreen` and restarts `fade` at 0,
 * repeated `Update` calls run the fade, the current screen is replaced partway through, and
 * `Render` draws a black overlay whose alpha follows the fade. `SetUp` stores the fonts,
 * animations and images the created screens load. It then creates the game handle and the global
 * render queue, which `TearDown` releases along with every resource table. `Request`, `RunFade`
 * and `OverlayAlpha` start a switch, step it until idle and read the overlay back from the
 * recorded draws. Further tests cover id-to-screen mapping, comic ids, sound keeping, hover
 * resending, image sweeping and screen casts.
 */
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderServices.h"
#include "game/app/Game.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"
#include "game/app/GameScreenSwitch.h"
#include "game/level/Level.h"
#include "game/presentation/Commix.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/Spline.h"
#include "game/screens/BriefingScreen.h"
#include "game/gui/NewPlayerDialog.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/QuitScreen.h"
#include "game/screens/ScoresScreen.h"
#include "game/screens/SplashScreen.h"
#include "game/screens/StartScreen.h"
#include "game/types/EditorRegistry.h"
#include "testkit/DialogFixture.h"
#include "testkit/LevelFixture.h"
#include "testkit/ScreenFixture.h"

#include "game/presentation/PresentationTestSupport.h"
#include "testkit/GameFontWriter.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using Game::GameScreen;

// A screen that records the hover points it is sent.
class HoverScreen : public GameScreen
{
public:
    // Keeps every point in order, so a test can count how many hovers the updates sent and check
    // which positions they carried.
    void OnMouseHover(const FloatPoint& p) override { hovers.push_back(p); }
    std::vector<FloatPoint> hovers;
};

class GameSwitchTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        // The comic screens' loading label.
        folder.Put("data/fonts/condara18bold.font", testkit::GameFontXml(127, testkit::LatinGameFont(4, 8)));
        Put("data/fonts/condara18bold.png", testkit::LatinGameFontPage(4, 8));
        gGameHandle = CreateGame();
        gRenderQueue = new RenderQueue();
        // A far-off-screen starting pointer, so the hover test can tell the first resent position
        // (-10000) from one set later.
        LastPointerPosition = FloatPoint{-10000.0f, -10000.0f};
        // What a level screen loads.
        Game::EditorRegistry::Create();
        testkit::PutLevelAnimations();
        // What the start screen loads.
        testkit::PutTitleScreenAnimations();
        testkit::PutScreenFonts(folder);
        // The main menu's first-player dialog.
        testkit::PutDialogWidgetAnimations();
        Put("data/images/caustics.png", prestest::SolidPng(4, 4));
    }

    void TearDown() override
    {
        // The game handle is dropped first, then the tables, the registry and the render queue,
        // roughly the reverse of `SetUp`.
        gGameHandle = Handle<Game::Game>();
        gGame = nullptr;
        ClearImageTable();
        ClearFontTable();
        ClearAnimationTable();
        ClearPassMapTable();
        // The menu's buttons look up their click sound.
        ClearSoundTable();
        Game::EditorRegistry::Destroy();
        delete gRenderQueue;
        gRenderQueue = nullptr;
        PresentationTest::TearDown();
    }

    // Dereferences without a check, so it is valid only between `SetUp` and `TearDown`.
    Game::Game& G() { return *gGameHandle.Get(); }

    void Request(int32_t id)
    {
        // A fade of 0 starts a new fade, -1 being the idle value checked after init, and the
        // switch takes its target from `requestedScreen`.
        G().fade = 0.0f;
        G().requestedScreen = id;
    }

    // Steps until the fade is idle again; returns the step in which the current screen changed (0
    // for none).
    int RunFade()
    {
        int switchedAt = 0;
        // The 100-step cap stops a fade that never returns to a negative value from looping
        // forever; only the first slot change is recorded.
        for (int step = 1; step <= 100 && G().fade >= 0.0f; ++step)
        {
            const int32_t before = G().currentScreen.Slot();
            G().Update(0.017f);
            if (G().currentScreen.Slot() != before && switchedAt == 0)
                switchedAt = step;
        }
        return switchedAt;
    }

    // The alpha of the overlay drawn by Render, or -1 when none is drawn.
    int OverlayAlpha()
    {
        // The draw list is cleared after `BeginFrame`, so only what this `Render` call drew is
        // inspected.
        EXPECT_TRUE(gRenderQueue->BeginFrame());
        device.draws.clear();
        G().Render(*gRenderQueue);
        grFlush();
        grCloseScene();
        if (device.draws.empty() || device.draws.back().vertices.size() < 2)
            return -1;
        // The overlay is the last quad, black across the widest display.
        const auto& vertices = device.draws.back().vertices;
        // The last quad is the last six vertices (two triangles): `size - 6` is its first corner
        // and `size - 5` the next, whose x span must reach at least 1366 (1024 plus 171 on each
        // side). The RGB must be black, and the top byte of `diffuse` is the alpha, so 0xCB000000
        // reads as 203.
        const auto& last = vertices[vertices.size() - 6];
        const auto& corner = vertices[vertices.size() - 5];
        if ((last.diffuse & 0xFFFFFFu) != 0 || corner.x - last.x < 1366.0f)
            return -1;
        return int(last.diffuse >> 24);
    }
};

TEST_F(GameSwitchTest, InitMakesTheExperienceManagerAndTheSixSplines)
{
    EXPECT_NE(nullptr, G().expirienceManager.Get());
    ASSERT_EQ(6, G().splines.Count());
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_NE(nullptr, dynamic_cast<Game::Spline*>(G().splines.ItemAt(i).Get()));
    // -1 means no fade is running.
    EXPECT_EQ(-1.0f, G().fade);
    EXPECT_EQ(Game::NoScreenRequest, G().requestedScreen);
}

TEST_F(GameSwitchTest, MainMenuToMapSwitchesInStep15UnderAFullOverlay)
{
    Handle<> menu = CreateMainMenu();
    G().currentScreen = menu;
    const int32_t menuSlot = menu.Slot();
    // Dropping the local handle and `mainMenu` leaves only `currentScreen` holding the menu, so
    // the switch frees it and its slot's data becomes null.
    menu = Handle<>();
    // As play does: the game lets go of the menu.
    G().mainMenu = Handle<>();
    Request(2000);

    std::vector<int> alphas;
    int switchedAt = 0;
    for (int step = 1; step <= 30; ++step)
    {
        G().Update(0.017f);
        if (!switchedAt && dynamic_cast<Game::Map*>(G().currentScreen.Get()))
        {
            switchedAt = step;
            // Updated once in the step that made it; the menu is gone.
            EXPECT_FLOAT_EQ(0.017f, static_cast<GameScreen*>(G().currentScreen.Get())->screenTime);
            EXPECT_EQ(nullptr, MemoryManager::Entry(menuSlot).data);
            EXPECT_EQ(G().previousScreen.Slot(), G().currentScreen.Slot());
        }
        alphas.push_back(OverlayAlpha());
    }
    EXPECT_EQ(15, switchedAt);
    EXPECT_EQ(-1.0f, G().fade);
    // Darkening to opaque by fade 0.45 (step 14), then brightening, and no overlay once idle.
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.begin() + 14));
    EXPECT_EQ(255, alphas[13]);
    EXPECT_LT(alphas[14], 255);
    EXPECT_TRUE(std::is_sorted(alphas.begin() + 14, alphas.begin() + 29, std::greater<int>()));
    EXPECT_EQ(-1, alphas[29]);
    EXPECT_LT(alphas[0], 30);
}

TEST_F(GameSwitchTest, OverlayIsOpaqueWhileARequestIsPendingAndCoversTheSideBands)
{
    // At 0.47 with no request the overlay is already fully opaque; at 0.6 a pending request keeps
    // it opaque.
    G().fade = 0.47f;
    EXPECT_EQ(255, OverlayAlpha());
    G().fade = 0.6f;
    G().requestedScreen = 1000;
    EXPECT_EQ(255, OverlayAlpha());
    G().requestedScreen = Game::NoScreenRequest;
    // The factor 2 - 2 * 0.6 comes out just below 0.8, and the alpha is truncated.
    EXPECT_EQ(203, OverlayAlpha());
    ASSERT_FALSE(device.draws.empty());
    const auto& v = device.draws.back().vertices;
    // The overlay spans from about -171 to 1195, a 1024-wide area widened by 171 on each side,
    // 1366 in all.
    float minX = v.front().x, maxX = v.front().x;
    for (const auto& p : v)
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_NEAR(-171.0f, minX, 1.0f);
    EXPECT_NEAR(1024.0f + 171.0f, maxX, 1.0f);
}

TEST_F(GameSwitchTest, EveryIdMakesItsScreen)
{
    // Ids checked: 666 start, 1000 menu, 1001 scores, 2000 map, 9999 quit, 3001–3005 and 4001–4006
    // comics, small or negative ids briefings, and 105 a level.
    const struct
    {
        int32_t id;
        const std::type_info& type;
    } cases[] = {
        {666, typeid(Game::StartScreen)},   {1000, typeid(Game::MainMenu)},
        {1001, typeid(Game::ScoresScreen)}, {2000, typeid(Game::Map)},
        {9999, typeid(Game::QuitScreen)},   {3001, typeid(Game::Commix)},
        {3005, typeid(Game::Commix)},       {4001, typeid(Game::Commix)},
        {4006, typeid(Game::Commix)},       {5, typeid(Game::BriefingScreen)},
        {-3, typeid(Game::BriefingScreen)}, {105, typeid(Game::Level)},
    };
    for (const auto& c : cases)
    {
        // A fresh placeholder screen and focus object for each case, so the switch must replace
        // both; focus ends cleared except on the menu.
        G().currentScreen = CreateObject<GameScreen>();
        G().focusObject = CreateObject<Game::GameObject>();
        Request(c.id);
        EXPECT_EQ(15, RunFade()) << c.id;
        ASSERT_NE(nullptr, G().currentScreen.Get());
        EXPECT_EQ(std::string(c.type.name()), typeid(*G().currentScreen.Get()).name()) << c.id;
        // Without a player the menu's first-player dialog gives its name box the focus.
        if (auto* menu = dynamic_cast<Game::MainMenu*>(G().currentScreen.Get()))
            EXPECT_EQ(menu->newPlayerDialog->nameBox.Slot(), G().focusObject.Slot());
        else
            EXPECT_EQ(0, G().focusObject.Slot()) << c.id;
        // `levelScreen` is set only for the level id; every other screen leaves it empty.
        if (c.id == 105)
            EXPECT_EQ(G().currentScreen.Slot(), G().levelScreen.Slot());
        else
            EXPECT_EQ(0, G().levelScreen.Slot()) << c.id;
    }
}

TEST_F(GameSwitchTest, ComicIdsNameTheirComicAndFollowUp)
{
    const struct
    {
        int32_t id, number, followUp;
    } cases[] = {{3001, 1, 1},    {3002, 2, 2000}, {3003, 3, 2000}, {3004, 4, 2000},
                 {3005, 5, 1000}, {4001, 1, 1000}, {4003, 3, 1000}, {4006, 6, 1000}};
    for (const auto& c : cases)
    {
        // `number` is the id minus 3000 or 4000. `followUp` is 1 for 3001, 2000 for 3002–3004, and
        // 1000 for 3005 and every 4xxx case shown; 3000, 3006, 4000 and 4007 fall outside and
        // return false.
        int32_t number = 0, followUp = 0;
        ASSERT_TRUE(Game::ComicScreenOf(c.id, number, followUp)) << c.id;
        EXPECT_EQ(c.number, number) << c.id;
        EXPECT_EQ(c.followUp, followUp) << c.id;
    }
    int32_t number = 0, followUp = 0;
    for (int32_t id : {3000, 3006, 4000, 4007, 1000, 5})
        EXPECT_FALSE(Game::ComicScreenOf(id, number, followUp)) << id;
}

TEST_F(GameSwitchTest, SoundsKeptOnlyOnTheListedTransitions)
{
    // The comic is built from a path and the follow-up id 1000.
    Handle<> start = CreateStartScreen(), splash = CreateSplashScreen(), menu = CreateMainMenu(),
             map = CreateMap(), comic = CreateCommix("data\\comics\\01_01.anm2", 1000),
             other = CreateScoresScreen();
    const struct
    {
        Handle<>* screen;
        int32_t id;
        bool keeps;
    } cases[] = {
        {&start, 1000, true},  {&start, 2000, false}, {&splash, 666, true}, {&splash, 1000, false},
        {&menu, 2000, true},   {&menu, 4001, true},   {&menu, 4999, true},  {&menu, 9999, true},
        {&menu, 1001, false},  {&menu, 3001, false},  {&menu, 5000, false}, {&map, 1000, true},
        {&map, 79, true},      {&map, 3000, true},    {&map, 105, false},   {&map, 80, false},
        {&map, 1001, false},   {&comic, 1000, true},  {&comic, 2000, true}, {&comic, -3, true},
        {&comic, 200, true},   {&comic, 201, false},  {&comic, -4, false},  {&comic, 1001, false},
        {&other, 1000, false}, {&other, 2000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.keeps, Game::SwitchKeepsSounds(c.screen->Get(), c.id))
            << typeid(*c.screen->Get()).name() << " " << c.id;
    // Without a screen no switch keeps sounds.
    EXPECT_FALSE(Game::SwitchKeepsSounds(nullptr, 1000));
}

TEST_F(GameSwitchTest, ASecondRequestInTheSecondHalfSwitchesAgain)
{
    G().currentScreen = CreateObject<GameScreen>();
    Request(1000);
    // Twenty steps pass the switch at step 15, so the next `Request` comes while the fade is
    // brightening. Resetting `fade` to 0 restarts it, and the new screen again arrives at step 15.
    for (int step = 0; step < 20; ++step)
        G().Update(0.017f);
    ASSERT_NE(nullptr, dynamic_cast<Game::MainMenu*>(G().currentScreen.Get()));
    Request(1001);
    EXPECT_EQ(15, RunFade());
    EXPECT_NE(nullptr, dynamic_cast<Game::ScoresScreen*>(G().currentScreen.Get()));

    // A fade without a request only darkens and brightens.
    const int32_t before = G().currentScreen.Slot();
    // Restarting the fade without a request runs the whole fade with no slot change, so `RunFade`
    // returns 0.
    G().fade = 0.0f;
    EXPECT_EQ(0, RunFade());
    EXPECT_EQ(before, G().currentScreen.Slot());
}

TEST_F(GameSwitchTest, IdleStepsResendTheLastPointerPosition)
{
    Handle<HoverScreen> screen = CreateObject<HoverScreen>();
    G().currentScreen = screen;
    // The first update resends the initial pointer and the second the moved one. The third, with a
    // fade running, sends no hover, which leaves two.
    G().Update(0.017f);
    LastPointerPosition = FloatPoint{12.0f, 34.0f};
    G().Update(0.017f);
    G().fade = 0.0f;
    G().Update(0.017f);
    ASSERT_EQ(2u, screen->hovers.size());
    EXPECT_EQ(-10000.0f, screen->hovers[0].x);
    EXPECT_EQ(34.0f, screen->hovers[1].y);
}

TEST_F(GameSwitchTest, ASwitchSweepsWhatOnlyTheOldScreenHeld)
{
    Put("data/img/old.png", prestest::SolidPng(8, 8));
    Put("data/img/kept.png", prestest::SolidPng(8, 8));
    G().currentScreen = CreateObject<GameScreen>();
    {
        ImageRef old(GetImage(PoolString("data\\img\\old.png")).Get());
    }
    ImageRef kept(GetImage(PoolString("data\\img\\kept.png")).Get());
    ASSERT_EQ(2, ImageTable.Count());
    Request(1000);
    RunFade();
    // The menu's fonts bring their pages; of the two pictures only the one still held is left.
    int pictures = 0;
    for (int32_t i = 0; i < ImageTable.Count(); ++i)
        if (std::string(ImageTable.EntryAt(i).key.CStr()).rfind("data\\img\\", 0) == 0)
        {
            ++pictures;
            EXPECT_EQ(std::string("data\\img\\kept.png"), ImageTable.EntryAt(i).key.CStr());
        }
    EXPECT_EQ(1, pictures);
    ASSERT_NE(nullptr, gRenderQueue->frameAtlas);
}

TEST_F(GameSwitchTest, CastsAnswerOnlyTheirClass)
{
    Handle<> start = CreateStartScreen(), briefing = CreateBriefingScreen(3), menu = CreateMainMenu();
    // Each cast returns the same slot for its own class and slot 0 for another class or an empty
    // handle.
    EXPECT_EQ(start.Slot(), CastToStartScreen(start).Slot());
    EXPECT_EQ(0, CastToStartScreen(menu).Slot());
    EXPECT_EQ(briefing.Slot(), CastToBriefingScreen(briefing).Slot());
    EXPECT_EQ(0, CastToBriefingScreen(start).Slot());
    EXPECT_EQ(0, CastToBriefingScreen(Handle<>()).Slot());
}
} // namespace
