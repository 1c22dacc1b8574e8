/*
 * Checks the decoration animals of a loaded level: which picture each shows after a seeded draw,
 * how facing comes from the placement tag, the countdowns shared by a species, and where each
 * draws in the frame. The fixture makes one-frame pictures, so each update of an animal ends a
 * cycle and gives it one choice. Tests fix the generator with `Seed()` and `SeedGiving`, then
 * count its steps with `NextSeed` to see how many draws each update took. Animals come from
 * `LoadWith` after `Prototype` has registered their kind.
 */
#include "game/ambience/DecorationAnimals.h"

#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "tests/game/ambience/AnimalLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;
using animaltest::AnimalPlaced;
using animaltest::ChoiceOf;
using animaltest::NextSeed;
using animaltest::SeedGiving;

// Image paths are built from this prefix and looked up lowercased, as
// `GetAnimation(PoolString(...).ToLower())` shows below.
const std::string kDeco = "data\\images\\objects\\Decorations\\";

class DecorationAnimalsTest : public animaltest::AnimalLevelTest
{
protected:
    // Images of one frame: every update of the animal ends a cycle.
    AnimationResource* Still(const std::string& name, float w = 30.0f, float h = 20.0f, float x = -5.0f,
                             float y = -8.0f)
    {
        // The offset becomes the animal's offset from its record: placed at 200, 300 with the
        // default -5, -8, an animal's bounds start at 195, 292.
        return PutFramedAnimation(name, {1, w, h, x, y});
    }

    const AnimationResource* Shown(const DecorationAnimal& animal)
    {
        // A current slot of 0 means no animation was set, so the animal shows nothing and this
        // returns null.
        return animal.current.Slot() > 0 ? animal.current->resource.Get() : nullptr;
    }

    // The top-left corner of every quad of the level's frame, in drawing order (the level draws
    // once its first second has passed).
    std::vector<FloatPoint> DrawnCorners()
    {
        // Before the first second has passed the frame holds no level pictures, so the level is
        // stepped past it.
        while (level->elapsed < 1.0f)
            Step();
        std::vector<FloatPoint> out;
        for (const host::RecordedDraw& d : DrawFrame())
            for (size_t q = 0; q + 6 <= d.vertices.size(); q += 6)
            {
                // Each quad is six vertices; its top-left is the least x and least y over them, so
                // a mirrored quad gives the same corner.
                FloatPoint c{1e9f, 1e9f};
                for (size_t v = q; v < q + 6; ++v)
                    c = {std::min(c.x, d.vertices[v].x), std::min(c.y, d.vertices[v].y)};
                out.push_back(c);
            }
        return out;
    }
};

TEST_F(DecorationAnimalsTest, ElkAndGooseChooseBySixAndAlwaysRestAfterAnAction)
{
    std::vector<AnimationResource*> elk = {Still(kDeco + "Elk\\idle"), Still(kDeco + "Elk\\look"),
                                           Still(kDeco + "Elk\\shake")};
    std::vector<AnimationResource*> goose = {Still(kDeco + "Gooses\\Goose2\\idle"),
                                             Still(kDeco + "Gooses\\Goose2\\small_flitter"),
                                             Still(kDeco + "Gooses\\Goose2\\flitter")};
    Prototype("Objects\\Decorations\\Elk", 58, 0);
    Prototype("Objects\\Decorations\\Goose2", 59, 1);
    struct Row
    {
        uint32_t r;
        int elkImage;   // 0 idle, 1 look, 2 shake
        int gooseImage; // 0 idle, 1 small flitter, 2 flitter
    };
    // A draw among six: 0 to 2 keep the idle picture; 3 and 4 give the elk's shake and the goose's
    // small flitter; 5 gives the elk's look and the goose's flitter.
    const std::vector<Row> rows = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 2, 1}, {4, 2, 1}, {5, 1, 2}};
    int32_t number = 1;
    for (const Row& row : rows)
        for (const bool isElk : {true, false})
        {
            SCOPED_TRACE(std::to_string(row.r) + (isElk ? " elk" : " goose"));
            // Each row and species gets a fresh level number, so every case starts from a new load
            // with the idle picture.
            LoadWith(number++,
                     {{isElk ? "Objects\\Decorations\\Elk" : "Objects\\Decorations\\Goose2", 200, 300}});
            DecorationAnimal& animal = *OnScreen<DecorationAnimal>().at(0);
            const std::vector<AnimationResource*>& images = isElk ? elk : goose;
            ASSERT_EQ(Shown(animal), images[0]);
            // Bounds from the idle frame at the record.
            EXPECT_EQ(animal.x, 195.0f);
            EXPECT_EQ(animal.y, 292.0f);
            EXPECT_EQ(animal.width, 30.0f);
            // The seed's next draw among six gives `r`, so one step must take exactly one
            // generator step.
            const uint32_t seed = SeedGiving(6, row.r, 1000 * row.r + 7);
            Seed() = seed;
            Step();
            EXPECT_EQ(Shown(animal), images[size_t(isElk ? row.elkImage : row.gooseImage)]);
            EXPECT_EQ(Seed(), NextSeed(seed));
            // Idle, the animal keeps choosing on each cycle end, so only action rows go on to the
            // return check.
            if (row.r < 3)
                continue;
            // An action's cycle end goes back to idle without a draw.
            Step();
            // The seed stays where the first draw left it: going back to idle used no generator
            // step.
            EXPECT_EQ(Shown(animal), images[0]);
            EXPECT_EQ(Seed(), NextSeed(seed));
        }
}

