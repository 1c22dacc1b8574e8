// What a finished set piece leaves on the ground, played in the whole game on the sample tree: a
// thing taken or worked to its end leaves over its place only what it draws itself in its last
// state, and what was drawn there before; and neither it nor what its end sets going shows a
// square or rectangle of one colour there, while it is worked or after.
#include "GameRunFixture.h"

#include "game/ambience/Blizzard.h"
#include "game/ambience/Lightning.h"
#include "game/ambience/WeatherEffects.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GoalItem.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Mine.h"
#include "game/obstacles/ParsingShips.h"
#include "game/obstacles/TreeOUT.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/presentation/FloatText.h"
#include "game/quests/Almaz.h"
#include "game/quests/Boiler.h"
#include "game/quests/CaveDoor.h"
#include "game/quests/Diamond.h"
#include "game/quests/Fragment.h"
#include "game/quests/Gate2.h"
#include "game/quests/Godsend.h"
#include "game/quests/HiddenObjects.h"
#include "game/quests/SliderObject.h"
#include "game/quests/Totem.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Treasures.h"
#include "game/quests/Waymark.h"
#include "game/units/StaticNPC.h"
#include "game/units/TrolDruid.h"
#include "game/units/Worker.h"
#include "game/units/Yeti.h"
#include "game/units/YetiMapObject.h"
#include "testkit/DrawnPicture.h"
#include "testkit/FlatPatches.h"
#include "testkit/PressesWhereDrawn.h"
#include "tools/sampledata/SampleLandmarkLevels.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/SamplePuzzleLevels.h"
#include "tools/sampledata/SampleStructureLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using gamerun::GameRunTest;

// What is finished, by presses at it: the level 2 sign post read and its gem brought home, level
// 34's mine dug out and its wreck taken apart, level 22's snow heap cleared after its quake, level
// 36's gate stone taken from the chest's spill, level 42's magic stone brought home and a wall stone
// pushed open with it; level 4's ice floe broken up and the tribes' pipe mended (which sets their
// tree going); level 40's rune fire lit by the druid's cast and the crystal of the stone troll taken
// up to the middle of the screen; level 32's first totem woken by the druid, and its cauldron
// cooking.
enum class Thing
{
    SignPost,
    Diamond,
    Mine,
    Wreck,
    SnowHeap,
    GateStone,
    MagicStone,
    WallStone,
    Floe,
    Pipe,
    RuneFire,
    Crystal,
    Totem,
    Cauldron,
};

struct Case
{
    const char* name;
    int32_t level;
    Thing thing;
    // Whether its last state draws a picture (the read sign, the dug-out pit, the cleared heap's
    // last snow, the open water, the mended pipe, the burning fire, the crystal on high, the woken
    // totem, the cauldron); otherwise it draws nothing once its burst has faded.
    bool keepsPicture;
    // A token is gone from the level once taken.
    bool taken;
    // Looked at while the work goes on (the cauldron while the druid cooks), not once it is over.
    bool whileWorked = false;
};

const Case kCases[] = {
    {"SignPost", sampledata::kSampleLevel, Thing::SignPost, true, false},
    {"Diamond", sampledata::kSampleLevel, Thing::Diamond, false, false},
    {"Mine", sampledata::kMineLevel, Thing::Mine, true, false},
    {"Wreck", sampledata::kMineLevel, Thing::Wreck, false, false},
    {"SnowHeap", sampledata::kAvalancheLevel, Thing::SnowHeap, true, false},
    {"GateStone", sampledata::kStoneGateLevel, Thing::GateStone, false, true},
    {"MagicStone", sampledata::kSlidingStonesLevel, Thing::MagicStone, false, false},
    {"WallStone", sampledata::kSlidingStonesLevel, Thing::WallStone, true, false},
    {"Floe", sampledata::kLandmarkLevel, Thing::Floe, true, false},
    {"Pipe", sampledata::kLandmarkLevel, Thing::Pipe, true, false},
    {"RuneFire", sampledata::kSiegeLevel, Thing::RuneFire, true, false},
    {"Crystal", sampledata::kSiegeLevel, Thing::Crystal, true, false},
    {"Totem", sampledata::kSnowLevel, Thing::Totem, true, false},
    {"Cauldron", sampledata::kSnowLevel, Thing::Cauldron, true, false, true},
};

