// What a player's change shows, played in the whole game on the sample tree: each stage a player
// brings about by presses draws a picture of its own, and the effects that come with a stage play
// on the picture of the object they belong to.
#include "GameRunFixture.h"

#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/obstacles/Iceberg.h"
#include "game/obstacles/Ship.h"
#include "game/obstacles/TreeOUT.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/SnowMan.h"
#include "game/units/StaticNPC.h"
#include "testkit/DrawnLook.h"
#include "testkit/DrawnPicture.h"
#include "testkit/EffectsOverObjects.h"
#include "testkit/PressesWhereDrawn.h"
#include "tools/sampledata/SampleLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using gamerun::GameRunTest;

// Level 4's iceberg, set on fire and melting away; its ship built, launched, loaded, boarded and
// sailing; the tribes' tree, whose sparks and ripples start once the pipe is mended; level 32's
// snowman built in three orders.
enum class Subject
{
    Iceberg,
    Ship,
    TribesTree,
    Snowman,
};

struct StagedCase
{
    const char* name;
    int32_t level;
    Subject subject;
};

const StagedCase kStagedCases[] = {
    {"Iceberg", sampledata::kLandmarkLevel, Subject::Iceberg},
    {"Ship", sampledata::kLandmarkLevel, Subject::Ship},
    {"TribesTree", sampledata::kLandmarkLevel, Subject::TribesTree},
    {"Snowman", sampledata::kSnowLevel, Subject::Snowman},
};

class StagesShowRunTest : public GameRunTest, public ::testing::WithParamInterface<StagedCase>
{
protected:
    template <class T> static T* First(const Game::Level& level)
    {
        std::vector<T*> found = All<T>(level);
        return found.empty() ? nullptr : found.front();
    }

    static bool Idle(const Game::Level& level) { return UnitsIdle(level) && !level.inputRestricted; }

    // A press at the object's drawn middle once the units are home and it takes one; false when it
    // never does.
    bool PressWhenOffered(Game::Level& level, Game::MapObject& object)
    {
        if (!RunUntil([&] { return Idle(level) && object.NormalSelectable; }, 1500))
            return false;
        PressAt(ShownMiddle(object));
        Frame();
        return true;
    }

    // Each effect that has particles plays on the picture under it, drawn over it.
    void ExpectEffectsOnTheirObject(Game::Level& level, Game::GameObject& owner,
                                    const std::vector<Game::ParticlesObject*>& owned, const char* when)
    {
        recorder.armed = true;
        for (Game::ParticlesObject* effect : owned)
        {
            if (effect == nullptr || effect->items.Count() == 0)
                continue;
            // A self-drawing effect is a drawer of its own; the others are drawn by their owner.
            Game::GameObject& drawer = effect->selfManaged ? *effect : owner;
            const testkit::DrawnPicture particles = testkit::ParticlesOf(level, drawer, *effect, recorder);
            if (particles.Empty())
                continue;
            ++effectsSeen;
            const testkit::DrawnPicture under =
                testkit::PictureUnder(level, &owner, particles.Bounds(), recorder);
            EXPECT_TRUE(testkit::DrawnOver(level, *effect, particles, under, recorder))
                << effect->fileName.CStr() << " " << when << " is drawn under the picture";
            EXPECT_EQ("", testkit::OffThePicture(particles, under)) << effect->fileName.CStr() << " " << when;
        }
        recorder.armed = false;
    }

    // The object's body as drawn now, kept for the comparison of the stages.
    void KeepLook(Game::Level& level, Game::GameObject& object, const std::string& stage)
    {
        {
            const testkit::EffectsShown none;
            recorder.armed = true;
            looks.emplace_back(stage, testkit::DrawsOf(level, &object, recorder));
            recorder.armed = false;
        }
        EXPECT_FALSE(testkit::PictureOfDraws(looks.back().second).Empty()) << stage << " draws nothing";
    }

    // Every two stages kept look apart over the place both take.
    void ExpectStagesApart()
    {
        for (size_t i = 0; i < looks.size(); ++i)
            for (size_t j = i + 1; j < looks.size(); ++j)
            {
                const FloatRect a = testkit::PictureOfDraws(looks[i].second).Bounds(),
                                b = testkit::PictureOfDraws(looks[j].second).Bounds();
                const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
                const FloatRect both{left, top, std::max(a.x + a.width, b.x + b.width) - left,
                                     std::max(a.y + a.height, b.y + b.height) - top};
                EXPECT_GE(testkit::ShareThatDiffers(testkit::LookOf(looks[i].second, recorder, both),
                                                    testkit::LookOf(looks[j].second, recorder, both)),
                          0.05f)
                    << looks[i].first << " and " << looks[j].first << " look the same";
            }
    }

