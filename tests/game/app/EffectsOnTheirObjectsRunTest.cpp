// Every sample level's effects play on the object they belong to: the level opened from the chapter
// map, its set pieces left to run and the things it offers pressed where they are drawn, one after
// another; while the units work, every effect drawn lies over its object's picture.
#include "GameRunFixture.h"

#include "game/level/Level.h"
#include "testkit/EffectsOverObjects.h"
#include "testkit/Orders.h"
#include "tools/sampledata/SamplePuzzleLevels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using gamerun::GameRunTest;

const int32_t kLevels[] = {2, 3, 4, 6, 18, 19, 23, 29, 30, 32, 34, 36, 39, 40, 42};

class EffectsOnTheirObjectsRunTest : public GameRunTest, public ::testing::WithParamInterface<int32_t>
{
protected:
    void BeforeTheMap(std::map<int32_t, int32_t>& ratings) override
    {
        ratings[sampledata::kSlidingStonesLevel] = 0;
    }

    // Each misplaced effect told of once, by its owner and its file: one owner may misplace several.
    void Look(Game::Level& level)
    {
        recorder.armed = true;
        for (const std::string& fault : testkit::MisplacedEffects(level, recorder, seen))
            if (told.insert(fault.substr(0, fault.find(": its"))).second)
                ADD_FAILURE() << fault;
        recorder.armed = false;
    }

    // Looks at the level every few frames while it plays on with no press.
    void WatchSetPieces(Game::Level& level, int looks, int framesBetween)
    {
        for (int i = 0; i < looks && Playing(level); ++i)
        {
            Look(level);
            for (int f = 0; f < framesBetween; ++f)
                Frame();
        }
    }

    // A press on everything a press would order now, then frames until the units are home a few
    // frames in a row, looked at every few frames; the number of presses.
    int OrderRound(Game::Level& level)
    {
        LetTheLevelGo(level);
        std::vector<Handle<>> offered;
        for (Game::MapObject* object : All<Game::MapObject>(level))
            if (testkit::Orderable(*object))
                offered.push_back(Handle<>::FromIndex(object->ownHandle));
        int presses = 0;
        for (const Handle<>& handle : offered)
            if (auto* object = dynamic_cast<Game::MapObject*>(handle.Get());
                object != nullptr && Playing(level) && testkit::Orderable(*object))
            {
                PressAt(ShownMiddle(*object));
                Frame();
                ++presses;
            }
        int home = 0, frames = 0;
        RunUntil(
            [&]
            {
                if (!Playing(level))
                    return true;
                if (++frames % 10 == 0)
                    Look(level);
                home = UnitsIdle(level) ? home + 1 : 0;
                return home >= 4;
            },
            1500);
        return presses;
    }

    std::set<std::string> told;
    int seen = 0;
};

TEST_P(EffectsOnTheirObjectsRunTest, EachEffectPlaysOnItsObject)
{
    Game::Level* level = OpenFromTheMap(GetParam());
    ASSERT_NE(nullptr, level);
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 600));
    // The set pieces at work before any press.
    WatchSetPieces(*level, 6, 20);
    for (int round = 0; round < 3 && Playing(*level); ++round)
        if (OrderRound(*level) == 0)
            break;
    // And those the last presses started, which run on once the units are home (the troll that
    // wakes at its stone shows and breathes a while after the work).
    WatchSetPieces(*level, 30, 3);
    // Every level shows an effect at work.
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, EffectsOnTheirObjectsRunTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<int32_t>& info)
                         { return "Level" + std::to_string(info.param); });
} // namespace
