// The sample's playable level reached the way a player reaches it: a profile with level 2 open
// plays from the main menu to the chapter map, starts level 2, waits out its briefing and opens the
// level with its panel, its buildings and its villagers, which then runs and plays.
#include "GameRunFixture.h"

#include "game/buildings/BuildPlace.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/Cocoon.h"
#include "game/obstacles/SpiderObstacle.h"
#include "game/presentation/ParticlesObject.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/FoodFactory2.h"
#include "game/buildings/FoodFactory3.h"
#include "game/buildings/House.h"
#include "game/buildings/StoneFactory.h"
#include "game/buildings/StoneFactory2.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/buildings/WoodFactory.h"
#include "game/buildings/WoodFactory2.h"
#include "game/buildings/Bush.h"
#include "game/buildings/BoatStation.h"
#include "game/buildings/FishingNet.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/Nest.h"
#include "game/buildings/ThatchedHut.h"
#include "game/buildings/WheatField.h"
#include "game/buildings/Tree.h"
#include "game/gui/Button.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/ModeDialog.h"
#include "game/gui/PopUpWindow.h"
#include "game/gui/ProgressBar.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/TimeBand.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/ValueObject.h"
#include "game/level/ElementQueue.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/Spline.h"
#include "game/presentation/TextInfo.h"
#include "engine/sound/SoundLib.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/Bird.h"
#include "game/ambience/DecorationAnimals.h"
#include "game/ambience/DecorationObject.h"
#include "game/ambience/EditParticlesObject.h"
#include "game/ambience/FishSpawnZone.h"
#include "game/ambience/Lily.h"
#include "game/ambience/Wave.h"
#include "game/ambience/WeatherEffectManager.h"
#include "game/ambience/WeatherEffects.h"
#include "game/gui/LoadButton.h"
#include "game/quests/Bonuses.h"
#include "game/quests/Diamond.h"
#include "game/quests/FishingBonus.h"
#include "game/quests/Fragment.h"
#include "game/quests/MagicAcorn.h"
#include "game/quests/QuestChest.h"
#include "game/quests/QuestCrateBox.h"
#include "game/quests/QuestFlowers.h"
#include "game/quests/TimeArtefact.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Treasures.h"
#include "game/quests/Waymark.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/Map.h"
#include "game/screens/PlayerStats.h"
#include "game/units/Azteck.h"
#include "game/units/Druid.h"
#include "game/units/DruidBearPlayground.h"
#include "game/units/Hyiena.h"
#include "game/units/HyienaWayPoint.h"
#include "game/units/QueueHumans.h"
#include "game/units/StaticNPC.h"
#include "game/units/Trader.h"
#include "game/units/Worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace
{
using gamerun::GameRunTest;

class SampleLevelRunTest : public GameRunTest
{
protected:

    // The level's loading, checked before any of its steps.
    void ExpectTheSampleLevel()
    {
        auto* level = dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
        ASSERT_NE(nullptr, level);
        EXPECT_EQ(2, level->levelNumber);
        EXPECT_NE(nullptr, dynamic_cast<Game::GUI*>(level->panel.Get()));
        EXPECT_NE(nullptr, dynamic_cast<Game::LevelMap*>(level->levelMap.Get()));
        EXPECT_GT(level->groundImage.Slot(), 0);
        EXPECT_GT(level->waterImage.Slot(), 0);

        // The main building with its first worker, the hut with its druid, the farm on its place, a
        // free place, trees and berry bushes.
        auto* main = dynamic_cast<Game::MainBuilding*>(level->mainBuilding.Get());
        ASSERT_NE(nullptr, main);
        EXPECT_EQ(1, main->workers.Count());
        EXPECT_EQ(1, Count<Game::Worker>(*level));
        ASSERT_EQ(1, level->druidHuts.Count());
        auto* hut = dynamic_cast<Game::DruidHut*>(level->druidHuts.ItemAt(0).Get());
        ASSERT_NE(nullptr, hut);
        EXPECT_NE(nullptr, hut->druid.Get());
        EXPECT_EQ(1, Count<Game::Druid>(*level));
        EXPECT_EQ(1, Count<Game::FoodFactory>(*level));
        EXPECT_EQ(14, Count<Game::BuildPlace>(*level));
        EXPECT_EQ(7, Count<Game::Tree>(*level));
        EXPECT_EQ(6, Count<Game::Bush>(*level));
        // The buildings stand where the level puts them, with the size of their pictures.
        EXPECT_EQ(430.0f, main->x);
        EXPECT_EQ(150.0f, main->width);
        // On its place, snapped to the walk map's cells.
        EXPECT_NEAR(155.0f, hut->x, 10.1f);
        EXPECT_NEAR(380.0f, hut->y, 10.1f);

        // The lower band: houses of three kinds, one of each sawmill, pit and well, the improved
        // farm and the garden, each complete with its look's picture and its balance row.
        std::vector<int32_t> houseKinds;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* house = dynamic_cast<Game::House*>(level->objects.ItemAt(i).Get()))
            {
                houseKinds.push_back(house->kind);
                EXPECT_NE(nullptr, house->Info) << house->kind;
                EXPECT_GT(house->width, 0.0f) << house->kind;
                EXPECT_EQ(1.0f, house->buildProgress);
                EXPECT_LE(house->y + house->height, 728.0f) << house->kind;
            }
        std::sort(houseKinds.begin(), houseKinds.end());
        EXPECT_EQ((std::vector<int32_t>{0, 1, 3}), houseKinds);
        EXPECT_EQ(1, Count<Game::FoodFactory2>(*level));
        EXPECT_EQ(1, Count<Game::FoodFactory3>(*level));
        EXPECT_EQ(1, Count<Game::WoodFactory>(*level));
        EXPECT_EQ(1, Count<Game::WoodFactory2>(*level));
        EXPECT_EQ(1, Count<Game::StoneFactory>(*level));
        EXPECT_EQ(1, Count<Game::StoneFactory2>(*level));
        EXPECT_EQ(1, Count<Game::WaterFactory>(*level));
        EXPECT_EQ(1, Count<Game::WaterFactory2>(*level));
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* factory = dynamic_cast<Game::Factory*>(level->objects.ItemAt(i).Get()))
            {
                EXPECT_NE(nullptr, factory->Info) << typeid(*factory).name();
                EXPECT_GT(factory->width, 0.0f) << typeid(*factory).name();
                if (dynamic_cast<Game::FoodFactory*>(factory) == nullptr)
                {
                    EXPECT_GE(factory->y, 450.0f) << typeid(*factory).name();
                }
                // Whole above the bottom panel, whose top stands at y 728.
                EXPECT_LE(factory->y + factory->height, 728.0f) << typeid(*factory).name();
            }
        // The garden's stalks stand in front of it.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* garden = dynamic_cast<Game::FoodFactory3*>(level->objects.ItemAt(i).Get()))
            {
                EXPECT_EQ(8, garden->grass.Count());
            }
        ExpectWhatLivesAroundTheVillage(*level);
    }

    // The wood with its burning tree, the nest, the field, the hut and the queue; the hyena on its
    // walkway, the bear, the characters and the trader; the net and the boat station on the river.
    void ExpectWhatLivesAroundTheVillage(Game::Level& level)
    {
        int burning = 0;
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (auto* tree = dynamic_cast<Game::Tree*>(level.objects.ItemAt(i).Get()))
                burning += tree->burning;
        EXPECT_EQ(1, burning);
        EXPECT_EQ(1, Count<Game::Nest>(level));
        EXPECT_EQ(1, Count<Game::WheatField>(level));
        EXPECT_EQ(1, Count<Game::ThatchedHut>(level));
        ASSERT_EQ(1, Count<Game::QueueHumans>(level));
        EXPECT_EQ(4, First<Game::QueueHumans>(level)->figures.Count());
        ASSERT_EQ(1, Count<Game::Hyiena>(level));
        EXPECT_EQ(3, Count<Game::HyienaWayPoint>(level));
        // Linked at the load: the three points in order, the home one blocking.
        const Game::Hyiena& hyena = *First<Game::Hyiena>(level);
        ASSERT_EQ(3, hyena.routes.At(0).Count());
        EXPECT_TRUE(dynamic_cast<Game::HyienaWayPoint*>(hyena.routes.At(0).At(0).Get())->IsBlocked());
        ASSERT_EQ(1, Count<Game::DruidBearPlayground>(level));
        EXPECT_NE(nullptr, First<Game::DruidBearPlayground>(level)->bear.Get());
        EXPECT_EQ(1, Count<Game::Azteck>(level));
        EXPECT_EQ(1, Count<Game::StaticNPC>(level));
        EXPECT_EQ(1, Count<Game::Trader>(level));
        // The net and the fishing-bonus platform, which is a net too.
        EXPECT_EQ(2, Count<Game::FishingNet>(level));
        EXPECT_EQ(1, Count<Game::FishingBonus>(level));
        EXPECT_EQ(1, Count<Game::BoatStation>(level));
    }

    template <class T> T* First(const Game::Level& level)
    {
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (auto* found = dynamic_cast<T*>(level.objects.ItemAt(i).Get()))
                return found;
        return nullptr;
    }

    // The berry bush of the level's tip, south-east of the main building.
    static constexpr float kTipBushX = 570.0f, kTipBushY = 455.0f;

    // Workers of the people counter not at work.
    static int FreeWorkers(Game::Level& level)
    {
        return int(level.Counter(Game::Level::PeopleCounter).total.target) -
               level.AvailableAmount(Game::Level::PeopleCounter);
    }

    static Game::Bush* BushAt(const Game::Level& level, float x, float y)
    {
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (auto* bush = dynamic_cast<Game::Bush*>(level.objects.ItemAt(i).Get());
                bush != nullptr && bush->placementRecord != nullptr && bush->placementRecord->x == int32_t(x) &&
                bush->placementRecord->y == int32_t(y))
                return bush;
        return nullptr;
    }

    template <class T> static T* FirstOf(const Game::Level& level)
    {
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (auto* found = dynamic_cast<T*>(level.objects.ItemAt(i).Get()))
                return found;
        return nullptr;
    }

    // A new profile with level 2 open plays from the main menu through the chapter map and the
    // briefing until the level is the current screen.
    void PlayFromTheMenuToLevelTwo()
    {
        NameTheFirstPlayer();
        if (HasFatalFailure())
            return;

        // Level 1 won, level 2 open.
        gGame->currentPlayer->GetLevelStats(1)->Rating = 2;
        gGame->currentPlayer->GetLevelStats(2)->Rating = 0;

        ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
        ClickCentre(*menu->playButton.Get());
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<Game::Map*>(gGame->currentScreen.Get()) != nullptr; }, 200));
        auto* map = static_cast<Game::Map*>(gGame->currentScreen.Get());
        ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
        EXPECT_EQ(2, map->selectedLevel);

        ClickCentre(*map->startButton.Get());
        EXPECT_EQ(2, gGame->requestedScreen);
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<Game::BriefingScreen*>(gGame->currentScreen.Get()) != nullptr; }, 200));
        auto* briefing = static_cast<Game::BriefingScreen*>(gGame->currentScreen.Get());
        EXPECT_EQ(2, briefing->level);
        ASSERT_TRUE(RunUntil([&] { return gGame->fade < 0.0f && briefing->bar->value >= 1.0f; }, 400));
        Click(512, 400);
        EXPECT_EQ(102, gGame->requestedScreen);
        // The level opens.
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<Game::Level*>(gGame->currentScreen.Get()) != nullptr; }, 200));
    }

    // Level 2 from the menu, faded in and run the given frames; null when a step fails.
    Game::Level* LevelTwoFadedIn(int frames)
    {
        PlayFromTheMenuToLevelTwo();
        if (HasFatalFailure())
            return nullptr;
        auto* level = static_cast<Game::Level*>(gGame->currentScreen.Get());
        if (!RunUntil([] { return gGame->fade < 0.0f; }, 50))
        {
            ADD_FAILURE() << "level 2 did not fade in";
            return nullptr;
        }
        for (int i = 0; i < frames; ++i)
            Frame();
        return level;
    }

    // Level 2 from the menu with its first tip open, the tip's bush pressed; null when a step fails.
    Game::Level* LevelTwoWithItsTipBushPressed()
    {
        Game::Level* level = LevelTwoFadedIn(0);
        if (level == nullptr)
            return nullptr;
        auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
        if (tutorial == nullptr || !RunUntil([&] { return tutorial->IsTipOpen(); }, 50))
            return nullptr;
        ClickCentre(*BushAt(*level, kTipBushX, kTipBushY));
        Frame();
        return level;
    }

    // The same with the worker home again from the tip's bush; null when a step fails.
    Game::Level* LevelTwoWithTheWorkerBackFromTheTip(Game::Worker*& worker)
    {
        Game::Level* level = LevelTwoWithItsTipBushPressed();
        worker = level != nullptr ? FirstOf<Game::Worker>(*level) : nullptr;
        if (worker == nullptr || !RunUntil([&] { return !worker->busy; }, 600))
            return nullptr;
        return level;
    }

    // The bar's freeze bonus pressed once it is offered; null unless it froze the clock.
    Game::FreezeTimeBonus* PressTheFreezeBonus(Game::Level& level)
    {
        auto* freeze = FirstOf<Game::FreezeTimeBonus>(level);
        if (freeze == nullptr || !RunUntil([&] { return freeze->available; }, 400))
            return nullptr;
        ClickCentre(*freeze->button.Get());
        Frame();
        return freeze->active ? freeze : nullptr;
    }

    template <class T> int Count(const Game::Level& level)
    {
        int n = 0;
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            n += dynamic_cast<T*>(level.objects.ItemAt(i).Get()) != nullptr;
        return n;
    }
};