class WhatStaysRunTest : public GameRunTest, public ::testing::WithParamInterface<Case>
{
protected:
    // Level 42, the second chapter's bonus level, is open on the map.
    void BeforeTheMap(std::map<int32_t, int32_t>& ratings) override { ratings[sampledata::kSlidingStonesLevel] = 0; }

    template <class T> static T* First(const Game::Level& level)
    {
        std::vector<T*> found = All<T>(level);
        return found.empty() ? nullptr : found.front();
    }

    static bool Idle(const Game::Level& level) { return UnitsIdle(level) && !level.inputRestricted; }

    // Frames until the predicate holds, watched for squares left near the places.
    template <class F> bool WatchUntil(F&& done, int limit)
    {
        return RunUntil(
            [&]
            {
                Watch();
                return done();
            },
            limit);
    }

    // Presses at the object's drawn middle, each once the units are home and it takes one, until
    // it is done; false when it never is.
    bool PressUntil(Game::Level& level, Game::GameObject& object, const std::function<bool()>& done)
    {
        auto* map = dynamic_cast<Game::MapObject*>(&object);
        for (int press = 0; press < 8; ++press)
        {
            if (!WatchUntil([&]
                            { return done() || (Idle(level) && (map == nullptr || map->NormalSelectable)); },
                            1500))
                return false;
            if (done())
                return true;
            PressAt(ShownMiddle(object));
            Frame();
            // A token is gone with its press.
            if (map == nullptr)
                break;
        }
        return WatchUntil(done, 1500);
    }

    // Level 40: the rune fire, its rune laid by the worker; a troll druid frozen by the troll's
    // breath is freed by the druid, and the druid's cast on the fire brings its meteor down.
    Game::Fire* RuneFire(const Game::Level& level)
    {
        for (Game::Fire* fire : All<Game::Fire>(level))
            if (fire->kind == Game::Fire::kTrollKind)
                return fire;
        return nullptr;
    }

    bool LightTheRuneFire(Game::Level& level, Game::Fire& rune)
    {
        for (int attempt = 0; attempt < 6 && !rune.meteor; ++attempt)
        {
            for (Game::TrolDruid* guard : All<Game::TrolDruid>(level))
                if (guard->ice == 1.0f &&
                    !PressUntil(level, *guard,
                                [&] { return guard->ice == 0.0f && guard->WorkTimer == -1.0f; }))
                    return false;
            if (!WatchUntil([&] { return Idle(level) && rune.Usable && rune.NormalSelectable; }, 1500))
                return false;
            PressAt(ShownMiddle(rune));
            Frame();
            WatchUntil(
                [&]
                {
                    bool frozen = false;
                    for (Game::TrolDruid* guard : All<Game::TrolDruid>(level))
                        frozen = frozen || guard->ice == 1.0f;
                    return rune.meteor || frozen;
                },
                800);
        }
        return WatchUntil([&] { return rune.lit; }, 800);
    }

