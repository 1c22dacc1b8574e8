/*
 * Tests for the fishing net. The fixture registers each image of both facings with a width that
 * tells it apart, so a draw can be read back as a list of widths, and adds a "fishing_net" balance
 * row. Put places a net of a given variant at (300,100) with an optional refresh delay. The tests
 * check how a variant picks facing, mirroring and season, and which images a draw emits. They also
 * check how the net fills, then plays its fish and full animations in order before taking clicks,
 * and how it waits when no delay is set.
 */
#include "game/buildings/FishingNet.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/level/ObjectSelection.h"

#include "LevelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
using namespace Game;

class FishingNetTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        // Idle and ready fish: 5 frames of 0.1 s (a cycle of 0.5 s); the full net 4 frames.
        for (const char* side : {"ne", "se"})
        {
            const std::string lower = std::string("data\\images\\objects\\fishingnet\\") + side + "\\";
            const std::string mixed = std::string("data\\images\\objects\\fishingnet\\") + side + "\\";
            Frames(lower + "platform", 1, 10);
            Frames(lower + "idle", 5, 20);
            Frames(lower + "idle_rings", 5, 30);
            Frames(mixed + "ready_fish", 5, 40);
            Frames(mixed + "ready_fish_winter", 5, 41);
            Frames(mixed + "full", 4, 50);
            Frames(mixed + "full_fish", 4, 60);
            Frames(mixed + "full_fish_winter", 4, 61);
            Frames(mixed + "full_rings", 4, 70);
        }
        Row("fishing_net", 1, 2.0f, 0, 4, 0, 20.0f);
    }

    // An image of n frames whose width tells it apart.
    static void Frames(const std::string& name, int n, float width)
    {
        AnimationResource* r = AddImage(name, 0, 0, width, 8);
        // Repeats frame 0 until the resource has n frames; only the count matters, since it sets
        // the cycle length at 0.1 s a frame.
        while (r->frames.Count() < n)
            r->frames.Append(r->frames.At(0));
    }

    FishingNet& Put(int32_t variant, float delta = 0.0f)
    {
        kind.variant = variant;
        placement.x = 300;
        placement.y = 100;
        placement.deltaRefreshTime = delta;
        Handle<FishingNet> net = CreateFishingNet(level, &kind, &placement);
        net->editorRecord = &kind;
        net->placementRecord = &placement;
        level->AddObject(net);
        return *net.Get();
    }

    // The widths of the quads one draw makes, in order.
    std::vector<int> Widths(FishingNet& net)
    {
        device.ClearLog();
        net.Draw(*queue);
        std::vector<int> out;
        for (const Box& b : Boxes())
            out.push_back(int(std::fabs(b.w)));
        return out;
    }

    static std::string Base(const Handle<Animation>& a)
    {
        return a->resource.Get() != nullptr ? std::string(a->resource->basePath.CStr()) : "";
    }

    ObjectEditor kind;
    GameObjectEditor placement;
};

TEST_F(FishingNetTest, TheVariantChoosesDirectionMirrorAndSeason)
{
    struct Case
    {
        int32_t variant;
        bool northEast, mirrored, winter;
    };
    // Variants 0 to 3 pick north-east or south-east with or without mirroring, and 10 to 13 give
    // the same in winter; 5 and -1 fall outside both ranges and give all false.
    for (const Case& c : {Case{0, true, false, false}, Case{1, false, false, false}, Case{2, true, true, false},
                          Case{3, false, true, false}, Case{10, true, false, true}, Case{11, false, false, true},
                          Case{12, true, true, true}, Case{13, false, true, true}, Case{5, false, false, false},
                          Case{-1, false, false, false}})
    {
        const FishingNet::Look look = FishingNet::LookOf(c.variant);
        EXPECT_EQ(look.northEast, c.northEast) << c.variant;
        EXPECT_EQ(look.mirrored, c.mirrored) << c.variant;
        EXPECT_EQ(look.winter, c.winter) << c.variant;
    }
    FishingNet& summer = Put(2, 7.0f);
    // Variant 2 is mirrored, so the full animation mirrors in x.
    EXPECT_EQ(summer.full->mirrorX, 1);
    EXPECT_EQ(summer.Info, game->objects.FindRow("fishing_net"));
    // Idle: rings, platform, then the idle net.
    EXPECT_EQ(Widths(summer), (std::vector<int>{30, 10, 20}));
    FishingNet& winter = Put(13, 7.0f);
    EXPECT_TRUE(winter.winter);
    // In winter the idle draw is only the idle net (width 20), with no rings or platform.
    EXPECT_EQ(Widths(winter), (std::vector<int>{20}));
    winter.current = winter.full;
    // The full winter net draws the winter fish (61) and then the net (50).
    EXPECT_EQ(Widths(winter), (std::vector<int>{61, 50}));
    // The fish fade in over their cycle: (f / (n - 1))^2.
    winter.current = winter.readyFish;
    winter.readyFish->elapsed = 0.25f;
    // At 0.25 s with 0.1 s frames the fish are on frame 2 of 5: (2/4)^2 = 0.25, and 0.25 × 255
    // truncates to the alpha 63 checked below.
    winter.readyFish->UpdateFrame();
    device.ClearLog();
    winter.Draw(*queue);
    const std::vector<Box> fish = Boxes();
    ASSERT_EQ(fish.size(), 2u);
    EXPECT_EQ(int(std::fabs(fish[0].w)), 41);
    EXPECT_EQ(fish[0].colour >> 24, 63u);
}