TEST_F(SampleLevelRunTest, LevelTwoLoadsWithItsPanelBuildingsAndVillagers)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    RunToTheFirstPlayerDialog();
    if (HasFatalFailure())
        return;
    gGame->CreateScreen(102);
    ExpectTheSampleLevel();
    EndTheRun(liveAtStart);
}

TEST_F(SampleLevelRunTest, AProfileWithLevelTwoOpenPlaysFromTheMenuThroughTheMapAndTheBriefingToTheLevel)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    PlayFromTheMenuToLevelTwo();
    if (HasFatalFailure())
        return;
    // The level runs.
    ExpectTheSampleLevel();
    if (HasFatalFailure())
        return;
    auto* level = static_cast<Game::Level*>(gGame->currentScreen.Get());
    // The counters hold the start amounts of level 2's row; one worker, free.
    EXPECT_EQ(40, level->AvailableAmount(Game::Level::FoodCounter));
    EXPECT_EQ(40, level->AvailableAmount(Game::Level::WoodCounter));
    EXPECT_EQ(20, level->AvailableAmount(Game::Level::StoneCounter));
    ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(1, FreeWorkers(*level));
    // Its goals (food first, then wood, then the gem, the sign and the five pick-ups) and the time
    // limits of the chosen normal mode.
    auto* goals = Game::CurrentGoalsPanel();
    ASSERT_NE(nullptr, goals);
    EXPECT_EQ(80, goals->GetGoalItem(Game::GoalFood)->GetTarget());
    EXPECT_EQ(60, goals->GetGoalItem(Game::GoalWood)->GetTarget());
    EXPECT_EQ(9, goals->openCount);
    auto* time = dynamic_cast<Game::TimePanel*>(goals->timePanel.Get());
    ASSERT_NE(nullptr, time);
    EXPECT_EQ(300.0f, time->limit3);
    EXPECT_EQ(420.0f, time->limit2);
    EXPECT_EQ(600.0f, time->bandLength);

    // A press on the berry bush the tip points at sends the worker, who gathers its berries.
    Game::Bush* bush = BushAt(*level, kTipBushX, kTipBushY);
    ASSERT_NE(nullptr, bush);
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    EXPECT_EQ(bush->ownHandle, tutorial->Current()->target.Slot());
    auto* worker = FirstOf<Game::Worker>(*level);
    ASSERT_NE(nullptr, worker);
    const int32_t food = level->AvailableAmount(Game::Level::FoodCounter);
    ClickCentre(*bush);
    Frame();
    EXPECT_EQ(0, FreeWorkers(*level));
    EXPECT_TRUE(worker->busy);
    ASSERT_TRUE(RunUntil([&] { return bush->fullness < 1.0f; }, 300));
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 300));
    // The bush gave its 5 (the main building may have paid its income meanwhile).
    EXPECT_GE(level->AvailableAmount(Game::Level::FoodCounter), food + 5);
    // The tip over the bush closed once its worker set out; no other follows.
    EXPECT_FALSE(tutorial->IsTipOpen());
    EXPECT_EQ(0, tutorial->queue.Count());
    EXPECT_EQ(1, FreeWorkers(*level));
    EndTheRun(liveAtStart);
}