    // The thing as it lies ready to be finished; null when it does not come.
    Game::GameObject* MakeReady(Thing thing, Game::Level& level)
    {
        switch (thing)
        {
        case Thing::SignPost:
            return First<Game::Waymark>(level);
        case Thing::Diamond:
            return First<Game::Diamond>(level);
        case Thing::Mine:
            return First<Game::Mine>(level);
        case Thing::Wreck:
            return First<Game::ParsingShips>(level);
        case Thing::SnowHeap:
        {
            // It comes down in the level's quake.
            Game::Avalanche* heap = First<Game::Avalanche>(level);
            if (heap == nullptr || !RunUntil([&] { return heap->appeared && heap->NormalSelectable; }, 600))
                return nullptr;
            return heap;
        }
        case Thing::GateStone:
        {
            // The druid studies the gate; the chest the worker opens spills the stone.
            Game::Gate2* gate = First<Game::Gate2>(level);
            Game::TreasureChest* chest = First<Game::TreasureChest>(level);
            if (gate == nullptr || chest == nullptr || !PressUntil(level, *gate, [&] { return gate->stage == 1; }) ||
                !PressUntil(level, *chest, [&] { return First<Game::TreasureStone1Gate>(level) != nullptr; }))
                return nullptr;
            return LandedToken<Game::TreasureStone1Gate>(level);
        }
        case Thing::MagicStone:
        case Thing::WallStone:
        {
            auto* stone = First<Game::Godsend>(level);
            if (stone == nullptr || stone->variant != Game::Godsend::kMagicStone)
                return nullptr;
            if (thing == Thing::MagicStone)
                return stone;
            // The magic stone brought home lets the wall's stones be pushed.
            if (!PressUntil(level, *stone, [&] { return Goal(114).IsComplete(); }))
                return nullptr;
            return First<Game::SliderObject>(level);
        }
        case Thing::Floe:
            for (Game::IceFloe* floe : All<Game::IceFloe>(level))
                if (floe->variant != Game::IceFloe::kShipRepairSpot)
                    return floe;
            return nullptr;
        case Thing::Pipe:
        {
            // The tribes' man's talk lets the pipe be mended.
            Game::StaticNPC* tribesman = First<Game::StaticNPC>(level);
            if (tribesman == nullptr ||
                !PressUntil(level, *tribesman, [&] { return Goal(139).IsComplete(); }))
                return nullptr;
            return First<Game::TrubesObstacles>(level);
        }
        case Thing::RuneFire:
        {
            Game::Fire* rune = RuneFire(level);
            if (rune == nullptr || !PressUntil(level, *rune, [&] { return rune->trollStage; }))
                return nullptr;
            return rune;
        }
        case Thing::Crystal:
        {
            // The fire lit frightens the troll to its last stop, where the druid's cast turns it to
            // stone and shows its crystal.
            Game::Fire* rune = RuneFire(level);
            Game::YetiMapObject* troll = First<Game::YetiMapObject>(level);
            Game::Almaz* crystal = First<Game::Almaz>(level);
            if (rune == nullptr || troll == nullptr || crystal == nullptr ||
                !PressUntil(level, *rune, [&] { return rune->trollStage; }) ||
                !LightTheRuneFire(level, *rune) ||
                !RunUntil([&] { return troll->finalReached && troll->NormalSelectable; }, 600) ||
                !PressUntil(level, *troll, [&] { return troll->Troll()->petrification == 1.0f; }) ||
                !RunUntil([&] { return crystal->shown && crystal->NormalSelectable; }, 200))
                return nullptr;
            return crystal;
        }
        case Thing::Totem:
            return FirstTotem(level);
        case Thing::Cauldron:
        {
            // The totem woken and the healing herb gathered, the cauldron takes the druid.
            Game::Totem* totem = FirstTotem(level);
            Game::Fragment* herb = First<Game::Fragment>(level);
            Game::Boiler* cauldron = First<Game::Boiler>(level);
            if (totem == nullptr || herb == nullptr || cauldron == nullptr ||
                !PressUntil(level, *totem, [&] { return Goal(55).GetProgress() == 1; }) ||
                !PressUntil(level, *herb, [&] { return Goal(96).IsComplete(); }) ||
                !RunUntil([&] { return cauldron->NormalSelectable; }, 400))
                return nullptr;
            return cauldron;
        }
        }
        return nullptr;
    }

    // Finishes the thing by presses; false when it never is.
    bool Finish(Thing thing, Game::Level& level, Game::GameObject& object)
    {
        if (thing == Thing::RuneFire)
            return LightTheRuneFire(level, static_cast<Game::Fire&>(object));
        return PressUntil(level, object, [&] { return Done(thing, &object); });
    }

    // Whether the thing is finished; a token taken is not looked at, as it is gone.
    bool Done(Thing thing, Game::GameObject* object)
    {
        switch (thing)
        {
        case Thing::SignPost:
            return static_cast<Game::Waymark*>(object)->readProgress >= 1.0f;
        case Thing::Diamond:
            return static_cast<Game::Diamond*>(object)->fade == 0;
        case Thing::Mine:
            return static_cast<Game::Mine*>(object)->stage == Game::Mine::kStages;
        case Thing::Wreck:
            return static_cast<Game::ParsingShips*>(object)->stage == 3;
        case Thing::SnowHeap:
            return static_cast<Game::Avalanche*>(object)->stage == 4;
        case Thing::GateStone:
        case Thing::MagicStone:
            return Goal(114).IsComplete();
        case Thing::WallStone:
            return object->footprintState == 1;
        case Thing::Floe:
            return static_cast<Game::IceFloe*>(object)->cleared;
        case Thing::Pipe:
            return !static_cast<Game::TrubesObstacles*>(object)->broken;
        case Thing::RuneFire:
        {
            // The meteor has come down (the frightened troll may breathe the flames out since).
            auto* fire = static_cast<Game::Fire*>(object);
            return fire->meteor && fire->meteorHeight <= 0.0f;
        }
        case Thing::Crystal:
        {
            auto* crystal = static_cast<Game::Almaz*>(object);
            return crystal->flying && crystal->scale >= Game::Almaz::kFinalScale;
        }
        case Thing::Totem:
            return Goal(55).GetProgress() == 1;
        case Thing::Cauldron:
            return static_cast<Game::Boiler*>(object)->stirFade == 1.0f;
        }
        return false;
    }