TEST_F(DecorationAnimalsTest, PelicanAndPandaFaceByTheTagAsWritten)
{
    const char* const facings[] = {"s", "sw", "w", "n", "nw"};
    for (const char* f : facings)
    {
        Still(kDeco + "Pelican\\stand\\" + f);
        Still(kDeco + "Pelican\\drink\\" + f);
        Still(kDeco + "Panda\\idle\\" + f);
        Still(kDeco + "Panda\\eat\\" + f);
    }
    Prototype("Objects\\Decorations\\Pelican", 199);
    Prototype("Objects\\Decorations\\Panda", 198);
    struct Row
    {
        const char* tag;
        int facing;
    };
    // The facing index into s, sw, w, n, nw, as the tag reads: empty and "-" give 0, "3" gives 3,
    // "7" gives 4, "a" gives 4, "1x" gives 1.
    const std::vector<Row> rows = {{"", 0}, {"3", 3}, {"7", 4}, {"-", 0}, {"a", 4}, {"1x", 1}, {"4", 4}};
    std::vector<AnimalPlaced> placed;
    for (const Row& row : rows)
    {
        placed.push_back({"Objects\\Decorations\\Pelican", 10, 10, row.tag});
        placed.push_back({"Objects\\Decorations\\Panda", 10, 10, row.tag});
    }
    LoadWith(3, placed);
    std::vector<FacingAnimal*> animals = OnScreen<FacingAnimal>();
    ASSERT_EQ(animals.size(), rows.size() * 2);
    for (size_t i = 0; i < animals.size(); ++i)
    {
        // The level lists the animals in placement order, pelican then panda for each row, so i /
        // 2 picks the row and i % 2 the species.
        const Row& row = rows[i / 2];
        SCOPED_TRACE(std::string("tag '") + row.tag + "'");
        const bool pelican = i % 2 == 0;
        EXPECT_EQ(animals[i]->facing, row.facing);
        const std::string stand =
            kDeco + (pelican ? "Pelican\\stand\\" : "Panda\\idle\\") + facings[row.facing];
        const std::string act = kDeco + (pelican ? "Pelican\\drink\\" : "Panda\\eat\\") + facings[row.facing];
        EXPECT_EQ(animals[i]->stand->resource.Get(), GetAnimation(PoolString(stand.c_str()).ToLower()).Get());
        EXPECT_EQ(animals[i]->action->resource.Get(), GetAnimation(PoolString(act.c_str()).ToLower()).Get());
        EXPECT_EQ(animals[i]->action->playMode, 3);
    }
}

