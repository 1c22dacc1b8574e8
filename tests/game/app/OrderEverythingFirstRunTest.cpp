// Every sample level played by a player who first orders everything the level lets a worker or a
// druid do (the crossings, fire places, chests and houses lying about, whether a goal counts them
// or not), paying for all of it, and only then turns to what the goals still want: the level must
// still be won by presses, so no order can leave it without the resources its goals cost. A few
// levels share each program start: from the chapter map, through the briefing, to the result
// dialog and back to the map. Every press the run makes on something that lights up under the
// pointer must be answered: a job, a talk or dialog, a refusal that says why, or the thing taken. A
// press on something the units cannot reach yet is answered by the way they would take: the words
// that no way leads there, the route drawn, and what stands on it blinking.
#include "GameRunFixture.h"

#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/Bush.h"
#include "game/buildings/FoodSource.h"
#include "game/buildings/Tree.h"
#include "game/gui/Dialog.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/PathObject.h"
#include "game/obstacles/Bridge.h"
#include "game/quests/Treasures.h"
#include "game/units/Druid.h"
#include "game/units/Trader.h"
#include "game/units/Worker.h"
#include "testkit/DrawnPicture.h"
#include "testkit/Orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using gamerun::GameRunTest;
using testkit::GatheredOrBought;
using testkit::Orderable;
using testkit::Ready;

class OrderEverythingFirstRunTest : public GameRunTest
{
protected:
    // The kinds the presses ordered on the level being played, in turn.
    std::vector<std::string> ordered;
    // By level, the kinds ordered in the first rounds, before the run turned to the goals.
    std::map<int32_t, std::vector<std::string>> orderedFirst;

    // Usable and waiting for a way the units cannot take yet: the click rules answer a press with
    // that way.
    static bool OutOfReach(const Game::Level& level, Game::GameObject& object)
    {
        auto* mapObject = dynamic_cast<Game::MapObject*>(&object);
        return mapObject != nullptr && !mapObject->reachable && mapObject->Usable &&
               (!mapObject->druidJob || level.druidHuts.Count() > 0);
    }

    // The fixture's press, with its answer looked at: a press on something that lit up under the
    // pointer must be answered.
    bool PressWhilePlaying(Game::Level& level, Game::GameObject& object) override
    {
        if (!Playing(level))
            return false;
        const Handle<> held = Handle<>::FromIndex(object.ownHandle);
        // A blink an earlier press began dies down first, so that this press's own is told from it;
        // the glow of the object the pointer still rests on stays.
        if (OutOfReach(level, object))
            RunUntil(
                [&]
                {
                    std::map<int32_t, FloatRect> lit = Overlaid(level, object);
                    lit.erase(level.hoveredObject.Slot());
                    return !Playing(level) || lit.empty();
                },
                12);
        if (!Playing(level))
            return false;
        const FloatPoint at = ShownMiddle(object);
        bool lit = false;
        bool outOfReach = false;
        Seen before;
        const bool pressed = PressAtWhile(at,
                                          [&]
                                          {
                                              if (!Playing(level))
                                                  return false;
                                              lit = level.hoveredObject.Slot() == held.Slot() &&
                                                    object.glowOnHover && object.hittable &&
                                                    !level.inputRestricted && level.modalStack.Count() == 0;
                                              outOfReach = OutOfReach(level, object);
                                              before = Look(level, object, outOfReach);
                                              return true;
                                          });
        Frame();
        if (pressed && lit)
            ExpectAnAnswer(level, held, before, at, outOfReach);
        return pressed;
    }

    // What a player sees that may answer a press on an object: its order, its refusal, its
    // leaving, a scene or a dialog holding the level, its jobs in the units' queues.
    struct Seen
    {
        bool ordered = false;
        bool refused = false;
        bool gone = false;
        bool held = false;
        int jobs = 0;
        int openDialogs = 0;
        // The words that no way leads there; the route previews shown, by slot, and those with a
        // red part from what stands on the way, with the screen points of that part's dots.
        bool noPath = false;
        std::set<int32_t> routes;
        std::map<int32_t, std::vector<FloatPoint>> blockedRoutes;
        // Looked at for a press out of reach only: the other objects the screen draws with the
        // highlight overlay over them, by handle, with the rectangle their drawing fills.
        std::map<int32_t, FloatRect> overlaid;
    };

