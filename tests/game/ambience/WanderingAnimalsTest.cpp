/*
 * Drives wandering decoration animals and the oriented walkers (lizard and beaver) through the
 * animal level fixture. Each test puts framed images and a prototype, loads a level that places
 * the animal, and then steps the level. Before a step that must make a choice, the test writes the
 * shared random seed with a value found by SeedGiving or by searching NextSeed and ChoiceOf, so
 * the result of that choice is known. The expected distances assume each Step advances 0.017 s.
 * Whether the seed has moved shows whether a step drew from the generator, so the tests use it to
 * tell a choice apart from plain motion.
 */
#include "game/ambience/DecorationAnimals.h"

#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "tests/game/ambience/AnimalLevelFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;
using animaltest::ChoiceOf;
using animaltest::NextSeed;
using animaltest::SeedGiving;

// Prefix shared by four of the kinds; the frog's folder is spelled out in full, in lower case.
const std::string kDeco = "data\\images\\objects\\Decorations\\";

// One animal kind. Showing relies on the i-th entry of images naming the animal's i-th image
// handle, so the order must match the animal's members.
struct AnimalKind
{
    const char* prototype;
    int32_t type;
    int32_t variant;
    std::string folder;
    std::vector<std::string> images; // in member order
};

// Indexes into this table are used elsewhere: they select the rows of the tables in the choice
// test and the mods in the speed test, and tests pick entries such as kKinds[1] (stoat) and
// kKinds[4] (butterfly).
const std::vector<AnimalKind> kKinds = {
    {"Objects\\Decorations\\Hedgehog1",
     60,
     0,
     kDeco + "Hedgehogs\\Hedgehog1\\",
     {"idle", "move_e", "move_ne", "move_se"}},
    {"Objects\\Decorations\\Stoat1",
     62,
     0,
     kDeco + "Stoats\\Stoat1\\",
     {"idle", "move_e", "move_ne", "move_se"}},
    {"Objects\\Decorations\\Rabbit2",
     65,
     1,
     kDeco + "Rabbits\\Rabbit2\\",
     {"idle", "eat", "move_e", "move_ne", "move_se"}},
    {"Objects\\Decorations\\Frog",
     66,
     3,
     "data\\images\\objects\\decorations\\frog\\",
     {"idle", "eat", "move_n", "move_ne", "move_e", "move_se", "move_s"}},
    {"Objects\\Decorations\\Butterfly3", 61, 2, kDeco + "Butterflies\\Butterfly3\\", {"ne", "se"}},
};

class WanderingAnimalsTest : public animaltest::AnimalLevelTest
{
protected:
    // The kind's images: rests of one frame (every update ends their cycle), moves of `moveFrames`.
    void PutKind(const AnimalKind& kind, int32_t moveFrames, FloatRect touch = {0, 0, 400, 300})
    {
        for (const std::string& image : kind.images)
        {
            // A prefix test for "move". The butterfly (type 61) has no rest images, so both of its
            // images get the moving frame count.
            const bool moves = image.rfind("move", 0) == 0 || kind.type == 61;
            PutFramedAnimation(kind.folder + image, {moves ? moveFrames : 1, 20, 20, 0, 0});
        }
        // The touch rectangle decides the walk area. The speed test shows the walk starting at the
        // rectangle's centre, offset by its corner.
        Prototype(kind.prototype, kind.type, kind.variant, touch);
    }

    // The name of the image the animal shows, upper case when it faces west.
    std::string Showing(const WanderingAnimal& animal, const AnimalKind& kind)
    {
        // Finds which of the kind's images is current by comparing handle slots.
        for (size_t i = 0; i < kind.images.size(); ++i)
            if (animal.images[i].Slot() == animal.current.Slot())
            {
                // Keeps what follows the last '_': "move_ne" gives "ne". For "idle" or the
                // butterfly's "se", rfind returns npos and npos + 1 wraps to 0, so the whole name
                // is kept.
                std::string name = kind.images[i].substr(kind.images[i].rfind('_') + 1);
                // A mirrored image is taken as facing west, so its name is returned in upper case.
                if (animal.current->mirrorX)
                    for (char& c : name)
                        c = char(std::toupper(static_cast<unsigned char>(c)));
                return name;
            }
        // Returned when the current image is none of the kind's, so a comparison against any
        // expected name fails.
        return "?";
    }
};