    // The places looked at: the thing's own, where it is now (the crystal flies), and what its end
    // sets going: the tribes' tree by the pipe; the secret road, the entrance, the cave door and the
    // fire places about the woken totem.
    std::vector<FloatRect> Places(Thing thing, Game::Level& level, Game::GameObject& object)
    {
        std::vector<Game::GameObject*> around{&object};
        if (thing == Thing::Pipe)
            for (Game::TreeOUT* tree : All<Game::TreeOUT>(level))
                around.push_back(tree);
        if (thing == Thing::Totem)
        {
            for (Game::HiddenPath* road : All<Game::HiddenPath>(level))
                around.push_back(road);
            for (Game::HiddenEntrance* entrance : All<Game::HiddenEntrance>(level))
                around.push_back(entrance);
            for (Game::CaveDoor* door : All<Game::CaveDoor>(level))
                around.push_back(door);
            for (Game::Fire* fire : All<Game::Fire>(level))
                around.push_back(fire);
        }
        std::vector<FloatRect> places;
        for (Game::GameObject* one : around)
            places.push_back(FloatRect{one->x - kMargin, one->y - kMargin, one->width + 2 * kMargin,
                                       one->height + 2 * kMargin});
        return places;
    }

    std::vector<int32_t> DrawnIn(Game::Level& level, const FloatRect& area)
    {
        recorder.armed = true;
        std::vector<int32_t> found = testkit::ObjectsDrawnIn(level, area, recorder);
        recorder.armed = false;
        return found;
    }

    static bool Within(const FloatRect& inner, const FloatRect& outer)
    {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    }

    // What tells the player something over the level for a while (a gain floating up, a pop-up), and
    // the weather over the whole level (its rain drops are streaks of one colour).
    static bool TellingOrWeather(Game::GameObject& object)
    {
        return dynamic_cast<Game::FloatText*>(&object) != nullptr ||
               dynamic_cast<Game::PopUpWindow*>(&object) != nullptr ||
               dynamic_cast<Game::WeatherEffect*>(&object) != nullptr ||
               dynamic_cast<Game::Lightning*>(&object) != nullptr ||
               dynamic_cast<Game::Blizzard*>(&object) != nullptr;
    }

    // The squares of one colour each object draws within the places, by its own handle: what passes
    // by, tells something or is weather, and what reaches far beyond the places, left out.
    std::map<int32_t, std::vector<testkit::FlatPatch>> SquaresIn(Game::Level& level)
    {
        std::map<int32_t, std::vector<testkit::FlatPatch>> found;
        const auto near = [&](const Game::GameObject* only)
        {
            std::vector<testkit::FlatPatch> patches;
            for (const testkit::FlatPatch& patch :
                 testkit::FlatPatchesOf(testkit::DrawsOf(level, only, recorder), recorder))
                for (const FloatRect& place : places)
                    if (Within(patch.box, place))
                    {
                        patches.push_back(patch);
                        break;
                    }
            return patches;
        };
        recorder.armed = true;
        // The whole level first: object by object only when it shows any.
        if (!near(nullptr).empty())
            for (int32_t i = 0; i < level.objects.Count(); ++i)
                if (Game::GameObject* object = level.ObjectAt(i); object != nullptr && object->updated &&
                                                                  !testkit::Passing(*object) &&
                                                                  !TellingOrWeather(*object))
                    if (std::vector<testkit::FlatPatch> patches = near(object); !patches.empty())
                        found[object->ownHandle] = patches;
        recorder.armed = false;
        return found;
    }

    // Every fourth frame while the thing is finished: a square of one colour drawn near the places
    // by what drew none there before, or by the thing itself, is told of once for each kind.
    void Watch()
    {
        if (watched != nullptr && ++watchedFrames % 4 == 0)
            LookForSquares();
    }