    static bool WindowShown(const Handle<>& window)
    {
        auto* popUp = dynamic_cast<Game::PopUpWindow*>(window.Get());
        return popUp != nullptr && popUp->shown;
    }

    Seen Look(Game::Level& level, const Game::GameObject& object, bool outOfReach)
    {
        Seen seen;
        if (const auto* mapObject = dynamic_cast<const Game::MapObject*>(&object))
        {
            seen.ordered = mapObject->WorkTimer >= 0.0f;
            auto* cross = dynamic_cast<Game::InfoIcon*>(mapObject->NoIcon.Get());
            seen.refused =
                (cross != nullptr && cross->shown) || WindowShown(mapObject->UnusableWindow) ||
                WindowShown(mapObject->NoPathWindow) || WindowShown(mapObject->NoResourcesWindow) ||
                WindowShown(mapObject->NoUpgradeResourcesWindow) || WindowShown(mapObject->NoUnitsWindow) ||
                WindowShown(mapObject->NoUpgradesWindow) ||
                WindowShown(mapObject->NoDemolitionResourcesWindow) || WindowShown(mapObject->NoQuestWindow);
            seen.noPath = WindowShown(mapObject->NoPathWindow);
        }
        const FloatPoint camera{level.camera->x.Value(), level.camera->y.Value()};
        for (Game::PathObject* route : All<Game::PathObject>(level))
            if (route->fade < 0.0f)
            {
                seen.routes.insert(route->ownHandle);
                for (int32_t i = route->splitIndex; i < route->points.Count(); ++i)
                    if (auto* dot = dynamic_cast<Game::GameObject*>(route->points.ItemAt(i).Get()))
                        seen.blockedRoutes[route->ownHandle].push_back({dot->x + camera.x, dot->y + camera.y});
            }
        if (outOfReach)
            seen.overlaid = Overlaid(level, object);
        seen.gone = object.removeRequested || !object.hittable ||
                    level.objects.IndexOf(Handle<>::FromIndex(object.ownHandle)) < 0;
        seen.held = level.inputRestricted || level.modalStack.Count() > 0;
        for (const Handle<>* queue : {&level.workerQueue, &level.druidQueue})
            if (auto* manager = dynamic_cast<Game::GlobalTaskManager*>(queue->Get()))
                for (const PoolArray<Handle<>>* list : {&manager->jobs, &manager->inProgress})
                    for (int32_t i = 0; i < list->Count(); ++i)
                        if (auto* job = dynamic_cast<Game::GlobalTask*>(list->ItemAt(i).Get());
                            job != nullptr && job->target.Slot() == object.ownHandle)
                            ++seen.jobs;
        for (Game::Dialog* dialog : All<Game::Dialog>(level))
            seen.openDialogs += dialog->isOpen ? 1 : 0;
        auto* gui = dynamic_cast<Game::GUI*>(level.panel.Get());
        auto* shop = gui != nullptr ? dynamic_cast<Game::Dialog*>(gui->shopDialog.Get()) : nullptr;
        seen.openDialogs +=
            shop != nullptr && shop->isOpen && level.objects.IndexOf(gui->shopDialog) < 0 ? 1 : 0;
        return seen;
    }

    // The map objects but the pressed one that the screen draws with its highlight overlay over
    // them: their picture drawn again, adding light. By handle, with the rectangle their drawing
    // fills on the screen.
    std::map<int32_t, FloatRect> Overlaid(Game::Level& level, const Game::GameObject& pressed)
    {
        std::map<int32_t, FloatRect> found;
        recorder.armed = true;
        {
            testkit::SoloPasses solo(level);
            for (Game::MapObject* other : All<Game::MapObject>(level))
            {
                if (other == &pressed)
                    continue;
                const std::vector<host::RecordedDraw> draws = testkit::DrawsOf(level, other, recorder);
                std::vector<host::RecordedDraw> lighting;
                std::copy_if(draws.begin(), draws.end(), std::back_inserter(lighting),
                             [](const host::RecordedDraw& draw) { return draw.destBlend == host::gpu::BlendOne; });
                if (!testkit::PictureOfDraws(lighting).Empty())
                    found[other->ownHandle] = testkit::PictureOfDraws(draws).Bounds();
            }
        }
        recorder.armed = false;
        return found;
    }