TEST_F(DecorationAnimalsTest, PelicansShareOneCountdownPandasAnother)
{
    Still(kDeco + "Pelican\\stand\\s");
    Still(kDeco + "Pelican\\drink\\s");
    Still(kDeco + "Panda\\idle\\s");
    Still(kDeco + "Panda\\eat\\s");
    Prototype("Objects\\Decorations\\Pelican", 199);
    Prototype("Objects\\Decorations\\Panda", 198);
    LoadWith(4, {{"Objects\\Decorations\\Pelican"},
                 {"Objects\\Decorations\\Pelican"},
                 {"Objects\\Decorations\\Panda"}});
    std::vector<FacingAnimal*> animals = OnScreen<FacingAnimal>();
    ASSERT_EQ(animals.size(), 3u);
    // RandomInt (0, 10) of at most 5: no drink, the stand goes on.
    const uint32_t seed = SeedGiving(11, 2);
    Seed() = seed;
    Step();
    // The first pelican and the panda rolled; the second pelican only counted down.
    EXPECT_EQ(Seed(), NextSeed(NextSeed(seed)));
    // The countdowns are static, one per species. The pelican's went to 9 after the first
    // pelican's roll, and the second pelican only counted it down once more in the same step.
    EXPECT_EQ(DecorationPelican::drinkCountdown, 9.0f);
    EXPECT_EQ(DecorationPanda::eatCountdown, 10.0f);
    for (int i = 0; i < 4; ++i)
    {
        Step();
        EXPECT_EQ(Seed(), NextSeed(NextSeed(seed)));
    }
    // Four steps later: the two pelicans took the pelican count down by 2 a step, 9 to 1, and the
    // one panda took its count down by 1, 10 to 6.
    EXPECT_EQ(DecorationPelican::drinkCountdown, 1.0f);
    EXPECT_EQ(DecorationPanda::eatCountdown, 6.0f);
    EXPECT_TRUE(SoundNames().empty());
    // Ten stand cycles of either pelican after the roll, the second pelican rolls again.
    Step();
    // The step that runs the pelican count out gives one more roll, which sets it back to 10; the
    // panda count keeps falling, to 5.
    EXPECT_EQ(DecorationPelican::drinkCountdown, 10.0f);
    EXPECT_EQ(DecorationPanda::eatCountdown, 5.0f);
    EXPECT_EQ(Seed(), NextSeed(NextSeed(NextSeed(seed))));
}

TEST_F(DecorationAnimalsTest, ADrinkPlaysForwardAndBackOnceWithItsSoundThenStands)
{
    PutSound("pelican");
    Still(kDeco + "Pelican\\stand\\n");
    AnimationResource* drink = PutFramedAnimation(kDeco + "Pelican\\drink\\n", {3, 30, 20, 0, 0});
    Prototype("Objects\\Decorations\\Pelican", 199);
    // Tag "3" faces n, the only direction with pictures here.
    LoadWith(5, {{"Objects\\Decorations\\Pelican", 300, 200, "3"}});
    FacingAnimal& pelican = *OnScreen<FacingAnimal>().at(0);
    // A draw among eleven of 8 starts the drink.
    Seed() = SeedGiving(11, 8);
    Step();
    ASSERT_EQ(Shown(pelican), drink);
    ASSERT_EQ(SoundNames(), std::vector<std::string>{"pelican"});
    std::vector<int32_t> frames;
    int guard = 0;
    while (Shown(pelican) == drink && guard++ < 200)
    {
        frames.push_back(pelican.current->frame);
        Step();
    }
    // Steps that stay on the same frame are folded into one, leaving the frames in the order
    // shown.
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    // Three frames forward and back again once, without a repeat of the last frame; then the stand
    // comes back.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 1}));
    EXPECT_EQ(SoundNames().size(), 1u);
    // The drink left the countdown at 10: the stand cycles that follow only count down.
    EXPECT_EQ(DecorationPelican::drinkCountdown, 10.0f);
}