// For every kind, each entry of its table is forced in turn by a seed whose next choice is that
// entry's index, and the image shown after one step is checked.
TEST_F(WanderingAnimalsTest, EachKindChoosesFromItsOwnTable)
{
    // By the choice value r mod the table's size; "=" keeps the facing it had; upper case faces west.
    const std::vector<std::vector<std::string>> tables = {
        {"=idle", "=idle", "=idle", "ne", "e", "se", "NE", "E", "SE"},
        {"=idle", "=idle", "=idle", "=idle", "=idle", "ne", "e", "se", "NE", "E", "SE"},
        {"=idle", "=idle", "=idle", "=idle", "=idle", "=idle", "=idle", "=idle", "=eat", "ne", "e", "se",
         "NE", "E", "SE"},
        {"=idle", "=idle", "=idle", "=idle", "=idle", "=idle", "=idle", "=eat", "n", "ne", "e", "se", "s",
         "SE", "E", "NE"},
        {"ne", "se", "NE", "SE"},
    };
    for (size_t k = 0; k < kKinds.size(); ++k)
    {
        const AnimalKind& kind = kKinds[k];
        SCOPED_TRACE(kind.prototype);
        PutKind(kind, 1);
        // The level number is k + 1, so each kind loads its own level file.
        LoadWith(int32_t(k + 1), {{kind.prototype, 100, 100}});
        WanderingAnimal& animal = *OnScreen<WanderingAnimal>().at(0);
        const std::vector<std::string>& table = tables[k];
        // From the top: the rests that follow keep the west facing of the moves before them.
        for (int32_t r = int32_t(table.size()) - 1; r >= 0; --r)
        {
            SCOPED_TRACE(r);
            // A leading '=' marks a rest, which keeps the facing it had before the step.
            const bool rest = table[size_t(r)][0] == '=';
            const bool flies = kind.type == 61;
            // The butterfly chooses only once its flight time has run out.
            for (int guard = 0; flies && animal.timer - 0.017f > 0.0f && guard < 1000; ++guard)
                Step();
            // Taken before the step, because a rest inherits this facing and the expected name
            // must be upper-cased to match.
            const bool westBefore = animal.current->mirrorX != 0;
            // A seed whose next choice, taken modulo the table's size, is r.
            const uint32_t seed = SeedGiving(uint32_t(table.size()), uint32_t(r), 37 * uint32_t(r) + 5);
            Seed() = seed;
            Step();
            std::string want = rest ? table[size_t(r)].substr(1) : table[size_t(r)];
            if (rest && westBefore)
                for (char& c : want)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(Showing(animal, kind), want);
            // A move takes a second step; only the butterfly's timer reads it.
            const uint32_t after = rest ? NextSeed(seed) : NextSeed(NextSeed(seed));
            EXPECT_EQ(Seed(), after);
            if (flies)
                EXPECT_FLOAT_EQ(animal.timer, 3.0f * float(after >> 16) / 65535.0f + 3.0f);
            else
                EXPECT_EQ(animal.timer, 0.0f);
        }
    }
}