    // A job taken or queued, a refusal shown (one already showing cannot tell), a talk or a dialog
    // opened, a scene begun, or the thing taken off the level.
    static bool Answered(const Seen& before, const Seen& after, bool outOfReach)
    {
        if (outOfReach)
        {
            // A new route, red from what stands on it, and that blinking: drawn with the overlay,
            // which it was not before, within a dot's step of a red dot.
            const float step = 40.0f;
            bool newBlockedRoute = false;
            bool blinkingOnTheWay = false;
            for (const auto& [route, dots] : after.blockedRoutes)
            {
                if (before.routes.count(route) > 0)
                    continue;
                newBlockedRoute = true;
                for (const auto& [handle, r] : after.overlaid)
                    for (const FloatPoint& dot : dots)
                        blinkingOnTheWay = blinkingOnTheWay ||
                                           (before.overlaid.count(handle) == 0 && dot.x >= r.x - step &&
                                            dot.x <= r.x + r.width + step && dot.y >= r.y - step &&
                                            dot.y <= r.y + r.height + step);
            }
            return after.noPath && newBlockedRoute && blinkingOnTheWay;
        }
        return (after.ordered && !before.ordered) || after.refused || after.jobs > before.jobs ||
               after.openDialogs > before.openDialogs || (after.held && !before.held) ||
               (after.gone && !before.gone);
    }

    // The press's answer within a few frames, unless the level has gone on to its end; each object
    // told of once a level.
    void ExpectAnAnswer(Game::Level& level, const Handle<>& held, const Seen& before, FloatPoint at,
                        bool outOfReach)
    {
        for (int i = 0; i < 6; ++i)
        {
            auto* object = dynamic_cast<Game::GameObject*>(held.Get());
            if (!Playing(level) || object == nullptr ||
                Answered(before, Look(level, *object, outOfReach), outOfReach))
                return;
            Frame();
        }
        auto* object = dynamic_cast<Game::GameObject*>(held.Get());
        if (object == nullptr || !Playing(level) || Answered(before, Look(level, *object, outOfReach), outOfReach))
            return;
        if (unanswered.insert({level.levelNumber, held.Slot()}).second)
            ADD_FAILURE() << "Level " << level.levelNumber << ": " << typeid(*object).name() << " at ("
                          << at.x << ", " << at.y << ") lights up under the pointer, and a press on it "
                          << (outOfReach
                                  ? "out of reach does not show the way with what stands on it blinking"
                                  : "does nothing");
    }

    // By level, the objects whose press went unanswered, told of once.
    std::set<std::pair<int32_t, int32_t>> unanswered;
    // Orders of the level being played not yet seen to send a unit.
    std::vector<Handle<>> waiting;
    // By level, the objects pressed once to see them answer.
    std::set<std::pair<int32_t, int32_t>> pressedOnce;

    // How often the kind was ordered first on the level.
    template <class T> size_t OrderedFirst(int32_t level) const
    {
        const auto found = orderedFirst.find(level);
        return found == orderedFirst.end() ? 0
                                           : size_t(std::count(found->second.begin(), found->second.end(),
                                                               std::string(typeid(T).name())));
    }

    // Whether a goal the goals panel shows counts the object.
    static bool NamedByAGoal(const Game::MapObject& object)
    {
        auto* goal = dynamic_cast<Game::GoalItem*>(object.goalLink.Get());
        return goal != nullptr && goal->GetTarget() > 0;
    }

