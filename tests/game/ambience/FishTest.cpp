/*
 * Drives fish ambience through whole level loads. A level with spawn zones gets one fish manager,
 * which lists the zones in screen order and drops any zone removed from the level. At each period
 * of the FishSettings time, the manager draws from the shared random seed in a fixed order: the
 * chance, then which of the two fish images, then which zone. Only after those draws does it put a
 * fish inside that zone's rectangle. The tests steer the draws by searching for a seed whose
 * successive values give the wanted choices, then follow one fish through its jump, splash sound
 * and removal.
 */
#include "game/ambience/Fish.h"
#include "game/ambience/FishManager.h"
#include "game/ambience/FishSpawnZone.h"

#include "game/presentation/Animation.h"
#include "tests/game/ambience/AnimalLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;
using animaltest::ChoiceOf;
using animaltest::NextSeed;

const char* const kZone = "Objects\\Decorations\\fishSpawnZone";
const std::string kFish = "data\\images\\objects\\Decorations\\Fishes\\";

// Builds the level-file field that carries the fish period and chance, both given as the raw
// attribute text.
std::string FishSettings(const std::string& time, const std::string& chance)
{
    return "<Field Name=\"FishSettings\"><SimpleField Name=\"Time\" Value=\"" + time +
           "\"/><SimpleField Name=\"Chance\" Value=\"" + chance + "\"/></Field>";
}

class FishTest : public animaltest::AnimalLevelTest
{
protected:
    void SetUp() override
    {
        AnimalLevelTest::SetUp();
        // The last two frame values are the draw offset: the quad search below expects each fish
        // drawn at its point moved by (-8, -6).
        fish3 = PutFramedAnimation(kFish + "fish3", {4, 16, 12, -8, -6});
        fish4 = PutFramedAnimation(kFish + "fish4", {4, 16, 12, -8, -6});
        PutSound("fish_angled");
        // The zone's rectangle sits 10 right and 20 down from the record and is 100 x 50, so a
        // zone placed at (100, 200) covers x 110 to 210 and y 220 to 270, the bounds fish
        // positions are checked against.
        Prototype(kZone, 64, 0, {10, 20, 100, 50});
    }

    // Read again on every call, so it follows the manager of whichever level was loaded last.
    FishManager* Manager() { return dynamic_cast<FishManager*>(level->fishManager.Get()); }

    // Steps until the manager's clock is one step short of the time.
    void StepBefore(float time)
    {
        // Each step adds 0.017, so for a time of 1 the loop stops near 0.969; the next step
        // reaches about 0.986, still short, and the one after crosses the period.
        while (Manager()->elapsed + 2 * 0.017f < time)
            Step();
    }

    AnimationResource* fish3 = nullptr;
    AnimationResource* fish4 = nullptr;
};

TEST_F(FishTest, TheFirstZoneBringsTheManagerAndZonesLeaveItsListWithTheScreen)
{
    // A level without zones never gets a manager: its slot stays 0 and no fish comes in 200 steps.
    LoadWith(1, {}, FishSettings("1", "100"));
    EXPECT_EQ(level->fishManager.Slot(), 0);
    EXPECT_TRUE(OnScreen<FishManager>().empty());
    Step(200);
    EXPECT_TRUE(OnScreen<Fish>().empty());

    LoadWith(2, {{kZone, 100, 200}, {kZone, 400, 300}}, FishSettings("1", "100"));
    ASSERT_EQ(OnScreen<FishManager>().size(), 1u);
    // Both zones share one manager, and it is the one the level holds.
    EXPECT_EQ(OnScreen<FishManager>()[0], Manager());
    std::vector<FishSpawnZone*> zones = OnScreen<FishSpawnZone>();
    ASSERT_EQ(zones.size(), 2u);
    ASSERT_EQ(Manager()->zones.Count(), 2);
    // The manager's list keeps the zones in the order they stand on the screen.
    EXPECT_EQ(Manager()->zones.ItemAt(0).Get(), zones[0]);
    // The touch rectangle at the record.
    EXPECT_EQ(zones[1]->x, 410.0f);
    EXPECT_EQ(zones[1]->y, 320.0f);
    EXPECT_EQ(zones[1]->width, 100.0f);
    EXPECT_EQ(zones[1]->height, 50.0f);

    // Removing a zone takes it out of the manager's list at once, and the manager stays although
    // its first zone is gone.
    level->RemoveObject(Handle<>::FromIndex(zones[0]->ownHandle));
    ASSERT_EQ(Manager()->zones.Count(), 1);
    EXPECT_EQ(Manager()->zones.ItemAt(0).Get(), zones[1]);
    EXPECT_EQ(OnScreen<FishManager>().size(), 1u);
}