TEST_F(DecorationAnimalsTest, JumpingStoatRollsEveryStepOnceItsTimeIsOut)
{
    AnimationResource* idle = Still(kDeco + "Stoats\\Stoat2\\idle");
    // The stoat's bounds come from this picture: placed at 50, 60 with offset 3, 4, its x is 53
    // and its height 50.
    AnimationResource* jump = Still(kDeco + "Stoats\\Stoat2\\jump", 40, 50, 3, 4);
    AnimationResource* look = Still(kDeco + "Stoats\\Stoat2\\look");
    Prototype("Objects\\Decorations\\Stoat2", 63);
    LoadWith(6, {{"Objects\\Decorations\\Stoat2", 50, 60}});
    DecorationJumpingStoat& stoat = *OnScreen<DecorationJumpingStoat>().at(0);
    // Bounds from the jump frame.
    EXPECT_EQ(stoat.x, 53.0f);
    EXPECT_EQ(stoat.height, 50.0f);
    EXPECT_GE(stoat.timer, 3.0f);
    EXPECT_LE(stoat.timer, 10.0f);
    uint32_t seed = Seed();
    int steps = 0;
    // A step lasts 0.017 s; the loop stops at the step that would run the timer out. Until then
    // the stoat never touches the generator.
    while (stoat.timer - 0.017f > 0.0f)
    {
        Step();
        ++steps;
        ASSERT_EQ(Seed(), seed) << steps;
    }
    struct Row
    {
        uint32_t r;
        const AnimationResource* shown;
    };
    // Each step past the timer takes one draw among six: 0, 1 and 2 keep idle, 3 gives the look.
    for (const Row& row : std::vector<Row>{{0, idle}, {2, idle}, {1, idle}, {3, look}})
    {
        seed = SeedGiving(6, row.r, 50 + row.r);
        Seed() = seed;
        Step();
        EXPECT_EQ(Shown(stoat), row.shown) << row.r;
        EXPECT_EQ(Seed(), NextSeed(seed));
    }
    // The look ends: idle with a new timer of 7u + 3.
    seed = Seed();
    Step();
    EXPECT_EQ(Shown(stoat), idle);
    // The new timer takes one step of the generator as u in 0..1, then 7u + 3: u = 0.5 gives 6.5
    // s.
    EXPECT_FLOAT_EQ(stoat.timer, 7.0f * float(NextSeed(seed) >> 16) / 65535.0f + 3.0f);
    // Once more out of time, a 5 jumps.
    while (stoat.timer - 0.017f > 0.0f)
        Step();
    // A draw of 5 among six gives the jump.
    Seed() = SeedGiving(6, 5);
    Step();
    EXPECT_EQ(Shown(stoat), jump);
}

