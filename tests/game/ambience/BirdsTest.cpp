// Birds on a loaded level: released by the level's birds manager as the level's metadata allows,
// flying through the level's own update and drawn in its frame.
#include "game/ambience/Bird.h"
#include "game/ambience/BirdsManager.h"

#include "core/Random.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"
#include "tests/game/ambience/WeatherLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Game;

const char* const kImages[] = {"BrownOwl", "Eagle", "OwlSE", "WhiteOwlSE", "Bat", "BatSE", "Pelican"};

std::string ImageOf(int32_t kind)
{
    return std::string("data\\images\\objects\\decorations\\birds\\") + kImages[kind];
}

class BirdsTest : public weathertest::WeatherTest
{
protected:
    void SetUp() override
    {
        weathertest::WeatherTest::SetUp();
        // Two frames (a wing beat is the change to the second), their box 10 above the origin.
        for (int32_t kind = 0; kind < 7; ++kind)
            PutFramedAnimation(ImageOf(kind), {2, 40.0f, 30.0f, 0.0f, -10.0f});
    }

    // Loads level 5 with the birds record (the fields given as name, value pairs), or none.
    void LoadWithBirds(const std::vector<std::pair<std::string, std::string>>& fields)
    {
        std::string body;
        if (!fields.empty())
        {
            body = "<Field Name=\"BirdsSettings\">";
            for (const auto& [name, value] : fields)
                body += "<SimpleField Name=\"" + name + "\" Value=\"" + value + "\"/>";
            body += "</Field>";
        }
        folder.Put(testkit::LevelMetadataPath(5), testkit::LevelMetadataFile(body));
        fileForgetListings();
        LoadLevel(5);
    }

    BirdsManager& Manager() { return *OnScreen<BirdsManager>().at(0); }

    // One generator step as a value in 0..1, as the birds take it.
    static float U() { return float(RandomStep() >> 16) / 65535.0f; }

    // The speed a bird of the kind draws from the seed: the default first, then its own.
    static float SpeedFrom(uint32_t seed, int32_t kind)
    {
        gMemoryManager->randomSeed = seed;
        const float v = 20.0f * U() + 80.0f;
        switch (kind)
        {
        case 1:
            return RandomFloat(130.0f, 150.0f);
        case 4:
            return RandomFloat(110.0f, 130.0f);
        case 5:
            return RandomFloat(110.0f, 130.0f) / 1.4f;
        case 0:
            return v;
        default:
            return v / 1.4f;
        }
    }

    Bird& Made(uint32_t seed, int32_t kind)
    {
        gMemoryManager->randomSeed = seed;
        Handle<Bird> bird = CreateBird(kind);
        return *bird.Get();
    }

    bool OnLevel(const Bird& bird)
    {
        return level->objects.IndexOf(Handle<>::FromIndex(bird.ownHandle)) >= 0;
    }
};

TEST_F(BirdsTest, EachKindHasItsImageGlideBobAndSpeed)
{
    LoadWithBirds({});
    struct Row
    {
        float glide, bob;
        bool diagonal;
    };
    const Row rows[] = {{0.5f, 5.0f, false}, {1.5f, 3.0f, false}, {0.5f, 3.0f, true}, {0.5f, 3.0f, true},
                        {0.0f, 5.0f, false}, {0.0f, 3.0f, true},  {0.0f, 3.0f, false}};
    for (int32_t kind = 0; kind < 7; ++kind)
    {
        SCOPED_TRACE(kind);
        const float speed = SpeedFrom(321u + uint32_t(kind), kind);
        Bird& bird = Made(321u + uint32_t(kind), kind);
        ASSERT_NE(bird.animation.Get(), nullptr);
        EXPECT_EQ(bird.animation->resource.Get(),
                  GetAnimation(PoolString(ImageOf(kind).c_str()).ToLower()).Get());
        EXPECT_EQ(bird.glideLength, rows[kind].glide);
        EXPECT_EQ(bird.bobAmplitude, rows[kind].bob);
        EXPECT_EQ(bird.amplitudeMaximum, rows[kind].bob);
        EXPECT_FLOAT_EQ(std::fabs(bird.velocityX), speed);
        EXPECT_EQ(bird.velocityY, rows[kind].diagonal ? speed : 0.0f);
        // The wings beat faster the faster the bird.
        EXPECT_FLOAT_EQ(bird.animation->frameTime, 0.1f * 50.0f / speed);
        EXPECT_EQ(bird.layer, 10);
        EXPECT_EQ(bird.width, 40.0f);
        EXPECT_EQ(bird.height, 30.0f);
        EXPECT_TRUE(OnLevel(bird));
    }
}