TEST_F(WanderingAnimalsTest, MovesAtTheKindsSpeedDiagonalsSlowerByOnePointFour)
{
    // One move to force, its image index in kind.images, and the displacement it must produce.
    struct Row
    {
        size_t kind;
        uint32_t r;   // the move's choice value
        size_t image; // the image it picks
        float speed;  // pixels per second
        float dx, dy; // the direction's share of the straight step
    };
    // About 0.714. Each axis of a diagonal step covers this share of a straight step.
    const float diagonal = 1.0f / 1.4f;
    // For example, {1, 9, 1, 50, -1, 0}: stoat entry 9 is "E", a mirrored move_e walking west at
    // 50 px/s.
    const std::vector<Row> rows = {{0, 4, 1, 10, 1, 0},
                                   {0, 3, 2, 10, diagonal, -diagonal},
                                   {1, 9, 1, 50, -1, 0},
                                   {2, 10, 2, 40, 1, 0},
                                   {2, 14, 4, 40, -diagonal, diagonal},
                                   {3, 10, 4, 40, 1, 0},
                                   {3, 8, 2, 40, 0, -1},
                                   {3, 12, 6, 40, 0, 1},
                                   {3, 15, 3, 40, -diagonal, -diagonal}};
    // The table sizes of the first four kinds, matching the tables in the choice test.
    const std::vector<uint32_t> mods = {9, 11, 15, 16};
    // Counts up from 10 so that each row loads a fresh level.
    int32_t number = 10;
    for (const Row& row : rows)
    {
        const AnimalKind& kind = kKinds[row.kind];
        SCOPED_TRACE(std::string(kind.prototype) + " r " + std::to_string(row.r));
        // Sixty move frames keep the move running through the ten measured steps; the unchanged
        // seed afterwards checks that no cycle ended.
        PutKind(kind, 60, {10, 20, 400, 300});
        LoadWith(number++, {{kind.prototype, 100, 100}});
        WanderingAnimal& animal = *OnScreen<WanderingAnimal>().at(0);
        // It starts in the middle of its rectangle, which lies at the touch rectangle's corner.
        EXPECT_EQ(animal.walk.x, 10.0f + 200.0f);
        EXPECT_EQ(animal.walk.y, 20.0f + 150.0f);
        // The object's box lies at the placed 100 plus the touch rectangle's x offset of 10, and
        // its height is the rectangle's 300.
        EXPECT_EQ(animal.x, 110.0f);
        EXPECT_EQ(animal.height, 300.0f);
        // Until the roll of a cycle end picks the move; the pick's step does not move.
        int guard = 0;
        // Loops until both the image and the west facing match the row.
        while ((animal.current.Slot() != animal.images[row.image].Slot() ||
                (animal.current->mirrorX != 0) != (row.dx < 0.0f)) &&
               guard++ < 1000)
        {
            // Reseeded on every pass because only a step that ends a cycle draws, and the forced
            // value must be waiting when it does.
            Seed() = SeedGiving(mods[row.kind], row.r);
            Step();
        }
        ASSERT_LT(guard, 1000);
        const FloatPoint start = animal.walk;
        const uint32_t seed = Seed();
        Step(10);
        // Distance per step. For the stoat, 50 * 0.017 = 0.85 px, so ten steps cover 8.5 px
        // straight, or about 6.07 px on each axis of a diagonal.
        const float s = row.speed * 0.017f;
        EXPECT_NEAR(animal.walk.x - start.x, 10 * row.dx * s, 1e-3f);
        EXPECT_NEAR(animal.walk.y - start.y, 10 * row.dy * s, 1e-3f);
        EXPECT_EQ(Seed(), seed);
    }
}