TEST_F(FishTest, OneChanceAtEveryPeriodRolledForChanceImageAndZoneInThatOrder)
{
    // Each row gives a period, a chance, the value the chance draw should yield and whether a fish
    // comes; a draw equal to the chance still releases one.
    struct Row
    {
        const char* time;
        const char* chance;
        uint32_t roll; // RandomInt (0, 100)
        bool released;
    };
    const std::vector<Row> rows = {{"1", "50", 50, true}, {"1", "50", 51, false}, {"1", "100", 100, true},
                                   {"0.5", "1", 0, true}, {"0", "100", 0, false}, {"1", "0", 0, false}};
    int32_t number = 3;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.time) + " " + row.chance + " " + std::to_string(row.roll));
        LoadWith(number++, {{kZone, 100, 200}, {kZone, 400, 300}}, FishSettings(row.time, row.chance));
        // A time of 0 still needs a clock point to step to, so 1 is used and the row checks that
        // nothing is drawn there.
        const float period = std::stof(row.time) == 0.0f ? 1.0f : std::stof(row.time);
        StepBefore(period);
        // Nothing was rolled before the period.
        const uint32_t quiet = Seed();
        Step();
        EXPECT_TRUE(OnScreen<Fish>().empty());
        // The chance, then image 1 and the first zone.
        uint32_t seed = 1;
        // Searches for a seed whose next three values give the row's roll out of 101, the second
        // image (fish4) and the first of the two zones.
        for (;; ++seed)
        {
            const uint32_t a = NextSeed(seed), b = NextSeed(a), c = NextSeed(b);
            if (ChoiceOf(a) % 101 == row.roll && ChoiceOf(b) % 2 == 1 && ChoiceOf(c) % 2 == 0)
                break;
        }
        // The extra step short of the period left the seed untouched, so no draw happens between
        // periods.
        EXPECT_EQ(Seed(), quiet);
        Seed() = seed;
        Step();
        const std::vector<Fish*> fish = OnScreen<Fish>();
        // With a time or chance of 0, no value is drawn at all.
        const bool rolled = std::string(row.time) != "0" && std::string(row.chance) != "0";
        if (!rolled)
        {
            EXPECT_EQ(Seed(), seed);
            EXPECT_TRUE(fish.empty());
            continue;
        }
        if (!row.released)
        {
            // A failed chance consumes exactly one value; the image and zone are never drawn.
            EXPECT_EQ(Seed(), NextSeed(seed));
            EXPECT_TRUE(fish.empty());
            continue;
        }
        ASSERT_EQ(fish.size(), 1u);
        EXPECT_EQ(fish[0]->animation->resource.Get(), fish4);
        EXPECT_GE(fish[0]->x, 110.0f);
        EXPECT_LE(fish[0]->x, 210.0f);
        EXPECT_GE(fish[0]->y, 220.0f);
        EXPECT_LE(fish[0]->y, 270.0f);
        // Then nothing until the next period.
        const uint32_t after = Seed();
        // For a period of 1 this is int(58.8) - 3 = 55 steps, which ends before the next period,
        // so a fish already out draws nothing from the seed.
        Step(int32_t(period / 0.017f) - 3);
        EXPECT_EQ(Seed(), after);
    }
}