TEST_F(BirdsTest, AcrossBirdsStartAtEitherEdgeAndDiagonalOnesAtTheTopFacingTheirWay)
{
    LoadWithBirds({});
    std::set<bool> acrossSides, diagonalSides;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        const Bird& across = Made(seed, 0);
        const bool rightwards = across.velocityX > 0.0f;
        acrossSides.insert(rightwards);
        // Leftwards the image faces its way mirrored; both ends lie at the playfield's edges.
        EXPECT_EQ(across.x, rightwards ? -171.0f : 1195.0f);
        EXPECT_EQ(across.animation->mirrorX, rightwards ? 0 : 1);
        EXPECT_GE(across.y, -10.0f);
        EXPECT_LE(across.y, 758.0f);

        const Bird& diagonal = Made(seed, 3);
        diagonalSides.insert(diagonal.velocityX > 0.0f);
        EXPECT_EQ(diagonal.y, -10.0f);
        EXPECT_GE(diagonal.x, -171.0f);
        EXPECT_LE(diagonal.x, 1195.0f);
        EXPECT_EQ(std::fabs(diagonal.velocityX), diagonal.velocityY);
        EXPECT_EQ(diagonal.animation->mirrorX, diagonal.velocityX < 0.0f ? 1 : 0);
    }
    EXPECT_EQ(acrossSides.size(), 2u);
    EXPECT_EQ(diagonalSides.size(), 2u);
}

TEST_F(BirdsTest, ABirdFlapsThreeOrFourTimesThenGlidesAfterEveryBeatAndLeavesPastTheEdge)
{
    LoadWithBirds({});
    for (int32_t kind : {0, 1, 2, 4, 5, 6})
        for (uint32_t seed : {7u, 8u, 9u})
        {
            SCOPED_TRACE(kind * 100 + int32_t(seed));
            Bird& bird = Made(seed, kind);
            const Handle<> held = Handle<>::FromIndex(bird.ownHandle);
            int32_t beats = 0, glides = 0, firstGlideBeat = 0;
            float lastX = bird.x, lastY = bird.y;
            while (OnLevel(bird))
            {
                const bool wasGliding = bird.glideTimer > 0.0f;
                const float amplitude = bird.bobAmplitude;
                const float elapsed = bird.animation->elapsed;
                lastX = bird.x;
                lastY = bird.y;
                Step();
                const float s = std::sqrt(9.0f * kStep);
                if (wasGliding)
                {
                    // Still: the wings rest and the bob calms down.
                    EXPECT_EQ(bird.animation->elapsed, elapsed);
                    EXPECT_FLOAT_EQ(bird.bobAmplitude, std::max(0.0f, amplitude - s));
                    continue;
                }
                EXPECT_FLOAT_EQ(bird.bobAmplitude, std::min(bird.amplitudeMaximum, amplitude + s));
                if (bird.animation->previousFrame == 0 && bird.animation->frame == 1)
                {
                    ++beats;
                    if (bird.glideTimer > 0.0f)
                    {
                        EXPECT_EQ(bird.glideTimer, bird.glideLength);
                        if (glides++ == 0)
                            firstGlideBeat = beats;
                    }
                }
                ASSERT_LT(beats, 10000);
            }
            // Its path (the position less the picture's offset) went past an edge in its last
            // step, and not before.
            const float dx = bird.frameOffsetX, dy = bird.frameOffsetY;
            const bool past = bird.x - dx < -171.0f || bird.x - dx > 1195.0f || bird.y - dy > 768.0f;
            EXPECT_TRUE(past);
            EXPECT_TRUE(lastX - dx >= -171.0f && lastX - dx <= 1195.0f && lastY - dy <= 768.0f);
            if (bird.glideLength == 0.0f)
            {
                EXPECT_EQ(glides, 0);
            }
            else
            {
                EXPECT_TRUE(firstGlideBeat == 4 || firstGlideBeat == 5) << firstGlideBeat;
                // The count of beats is never reset: after the first glide every beat glides, but
                // one, when that glide came at three and the next draw asks for four.
                const int32_t flapped = beats - firstGlideBeat + 1 - glides;
                EXPECT_TRUE(flapped == 0 || (flapped == 1 && firstGlideBeat == 4)) << flapped;
            }
        }
}

TEST_F(BirdsTest, TheFrameDrawsTheBirdBobbingAtItsPlaceFacingItsWay)
{
    LoadWithBirds({});
    // A bat: it never glides, so its bob stays full.
    Bird& bird = Made(11, 4);
    // Into the 1024-wide screen.
    while (bird.x < 100.0f || bird.x > 900.0f)
        Step();
    ASSERT_GT(bird.bobAmplitude, 0.0f);
    const float top = bird.y + std::sin(5.0f * bird.bobPhase) * bird.bobAmplitude - 10.0f;
    int32_t found = 0;
    for (const host::RecordedDraw& d : DrawFrame())
        for (size_t v = 0; v + 6 <= d.vertices.size(); v += 6)
        {
            float left = 1e9f, right = -1e9f, upper = 1e9f, lower = -1e9f;
            float leftU = 0.0f, rightU = 0.0f;
            for (size_t k = v; k < v + 6; ++k)
            {
                if (d.vertices[k].x < left)
                    leftU = d.vertices[k].u0;
                if (d.vertices[k].x > right)
                    rightU = d.vertices[k].u0;
                left = std::min(left, d.vertices[k].x);
                right = std::max(right, d.vertices[k].x);
                upper = std::min(upper, d.vertices[k].y);
                lower = std::max(lower, d.vertices[k].y);
            }
            if (std::fabs(right - left - 40.0f) > 0.01f || std::fabs(lower - upper - 30.0f) > 0.01f)
                continue;
            ++found;
            EXPECT_NEAR(left, bird.x, 0.6f);
            EXPECT_NEAR(upper, top, 0.6f);
            // Flying leftwards the picture is mirrored.
            EXPECT_EQ(leftU > rightU, bird.velocityX < 0.0f);
        }
    EXPECT_EQ(found, 1);
}