TEST_F(FishingNetTest, AFilledNetFinishesItsIdleCycleShowsTheFishThenTakesClicks)
{
    FishingNet& net = Put(1, 7.0f);
    // The placement's 7 s delay becomes the refill timer, and the net starts empty.
    EXPECT_EQ(net.refillTimer, 7.0f);
    EXPECT_EQ(net.fullness, 0.0f);
    // Full 7 s after the start, mid-way through an idle cycle.
    float t = 0.0f;
    while (net.fullness < 1.0f)
    {
        net.Update(0.01f);
        t += 0.01f;
    }
    EXPECT_NEAR(t, 7.0f, 0.02f);
    // Filling ends about 7 s in, but the idle image stays until its cycle ends, and no clicks are
    // taken yet.
    EXPECT_EQ(net.current.Get(), net.baseImage.Get());
    EXPECT_FALSE(net.NormalSelectable);
    // The idle cycle ends, the fish show for one cycle, then the full net takes clicks.
    int frames = 0;
    // The frame cap ends the loop if the image never changes.
    while (net.current.Get() == net.baseImage.Get() && frames < 100)
    {
        net.Update(0.01f);
        ++frames;
    }
    EXPECT_EQ(net.current.Get(), net.readyFish.Get());
    EXPECT_FALSE(net.NormalSelectable);
    frames = 0;
    while (net.current.Get() == net.readyFish.Get() && frames < 100)
    {
        net.Update(0.01f);
        ++frames;
    }
    // The fish stay for one cycle of five 0.1 s frames.
    EXPECT_NEAR(frames * 0.01f, 0.5f, 0.03f);
    EXPECT_EQ(net.current.Get(), net.full.Get());
    net.Update(0.01f);
    // Clicks are taken from the update after the full net shows.
    EXPECT_TRUE(net.NormalSelectable);
    EXPECT_TRUE(net.Selection->enabled);
    EXPECT_FALSE(net.refillPending);
    // The loop sound started once with the full net.
    ASSERT_NE(net.playing.Get(), nullptr);
    const SoundChannel* loop = net.playing.Get();
    for (int i = 0; i < 100; ++i)
        net.Update(0.01f);
    // After 100 updates the channel is the same object, so the loop is not restarted.
    EXPECT_EQ(net.playing.Get(), loop);
    EXPECT_EQ(net.current.Get(), net.full.Get());

    // Emptied by a worker (its last progress set the refill clock): back to idle on the next
    // update, the sound stopped.
    net.refillTimer = 20.0f;
    net.fullness = 0.0f;
    // Zero fullness with a running refill timer sends the net back to idle on this update and
    // stops its sound.
    net.Update(0.01f);
    EXPECT_EQ(net.current.Get(), net.baseImage.Get());
    EXPECT_EQ(net.playing.Get(), nullptr);
    EXPECT_FALSE(net.NormalSelectable);
}

TEST_F(FishingNetTest, WithoutARefreshTimeTheNetWaitsARandomPeriod)
{
    gMemoryManager->randomSeed = 31;
    // Reseeding replays the draw Put makes: with a refresh delay of 0 the net waits a random 10 to
    // 30 s, already pending.
    const float expected = RandomFloat(10.0f, 30.0f);
    gMemoryManager->randomSeed = 31;
    FishingNet& net = Put(0);
    EXPECT_EQ(net.refillTimer, expected);
    EXPECT_TRUE(net.refillPending);
    EXPECT_NE(net.platform->resource.Get(), nullptr);
    EXPECT_NE(net.fullRings->resource.Get(), nullptr);
}
} // namespace
