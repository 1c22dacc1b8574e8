// What a finished set piece leaves on the ground, played in the whole game on the sample tree: a
// thing taken or worked to its end leaves over its place only what it draws itself in its last
// state, and what was drawn there before.
#include "GameRunFixture.h"

#include "game/hud/GoalItem.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/Mine.h"
#include "game/obstacles/ParsingShips.h"
#include "game/quests/Diamond.h"
#include "game/quests/Gate2.h"
#include "game/quests/Godsend.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Treasures.h"
#include "game/quests/Waymark.h"
#include "game/units/Worker.h"
#include "testkit/DrawnPicture.h"
#include "testkit/PressesWhereDrawn.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/SamplePuzzleLevels.h"
#include "tools/sampledata/SampleStructureLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using gamerun::GameRunTest;

// What is finished, by presses at it: the level 2 sign post read and its gem brought home, level
// 34's mine dug out and its wreck taken apart, level 22's snow heap cleared after its quake, level
// 36's gate stone taken from the chest's spill, level 42's magic stone brought home.
enum class Thing
{
    SignPost,
    Diamond,
    Mine,
    Wreck,
    SnowHeap,
    GateStone,
    MagicStone,
};

struct Case
{
    const char* name;
    int32_t level;
    Thing thing;
    // Whether its last state draws a picture (the read sign, the dug-out pit, the cleared heap's
    // last snow); otherwise it draws nothing once its burst has faded.
    bool keepsPicture;
    // A token is gone from the level once taken.
    bool taken;
};

const Case kCases[] = {
    {"SignPost", sampledata::kSampleLevel, Thing::SignPost, true, false},
    {"Diamond", sampledata::kSampleLevel, Thing::Diamond, false, false},
    {"Mine", sampledata::kMineLevel, Thing::Mine, true, false},
    {"Wreck", sampledata::kMineLevel, Thing::Wreck, false, false},
    {"SnowHeap", sampledata::kAvalancheLevel, Thing::SnowHeap, true, false},
    {"GateStone", sampledata::kStoneGateLevel, Thing::GateStone, false, true},
    {"MagicStone", sampledata::kSlidingStonesLevel, Thing::MagicStone, false, false},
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

    // Presses at the object's drawn middle, each once the units are home and it takes one, until
    // it is done; false when it never is.
    bool PressUntil(Game::Level& level, Game::GameObject& object, const std::function<bool()>& done)
    {
        auto* map = dynamic_cast<Game::MapObject*>(&object);
        for (int press = 0; press < 8; ++press)
        {
            if (!RunUntil([&] { return done() || (Idle(level) && (map == nullptr || map->NormalSelectable)); },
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
        return RunUntil(done, 1500);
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
        {
            auto* stone = First<Game::Godsend>(level);
            return stone != nullptr && stone->variant == Game::Godsend::kMagicStone ? stone : nullptr;
        }
        }
        return nullptr;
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
        }
        return false;
    }

    std::vector<int32_t> DrawnIn(Game::Level& level, const FloatRect& area)
    {
        recorder.armed = true;
        std::vector<int32_t> found = testkit::ObjectsDrawnIn(level, area, recorder);
        recorder.armed = false;
        return found;
    }
};

// Long past the work's end, with the units home again, nothing is drawn on the finished thing's
// place that was not drawn there before but what the thing itself draws in its last state: its
// last picture (with the level-22 heap's snow thrown beside the road), or nothing for what is taken
// away once its burst has faded. What reaches far beyond the place (the weather over the whole
// level) or only passes over it (a bird flying by) is not a mark on it.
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
    const int32_t own = object->ownHandle;
    const FloatRect place{object->x, object->y, object->width, object->height};
    const std::vector<int32_t> before = DrawnIn(*level, place);

    ASSERT_TRUE(PressUntil(*level, *object, [&] { return Done(c.thing, object); }));
    ASSERT_TRUE(RunUntil([&] { return Idle(*level); }, 800));
    for (int i = 0; i < 30; ++i)
        Frame();

    constexpr float kMargin = 60.0f;
    const FloatRect near{place.x - kMargin, place.y - kMargin, place.width + 2 * kMargin, place.height + 2 * kMargin};
    const auto within = [](const FloatRect& inner, const FloatRect& outer)
    {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    };
    const std::vector<int32_t> after = DrawnIn(*level, place);
    recorder.armed = true;
    for (int32_t slot : after)
    {
        Game::GameObject& drawn = *Handle<Game::GameObject>::FromIndex(slot).Get();
        const FloatRect bounds = testkit::DrawnPictureOf(*level, drawn, recorder).Bounds();
        if (slot == own && !c.taken)
            EXPECT_TRUE(c.keepsPicture) << "the finished " << typeid(drawn).name() << " draws over (" << bounds.x
                                        << ", " << bounds.y << ") " << bounds.width << " x " << bounds.height;
        else if (std::find(before.begin(), before.end(), slot) == before.end() && within(bounds, near) &&
                 !testkit::Passing(drawn))
            ADD_FAILURE() << typeid(drawn).name() << " stays over (" << bounds.x << ", " << bounds.y << ") "
                          << bounds.width << " x " << bounds.height;
    }
    recorder.armed = false;
}

INSTANTIATE_TEST_SUITE_P(Finished, WhatStaysRunTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
