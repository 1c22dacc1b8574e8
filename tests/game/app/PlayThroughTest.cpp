// A newcomer's whole way through the sample tree, as the program runs it: only presses at screen
// points and keys reach the game; the test reads what a player would see (the current screen, the
// panel's numbers, the goals, players.xml on disk) and never writes a member.
#include "GameRunFixture.h"

#include "game/buildings/BuildPlace.h"
#include "game/buildings/Bush.h"
#include "game/buildings/House.h"
#include "game/buildings/Tree.h"
#include "game/gui/Button.h"
#include "game/gui/Label.h"
#include "game/gui/MessageBox.h"
#include "game/gui/ModeDialog.h"
#include "game/gui/OptionsDialog.h"
#include "game/gui/PauseMenu.h"
#include "game/ambience/WeatherEffectManager.h"
#include "game/ambience/WeatherEffects.h"
#include "game/screens/MapPoint.h"
#include "game/gui/ProgressBar.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/ObjectShopInfo.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/ValueObject.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/Level.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/Rock.h"
#include "game/presentation/Commix.h"
#include "game/quests/Diamond.h"
#include "game/quests/Fragment.h"
#include "game/quests/MagicAcorn.h"
#include "game/quests/QuestChest.h"
#include "game/quests/QuestCrateBox.h"
#include "game/quests/QuestFlowers.h"
#include "game/quests/Waymark.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/MapPoint.h"
#include "game/screens/PlayerDialog.h"
#include "game/screens/ScoresDialog.h"
#include "game/units/Worker.h"
#include "game/units/Yeti.h"

#include "tools/sampledata/ExperiencePoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>

namespace
{
using gamerun::GameRunTest;
namespace fs = std::filesystem;

class PlayThroughTest : public GameRunTest
{
protected:
    template <class T> static T* Screen() { return dynamic_cast<T*>(gGame->currentScreen.Get()); }

    bool FadedIn()
    {
        return RunUntil([] { return gGame->fade < 0.0f; }, 60);
    }

    static int LevelRatingOnDisk(int level) { return SavedOnDisk().ratings[level - 1]; }

    static bool GoalMet(Game::GoalsPanel& goals, int32_t type)
    {
        Handle<Game::GoalItem> item = goals.GetGoalItem(type);
        return item.Get() == nullptr || item->GetTarget() <= 0 || item->GetProgress() >= item->GetTarget();
    }

    // The panel's number of a counter shows the level's amount.
    static void ExpectPanelShows(Game::Level& level, const Handle<>& counter, int32_t which)
    {
        auto* shown = dynamic_cast<Game::ValueObject*>(counter.Get());
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(level.AvailableAmount(which), shown->lastShown) << which;
    }

    static Game::LevelCompletedDialog* ResultDialog(const Game::Level& level)
    {
        std::vector<Game::LevelCompletedDialog*> found = All<Game::LevelCompletedDialog>(level);
        return found.empty() ? nullptr : found.front();
    }

    // From the map's start button through the level's briefing (and its comic first) into the level.
    Game::Level* StartTheSelectedLevel(int32_t number)
    {
        auto* map = Screen<Game::Map>();
        EXPECT_NE(nullptr, map);
        if (map == nullptr)
            return nullptr;
        EXPECT_EQ(number, map->selectedLevel);
        PressAt(OnScreen(*map->startButton.Get()));
        if (number == 1)
        {
            EXPECT_TRUE(RunUntil([] { return Screen<Game::Commix>() != nullptr; }, 60));
            // The comic plays its pages, then the briefing follows.
            EXPECT_TRUE(RunUntil([] { return Screen<Game::Commix>() == nullptr; }, 200));
        }
        EXPECT_TRUE(RunUntil([] { return Screen<Game::BriefingScreen>() != nullptr; }, 200));
        auto* briefing = Screen<Game::BriefingScreen>();
        if (briefing == nullptr)
            return nullptr;
        EXPECT_EQ(number, briefing->level);
        EXPECT_TRUE(RunUntil([&] { return gGame->fade < 0.0f && briefing->bar->value >= 1.0f; }, 400));
        PressAt({512, 400});
        EXPECT_TRUE(RunUntil([] { return Screen<Game::Level>() != nullptr; }, 200));
        auto* level = Screen<Game::Level>();
        EXPECT_TRUE(level != nullptr && level->levelNumber == number);
        EXPECT_TRUE(FadedIn());
        return level;
    }