TEST_F(SampleLevelRunTest, OnLevelTwoAWorkerReadsTheSignPostAndBringsTheGemHome)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = LevelTwoFadedIn(6);
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(1, Count<Game::Waymark>(*level));
    ASSERT_EQ(1, Count<Game::Diamond>(*level));
    Game::Waymark& sign = *FirstOf<Game::Waymark>(*level);
    Game::Diamond& gem = *FirstOf<Game::Diamond>(*level);
    // Each found its picture, its row and its goal on the panel.
    EXPECT_GT(sign.width, 0.0f);
    EXPECT_GT(gem.width, 0.0f);
    EXPECT_NE(nullptr, sign.Info);
    EXPECT_NE(nullptr, gem.Info);
    auto* goals = Game::CurrentGoalsPanel();
    ASSERT_NE(nullptr, goals);
    Game::GoalItem& gemGoal = *goals->GetGoalItem(Game::GoalBonus0).Get();
    Game::GoalItem& signGoal = *goals->GetGoalItem(58).Get();
    EXPECT_EQ(1, gemGoal.GetTarget());
    EXPECT_EQ(1, signGoal.GetTarget());
    EXPECT_EQ(sign.goalLink.Get(), &signGoal);
    EXPECT_EQ(gem.goalLink.Get(), &gemGoal);
    auto* worker = FirstOf<Game::Worker>(*level);
    ASSERT_NE(nullptr, worker);

    // The level's tip points at a berry bush and lets nothing else be pressed: the worker gathers
    // there first.
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    Game::Bush* bush = BushAt(*level, kTipBushX, kTipBushY);
    ASSERT_NE(nullptr, bush);
    ClickCentre(*bush);
    Frame();
    ASSERT_TRUE(worker->busy);
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 600));
    EXPECT_FALSE(tutorial->IsTipOpen());

    // A press on the sign sends the worker, who reads it; its text then shows in a pop-up.
    ClickCentre(sign);
    Frame();
    EXPECT_TRUE(worker->busy);
    EXPECT_EQ(0, FreeWorkers(*level));
    ASSERT_TRUE(RunUntil([&] { return sign.readProgress > 0.0f; }, 400));
    ASSERT_TRUE(RunUntil([&] { return sign.readProgress >= 1.0f; }, 400));
    EXPECT_FALSE(sign.unread);
    EXPECT_EQ(1, signGoal.GetProgress());
    auto* window = dynamic_cast<Game::PopUpWindow*>(sign.InfoWindow.Get());
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->shown);
    EXPECT_GE(level->objects.IndexOf(sign.InfoWindow), 0);
    ASSERT_EQ(1, window->rows.Count());
    ASSERT_EQ(1, window->rows.ItemAt(0).Count());
    Game::TextInfo& line = *window->rows.ItemAt(0).At(0).Get();
    ASSERT_NE(nullptr, line.text.Get());
    EXPECT_GT(line.text->width, 0);
    // The sign's own text from the translation sheet, not its key.
    EXPECT_FALSE(gGame->strings.GetText(sign.textKey) == NarrowToWide(sign.textKey));
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 400));

    // A press on the gem sends the worker; the gem fades while picked, then its goal gains one.
    ClickCentre(gem);
    Frame();
    EXPECT_TRUE(worker->busy);
    ASSERT_TRUE(RunUntil([&] { return gem.fade < 255; }, 400));
    EXPECT_EQ(0, gemGoal.GetProgress());
    ASSERT_TRUE(RunUntil([&] { return gem.fade == 0; }, 400));
    EXPECT_EQ(1, gemGoal.GetProgress());
    EXPECT_FALSE(gem.NormalSelectable);
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 400));
    EndTheRun(liveAtStart);
}