    // Lit up under the pointer and not at work: a press goes to its click rules. Pressed once a
    // level when the run would not order it: one a press would refuse (out of reach, unpaid, no
    // unit free, its condition not met) must say why, and one lit up though not offered must
    // answer too. A ready source or building (a bush, a well, a house, a factory, the main
    // building) is gathered, collected, raised or says it has no more to give: it is pressed once
    // the first rounds are over, which order what the level offers with what it gives at the
    // start. A free place the units reach opens the shop: that is left to the run's own presses.
    bool PressedOnce(const Game::Level& level, const Game::MapObject& object, bool first) const
    {
        if (!object.hittable || !object.glowOnHover || object.removeRequested || object.WorkTimer >= 0.0f ||
            Orderable(object) || pressedOnce.count({level.levelNumber, object.ownHandle}) > 0)
            return false;
        if (dynamic_cast<const Game::BuildPlace*>(&object) != nullptr && object.reachable)
            return false;
        return !Ready(object) || !GatheredOrBought(object) || !first;
    }

    static bool UnitsHome(const Game::Level& level) { return !Shown(level) || UnitsIdle(level); }

    // Frames until the units have been home a few frames in a row (a queued job takes a unit out
    // again at once) or the level is won.
    void UntilIdle(Game::Level& level, int limit)
    {
        int home = 0;
        RunUntil(
            [&]
            {
                home = UnitsHome(level) ? home + 1 : 0;
                return home >= 4 || !Playing(level);
            },
            limit);
    }

    // One press on every object a press would order now, and one a level on each other that lights
    // up, then frames until the units are home; the number of orders taken. In the first rounds
    // everything is ordered; after them a deal is made again only where a goal asks for it.
    int OrderRound(Game::Level& level, bool first)
    {
        LetTheLevelGo(level);
        if (!Playing(level))
            return 0;
        // Held by handle: a frame may take an object off the level.
        std::vector<Handle<>> candidates;
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (dynamic_cast<Game::MapObject*>(level.objects.ItemAt(i).Get()) != nullptr)
                candidates.push_back(level.objects.ItemAt(i));
        int orders = 0;
        std::vector<Handle<>> taken;
        for (const Handle<>& handle : candidates)
        {
            auto* object = dynamic_cast<Game::MapObject*>(handle.Get());
            if (object == nullptr || !Playing(level))
                continue;
            const bool once = PressedOnce(level, *object, first);
            if (once)
                pressedOnce.insert({level.levelNumber, object->ownHandle});
            else if (!Orderable(*object) ||
                     (!first && dynamic_cast<Game::Trader*>(object) != nullptr && !NamedByAGoal(*object)))
                continue;
            if (PressWhilePlaying(level, *object) && object->WorkTimer >= 0.0f)
            {
                ++orders;
                ordered.push_back(typeid(*object).name());
                taken.push_back(handle);
            }
        }
        UntilIdle(level, 1500);
        ExpectUnitsSent(level, taken);
        return orders + CollectTokens(level);
    }

    // With every unit home and the level running, an order still waiting for its first unit sent
    // no one: the press that took it did nothing a player could see come of it. Orders taken while
    // a talk holds the level are looked at once it runs again.
    void ExpectUnitsSent(Game::Level& level, const std::vector<Handle<>>& taken)
    {
        waiting.insert(waiting.end(), taken.begin(), taken.end());
        if (!Playing(level) || level.paused || !UnitsIdle(level))
            return;
        for (const Handle<>& handle : waiting)
            if (auto* object = dynamic_cast<Game::MapObject*>(handle.Get());
                object != nullptr && !object->removeRequested && object->WorkTimer == 0.0f &&
                unanswered.insert({level.levelNumber, handle.Slot()}).second)
                ADD_FAILURE() << "Level " << level.levelNumber << ": " << typeid(*object).name()
                              << " took an order, and no unit went to it";
        waiting.clear();
    }

    // A press on every token an opened chest spilled, once it rests on the ground, while the level
    // is played: a token under the result dialog is not pressed.
    int CollectTokens(Game::Level& level)
    {
        if (!Playing(level))
            return 0;
        std::vector<Handle<>> landed;
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (auto* token = dynamic_cast<Game::Treasure*>(level.objects.ItemAt(i).Get());
                token != nullptr && token->bounces == 2 && token->alpha >= 1.0f && token->hittable)
                landed.push_back(level.objects.ItemAt(i));
        int pressed = 0;
        for (const Handle<>& token : landed)
            if (auto* still = dynamic_cast<Game::Treasure*>(token.Get()); still != nullptr && still->hittable)
                pressed += PressWhilePlaying(level, *still) ? 1 : 0;
        return pressed;
    }