    void LookForSquares()
    {
        for (const auto& [slot, patches] : SquaresIn(*watched))
        {
            if (slot != own && squaresBefore.count(slot) != 0)
                continue;
            Game::GameObject& drawn = *Handle<Game::GameObject>::FromIndex(slot).Get();
            if (!told.insert(typeid(drawn).name()).second)
                continue;
            const FloatRect& box = patches.front().box;
            ADD_FAILURE() << typeid(drawn).name() << " draws " << patches.size()
                          << " squares of one colour (0x" << std::hex << patches.front().colour << std::dec
                          << ") such as (" << box.x << ", " << box.y << ") " << box.width << " x "
                          << box.height;
        }
    }

    static constexpr float kMargin = 60.0f;
    Game::Level* watched = nullptr;
    int32_t own = 0;
    int watchedFrames = 0;
    std::vector<FloatRect> places;
    std::set<int32_t> squaresBefore;
    std::set<std::string> told;
};

// While the thing is finished and long past the work's end, with the units home again, nothing is
// drawn on the finished thing's place that was not drawn there before but what the thing itself
// draws in its last state (its last picture, with the level-22 heap's snow thrown beside the road,
// or nothing for what is taken away once its burst has faded) and what takes a press of its own (the
// chest a pushed wall stone uncovers); nothing near it, the thing included, shows a square or
// rectangle of one colour. What reaches far beyond the place (the weather over the whole level) or
// only passes over it (a bird flying by) is not a mark on it.
TEST_P(WhatStaysRunTest, AFinishedThingLeavesNoMarkOnItsPlace)
{
    const Case& c = GetParam();
    Game::Level* level = OpenFromTheMap(c.level);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    // Level 2's first tip holds every other press until its bush is gathered.
    if (auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
        tutorial != nullptr && RunUntil([&] { return tutorial->IsTipOpen(); }, 20))
    {
        auto* bush = dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get());
        ASSERT_NE(nullptr, bush);
        PressAt(ShownMiddle(*bush));
        Frame();
        ASSERT_TRUE(RunUntil([&] { return Idle(*level); }, 600));
    }
    Game::GameObject* object = MakeReady(c.thing, *level);
    ASSERT_NE(nullptr, object);
    ASSERT_FALSE(HasFatalFailure());
    own = object->ownHandle;
    const FloatRect place{object->x, object->y, object->width, object->height};
    const std::vector<int32_t> before = DrawnIn(*level, place);
    places = Places(c.thing, *level, *object);
    for (const auto& [slot, patches] : SquaresIn(*level))
        squaresBefore.insert(slot);

    watched = level;
    ASSERT_TRUE(Finish(c.thing, *level, *object));
    if (!c.whileWorked)
    {
        ASSERT_TRUE(WatchUntil([&] { return Idle(*level); }, 800));
    }
    for (int i = 0; i < (c.whileWorked ? 6 : 30); ++i)
    {
        Watch();
        Frame();
    }
    // The pointer leaves the level, and the ring of whatever it rested on fades.
    HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(1, 1));
    for (int i = 0; i < 3; ++i)
        Frame();
    ASSERT_TRUE(Done(c.thing, object)) << "the work ended before it was looked at";
    // The crystal is looked at where it flew.
    if (!c.taken)
        places = Places(c.thing, *level, *object);
    LookForSquares();
    watched = nullptr;

    const FloatRect near{place.x - kMargin, place.y - kMargin, place.width + 2 * kMargin,
                         place.height + 2 * kMargin};
    const std::vector<int32_t> after = DrawnIn(*level, place);
    recorder.armed = true;
    for (int32_t slot : after)
    {
        Game::GameObject& drawn = *Handle<Game::GameObject>::FromIndex(slot).Get();
        const FloatRect bounds = testkit::DrawnPictureOf(*level, drawn, recorder).Bounds();
        if (slot == own && !c.taken)
            EXPECT_TRUE(c.keepsPicture) << "the finished " << typeid(drawn).name() << " draws over (" << bounds.x
                                        << ", " << bounds.y << ") " << bounds.width << " x " << bounds.height;
        else if (std::find(before.begin(), before.end(), slot) == before.end() && Within(bounds, near) &&
                 !testkit::Passing(drawn) && !testkit::TakesPresses(drawn))
            ADD_FAILURE() << typeid(drawn).name() << " stays over (" << bounds.x << ", " << bounds.y << ") "
                          << bounds.width << " x " << bounds.height;
    }
    recorder.armed = false;
}

INSTANTIATE_TEST_SUITE_P(Finished, WhatStaysRunTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