// The wood's burning tree burns in its crown, clear of the panel's top band, and a worker's water
// puts the flames out; the wheat field lies wholly below that band.
TEST_F(SampleLevelRunTest, OnLevelTwoTheBurningTreeShowsItsFlamesTillAWorkerPutsThemOut)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = LevelTwoFadedIn(6);
    ASSERT_NE(nullptr, level);
    // What the pictures drawn for the object cover, read from the recorder.
    const auto drawn = [&](Game::GameObject& object)
    {
        recorder.armed = true;
        testkit::DrawnPicture picture = testkit::DrawnPictureOf(*level, object, recorder);
        recorder.armed = false;
        return picture;
    };
    // The band ends below the resource counters' icons.
    auto* gui = dynamic_cast<Game::GUI*>(level->panel.Get());
    ASSERT_NE(nullptr, gui);
    float band = 0.0f;
    for (const Handle<>* icon : {&gui->foodIcon, &gui->woodIcon, &gui->stoneIcon})
    {
        auto* object = dynamic_cast<Game::GameObject*>(icon->Get());
        ASSERT_NE(nullptr, object);
        const FloatRect shown = drawn(*object).Bounds();
        band = std::max(band, shown.y + shown.height);
    }
    EXPECT_GT(band, 20.0f);

    Game::Tree* burning = nullptr;
    for (Game::Tree* tree : All<Game::Tree>(*level))
        if (tree->burning)
            burning = tree;
    ASSERT_NE(nullptr, burning);
    auto* flames = dynamic_cast<Game::ParticlesObject*>(burning->flames.Get());
    ASSERT_NE(nullptr, flames);
    EXPECT_TRUE(flames->started);
    ASSERT_NE(nullptr, flames->placementRecord);
    const FloatPoint source{flames->offsetX + float(flames->placementRecord->x),
                            flames->offsetY + float(flames->placementRecord->y)};
    EXPECT_TRUE(drawn(*burning).Covers(source)) << source.x << ", " << source.y;
    EXPECT_GT(source.y, band + 10.0f);
    const FloatRect field = drawn(*FirstOf<Game::WheatField>(*level)).Bounds();
    EXPECT_GT(field.width, 0.0f);
    EXPECT_GE(field.y, band);

    // The tip's bush first; then water on the tree.
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    ClickCentre(*BushAt(*level, kTipBushX, kTipBushY));
    ASSERT_TRUE(RunUntil([&] { return !tutorial->IsTipOpen() && FreeWorkers(*level) > 0; }, 600));
    ClickCentre(*burning);
    Frame();
    EXPECT_EQ(0.0f, burning->WorkTimer) << "the press ordered nothing";
    ASSERT_TRUE(RunUntil([&] { return !burning->burning; }, 600));
    EXPECT_FALSE(flames->started);
    // Put out, it stands charred and can be felled.
    EXPECT_TRUE(burning->charred);
    ASSERT_TRUE(RunUntil([&] { return burning->NormalSelectable; }, 20));
    EndTheRun(liveAtStart);
}