// A picture drawn left of its origin does not move the edges: a bird released at the left edge
// flies in rather than being taken away at once.
TEST_F(BirdsTest, BirdsWithAPictureLeftOfItsOriginCrossFromEitherEdge)
{
    PutFramedAnimation(ImageOf(0), {2, 40.0f, 30.0f, -20.0f, -10.0f});
    gMemoryManager->randomSeed = 99u;
    LoadWithBirds({{"Owl", "true"}, {"Time", "1"}, {"Chance", "100"}, {"Value", "3"}});
    std::set<Bird*> seen;
    bool rightwards = false;
    // At most 100 px/s: none reaches the far edge in 4 s.
    while (level->elapsed < 4.0f)
    {
        Step();
        for (Bird* bird : OnScreen<Bird>())
        {
            seen.insert(bird);
            rightwards = rightwards || bird->velocityX > 0.0f;
        }
    }
    ASSERT_GE(seen.size(), 12u);
    EXPECT_TRUE(rightwards);
    EXPECT_EQ(OnScreen<Bird>().size(), seen.size());
}

TEST_F(BirdsTest, BirdsAreReleasedInTheStepsCrossingTheirTimeValueAtATime)
{
    LoadWithBirds({{"Owl", "true"}, {"Pelican", "true"}, {"Time", "5"}, {"Chance", "100"}, {"Value", "3"}});
    std::vector<float> releases;
    size_t seen = 0;
    // Neither kind can leave the screen in 11 s.
    while (level->elapsed < 11.0f)
    {
        Step();
        const std::vector<Bird*> birds = OnScreen<Bird>();
        if (birds.size() != seen)
        {
            EXPECT_EQ(birds.size(), seen + 3);
            releases.push_back(Manager().elapsed);
            seen = birds.size();
        }
        for (const Bird* bird : birds)
        {
            const AnimationResource* sheet = bird->animation->resource.Get();
            EXPECT_TRUE(sheet == GetAnimation(PoolString(ImageOf(0).c_str()).ToLower()).Get() ||
                        sheet == GetAnimation(PoolString(ImageOf(6).c_str()).ToLower()).Get());
        }
    }
    ASSERT_EQ(releases.size(), 3u);
    // The first step after the load, then the steps that pass 5 and 10.
    EXPECT_FLOAT_EQ(releases[0], kStep);
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_GE(releases[i], 5.0f * float(i));
        EXPECT_LT(releases[i], 5.0f * float(i) + kStep);
    }
}

TEST_F(BirdsTest, NoAllowedKindTakesNoKindDrawAndAZeroChanceOrTimeNeverRolls)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> fields;
        // Generator steps of the manager's first update.
        int32_t steps;
    };
    const Case cases[] = {
        {"no kind", {{"Time", "10"}, {"Chance", "100"}, {"Value", "2"}}, 1},
        {"no chance", {{"Owl", "true"}, {"Time", "10"}, {"Chance", "0"}, {"Value", "2"}}, 0},
        {"no time", {{"Owl", "true"}, {"Time", "0"}, {"Chance", "100"}, {"Value", "2"}}, 0},
        {"no record", {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoadWithBirds(c.fields);
        BirdsManager& manager = Manager();
        gMemoryManager->randomSeed = 77;
        uint32_t expected = 77;
        for (int32_t i = 0; i < c.steps; ++i)
            expected = expected * 214013u + 2531011u;
        manager.Update(kStep);
        EXPECT_EQ(gMemoryManager->randomSeed, expected);
        // Nothing ever flies.
        Step(int32_t(25.0f / kStep));
        EXPECT_TRUE(OnScreen<Bird>().empty());
        CloseLevel();
    }
}

TEST_F(BirdsTest, NoRecordPutsMoreThanAHundredBirdsInFlight)
{
    // A huge count, and a release in every step.
    LoadWithBirds({{"Bat", "true"}, {"Time", "0.017"}, {"Chance", "100"}, {"Value", "2000000000"}});
    Step();
    EXPECT_EQ(OnScreen<Bird>().size(), 100u);
    Step(200);
    EXPECT_EQ(OnScreen<Bird>().size(), 100u);
}
} // namespace
