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

    static bool Same(const testkit::DrawnPicture::Triangle& a, const testkit::DrawnPicture::Triangle& b)
    {
        return a.a.x == b.a.x && a.a.y == b.a.y && a.b.x == b.b.x && a.b.y == b.b.y && a.c.x == b.c.x &&
               a.c.y == b.c.y;
    }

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

    // The draws the object makes with every effect faded but those given: the screen's own and the
    // ones it draws itself.
    std::vector<host::RecordedDraw> DrawsWith(Game::Level& level, Game::GameObject& object,
                                              const std::vector<Game::ParticlesObject*>& owned,
                                              const std::set<Game::ParticlesObject*>& shown = {})
    {
        std::vector<std::pair<Game::ParticlesObject*, float>> faded;
        const auto fade = [&](Game::ParticlesObject* effect)
        {
            if (effect != nullptr && shown.count(effect) == 0)
            {
                faded.emplace_back(effect, effect->alphaFactor);
                effect->alphaFactor = 0.0f;
            }
        };
        for (Game::ParticlesObject* effect : All<Game::ParticlesObject>(level))
            fade(effect);
        for (Game::ParticlesObject* effect : owned)
            if (std::none_of(faded.begin(), faded.end(), [&](const auto& f) { return f.first == effect; }))
                fade(effect);
        recorder.armed = true;
        std::vector<host::RecordedDraw> draws = testkit::DrawsOf(level, &object, recorder);
        recorder.armed = false;
        for (const auto& [effect, factor] : faded)
            effect->alphaFactor = factor;
        return draws;
    }

    // The particles of the effect as its drawer draws them: the triangles drawn with it shown that
    // are not drawn with it faded.
    testkit::DrawnPicture ParticlesOf(Game::Level& level, Game::GameObject& drawer,
                                      Game::ParticlesObject& effect,
                                      const std::vector<Game::ParticlesObject*>& owned)
    {
        const testkit::DrawnPicture with =
            testkit::PictureOfDraws(DrawsWith(level, drawer, owned, {&effect}));
        const testkit::DrawnPicture without = testkit::PictureOfDraws(DrawsWith(level, drawer, owned));
        testkit::DrawnPicture particles;
        for (size_t i = 0; i < with.triangles.size(); ++i)
            if (std::none_of(without.triangles.begin(), without.triangles.end(),
                             [&](const auto& t) { return Same(t, with.triangles[i]); }))
            {
                particles.triangles.push_back(with.triangles[i]);
                particles.boxes.push_back(with.boxes[i]);
            }
        return particles;
    }

    // What an object of the level shows under its effects: its own body, or, for one with no
    // picture of its own, the bodies of the objects that stand on the level (not passing by, not an
    // effect, not laid on the ground) drawn where the particles are.
    testkit::DrawnPicture PictureUnder(Game::Level& level, Game::GameObject& owner,
                                       const FloatRect& particles,
                                       const std::vector<Game::ParticlesObject*>& owned)
    {
        testkit::DrawnPicture own = testkit::PictureOfDraws(DrawsWith(level, owner, owned));
        if (!own.Empty())
            return own;
        recorder.armed = true;
        const std::vector<int32_t> slots = testkit::ObjectsDrawnIn(level, particles, recorder);
        recorder.armed = false;
        testkit::DrawnPicture under;
        for (int32_t slot : slots)
        {
            Game::GameObject& other = *Handle<Game::GameObject>::FromIndex(slot).Get();
            if (&other == &owner || dynamic_cast<Game::ParticlesObject*>(&other) != nullptr ||
                testkit::Passing(other) || other.layer < 0)
                continue;
            const testkit::DrawnPicture body = testkit::PictureOfDraws(DrawsWith(level, other, owned));
            under.triangles.insert(under.triangles.end(), body.triangles.begin(), body.triangles.end());
            under.boxes.insert(under.boxes.end(), body.boxes.begin(), body.boxes.end());
        }
        return under;
    }

    // Each effect that has particles plays on the picture under it: most of what it draws lies over
    // that picture.
    void ExpectEffectsOnTheirObject(Game::Level& level, Game::GameObject& owner,
                                    const std::vector<Game::ParticlesObject*>& owned, const char* when)
    {
        for (Game::ParticlesObject* effect : owned)
        {
            if (effect == nullptr || effect->items.Count() == 0)
                continue;
            // A self-drawing effect is a drawer of its own; the others are drawn by their owner.
            Game::GameObject& drawer = effect->selfManaged ? *effect : owner;
            const testkit::DrawnPicture particles = ParticlesOf(level, drawer, *effect, owned);
            if (particles.Empty())
                continue;
            ++effectsSeen;
            const testkit::DrawnPicture under = PictureUnder(level, owner, particles.Bounds(), owned);
            const FloatRect box = particles.Bounds();
            // Over it, not hidden under it: in the level's drawing the picture comes first.
            recorder.armed = true;
            const testkit::DrawnPicture everything =
                testkit::PictureOfDraws(testkit::DrawsOf(level, nullptr, recorder));
            recorder.armed = false;
            const auto at = [&](const testkit::DrawnPicture::Triangle& t)
            {
                for (size_t i = 0; i < everything.triangles.size(); ++i)
                    if (Same(everything.triangles[i], t))
                        return long(i);
                return -1L;
            };
            long lastUnder = -1, firstParticle = long(everything.triangles.size());
            for (const auto& t : under.triangles)
                lastUnder = std::max(lastUnder, at(t));
            for (const auto& t : particles.triangles)
                if (const long i = at(t); i >= 0)
                    firstParticle = std::min(firstParticle, i);
            EXPECT_LT(lastUnder, firstParticle)
                << effect->fileName.CStr() << " " << when << " is drawn under the picture";
            EXPECT_GE(particles.ShareWhere([&](FloatPoint p) { return under.Covers(p); }), 0.5f)
                << effect->fileName.CStr() << " " << when << ": its particles about (" << box.x << ", "
                << box.y << ") " << box.width << " x " << box.height
                << " lie off the picture of what it belongs to (" << under.Bounds().x << ", "
                << under.Bounds().y << ") " << under.Bounds().width << " x " << under.Bounds().height;
        }
    }

    // The object's body as drawn now, kept for the comparison of the stages.
    void KeepLook(Game::Level& level, Game::GameObject& object,
                  const std::vector<Game::ParticlesObject*>& owned, const std::string& stage)
    {
        looks.emplace_back(stage, DrawsWith(level, object, owned));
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
        KeepLook(level, *iceberg, owned, "the whole iceberg");
        ASSERT_TRUE(PressWhenOffered(level, *iceberg));
        ASSERT_TRUE(RunUntil([&] { return iceberg->stage == 1; }, 600));
        // The fire burns under it while it waits to melt.
        ASSERT_TRUE(RunUntil([&] { return fire->started && fire->items.Count() > 0; }, 20));
        for (int i = 0; i < 6; ++i)
            Frame();
        KeepLook(level, *iceberg, owned, "the half-melted iceberg");
        ExpectEffectsOnTheirObject(level, *iceberg, owned, "while it burns");
        ASSERT_TRUE(RunUntil([&] { return iceberg->footprintState == 1; }, 600));
        KeepLook(level, *iceberg, owned, "the melted iceberg");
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
                KeepLook(level, *ship, owned, "the ship at stage " + std::to_string(stage));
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
        KeepLook(level, *snowman, owned, "the snowman's first ball");
        for (int32_t stage = 1; stage <= 3; ++stage)
        {
            ASSERT_TRUE(PressWhenOffered(level, *snowman)) << stage;
            ASSERT_TRUE(
                RunUntil([&] { return snowman->stage == stage || snowman->dust->items.Count() > 0; }, 600));
            ExpectEffectsOnTheirObject(level, *snowman, owned, "while it is built");
            ASSERT_TRUE(RunUntil([&] { return snowman->stage == stage; }, 600)) << stage;
            KeepLook(level, *snowman, owned, "the snowman at stage " + std::to_string(stage));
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