TEST_F(SampleLevelRunTest, OnLevelTwoTheRoadCreaturesShowAndAWorkerFreesTheDruidInTheCocoon)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = LevelTwoFadedIn(6);
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(1, Count<Game::BearObstacle>(*level));
    ASSERT_EQ(1, Count<Game::SpiderObstacle>(*level));
    ASSERT_EQ(1, Count<Game::Cocoon>(*level));
    Game::BearObstacle& bear = *FirstOf<Game::BearObstacle>(*level);
    Game::SpiderObstacle& spider = *FirstOf<Game::SpiderObstacle>(*level);
    Game::Cocoon& cocoon = *FirstOf<Game::Cocoon>(*level);
    // Each found its pictures and its row; the bear and the spider rest in their poses.
    for (const Game::MapObject* o : {static_cast<const Game::MapObject*>(&bear), static_cast<const Game::MapObject*>(&spider),
                                     static_cast<const Game::MapObject*>(&cocoon)})
    {
        EXPECT_GT(o->width, 0.0f);
        EXPECT_NE(nullptr, o->Info);
    }
    ASSERT_NE(nullptr, bear.current.Get());
    EXPECT_EQ(bear.current.Get(), bear.seat.Get());
    EXPECT_NE(nullptr, spider.current->resource.Get());
    EXPECT_TRUE(spider.druidJob);
    auto* worker = FirstOf<Game::Worker>(*level);
    ASSERT_NE(nullptr, worker);

    // The level's tip first sends the worker to a berry bush.
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    Game::Bush* bush = BushAt(*level, kTipBushX, kTipBushY);
    ASSERT_NE(nullptr, bush);
    ClickCentre(*bush);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 600));

    // A press on the cocoon sends the worker; halfway the druid steps out, and the cocoon is done.
    ClickCentre(cocoon);
    Frame();
    EXPECT_TRUE(worker->busy);
    ASSERT_TRUE(RunUntil([&] { return cocoon.opened; }, 600));
    EXPECT_TRUE(cocoon.dust->started);
    ASSERT_TRUE(RunUntil([&] { return cocoon.WorkTimer == -1.0f; }, 600));
    EXPECT_FALSE(cocoon.NormalSelectable);
    EXPECT_FALSE(cocoon.dust->started);
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 600));
    EndTheRun(liveAtStart);
}