    static bool Open(int32_t goalType)
    {
        Game::GoalsPanel* panel = Game::CurrentGoalsPanel();
        Handle<Game::GoalItem> goal =
            panel != nullptr ? panel->GetGoalItem(goalType) : Handle<Game::GoalItem>();
        return goal.Get() != nullptr && goal->GetTarget() > 0 && !goal->IsReached();
    }

    // Something a press would order but for what it costs.
    static bool WaitsToBePaid(const Game::Level& level)
    {
        for (Game::MapObject* object : All<Game::MapObject>(level))
            if (!object->Affordable && object->NormalSelectable && object->hittable &&
                object->WorkTimer < 0.0f)
                return true;
        return false;
    }

    // A ripe bush while food is short, a standing fir while wood is, either while an order waits to
    // be paid: one press; false for none.
    bool GatherWhatIsShort(Game::Level& level)
    {
        const bool unpaid = WaitsToBePaid(level);
        Game::MapObject* source = nullptr;
        const auto bush = [&]
        {
            for (Game::Bush* b : All<Game::Bush>(level))
                if (b->fullness >= 1.0f && b->reachable && source == nullptr)
                    source = b;
        };
        if (Open(Game::GoalFood))
            bush();
        if (source == nullptr && (Open(Game::GoalWood) || unpaid))
            for (Game::Tree* tree : All<Game::Tree>(level))
                if (tree->NormalSelectable && tree->standing && !tree->burning && tree->reachable &&
                    source == nullptr)
                    source = tree;
        if (source == nullptr && unpaid)
            bush();
        if (source == nullptr || !PressWhilePlaying(level, *source))
            return false;
        UntilIdle(level, 800);
        return true;
    }

    // Everything that takes an order ordered until no press orders more, then what the goals
    // still want and the sources pressed until the result dialog opens.
    void OrderEverythingThenWin(Game::Level& level)
    {
        const int32_t number = level.levelNumber;
        SCOPED_TRACE("level " + std::to_string(number));
        ordered.clear();
        waiting.clear();
        for (int round = 0; round < 12 && OrderRound(level, true) > 0; ++round)
        {
        }
        orderedFirst[number] = ordered;
        int still = 0;
        for (int round = 0; round < 60 && Playing(level) && still < 12; ++round)
        {
            const bool moved = OrderRound(level, false) > 0;
            const bool gathered = Playing(level) && GatherWhatIsShort(level);
            if (!moved && !gathered)
            {
                // A bush ripening, a scene about to start: a little time, then another look.
                RunUntil([&] { return !Playing(level); }, 100);
                ++still;
            }
        }
        std::string orders;
        for (const std::string& kind : ordered)
            orders += " " + kind;
        const bool won = RunUntil([&] { return !Shown(level) || ResultDialog(level) != nullptr; }, 400);
        ASSERT_TRUE(won && Shown(level)) << "ordered, the first " << orderedFirst[number].size()
                                         << " in the first rounds:" << orders << "\n"
                                         << Counters(level);
    }

    // The level's wood, stone and food, read only while the level is there to be read.
    static std::string Counters(Game::Level& level)
    {
        if (!Shown(level))
            return "the level was left";
        return "wood " + std::to_string(level.AvailableAmount(Game::Level::WoodCounter)) + ", stone " +
               std::to_string(level.AvailableAmount(Game::Level::StoneCounter)) + ", food " +
               std::to_string(level.AvailableAmount(Game::Level::FoodCounter));
    }

    // From the won level's result dialog to the map, and the next level chosen and started.
    Game::Level* Next(Game::Level& won, int32_t number)
    {
        Game::Button* next = NextButtonOf(*ResultDialog(won));
        EXPECT_NE(nullptr, next);
        if (next == nullptr)
            return nullptr;
        ClickCentre(*next);
        Game::Map* map = PressThePointOnTheMap(number);
        if (map == nullptr)
            return nullptr;
        Game::Level* level = StartTheSelectedLevel(*map);
        EXPECT_TRUE(level != nullptr && level->levelNumber == number);
        if (level == nullptr || level->levelNumber != number)
            return nullptr;
        for (int i = 0; i < 6; ++i)
            Frame();
        return level;
    }