TEST_F(WanderingAnimalsTest, EdgesTurnTheWalkMidCycle)
{
    // The stoat walks a 40 x 20 rectangle at the origin, so its walk starts at (20, 10).
    const AnimalKind& stoat = kKinds[1];
    PutKind(stoat, 60, {0, 0, 40, 20});
    LoadWith(20, {{stoat.prototype, 300, 300}});
    WanderingAnimal& animal = *OnScreen<WanderingAnimal>().at(0);
    ASSERT_EQ(animal.width, 40.0f);
    ASSERT_EQ(animal.x, 300.0f);
    // ne, facing east.
    int guard = 0;
    while (Showing(animal, stoat) != "ne" && guard++ < 1000)
    {
        // Entry 5 of the stoat's table of 11 is "ne".
        Seed() = SeedGiving(11, 5);
        Step();
    }
    ASSERT_LT(guard, 1000);
    const uint32_t seed = Seed();
    // About 0.607 px on each axis per step. From (20, 10) going north-east it reaches y = 0 after
    // about 16.5 steps, before it reaches x = 40, so the first turn is to "se".
    const float d = 50.0f * 0.017f / 1.4f;
    std::vector<std::string> turns;
    std::string shown = Showing(animal, stoat);
    for (int i = 0; i < 120; ++i)
    {
        const FloatPoint before = animal.walk;
        Step();
        // Every step moves d across and d up or down, whatever it turns to.
        EXPECT_NEAR(std::fabs(animal.walk.x - before.x), d, 1e-4f);
        EXPECT_NEAR(std::fabs(animal.walk.y - before.y), d, 1e-4f);
        const std::string now = Showing(animal, stoat);
        if (now != shown)
        {
            turns.push_back(now);
            // Turned where it crossed the edge.
            const bool vertical = now == "se" || now == "SE" ? animal.walk.y < 0.0f : animal.walk.y > 20.0f;
            const bool horizontal =
                (now == "NE" || now == "SE") ? animal.walk.x > 40.0f : animal.walk.x < 0.0f;
            EXPECT_TRUE(vertical || horizontal) << now << " at " << animal.walk.x << ", " << animal.walk.y;
            shown = now;
        }
    }
    // No cycle ended and nothing was drawn from the generator.
    EXPECT_EQ(Seed(), seed);
    ASSERT_GE(turns.size(), 4u);
    EXPECT_EQ(turns[0], "se");
    // After the turns the walk stays within one step of the rectangle horizontally.
    EXPECT_GE(animal.walk.x, -d);
    EXPECT_LE(animal.walk.x, 40.0f + d);
}

TEST_F(WanderingAnimalsTest, AButterflyFliesThreeToSixSecondsThenChoosesAtACycleEnd)
{
    // With one frame per image, every step ends a cycle, so the choice comes on the first step
    // after the flight time runs out.
    const AnimalKind& butterfly = kKinds[4];
    PutKind(butterfly, 1);
    LoadWith(21, {{butterfly.prototype, 100, 100}});
    WanderingAnimal& animal = *OnScreen<WanderingAnimal>().at(0);
    for (int flight = 0; flight < 3; ++flight)
    {
        const float time = animal.timer;
        EXPECT_GE(time, 3.0f);
        EXPECT_LE(time, 6.0f);
        const uint32_t seed = Seed();
        int steps = 0;
        // The first step that changes the seed is the one that chose a new flight.
        while (Seed() == seed && steps < 1000)
        {
            Step();
            ++steps;
        }
        // For example, a 3.4 s flight takes ceil(200 - 0.001) = 200 steps; the 1e-3 keeps an exact
        // multiple of 0.017 from rounding up.
        EXPECT_EQ(steps, int(std::ceil(time / 0.017f - 1e-3f)) + 0) << time;
    }
}

// With no area to walk in, the animal starts at the origin and must keep turning back without
// leaving it.
TEST_F(WanderingAnimalsTest, AZeroSizeRectangleTurnsTheAnimalWithoutFailing)
{
    const AnimalKind& hedgehog = kKinds[0];
    PutKind(hedgehog, 60, {0, 0, 0, 0});
    LoadWith(22, {{hedgehog.prototype, 100, 100}});
    WanderingAnimal& animal = *OnScreen<WanderingAnimal>().at(0);
    // Entry 3 of the hedgehog's table of 9 is "ne".
    Seed() = SeedGiving(9, 3);
    for (int i = 0; i < 200; ++i)
        Step();
    // A hedgehog's diagonal step is about 0.12 px on each axis, so 0.2 allows about one step away
    // from the origin.
    EXPECT_LE(std::fabs(animal.walk.x), 0.2f);
    EXPECT_LE(std::fabs(animal.walk.y), 0.2f);
}

class OrientedWalkersTest : public animaltest::AnimalLevelTest
{
protected:
    void PutSet(const std::string& folder, int32_t frames)
    {
        // Only five directions are put; the lizard test still checks all eight of its directions.
        for (const char* d : {"n", "nw", "w", "sw", "s"})
            PutFramedAnimation(folder + "\\" + d, {frames, 20, 20, 0, 0});
    }
};