// The queue's front figure stops at the end of its path and lights up. Pressed while the village has
// no water, it says so and the worker stays home; with the well's water in, a press sends the worker
// with the water, and once they have talked the figure sets off along the path again.
TEST_F(SampleLevelRunTest, OnLevelTwoAWorkerBringsWaterToTheFigureAtThePathsEndAndItWalksOnAgain)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Worker* worker = nullptr;
    Game::Level* level = LevelTwoWithTheWorkerBackFromTheTip(worker);
    ASSERT_NE(nullptr, level);
    Game::QueueHumans& queue = *First<Game::QueueHumans>(*level);
    ASSERT_GT(queue.figures.Count(), 0);
    auto* front = dynamic_cast<Game::ElementQueue*>(queue.figures.ItemAt(queue.figures.Count() - 1).Get());
    ASSERT_NE(nullptr, front);
    ASSERT_TRUE(RunUntil([&] { return front->Arrived && front->hittable; }, 200));
    ASSERT_NE(nullptr, front->Info);
    const int32_t price = front->Info->waterCost;
    ASSERT_GT(price, 0);
    EXPECT_EQ(1, front->Info->peopleCost);
    const auto water = [&] { return level->AvailableAmount(Game::Level::WaterCounter); };

    // No water yet: the cross and the window of what is short, and nobody goes.
    ASSERT_LT(water(), price);
    PressAt(ShownMiddle(*front));
    Frame();
    EXPECT_LT(front->WorkTimer, 0.0f);
    EXPECT_FALSE(worker->busy);
    auto* cross = dynamic_cast<Game::InfoIcon*>(front->NoIcon.Get());
    ASSERT_NE(nullptr, cross);
    EXPECT_TRUE(cross->shown);
    auto* shortfall = dynamic_cast<Game::PopUpWindow*>(front->NoResourcesWindow.Get());
    ASSERT_NE(nullptr, shortfall);
    EXPECT_TRUE(shortfall->shown);

    // The worker draws water at the well.
    auto* well = FirstOf<Game::WaterFactory>(*level);
    ASSERT_NE(nullptr, well);
    while (water() < price)
    {
        PressAt(ShownMiddle(*well));
        Frame();
        ASSERT_TRUE(worker->busy);
        ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 600));
    }

    // The press on the figure takes the water and sends the worker, who talks there for a while.
    ASSERT_TRUE(RunUntil([&] { return front->Arrived && front->hittable && !level->inputRestricted; }, 200));
    const int32_t before = water();
    PressAt(ShownMiddle(*front));
    Frame();
    EXPECT_TRUE(worker->busy);
    EXPECT_EQ(before - price, water());
    ASSERT_TRUE(RunUntil([&] { return front->WorkTimer > 0.0f; }, 600));
    EXPECT_FALSE(front->hittable);

    // Talked to, the figure is back at the path's start and walks it again.
    ASSERT_TRUE(RunUntil([&] { return !front->Arrived; }, 600));
    EXPECT_LT(front->WorkTimer, 0.0f);
    Game::Spline* way = front->Way.Get();
    ASSERT_NE(nullptr, way);
    EXPECT_LT(front->Distance, way->length * 0.5f);
    const float start = front->Distance;
    ASSERT_TRUE(RunUntil([&] { return front->Distance > start + 10.0f; }, 200));
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 600));
    EndTheRun(liveAtStart);
}