TEST_F(DecorationAnimalsTest, EagleNestIsHappyOnTwelveAndDrawsNestSnowAndBird)
{
    AnimationResource* idle = Still("Data\\Images\\objects\\decorations\\eaglenest\\idle", 20, 20, 0, 0);
    AnimationResource* happy = Still("Data\\Images\\objects\\decorations\\eaglenest\\happy", 20, 20, 0, 0);
    Still("data\\images\\objects\\decorations\\eaglenest\\nest", 60, 30, -10, 5);
    Still("data\\images\\objects\\decorations\\eaglenest\\snow", 50, 10, -4, 2);
    Prototype("Objects\\Decorations\\EagleNest", 67);
    // The first nest's placement sets the extra field, and only that nest draws snow below.
    LoadWith(7, {{"Objects\\Decorations\\EagleNest", 400, 300, "", true},
                 {"Objects\\Decorations\\EagleNest", 600, 300}});
    std::vector<DecorationEagleNest*> nests = OnScreen<DecorationEagleNest>();
    ASSERT_EQ(nests.size(), 2u);
    // These frame times are the pictures' own speeds: one step of 0.017 s ends a cycle of each
    // one-frame picture.
    EXPECT_FLOAT_EQ(nests[0]->idle->frameTime, 0.15f);
    EXPECT_FLOAT_EQ(nests[0]->happy->frameTime, 0.125f);
    // Both nests end a cycle at every step; the first chooses first, the second after it.
    for (const uint32_t r : {12u, 0u, 11u, 12u})
    {
        SCOPED_TRACE(r);
        // The seed's next draw among thirteen gives `r`; only 12 makes the nest happy.
        const uint32_t seed = SeedGiving(13, r, 100 * r + 1);
        DecorationEagleNest& first = *nests[0];
        const Animation* target = (r == 12 ? first.happy : first.idle).Get();
        // The picture that will show moves on by one step of time if it is already current, so
        // that step is counted before the check.
        const float before = target->elapsed + (first.current.Get() == target ? 0.017f : 0.0f);
        Seed() = seed;
        Step();
        EXPECT_EQ(Shown(first), r == 12 ? happy : idle);
        // Each nest takes two generator steps: the choice, then a shift of the picture's elapsed
        // time by 3u.
        const uint32_t shift = NextSeed(NextSeed(seed));
        EXPECT_NEAR(first.current->elapsed - before, 3.0f * float(shift >> 16) / 65535.0f, 1e-4f);
        // The second nest took its two steps after the first.
        EXPECT_EQ(Seed(), NextSeed(NextSeed(shift)));
    }
    // Only the band from y 290 to 320 is kept: each nest's pictures start from y 300 with their y
    // offsets of 5 and 2.
    std::vector<FloatPoint> corners = DrawnCorners();
    // The level's other pictures (ground, panel) lie elsewhere.
    corners.erase(std::remove_if(corners.begin(), corners.end(),
                                 [](FloatPoint c) { return c.y < 290.0f || c.y > 320.0f; }),
                  corners.end());
    // Nest, snow and bird of the first; nest and bird of the second.
    ASSERT_EQ(corners.size(), 5u);
    // Corners from x 400 with the offsets: nest 390 at -10, snow 396 at -4, bird 400 at 0. The
    // second nest gives 590 and 600.
    EXPECT_EQ(corners[0].x, 390.0f);
    EXPECT_EQ(corners[1].x, 396.0f);
    EXPECT_EQ(corners[2].x, 400.0f);
    EXPECT_EQ(corners[3].x, 590.0f);
    EXPECT_EQ(corners[4].x, 600.0f);
}
} // namespace

namespace
{
// Kinds given a variant the code has no pictures for still come into being, but draw nothing at
// their place.
TEST_F(DecorationAnimalsTest, UnknownVariantsLiveOnAndDrawNothing)
{
    // Pictures of every known look, so that only the variant keeps them away.
    for (const char* image :
         {"Elk\\idle", "Gooses\\Goose1\\idle", "Gooses\\Goose2\\idle", "Stoats\\Stoat2\\jump",
          "Stoats\\Stoat2\\idle", "Hedgehogs\\Hedgehog1\\idle", "Rabbits\\Rabbit1\\idle",
          "Butterflies\\Butterfly1\\ne", "Butterflies\\Butterfly1\\se"})
        Still(kDeco + image, 20, 20, 0, 0);
    struct Row
    {
        const char* name;
        int32_t type;
        int32_t variant;
    };
    // Each row's name and variant point to no picture of the known looks; the butterfly with
    // variant 5 and the lizard with variant 0 are among them.
    const std::vector<Row> rows = {{"Objects\\Elk4", 58, 4},       {"Objects\\Goose7", 59, 7},
                                   {"Objects\\Stoat2x", 63, 1},    {"Objects\\Nest3", 67, 3},
                                   {"Objects\\Hedgehog2", 60, 2},  {"Objects\\Rabbit9", 65, 9},
                                   {"Objects\\Butterfly5", 61, 5}, {"Objects\\Lizard0", 138, 0}};
    std::vector<AnimalPlaced> placed;
    for (const Row& row : rows)
    {
        Prototype(row.name, row.type, row.variant, {0, 0, 40, 40});
        placed.push_back({row.name, 300, 500});
    }
    // Every kind is placed at 300, 500 with 40 by 40 bounds, so the band checked below covers all
    // of them.
    LoadWith(40, placed);
    // The lizard kind makes nothing for variant 0; the others stand there without a picture.
    EXPECT_EQ(OnScreen<DecorationAnimal>().size(), rows.size() - 1);
    for (const FloatPoint c : DrawnCorners())
        EXPECT_FALSE(c.x >= 290.0f && c.x <= 350.0f && c.y >= 490.0f && c.y <= 550.0f) << c.x << ", " << c.y;
    // A hundred steps must run with these animals that have no picture and raise no failure.
    Step(100);
}
} // namespace
