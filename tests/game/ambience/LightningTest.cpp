// Lightning strikes of a level file: the flash after the delay, drawn on the screen and into the
// storm's target, then the thunder, then the strike goes.

#include "WeatherLevelFixture.h"

#include "game/ambience/Blizzard.h"
#include "game/ambience/Lightning.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

std::string Strikes(const std::vector<int>& times)
{
    std::string body = "<List Name=\"Lightnings\">";
    for (int t : times)
        body += "<Field><SimpleField Name=\"Time\" Value=\"" + std::to_string(t) + "\"/></Field>";
    return body + "</List>";
}

class LightningTest : public weathertest::WeatherTest
{
protected:
    // The flash quads of the frame: (alpha, drawn into a target, under the first preset).
    struct Flash
    {
        uint32_t alpha;
        bool inTarget;
        bool additive;
    };
    std::vector<Flash> Flashes()
    {
        std::vector<Flash> found;
        for (const weathertest::DrawnWith& d : DrawFrameWithBlend())
            for (size_t v = 0; v + 6 <= d.draw.vertices.size(); v += 6)
                if ((d.draw.vertices[v].diffuse & 0x00FFFFFFu) == 0x00C0C0FFu && d.draw.textures[0] == 0)
                {
                    float left = 1e9f, right = -1e9f;
                    for (size_t k = v; k < v + 6; ++k)
                        left = std::min(left, d.draw.vertices[k].x),
                        right = std::max(right, d.draw.vertices[k].x);
                    if (d.surface == backBuffer)
                    {
                        EXPECT_NEAR(left, -171.0f, 0.6f);
                        EXPECT_NEAR(right, 1195.0f, 0.6f);
                    }
                    found.push_back(
                        {d.draw.vertices[v].diffuse >> 24, d.surface != backBuffer, d.Is(BlendAdditive)});
                }
        return found;
    }
};

TEST_F(LightningTest, TheFlashFollowsItsCurveAndLightsTheStorm)
{
    PutWeather(5, "<SimpleField Name=\"Blizzard\" Value=\"true\"/>" + Strikes({3}));
    LoadLevel(5);
    ASSERT_EQ(OnScreen<Lightning>().size(), 1u);
    Lightning& strike = *OnScreen<Lightning>()[0];
    EXPECT_EQ(strike.layer, 40);
    StepPast(2.9f);
    EXPECT_EQ(strike.flash, 0.0f);
    EXPECT_TRUE(Flashes().empty());
    StepPast(3.02f);
    EXPECT_GT(strike.flash, 0.0f);

    for (const auto& [flash, alpha] : std::vector<std::pair<float, uint32_t>>{
             {0.1f, 255u}, {0.5f, uint32_t(int32_t(0.25f * 255.0f))}, {0.65f, 102u}, {1.0f, 0u}})
    {
        SCOPED_TRACE(flash);
        strike.flash = flash;
        const std::vector<Flash> flashes = Flashes();
        // Once over the screen and once into the storm's target, both additive.
        ASSERT_EQ(flashes.size(), 2u);
        for (const Flash& f : flashes)
        {
            EXPECT_EQ(f.alpha, alpha);
            EXPECT_TRUE(f.additive);
        }
        EXPECT_NE(flashes[0].inTarget, flashes[1].inTarget);
    }
}

TEST_F(LightningTest, ThunderFollowsTheFlashAndTheStrikeLeavesWhenItEnds)
{
    PutSound("lightning_strike", 0.3f);
    PutWeather(5, Strikes({0}));
    LoadLevel(5);
    Lightning& strike = *OnScreen<Lightning>().at(0);
    // A delay of 0 flashes in the first step.
    Step();
    EXPECT_FLOAT_EQ(strike.flash, 1.5f * kStep);
    while (strike.flash < 1.0f)
        Step();
    EXPECT_TRUE(SoundNames().empty());
    Step();
    ASSERT_EQ(SoundNames(), std::vector<std::string>{"lightning_strike"});
    EXPECT_FALSE(Sounds()[0].loop);
    EXPECT_EQ(OnScreen<Lightning>().size(), 1u);
    // It stays while the thunder plays and goes in the first step after it has ended.
    Step(20);
    EXPECT_EQ(OnScreen<Lightning>().size(), 1u);
    sndStop(Sounds()[0].channel->engineSound);
    Step();
    EXPECT_TRUE(OnScreen<Lightning>().empty());
    EXPECT_EQ(SoundNames().size(), 1u);
}

TEST_F(LightningTest, WithoutAThunderSoundTheStrikeLeavesInTheStepAfterTheFlash)
{
    PutWeather(5, Strikes({1, 0}));
    LoadLevel(5);
    ASSERT_EQ(OnScreen<Lightning>().size(), 2u);
    Lightning& late = *OnScreen<Lightning>()[0];
    EXPECT_EQ(late.delay, 1.0f);
    Step();
    while (OnScreen<Lightning>().size() == 2u && OnScreen<Lightning>()[1]->flash < 1.0f)
        Step();
    ASSERT_EQ(OnScreen<Lightning>().size(), 2u);
    Step();
    ASSERT_EQ(OnScreen<Lightning>().size(), 1u);
    EXPECT_EQ(OnScreen<Lightning>()[0], &late);
    EXPECT_TRUE(Sounds().empty());
}
} // namespace