TEST_F(FishTest, AFishJumpsOnceInsideItsZoneSplashesAndLeavesAStepAfterItsCycle)
{
    // A period of 0.1 over 600 steps of 0.017 gives about 100 chances at 100 percent, and seen
    // counts each fish once per step it is listed.
    LoadWith(20, {{kZone, 100, 200}}, FishSettings("0.1", "100"));
    // Many jumps: each lies in the zone, edges included.
    int seen = 0;
    for (int i = 0; i < 600; ++i)
    {
        Step();
        for (Fish* fish : OnScreen<Fish>())
        {
            ++seen;
            EXPECT_GE(fish->x, 110.0f);
            EXPECT_LE(fish->x, 210.0f);
            EXPECT_GE(fish->y, 220.0f);
            EXPECT_LE(fish->y, 270.0f);
        }
    }
    EXPECT_GT(seen, 50);

    // One fish followed through its jump.
    LoadWith(21, {{kZone, 100, 200}}, FishSettings("100", "100"));
    StepBefore(100.0f);
    // Two steps carry the clock past the period, after StepBefore's margin.
    Step(2);
    std::vector<Fish*> fish = OnScreen<Fish>();
    ASSERT_EQ(fish.size(), 1u);
    Fish& jumper = *fish[0];
    const Handle<> keep = Handle<>::FromIndex(jumper.ownHandle);
    // Drawn at its point by the frame's offset.
    bool drawn = false;
    // Looks for a six-vertex quad whose top-left corner is the fish's point moved by the frame
    // offset (-8, -6).
    for (const host::RecordedDraw& d : DrawFrame())
        for (size_t q = 0; q + 6 <= d.vertices.size(); q += 6)
        {
            float left = 1e9f, top = 1e9f;
            for (size_t v = q; v < q + 6; ++v)
            {
                left = std::min(left, d.vertices[v].x);
                top = std::min(top, d.vertices[v].y);
            }
            drawn = drawn || (std::fabs(left - (jumper.x - 8.0f)) < 1e-3f &&
                              std::fabs(top - (jumper.y - 6.0f)) < 1e-3f);
        }
    EXPECT_TRUE(drawn);
    const size_t soundsBefore = SoundNames().size();
    std::vector<int32_t> splashFrames;
    int steps = 0;
    // The animation handle's slot drops to 0 when the jump cycle ends; the 200-step cap stops a
    // stuck animation from hanging the test.
    while (jumper.animation.Slot() > 0 && steps++ < 200)
    {
        Step();
        // A sound added since the last one recorded marks a splash, and its frame is kept, or -1
        // if the animation had already gone.
        if (SoundNames().size() > soundsBefore + splashFrames.size())
            splashFrames.push_back(jumper.animation.Slot() > 0 ? jumper.animation->frame : -1);
    }
    // Exactly one splash, played on frame 2 of the jump.
    EXPECT_EQ(splashFrames, std::vector<int32_t>{2});
    EXPECT_EQ(SoundNames().back(), "fish_angled");
    // The cycle is over: still on the screen for this step, gone after the next.
    EXPECT_EQ(OnScreen<Fish>().size(), 1u);
    Step();
    EXPECT_TRUE(OnScreen<Fish>().empty());
}

TEST_F(FishTest, WithEveryZoneGoneAReleaseIsSkipped)
{
    LoadWith(22, {{kZone, 100, 200}}, FishSettings("1", "100"));
    FishSpawnZone* zone = OnScreen<FishSpawnZone>().at(0);
    level->RemoveObject(Handle<>::FromIndex(zone->ownHandle));
    // The manager stays with an empty list once its only zone is removed.
    ASSERT_EQ(Manager()->zones.Count(), 0);
    StepBefore(1.0f);
    const uint32_t seed = Seed();
    // These two steps cross the period.
    Step(2);
    // Only the chance was rolled.
    EXPECT_EQ(Seed(), NextSeed(seed));
    EXPECT_TRUE(OnScreen<Fish>().empty());
    // The manager survives a release with no zone to use.
    EXPECT_EQ(OnScreen<FishManager>().size(), 1u);
}
} // namespace