TEST_F(SampleLevelRunTest, OnLevelTwoTheBonusBarTheChestsTheRainAndTheMusicPlay)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = LevelTwoFadedIn(0);
    ASSERT_NE(nullptr, level);

    // What lies about and lives around the village, each with its picture.
    EXPECT_EQ(1, Count<Game::QuestChest>(*level));
    EXPECT_EQ(1, Count<Game::QuestCrateBox>(*level));
    EXPECT_EQ(1, Count<Game::QuestFlowers>(*level));
    EXPECT_EQ(2, Count<Game::TreasureChest>(*level));
    EXPECT_EQ(1, Count<Game::TimeArtefact>(*level));
    EXPECT_EQ(1, Count<Game::MagicAcorn>(*level));
    EXPECT_EQ(1, Count<Game::Fragment>(*level));
    EXPECT_EQ(1, Count<Game::EditParticlesObject>(*level));
    EXPECT_EQ(2, Count<Game::FishSpawnZone>(*level));
    EXPECT_EQ(3, Count<Game::Lily>(*level));
    EXPECT_EQ(3, Count<Game::Wave>(*level));
    EXPECT_EQ(1, Count<Game::DecorationElk>(*level));
    EXPECT_EQ(1, Count<Game::DecorationGoose>(*level));
    EXPECT_EQ(1, Count<Game::DecorationHedgehog>(*level));
    EXPECT_EQ(1, Count<Game::DecorationRabbit>(*level));
    int decorations = 0;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* decoration = dynamic_cast<Game::DecorationObject*>(level->objects.ItemAt(i).Get()))
        {
            ++decorations;
            EXPECT_NE(nullptr, decoration->image.Get()) << decoration->imageName;
        }
    // Seven of the catalogue, the ground patch and the landing planks of the level's own folder.
    EXPECT_EQ(9, decorations);
    // Both chests show: the level has no totem to reveal a concealed one. The lower one holds the
    // food, wood and stone.
    Game::TreasureChest* chest = nullptr;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* found = dynamic_cast<Game::TreasureChest*>(level->objects.ItemAt(i).Get()))
        {
            EXPECT_GT(found->width, 0.0f);
            EXPECT_TRUE(found->visible && found->NormalSelectable);
            if (chest == nullptr || found->y > chest->y)
                chest = found;
        }
    ASSERT_NE(nullptr, chest);
    Game::QuestChest& questChest = *FirstOf<Game::QuestChest>(*level);
    EXPECT_GT(questChest.width, 0.0f);
    EXPECT_NE(nullptr, questChest.Info);

    // The river-forest loop and the level's music play.
    auto* sounds = dynamic_cast<Game::AmbientSoundManager*>(gGame->ambientSoundManager.Get());
    ASSERT_NE(nullptr, sounds);
    ASSERT_NE(nullptr, sounds->ambienceLoop.Get());
    EXPECT_TRUE(sndIsPlaying(sounds->ambienceLoop->engineSound));
    ASSERT_NE(nullptr, sounds->music.Get());
    EXPECT_TRUE(sndIsPlaying(sounds->music->engineSound));

    // The level's tip holds every other press until its bush is pressed.
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    auto* worker = FirstOf<Game::Worker>(*level);
    ASSERT_NE(nullptr, worker);
    ClickCentre(*BushAt(*level, kTipBushX, kTipBushY));
    Frame();
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 600));

    // The six bonus buttons stand on the bar along the bottom, clear of the counters along the top.
    auto* gui = dynamic_cast<Game::GUI*>(level->panel.Get());
    ASSERT_NE(nullptr, gui);
    auto* bar = dynamic_cast<Game::BonusBar*>(gui->bonusBar.Get());
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(6, bar->bonuses.Count());
    const auto overlap = [](const Game::GameObject& a, const Game::GameObject& b)
    { return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height; };
    for (int32_t i = 0; i < bar->bonuses.Count(); ++i)
    {
        auto* bonus = dynamic_cast<Game::Bonus*>(bar->bonuses.ItemAt(i).Get());
        ASSERT_NE(nullptr, bonus);
        ASSERT_NE(nullptr, bonus->button.Get());
        const Game::LoadButton& button = *bonus->button.Get();
        EXPECT_TRUE(overlap(button, *bar)) << i << ": " << button.x << ", " << button.y;
        EXPECT_LE(button.y + button.height, 768.0f) << i;
        for (const Handle<>* counter : {&gui->foodCounter, &gui->woodCounter, &gui->stoneCounter,
                                        &gui->silverCounter, &gui->peopleCounter, &gui->waterCounter})
            if (auto* shown = dynamic_cast<Game::GameObject*>(counter->Get()))
            {
                EXPECT_FALSE(overlap(button, *shown)) << i << " over the counter at " << shown->x;
            }
    }

    // The bar brings the speed bonus; its button starts it and the worker walks at 1.5 x 175.
    auto* speed = FirstOf<Game::SpeedBonus>(*level);
    ASSERT_NE(nullptr, speed);
    ASSERT_TRUE(RunUntil([&] { return speed->available; }, 400));
    ASSERT_NE(nullptr, speed->button.Get());
    ClickCentre(*speed->button.Get());
    Frame();
    ASSERT_TRUE(speed->active);
    EXPECT_EQ(1.5f * 175.0f, Game::Bonus::UnitMoveSpeed);

    // A press on the quest chest sends the worker at that speed; the chest fades and its goal gains one.
    auto* goals = Game::CurrentGoalsPanel();
    ASSERT_NE(nullptr, goals);
    Game::GoalItem& chestGoal = *goals->GetGoalItem(12).Get();
    EXPECT_EQ(0, chestGoal.GetProgress());
    ClickCentre(questChest);
    Frame();
    EXPECT_TRUE(worker->busy);
    ASSERT_TRUE(RunUntil([&] { return worker->speed != 175.0f || !worker->busy; }, 50));
    EXPECT_EQ(1.5f * 175.0f, worker->speed);
    ASSERT_TRUE(RunUntil([&] { return questChest.vanish > 0.0f; }, 400));
    ASSERT_TRUE(RunUntil([&] { return chestGoal.GetProgress() == 1; }, 400));
    EXPECT_FALSE(questChest.NormalSelectable);
    // The bonus runs out and the walk is back to its usual speed.
    ASSERT_TRUE(RunUntil([&] { return !speed->active; }, 400));
    EXPECT_EQ(175.0f, Game::Bonus::UnitMoveSpeed);
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 400));

    // The treasure chest opened spills its tokens; a press on the food token fills the food counter.
    ClickCentre(*chest);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return Count<Game::TreasureFood>(*level) > 0; }, 600));
    EXPECT_EQ(1, Count<Game::TreasureWood>(*level));
    EXPECT_EQ(1, Count<Game::TreasureStone>(*level));
    Game::TreasureFood& food = *FirstOf<Game::TreasureFood>(*level);
    // The tokens land: their arcs end and they lie still.
    const std::vector<Game::Treasure*> tokens = All<Game::Treasure>(*level);
    std::vector<FloatPoint> last(tokens.size(), FloatPoint{-1.0f, -1.0f});
    ASSERT_TRUE(RunUntil(
        [&]
        {
            bool still = true;
            for (size_t i = 0; i < tokens.size(); ++i)
            {
                const Game::Treasure& t = *tokens[i];
                still = still && t.bounces == 2 && t.alpha >= 1.0f && t.x == last[i].x && t.y == last[i].y;
                last[i] = FloatPoint{t.x, t.y};
            }
            return still;
        },
        200));
    const int32_t before = level->AvailableAmount(Game::Level::FoodCounter);
    const int32_t amount = food.amount;
    EXPECT_GT(amount, 0);
    // The press goes to a screen pixel of the food that no other token covers: the spilled tokens
    // may land almost on one another, and a press takes the one in front.
    FloatPoint uncovered = OnScreen(food);
    bool found = false;
    float nearest = 0.0f;
    for (int py = int(food.y); py <= int(food.y + food.height); ++py)
        for (int px = int(food.x); px <= int(food.x + food.width); ++px)
        {
            const FloatPoint p{float(px), float(py)};
            bool covered = !food.ContainsPoint(p);
            for (Game::Treasure* other : tokens)
                covered = covered || (other != &food && other->ContainsPoint(p));
            const FloatPoint centre = OnScreen(food);
            const float distance = std::fabs(p.x - centre.x) + std::fabs(p.y - centre.y);
            if (!covered && (!found || distance < nearest))
            {
                uncovered = p;
                nearest = distance;
                found = true;
            }
        }
    // Collected, it fades and leaves the level at once; its food is in the counter. Where the
    // other tokens lie wholly over it, the first presses take them, as they would a player's.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            if (Count<Game::TreasureFood>(*level) == 0)
                return true;
            PressAt(uncovered);
            return false;
        },
        60));
    // Only the food went, unless the tokens lay wholly over it.
    if (found)
    {
        EXPECT_EQ(1, Count<Game::TreasureWood>(*level));
    }
    EXPECT_GE(level->AvailableAmount(Game::Level::FoodCounter), before + amount);

    // The rain comes at its time, and leaves the screen drawn with its drops.
    auto* weather = dynamic_cast<Game::WeatherEffectManager*>(level->weatherEffects.Get());
    ASSERT_NE(nullptr, weather);
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<Game::Rain*>(weather->current.Get()) != nullptr; }, 400));
    EXPECT_GE(level->elapsed, 8.0f);
    auto* rain = static_cast<Game::Rain*>(weather->current.Get());
    ASSERT_TRUE(RunUntil([&] { return rain->particles.Count() > 0; }, 200));
    EXPECT_GE(level->objects.IndexOf(weather->current), 0);
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 400));
    EndTheRun(liveAtStart);
}