    // The worker sent to a source: a press on it once the worker is free, then until it is back.
    void SendTheWorker(Game::Level& level, Game::GameObject& source)
    {
        auto* worker = All<Game::Worker>(level).front();
        ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 600));
        PressAt(OnScreen(source));
        Frame();
        ASSERT_TRUE(RunUntil([&] { return !worker->busy || ResultDialog(level) != nullptr; }, 600));
    }

    // A new player's first level from the map, its tip's bush gathered (the tip holds the keys while
    // it shows), the code that opens every level typed, and the way back to the chapter map.
    void UnlockEveryLevelFromTheFirst()
    {
        NameTheFirstPlayer();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FadedIn());
        PressAt(OnScreen(*menu->playButton.Get()));
        ASSERT_TRUE(RunUntil([] { return Screen<Game::Map>() != nullptr; }, 200));
        ASSERT_TRUE(FadedIn());
        Game::Level* level = StartTheSelectedLevel(1);
        ASSERT_NE(nullptr, level);
        auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
        ASSERT_NE(nullptr, tutorial);
        ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 60));
        SendTheWorker(*level, *dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get()));
        ASSERT_FALSE(HasFatalFailure());
        for (char c : std::string("allunlocked"))
            HandleGameMessage(appMsgChar, int32_t(c), 0);
        Frame();
        LeaveForTheMap(*level);
    }

    // The map's point of the level.
    static Game::MapPoint* PointOf(int32_t number)
    {
        auto* map = Screen<Game::Map>();
        if (map == nullptr)
            return nullptr;
        for (int32_t i = 0; i < map->points.Count(); ++i)
            if (auto* point = dynamic_cast<Game::MapPoint*>(map->points.ItemAt(i).Get());
                point != nullptr && point->level == number)
                return point;
        return nullptr;
    }

    // The map's point of the level pressed.
    void ChoosePoint(int32_t number)
    {
        Game::MapPoint* point = PointOf(number);
        ASSERT_NE(nullptr, point) << "no point for level " << number;
        PressAt(OnScreen(*point));
        Frame();
    }

    // The goal of reading a sign post.
    static constexpr int32_t kSignGoal = 58;
    // The goals of the level's pick-ups: chest, crate, flowers, statue fragment; and the acorn's.
    static constexpr int32_t kChestGoal = 12, kCrateGoal = 65, kFlowersGoal = 52, kFragmentGoal = 83, kAcornGoal = 62;

    bool QuestGoalsMet(Game::GoalsPanel& goals)
    {
        for (int32_t goal : {kChestGoal, kCrateGoal, kFlowersGoal, kFragmentGoal, kAcornGoal})
            if (!GoalMet(goals, goal))
                return false;
        return true;
    }

    // A pick-up a worker may be sent to, whose goal is still open.
    Game::GameObject* QuestPickUp(Game::Level& level, Game::GoalsPanel& goals)
    {
        const auto first = [&](auto items, int32_t goal) -> Game::GameObject* {
            if (GoalMet(goals, goal))
                return nullptr;
            for (auto* item : items)
                if (item->NormalSelectable)
                    return item;
            return nullptr;
        };
        if (auto* chest = first(All<Game::QuestChest>(level), kChestGoal))
            return chest;
        if (auto* crate = first(All<Game::QuestCrateBox>(level), kCrateGoal))
            return crate;
        if (auto* flowers = first(All<Game::QuestFlowers>(level), kFlowersGoal))
            return flowers;
        return first(All<Game::Fragment>(level), kFragmentGoal);
    }

    // Presses on berry bushes, firs, the sign, the gem and the pick-ups, each when the worker is free,
    // and on the acorn for the druid, until the level's goals are met; false when nothing is left to press.
    bool GatherUntilMet(Game::Level& level, Game::GoalsPanel& goals)
    {
        for (int trip = 0; trip < 120; ++trip)
        {
            if ((GoalMet(goals, Game::GoalFood) && GoalMet(goals, Game::GoalWood) &&
                 GoalMet(goals, kSignGoal) && GoalMet(goals, Game::GoalBonus0) && QuestGoalsMet(goals)) ||
                ResultDialog(level) != nullptr)
                return true;
            Game::GameObject* source = nullptr;
            if (!GoalMet(goals, Game::GoalFood))
                for (Game::Bush* bush : All<Game::Bush>(level))
                    if (bush->fullness >= 1.0f && bush->y + bush->height < 690.0f && source == nullptr)
                        source = bush;
            if (source == nullptr && !GoalMet(goals, Game::GoalWood))
                for (Game::Tree* tree : All<Game::Tree>(level))
                    if (tree->NormalSelectable && tree->standing && !tree->burning && source == nullptr)
                        source = tree;
            // The sign to read and the gem to bring home.
            if (source == nullptr && !GoalMet(goals, kSignGoal))
                for (Game::Waymark* sign : All<Game::Waymark>(level))
                    source = sign;
            if (source == nullptr && !GoalMet(goals, Game::GoalBonus0))
                for (Game::Diamond* gem : All<Game::Diamond>(level))
                    if (gem->NormalSelectable)
                        source = gem;
            // The pick-ups lying about, each for its own goal.
            if (source == nullptr)
                source = QuestPickUp(level, goals);
            // The acorn is the druid's: it is pressed once it lies on the ground, then awaited.
            if (source == nullptr && !GoalMet(goals, kAcornGoal))
            {
                Game::MagicAcorn* acorn = nullptr;
                for (Game::MagicAcorn* lying : All<Game::MagicAcorn>(level))
                    if (lying->NormalSelectable)
                        acorn = lying;
                if (acorn != nullptr)
                {
                    PressAt(OnScreen(*acorn));
                    Frame();
                    if (!RunUntil([&] { return GoalMet(goals, kAcornGoal); }, 900))
                        return false;
                    continue;
                }
            }
            if (source == nullptr)
            {
                // The bushes grow their berries again.
                Frame();
                continue;
            }
            SendTheWorker(level, *source);
            if (HasFatalFailure())
                return false;
        }
        return false;
    }
};