    void PlayIceberg(Game::Level& level)
    {
        Game::Iceberg* iceberg = First<Game::Iceberg>(level);
        ASSERT_NE(nullptr, iceberg);
        auto* fire = dynamic_cast<Game::ParticlesObject*>(iceberg->fire.Get());
        ASSERT_NE(nullptr, fire);
        const std::vector<Game::ParticlesObject*> owned{fire, iceberg->Dust()};
        KeepLook(level, *iceberg, "the whole iceberg");
        ASSERT_TRUE(PressWhenOffered(level, *iceberg));
        ASSERT_TRUE(RunUntil([&] { return iceberg->stage == 1; }, 600));
        // The fire burns under it while it waits to melt.
        ASSERT_TRUE(RunUntil([&] { return fire->started && fire->items.Count() > 0; }, 20));
        for (int i = 0; i < 6; ++i)
            Frame();
        KeepLook(level, *iceberg, "the half-melted iceberg");
        ExpectEffectsOnTheirObject(level, *iceberg, owned, "while it burns");
        ASSERT_TRUE(RunUntil([&] { return iceberg->footprintState == 1; }, 600));
        KeepLook(level, *iceberg, "the melted iceberg");
    }

    void PlayShip(Game::Level& level)
    {
        Game::Ship* ship = First<Game::Ship>(level);
        ASSERT_NE(nullptr, ship);
        const std::vector<Game::ParticlesObject*> owned{ship->dust0.Get(), ship->dust1.Get()};
        // The hull whole shows afloat and at its first load alike: one look for the two.
        for (int32_t stage = 0; stage <= 8; ++stage)
        {
            ASSERT_TRUE(RunUntil([&] { return ship->stage >= stage; }, 1500)) << stage;
            ASSERT_EQ(stage, ship->stage);
            if (stage != 4)
                KeepLook(level, *ship, "the ship at stage " + std::to_string(stage));
            if (stage == 8)
                break;
            // The launch runs on its own; every other stage takes a press.
            if (stage == 3)
                continue;
            ASSERT_TRUE(PressWhenOffered(level, *ship)) << stage;
            ASSERT_TRUE(RunUntil(
                [&] {
                    return ship->stage > stage ||
                           (ship->dust0.Get() != nullptr && ship->dust0->items.Count() > 0);
                },
                400));
            if (stage <= 2)
            {
                for (int i = 0; i < 3; ++i)
                    Frame();
                ExpectEffectsOnTheirObject(level, *ship, owned, "while it is built");
            }
        }
    }

    void PlayTribesTree(Game::Level& level)
    {
        Game::StaticNPC* tribesman = First<Game::StaticNPC>(level);
        Game::TrubesObstacles* pipe = First<Game::TrubesObstacles>(level);
        Game::TreeOUT* tree = First<Game::TreeOUT>(level);
        ASSERT_TRUE(tribesman != nullptr && pipe != nullptr && tree != nullptr);
        ASSERT_TRUE(PressWhenOffered(level, *tribesman));
        ASSERT_TRUE(RunUntil([&] { return Goal(139).IsComplete(); }, 1500));
        ASSERT_TRUE(PressWhenOffered(level, *pipe));
        ASSERT_TRUE(RunUntil([&] { return !pipe->broken; }, 1500));
        const std::vector<Game::ParticlesObject*> owned{tree->activeEffect.Get(), tree->waveEffect.Get()};
        ASSERT_TRUE(RunUntil(
            [&] { return tree->activeEffect->items.Count() > 0 && tree->waveEffect->items.Count() > 0; },
            600));
        for (int i = 0; i < 8; ++i)
            Frame();
        ExpectEffectsOnTheirObject(level, *tree, owned, "once the pipe is mended");
    }

    void PlaySnowman(Game::Level& level)
    {
        Game::SnowMan* snowman = First<Game::SnowMan>(level);
        ASSERT_NE(nullptr, snowman);
        const std::vector<Game::ParticlesObject*> owned{snowman->dust.Get()};
        KeepLook(level, *snowman, "the snowman's first ball");
        for (int32_t stage = 1; stage <= 3; ++stage)
        {
            ASSERT_TRUE(PressWhenOffered(level, *snowman)) << stage;
            ASSERT_TRUE(
                RunUntil([&] { return snowman->stage == stage || snowman->dust->items.Count() > 0; }, 600));
            ExpectEffectsOnTheirObject(level, *snowman, owned, "while it is built");
            ASSERT_TRUE(RunUntil([&] { return snowman->stage == stage; }, 600)) << stage;
            KeepLook(level, *snowman, "the snowman at stage " + std::to_string(stage));
        }
    }

    std::vector<std::pair<std::string, std::vector<host::RecordedDraw>>> looks;
    int effectsSeen = 0;
};

TEST_P(StagesShowRunTest, EachStageShowsAndItsEffectsPlayOnIt)
{
    const StagedCase& c = GetParam();
    Game::Level* level = OpenFromTheMap(c.level);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    switch (c.subject)
    {
    case Subject::Iceberg:
        PlayIceberg(*level);
        break;
    case Subject::Ship:
        PlayShip(*level);
        break;
    case Subject::TribesTree:
        PlayTribesTree(*level);
        break;
    case Subject::Snowman:
        PlaySnowman(*level);
        break;
    }
    ASSERT_FALSE(HasFatalFailure());
    ExpectStagesApart();
    // Every case shows an effect at work.
    EXPECT_GT(effectsSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(Played, StagesShowRunTest, ::testing::ValuesIn(kStagedCases),
                         [](const ::testing::TestParamInfo<StagedCase>& info)
                         { return std::string(info.param.name); });
} // namespace