TEST_F(OrientedWalkersTest, TheLizardWalksItsDirectionAndTurnsBackAtTheCorner)
{
    PutSet("Data\\Images\\objects\\decorations\\lizzard\\walk", 2);
    // Type 138 makes a lizard with variant 1 and a beaver with variant 2.
    Prototype("Objects\\decoration_lizzard", 138, 1, {0, 0, 400, 300});
    Prototype("Objects\\decoration_corner", 138, 1, {0, 0, 20, 20});
    Prototype("Objects\\decoration_other", 138, 3, {0, 0, 400, 300});
    LoadWith(30, {{"Objects\\decoration_lizzard", 100, 100}, {"Objects\\decoration_other", 100, 100}});
    // Variant 3 of the kind makes nothing.
    ASSERT_EQ(OnScreen<DecorationAnimal>().size(), 1u);
    auto& lizard = *OnScreen<DecorationLizzard>().at(0);
    EXPECT_TRUE(lizard.hittable);
    // The centre of the 400-wide rectangle, less 10.
    EXPECT_EQ(lizard.walk.x, 200.0f - 10.0f);
    // At 20 px/s, a straight step is 0.34 px and a diagonal one about 0.243 px on each axis.
    const float s = 20.0f * 0.017f;
    const float d = s / 1.4f;
    // Directions run clockwise from north with y downward: 0 is north, 2 east, 4 south, 6 west.
    const float steps[8][2] = {{0, -s}, {d, -d}, {s, 0}, {d, d}, {0, s}, {-d, d}, {-s, 0}, {-d, -d}};
    for (int32_t want = 0; want < 8; ++want)
    {
        SCOPED_TRACE(want);
        // RandomInt (0, 3) gives 0, then the direction.
        uint32_t seed = 1;
        // Searches for a seed whose first draw, modulo 4, is 0 and whose second, modulo 8, is the
        // wanted direction.
        for (;; ++seed)
            if (ChoiceOf(NextSeed(seed)) % 4 == 0 && ChoiceOf(NextSeed(NextSeed(seed))) % 8 == uint32_t(want))
                break;
        int guard = 0;
        // Reseeds until a step actually draws, so the searched seed is the one consumed.
        do
        {
            Seed() = seed;
            Step();
        } while (Seed() == seed && guard++ < 2000);
        ASSERT_EQ(lizard.Direction(), want);
        // A chosen walk lasts 2 s.
        EXPECT_EQ(lizard.timer, 2.0f);
        const FloatPoint before = lizard.walk;
        Step();
        EXPECT_NEAR(lizard.walk.x - before.x, steps[want][0], 1e-4f);
        EXPECT_NEAR(lizard.walk.y - before.y, steps[want][1], 1e-4f);
    }

    // At an edge a diagonal walker steps back on both axes and takes the opposite diagonal.
    LoadWith(31, {{"Objects\\decoration_corner", 100, 100}});
    auto& cornered = *OnScreen<DecorationLizzard>().at(0);
    uint32_t seed = 1;
    for (;; ++seed)
        if (ChoiceOf(NextSeed(seed)) % 4 == 0 && ChoiceOf(NextSeed(NextSeed(seed))) % 8 == 1)
            break;
    int guard = 0;
    do
    {
        Seed() = seed;
        Step();
    } while (Seed() == seed && guard++ < 2000);
    ASSERT_EQ(cornered.Direction(), 1);
    FloatPoint before = cornered.walk;
    // Keeps the position before each step, so the step that turns can be measured.
    for (guard = 0; cornered.Direction() == 1 && guard < 500; ++guard)
    {
        before = cornered.walk;
        Step();
    }
    // Direction 5, south-west, is the opposite diagonal of 1.
    ASSERT_EQ(cornered.Direction(), 5);
    EXPECT_NEAR(cornered.walk.x - before.x, -d, 1e-4f);
    EXPECT_NEAR(cornered.walk.y - before.y, d, 1e-4f);
    // It stood where it could not go on to the north-east.
    EXPECT_TRUE(!(before.x < 20.0f) || !(before.y > 0.0f));
}