TEST_F(PlayThroughTest, ANewPlayerWinsLevelsOneAndTwoVisitsTheSnowLevelAndFindsThemOnTheScoresBoard)
{
    const auto started = std::chrono::steady_clock::now();
    const int32_t liveAtStart = gMemoryManager->liveCount;
    NameTheFirstPlayer();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(FadedIn());

    // Each of the menu's dialogs opens on its button and closes on Escape.
    const struct
    {
        const char* button;
        std::function<Game::Dialog*()> dialog;
    } dialogs[] = {{"button profiles", [&] { return static_cast<Game::Dialog*>(menu->playerDialog.Get()); }},
                   {"button mode", [&] { return static_cast<Game::Dialog*>(menu->modeDialog.Get()); }},
                   {"button options", [&] { return static_cast<Game::Dialog*>(menu->optionsDialog.Get()); }}};
    for (const auto& d : dialogs)
    {
        Game::Button* button = MenuButton(*menu, d.button);
        ASSERT_NE(nullptr, button) << d.button;
        PressAt(OnScreen(*button));
        ASSERT_TRUE(RunUntil([&] { return d.dialog() != nullptr && d.dialog()->openValue >= 1.0f; }, 60))
            << d.button;
        Key(27);
        ASSERT_TRUE(RunUntil([&] { return !d.dialog()->isOpen && d.dialog()->openValue <= 0.0f; }, 60))
            << d.button;
    }

    // Play: the map, level 1 chosen, its comic and briefing, then the level.
    PressAt(OnScreen(*menu->playButton.Get()));
    ASSERT_TRUE(RunUntil([] { return Screen<Game::Map>() != nullptr; }, 200));
    ASSERT_TRUE(FadedIn());
    Game::Level* level = StartTheSelectedLevel(1);
    ASSERT_NE(nullptr, level);
    auto* gui = dynamic_cast<Game::GUI*>(level->panel.Get());
    ASSERT_NE(nullptr, gui);
    auto* goals = Game::CurrentGoalsPanel();
    ASSERT_NE(nullptr, goals);
    for (int i = 0; i < 6; ++i)
        Frame();
    ExpectPanelShows(*level, gui->foodCounter, Game::Level::FoodCounter);
    ExpectPanelShows(*level, gui->woodCounter, Game::Level::WoodCounter);

    // The tip shows a berry bush; a press there sends the worker.
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 60));
    auto* tipTarget = dynamic_cast<Game::Bush*>(tutorial->Current()->target.Get());
    ASSERT_NE(nullptr, tipTarget);
    const int32_t food = level->AvailableAmount(Game::Level::FoodCounter);
    SendTheWorker(*level, *tipTarget);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(tutorial->IsTipOpen());
    EXPECT_GE(level->AvailableAmount(Game::Level::FoodCounter), food + 5);

    // Escape pauses: the pause menu opens over the level; its first button goes on.
    Key(27);
    auto* pause = dynamic_cast<Game::PauseMenu*>(gui->pauseMenu.Get());
    ASSERT_NE(nullptr, pause);
    ASSERT_TRUE(RunUntil([&] { return pause->openValue >= 1.0f; }, 60));
    // The level's clock stands while the menu is open.
    EXPECT_TRUE(level->paused);
    const float pausedAt = level->elapsed;
    Frame();
    EXPECT_EQ(pausedAt, level->elapsed);
    PressAt(OnScreen(*pause->continueButton.Get()));
    ASSERT_TRUE(RunUntil([&] { return pause->openValue <= 0.0f; }, 60));
    Frame();
    EXPECT_FALSE(level->paused);
    EXPECT_GT(level->elapsed, pausedAt);

    // A house bought on the free place through its shop.
    Game::BuildPlace* place = nullptr;
    for (Game::BuildPlace* p : All<Game::BuildPlace>(*level))
        if (p->free && p->reachable && p->IsEnabled())
            place = p;
    ASSERT_NE(nullptr, place);
    PressAt(OnScreen(*place));
    auto& shop = *dynamic_cast<Game::ShopDialog*>(gui->shopDialog.Get());
    ASSERT_TRUE(RunUntil([&] { return shop.isOpen && shop.openValue >= 1.0f; }, 20));
    const int32_t wood = level->AvailableAmount(Game::Level::WoodCounter);
    auto* card = dynamic_cast<Game::ShopButton*>(shop.ItemAt(0, 0)->button.Get());
    ASSERT_NE(nullptr, card);
    PressAt(OnScreen(*card));
    Frame();
    ASSERT_EQ(1u, All<Game::House>(*level).size());
    EXPECT_LT(level->AvailableAmount(Game::Level::WoodCounter), wood);
    ASSERT_TRUE(RunUntil([&] { return shop.openValue <= 0.0f; }, 20));
    Game::House& house = *All<Game::House>(*level).front();
    ASSERT_TRUE(RunUntil([&] { return house.buildProgress >= 1.0f; }, 800));

    // Food and wood gathered by the worker until the goals are met: the result dialog opens and the
    // result is on disk.
    ASSERT_TRUE(GatherUntilMet(*level, *goals));
    // The deeds' points, as they stand before the result dialog adds the win's.
    int32_t deeds = -1;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            if (ResultDialog(*level) != nullptr)
                return true;
            deeds = gGame->expirienceManager->levelPoints;
            return false;
        },
        400));
    ASSERT_GE(deeds, 0);
    ExpectPanelShows(*level, gui->woodCounter, Game::Level::WoodCounter);
    Game::LevelCompletedDialog& result = *ResultDialog(*level);
    std::printf("play-through: level 1 won after %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    // The level's points (its win, its stars, its deeds) count up in the dialog from 0.
    const int32_t earned = gGame->expirienceManager->levelPoints;
    const int32_t won =
        sampledata::kLevelCompletedPoints + (result.stars == 3   ? sampledata::kLevelBrilliantPoints
                                             : result.stars == 2 ? sampledata::kLevelGoodPoints
                                                                 : 0);
    EXPECT_GE(earned, deeds + won) << result.stars << " stars";
    ASSERT_TRUE(RunUntil([&] { return result.levelPointsShown == earned; }, 200));
    EXPECT_TRUE(result.levelPointsLabel->text == PoolWString::FromInt(earned));
    // The first level won in this session: all points are this level's.
    ASSERT_TRUE(RunUntil([&] { return result.totalPointsShown >= earned; }, 200));
    EXPECT_TRUE(result.totalPointsLabel->text == PoolWString::FromInt(earned));
    EXPECT_TRUE(SavedOnDisk().name == PoolWString(u"Ada"));
    EXPECT_GT(LevelRatingOnDisk(1), 0);
    EXPECT_EQ(0, LevelRatingOnDisk(2));

    // Next: the map, level 2 open and chosen.
    Game::Button* next = NextButtonOf(result);
    ASSERT_NE(nullptr, next);
    PressAt(OnScreen(*next));
    ASSERT_TRUE(RunUntil([] { return Screen<Game::Map>() != nullptr; }, 200));
    ASSERT_TRUE(FadedIn());
    EXPECT_EQ(2, Screen<Game::Map>()->selectedLevel);

    // Level 2, from its tip to its result.
    level = StartTheSelectedLevel(2);
    ASSERT_NE(nullptr, level);
    goals = Game::CurrentGoalsPanel();
    ASSERT_NE(nullptr, goals);
    tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 60));
    SendTheWorker(*level, *dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get()));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(GatherUntilMet(*level, *goals));
    ASSERT_TRUE(RunUntil([&] { return ResultDialog(*level) != nullptr; }, 400));
    next = NextButtonOf(*ResultDialog(*level));
    ASSERT_NE(nullptr, next);
    EXPECT_GT(LevelRatingOnDisk(2), 0);
    EXPECT_EQ(0, LevelRatingOnDisk(3));
    PressAt(OnScreen(*next));
    ASSERT_TRUE(RunUntil([] { return Screen<Game::Map>() != nullptr; }, 200));
    ASSERT_TRUE(FadedIn());
    EXPECT_EQ(3, Screen<Game::Map>()->selectedLevel);

    // Level 2 again, for the code that opens every level, typed while a level is on the screen.
    ASSERT_NE(nullptr, PointOf(2));
    PressAt(OnScreen(*PointOf(2)));
    Frame();
    level = StartTheSelectedLevel(2);
    ASSERT_NE(nullptr, level);
    // Its tip holds the keys until its bush is pressed.
    tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 60));
    SendTheWorker(*level, *dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get()));
    ASSERT_FALSE(HasFatalFailure());
    for (char16_t c : std::u16string(u"allunlocked"))
        HandleGameMessage(appMsgChar, int32_t(c), 0);
    Frame();
    EXPECT_EQ(3, LevelRatingOnDisk(32));
    LeaveForTheMap(*level);
    ASSERT_FALSE(HasFatalFailure());

    // The snow level, from its point on the map: it opens in falling snow and runs; the pause
    // menu's map button leaves it.
    Game::MapPoint* snowPoint = PointOf(32);
    ASSERT_NE(nullptr, snowPoint);
    PressAt(OnScreen(*snowPoint));
    Frame();
    EXPECT_EQ(32, Screen<Game::Map>()->selectedLevel);
    level = StartTheSelectedLevel(32);
    ASSERT_NE(nullptr, level);
    auto* weather = dynamic_cast<Game::WeatherEffectManager*>(level->weatherEffects.Get());
    ASSERT_NE(nullptr, weather);
    EXPECT_NE(nullptr, dynamic_cast<Game::SnowFall*>(weather->current.Get()));
    for (int i = 0; i < 60; ++i)
        Frame();
    LeaveForTheMap(*level);
    ASSERT_FALSE(HasFatalFailure());

    // Back to the menu; the scores name the player.
    PressAt(OnScreen(*Screen<Game::Map>()->mainMenuButton.Get()));
    ASSERT_TRUE(RunUntil([] { return Screen<Game::MainMenu>() != nullptr; }, 200));
    ASSERT_TRUE(FadedIn());
    auto* mainMenu = Screen<Game::MainMenu>();
    Game::Button* scores = MenuButton(*mainMenu, "button scores");
    ASSERT_NE(nullptr, scores);
    PressAt(OnScreen(*scores));
    ASSERT_TRUE(RunUntil(
        [&] { return mainMenu->scoresDialog.Get() && mainMenu->scoresDialog->openValue >= 1.0f; }, 60));
    Game::ScoresDialog& board = *mainMenu->scoresDialog.Get();
    bool named = false;
    for (int32_t i = 0; i < board.nameLabels.Count(); ++i)
        if (auto* label = dynamic_cast<Game::Label*>(board.nameLabels.ItemAt(i).Get()))
            named = named || label->text == PoolWString(u"Ada");
    EXPECT_TRUE(named);
    PressAt(OnScreen(*board.okButton.Get()));
    ASSERT_TRUE(RunUntil([&] { return board.openValue <= 0.0f; }, 60));

    // Exit, yes: the quit screen, then the program's end.
    PressAt(OnScreen(*MenuButton(*mainMenu, "button exit")));
    Game::MessageBox* question = nullptr;
    for (int32_t i = 0; i < mainMenu->objects.Count() && question == nullptr; ++i)
        question = dynamic_cast<Game::MessageBox*>(mainMenu->objects.ItemAt(i).Get());
    ASSERT_NE(nullptr, question);
    ASSERT_TRUE(RunUntil([&] { return question->openValue >= 1.0f; }, 60));
    PressAt(OnScreen(*question->yesButton.Get()));
    int32_t quit = 0;
    for (int i = 0; i < 400 && quit == 0; ++i)
    {
        gamerun::gNow += 170;
        quit = RunGameFrame();
    }
    EXPECT_EQ(1, quit);
    std::printf("play-through: both levels won and the program ended after %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    // Every screen found what it asked for: no part of one was left out; a level without a bonus
    // bar is no fault.
    EXPECT_EQ(std::string::npos, DebugLog().find("could not be made")) << DebugLog();
    EXPECT_EQ(std::string::npos, DebugLog().find("bonus bar:")) << DebugLog();
    EndTheRun(liveAtStart);
}
TEST_F(PlayThroughTest, TheTypedCodeOpensEveryLevelAndTheLandmarkLevelsPlayFromTheChapterMap)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    UnlockEveryLevelFromTheFirst();
    if (HasFatalFailure())
        return;

    // Back on the map level 23 is chosen and started.
    ChoosePoint(23);
    ASSERT_FALSE(HasFatalFailure());
    Game::Level* level = StartTheSelectedLevel(23);
    ASSERT_NE(nullptr, level);

    // The bridge whose repair brings the rock down: pressed, mended, and the rock falls and lands;
    // the heap it leaves takes presses once the level gives the input back.
    auto bridges = All<Game::Bridge>(*level);
    ASSERT_EQ(2u, bridges.size());
    Game::Bridge* mended = bridges[0]->blocking ? bridges[0] : bridges[1];
    ASSERT_EQ(1u, All<Game::Rock>(*level).size());
    Game::Rock& rock = *All<Game::Rock>(*level).front();
    Game::RoadWoods& heap = *All<Game::RoadWoods>(*level).front();
    for (int i = 0; i < 6; ++i)
        Frame();
    PressAt(OnScreen(*mended));
    ASSERT_TRUE(RunUntil([&] { return mended->repairProgress >= 1.0f; }, 600));
    ASSERT_TRUE(RunUntil([&] { return rock.falling; }, 600));
    ASSERT_TRUE(RunUntil([&] { return !rock.falling && heap.enabled && !level->inputRestricted; }, 600));
    LeaveForTheMap(*level);
    ASSERT_FALSE(HasFatalFailure());

    // Level 39: a press on the troll's stone, and the troll wakes, breathes and hides.
    ChoosePoint(39);
    ASSERT_FALSE(HasFatalFailure());
    level = StartTheSelectedLevel(39);
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(1u, All<Game::Yeti>(*level).size());
    ASSERT_EQ(1u, All<Game::RoadStone>(*level).size());
    Game::Yeti& troll = *All<Game::Yeti>(*level).front();
    for (int i = 0; i < 6; ++i)
        Frame();
    PressAt(OnScreen(*All<Game::RoadStone>(*level).front()));
    ASSERT_TRUE(RunUntil([&] { return troll.shown; }, 600));
    ASSERT_TRUE(RunUntil([&] { return !troll.shown; }, 400));
    LeaveForTheMap(*level);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(std::string::npos, DebugLog().find("could not be made")) << DebugLog();
    EndTheRun(liveAtStart);
}