TEST_F(SampleLevelRunTest, OnLevelTwoTheDruidsMagicFlowersGiveTimeBackAndTheFrozenClockStandsStill)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Worker* worker = nullptr;
    Game::Level* level = LevelTwoWithTheWorkerBackFromTheTip(worker);
    ASSERT_NE(nullptr, level);
    auto* goals = Game::CurrentGoalsPanel();
    ASSERT_NE(nullptr, goals);
    auto* band = dynamic_cast<Game::TimeBand*>(goals->timePanel.Get());
    ASSERT_NE(nullptr, band);

    // The druid digs up the magic flowers: the band's green sweep runs with its effect and the
    // clock goes back.
    auto* flowers = FirstOf<Game::TimeArtefact>(*level);
    ASSERT_NE(nullptr, flowers);
    ClickCentre(*flowers);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return flowers->activation >= 1.0f; }, 600));
    const float before = level->levelTime;
    ASSERT_TRUE(RunUntil([&] { return band->greenParticles->items.Count() > 0; }, 50));
    ASSERT_TRUE(RunUntil([&] { return band->returnTime <= 0.0f; }, 200));
    EXPECT_LT(level->levelTime, before);

    // The bar's last bonus freezes the clock: the band ices over, the time stands while the bonus
    // runs, the ice breaks and the clock runs again.
    Game::FreezeTimeBonus* freeze = PressTheFreezeBonus(*level);
    ASSERT_NE(nullptr, freeze);
    ASSERT_TRUE(RunUntil([&] { return band->iceFillupParticles->items.Count() > 0; }, 20));
    ASSERT_TRUE(RunUntil([&] { return band->iceParticles->items.Count() > 0; }, 60));
    EXPECT_GT(band->iceSparklesParticles->items.Count(), 0);
    const float frozenAt = level->levelTime;
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(frozenAt, level->levelTime);
    ASSERT_TRUE(RunUntil([&] { return band->iceBreakParticles->items.Count() > 0; }, 200));
    ASSERT_TRUE(RunUntil([&] { return !freeze->active && level->loaded; }, 200));
    Frame();
    EXPECT_GT(level->levelTime, frozenAt);
    EndTheRun(liveAtStart);
}

// Once its tip is done, every hovered object of level 2 shows its ring on its picture, the
// buildings of the lower band among them.
TEST_F(SampleLevelRunTest, OnLevelTwoTheHoverRingIsDrawnUnderThePictureThePointerRestsOn)
{
    Game::Level* level = LevelTwoWithItsTipBushPressed();
    ASSERT_NE(nullptr, level);
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return !tutorial->IsTipOpen() && !level->inputRestricted; }, 300));
    EXPECT_GE(ExpectRingsOnTheirPictures(*level), 20);
}

TEST_F(SampleLevelRunTest, AFrozenClockLeftBehindOnLevelTwoSilencesNoLoopOfTheLevelPlayedNext)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = LevelTwoWithItsTipBushPressed();
    ASSERT_NE(nullptr, level);
    auto* ambience = dynamic_cast<Game::AmbientSoundManager*>(gGame->ambientSoundManager.Get());
    ASSERT_NE(nullptr, ambience);

    // The clock frozen, the level left while the bonus still runs.
    Game::FreezeTimeBonus* freeze = PressTheFreezeBonus(*level);
    ASSERT_NE(nullptr, freeze);
    EXPECT_TRUE(ambience->freezePaused);
    LeaveForTheMap(*level);
    if (HasFatalFailure())
        return;

    // The same level again from the map: its main building's running feet are heard as a worker
    // runs out to a bush.
    auto* map = dynamic_cast<Game::Map*>(gGame->currentScreen.Get());
    ASSERT_NE(nullptr, map);
    level = StartTheSelectedLevel(*map);
    ASSERT_NE(nullptr, level);
    EXPECT_EQ(2, level->levelNumber);
    EXPECT_FALSE(ambience->freezePaused);
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    auto* home = dynamic_cast<Game::MainBuilding*>(level->mainBuilding.Get());
    ASSERT_NE(nullptr, home);
    ClickCentre(*BushAt(*level, kTipBushX, kTipBushY));
    EXPECT_TRUE(RunUntil([&] { return home->runChannel.Get() != nullptr; }, 100));
    EndTheRun(liveAtStart);
}
} // namespace