    // The levels one after another in one program start.
    void PlayInTurn(const std::vector<int32_t>& numbers)
    {
        const int32_t liveAtStart = gMemoryManager->liveCount;
        Game::Level* level = OpenFromTheMap(numbers.front());
        ASSERT_NE(nullptr, level);
        ASSERT_FALSE(HasFatalFailure());
        for (size_t i = 0; i < numbers.size(); ++i)
        {
            if (i > 0)
            {
                level = Next(*level, numbers[i]);
                ASSERT_NE(nullptr, level);
            }
            OrderEverythingThenWin(*level);
            ASSERT_FALSE(HasFatalFailure());
        }
        EndTheRun(liveAtStart);
    }
};

// One suite for each program start, so that the starts may run side by side; two levels played in
// turn in one start where both are short, so the way from a result to the next level is ordered too.
class RoadOrderedFirst : public OrderEverythingFirstRunTest
{
};
class VillageOrderedFirst : public OrderEverythingFirstRunTest
{
};
class LandmarkOrderedFirst : public OrderEverythingFirstRunTest
{
};
class AvalancheOrderedFirst : public OrderEverythingFirstRunTest
{
};
class RockAndMineOrderedFirst : public OrderEverythingFirstRunTest
{
};
class SkullLevelsOrderedFirst : public OrderEverythingFirstRunTest
{
};
class AltarAndWallOrderedFirst : public OrderEverythingFirstRunTest
{
};
class CanyonAndGladeOrderedFirst : public OrderEverythingFirstRunTest
{
};
class StoneGateOrderedFirst : public OrderEverythingFirstRunTest
{
};
class SnowLevelOrderedFirst : public OrderEverythingFirstRunTest
{
};
class TrollAndSiegeOrderedFirst : public OrderEverythingFirstRunTest
{
};

TEST_F(RoadOrderedFirst, LevelThreeIsWonAfterEverythingIsOrdered)
{
    PlayInTurn({3});
    // The six broken crossings along the top (the stone fence beside them stands whole) were all
    // paid in the first rounds, the ones a goal counts too.
    EXPECT_GE(OrderedFirst<Game::Bridge>(3), 6u);
}

TEST_F(VillageOrderedFirst, LevelTwoIsWonAfterEverythingIsOrdered)
{
    PlayInTurn({2});
    // The trader's deal was taken as often as the food lasted.
    EXPECT_GE(OrderedFirst<Game::Trader>(2), 2u);
}

TEST_F(LandmarkOrderedFirst, TheLandmarkLevelIsWonAfterEverythingIsOrdered)
{
    PlayInTurn({4});
}

TEST_F(AvalancheOrderedFirst, TheAvalancheLevelIsWonAfterEverythingIsOrdered)
{
    PlayInTurn({22});
}

TEST_F(RockAndMineOrderedFirst, TheRockAndMineLevelsAreWonAfterEverythingIsOrdered)
{
    PlayInTurn({23, 34});
}

TEST_F(SkullLevelsOrderedFirst, TheSkullLevelsAreWonAfterEverythingIsOrdered)
{
    PlayInTurn({6, 18});
}

TEST_F(AltarAndWallOrderedFirst, TheAltarAndWallLevelsAreWonAfterEverythingIsOrdered)
{
    PlayInTurn({19, 42});
}

TEST_F(CanyonAndGladeOrderedFirst, TheCanyonGateAndGladeLevelsAreWonAfterEverythingIsOrdered)
{
    PlayInTurn({29, 30});
}

TEST_F(StoneGateOrderedFirst, TheStoneGateLevelIsWonAfterEverythingIsOrdered)
{
    PlayInTurn({36});
}

TEST_F(SnowLevelOrderedFirst, TheSnowLevelIsWonAfterEverythingIsOrdered)
{
    PlayInTurn({32});
}

TEST_F(TrollAndSiegeOrderedFirst, TheTrollAndSiegeLevelsAreWonAfterEverythingIsOrdered)
{
    PlayInTurn({39, 40});
}
} // namespace