// The way the player's notes give to the bonus level of chapter 2: every level opened by the typed
// code, then one level of the chapter (the sand skull's) won with the code that wins and Next on its
// result; back on the map the bonus level's point is open and its Start begins it.
TEST_F(PlayThroughTest, AfterTheTypedCodeAWonLevelOfChapterTwoOpensItsBonusLevel)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    UnlockEveryLevelFromTheFirst();
    if (HasFatalFailure())
        return;

    ChoosePoint(18);
    ASSERT_FALSE(HasFatalFailure());
    Game::Level* level = StartTheSelectedLevel(18);
    ASSERT_NE(nullptr, level);
    for (char c : std::string("victoria"))
        HandleGameMessage(appMsgChar, int32_t(c), 0);
    ASSERT_TRUE(RunUntil([&] { return ResultDialog(*level) != nullptr; }, 600));
    Game::Button* next = NextButtonOf(*ResultDialog(*level));
    ASSERT_NE(nullptr, next);
    // The figures counted up, as a player watches them, before Next.
    for (int i = 0; i < 300; ++i)
        Frame();
    PressAt(OnScreen(*next));
    ASSERT_TRUE(RunUntil([] { return Screen<Game::Map>() != nullptr; }, 200));
    ASSERT_TRUE(FadedIn());

    Game::MapPoint* bonus = PointOf(42);
    ASSERT_NE(nullptr, bonus);
    EXPECT_TRUE(bonus->open);
    ChoosePoint(42);
    EXPECT_EQ(42, Screen<Game::Map>()->selectedLevel);
    level = StartTheSelectedLevel(42);
    ASSERT_NE(nullptr, level);
    EndTheRun(liveAtStart);
}
} // namespace