TEST_F(OrientedWalkersTest, TheLizardIsHoveredWhileThePointerIsOverIt)
{
    PutSet("Data\\Images\\objects\\decorations\\lizzard\\walk", 2);
    // The 60 x 40 rectangle placed at (500, 400) covers x 500 to 560 and y 400 to 440.
    Prototype("Objects\\decoration_lizzard", 138, 1, {0, 0, 60, 40});
    LoadWith(32, {{"Objects\\decoration_lizzard", 500, 400}});
    auto& lizard = *OnScreen<DecorationLizzard>().at(0);
    struct Row
    {
        FloatPoint at;
        bool hovered;
    };
    // (561, 420) is one pixel past the right edge and so not hovered, while (501, 439) lies just
    // inside the opposite corner.
    for (const Row& row : std::vector<Row>{{{530, 420}, true},
                                           {{530, 421}, true},
                                           {{700, 100}, false},
                                           {{501, 439}, true},
                                           {{561, 420}, false}})
    {
        level->OnMouseHover(row.at);
        EXPECT_EQ(lizard.hovered, row.hovered) << row.at.x << ", " << row.at.y;
    }
}

TEST_F(OrientedWalkersTest, ABeaverRunsAfterEatingOrSittingAndRestsTwiceAsLong)
{
    for (const char* set : {"eat", "seat", "run"})
        PutSet(std::string("Data\\Images\\objects\\decorations\\beaver\\") + set, 2);
    Prototype("Objects\\decoration_beaver", 138, 2, {0, 0, 400, 300});
    LoadWith(33, {{"Objects\\decoration_beaver", 100, 100}});
    auto& beaver = *OnScreen<DecorationBeaver>().at(0);
    EXPECT_TRUE(beaver.hittable);
    // Steps until the beaver is running, so each round starts from a run.
    for (int guard = 0; beaver.currentSet.Slot() != beaver.run.Slot() && guard < 200; ++guard)
        Step();
    for (const uint32_t k : {1u, 2u})
    {
        SCOPED_TRACE(k);
        ASSERT_EQ(beaver.currentSet.Slot(), beaver.run.Slot());
        // An odd roll once the run's time is out, then k - 1 by three and direction 6.
        uint32_t seed = 1;
        for (;; ++seed)
        {
            // Three consecutive draws: an odd a ends the run, b modulo 3 selects eat (1) or sit
            // (2), and c modulo 8 gives the direction.
            const uint32_t a = NextSeed(seed), b = NextSeed(a), c = NextSeed(b);
            if ((ChoiceOf(a) & 1u) && ChoiceOf(b) % 3 == k && ChoiceOf(c) % 8 == 6)
                break;
        }
        int guard = 0;
        do
        {
            Seed() = seed;
            Step();
        } while (Seed() == seed && guard++ < 2000);
        const Handle<OrientedAnimation>& rest = k == 1 ? beaver.eat : beaver.sit;
        ASSERT_EQ(beaver.currentSet.Slot(), rest.Slot());
        EXPECT_EQ(beaver.Direction(), 6);
        // The rest lasts 4 s, twice the run's 2 s checked below.
        EXPECT_EQ(beaver.timer, 4.0f);
        EXPECT_EQ(rest->Direction(6)->playMode, 3);
        // Resting, it stays where it is and, at the cycle end, always runs on whatever the roll.
        const FloatPoint at = beaver.walk;
        const uint32_t before = Seed();
        guard = 0;
        while (beaver.currentSet.Slot() == rest.Slot() && guard++ < 200)
        {
            EXPECT_EQ(beaver.walk.x, at.x);
            EXPECT_EQ(beaver.walk.y, at.y);
            Step();
        }
        ASSERT_EQ(beaver.currentSet.Slot(), beaver.run.Slot());
        // At the rest's cycle end two draws are taken and the direction comes from the second,
        // whatever the first one was.
        const uint32_t direction = ChoiceOf(NextSeed(NextSeed(before))) % 8;
        EXPECT_EQ(beaver.Direction(), int32_t(direction));
        EXPECT_EQ(Seed(), NextSeed(NextSeed(before)));
        EXPECT_EQ(beaver.run->Direction(beaver.Direction())->playMode, 0);
        EXPECT_EQ(beaver.timer, 2.0f);
    }
}
} // namespace
