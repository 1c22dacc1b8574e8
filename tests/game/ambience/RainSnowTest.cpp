// Rain and snowfall as a level's weather runs them: strength from the level file, spawning by the
// shared generator, the darkening and the drops as the level's frame draws them.

#include "WeatherLevelFixture.h"

#include "game/presentation/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
using namespace Game;
using weathertest::Entry;
using weathertest::List;

// The shared generator, stepped on its own from a seed.
struct Draws
{
    uint32_t seed;
    uint32_t Step()
    {
        seed = seed * 214013u + 2531011u;
        return seed;
    }
    float U() { return float(Step() >> 16) * float(1.0 / 65535.0); }
    float Range(float a, float b)
    {
        return float(double(std::min(a, b)) + double(U()) * (double(std::max(a, b)) - std::min(a, b)));
    }
    uint32_t Mod(uint32_t n)
    {
        const uint32_t s = Step();
        return (s ^ (s >> 15)) % n;
    }
};

class RainSnowTest : public weathertest::WeatherTest
{
protected:
    // A level whose one rain of the strength starts in the second step; the rain.
    Rain& StartRain(const std::string& power)
    {
        PutWeather(5, List({Entry("Rain", power, "-1", "1000")}));
        LoadLevel(5);
        Step(2);
        EXPECT_EQ(OnScreen<Rain>().size(), 1u);
        return *OnScreen<Rain>().at(0);
    }
};

TEST_F(RainSnowTest, StrengthGivesBudgetLifeDarkeningAndVolume)
{
    PutSound("rain", 5.0f, true);
    struct Case
    {
        const char* power;
        float intensity;
        bool darkens;
    };
    const Case cases[] = {{"150", 100.0f, true}, {"-5", 0.0f, false},  {"70", 70.0f, false},
                          {"71", 71.0f, true},   {"abc", 0.0f, false}, {"33.9", 33.9f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.power);
        CloseLevel();
        sounds.clear();
        seenChannels = int32_t(gSoundManager != nullptr ? gSoundManager->channels.Count() : 0);
        Rain& rain = StartRain(c.power);
        EXPECT_FLOAT_EQ(rain.intensity, c.intensity);
        EXPECT_EQ(rain.dropBudget, int32_t(c.intensity) * 8);
        EXPECT_FLOAT_EQ(rain.dropLife, 6.0f - c.intensity / 20.0f);
        ASSERT_EQ(Sounds().size(), 1u);
        SoundLibEntry* loop = Sounds()[0].channel->engineSound;
        ASSERT_NE(loop, nullptr);
        for (int32_t i = 0; i < 30; ++i)
        {
            Step();
            // The volume follows strength and fade in every step.
            EXPECT_FLOAT_EQ(loop->volume, rain.intensity / 100.0f * rain.power);
        }
        // The heavy rain's darkness rises over a second.
        EXPECT_FLOAT_EQ(rain.darkness, c.darkens ? 31 * kStep : 0.0f);
        Step(29);
        EXPECT_EQ(rain.darkness, c.darkens ? 1.0f : 0.0f);
        if (c.intensity == 0.0f)
        {
            EXPECT_EQ(rain.particles.Count(), 0);
        }
    }
}

TEST_F(RainSnowTest, AMissingRainSoundPlaysNothing)
{
    Rain& rain = StartRain("50");
    Step(10);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(rain.channel.Get() != nullptr ? rain.channel->engineSound : nullptr, nullptr);
}

TEST_F(RainSnowTest, DropsComeAtTheBudgetRateAndStayUnderIt)
{
    Rain& rain = StartRain("100");
    // Replayed from the rain's first step: n = trunc(budget x dt / life + remainder) a step, appended
    // while count + n stays under the budget.
    float remainder = 0.0f;
    int32_t count = 0;
    const auto play = [&]
    {
        const float s = float(800) * kStep / 1.0f + remainder;
        const int32_t n = int32_t(s);
        remainder = s - float(n);
        if (count + n < 800 && n > 0)
            count += n;
    };
    // The rain may have had its first step in the step that made it.
    if (rain.particles.Count() > 0)
        play();
    ASSERT_EQ(rain.particles.Count(), count);
    for (int32_t i = 0; i < 60; ++i)
    {
        Step();
        play();
        ASSERT_EQ(rain.particles.Count(), count) << i;
    }
    EXPECT_LT(count, 800);
    EXPECT_GT(count, 780);
}

TEST_F(RainSnowTest, OnlyTheStepsCountOfExpiredDropsIsRespawned)
{
    // At 30 the drops leave the screen in about two seconds but live 4.5: many wait below it, and
    // the step's count goes to them before the list can grow.
    Rain& rain = StartRain("30");
    Step(330);
    ASSERT_GT(rain.particles.Count(), 100);
    int32_t waitingSeen = 0;
    for (int32_t i = 0; i < 60; ++i)
    {
        const int32_t n = int32_t(float(240) * kStep / rain.dropLife + rain.spawnRemainder);
        std::vector<float> before;
        int32_t expired = 0;
        for (int32_t k = 0; k < rain.particles.Count(); ++k)
        {
            const Particle& p = rain.particles.At(k);
            before.push_back(p.y);
            expired += p.time > rain.dropLife || p.y > 768.0f;
        }
        Step();
        int32_t respawned = 0;
        for (int32_t k = 0; k < rain.particles.Count(); ++k)
        {
            const Particle& p = rain.particles.At(k);
            if (p.time == kStep)
                ++respawned;
            else if (before[size_t(k)] > 768.0f)
            {
                // Left expired: it falls on.
                EXPECT_GT(p.y, before[size_t(k)]);
                ++waitingSeen;
            }
        }
        EXPECT_EQ(respawned, std::min(n, expired)) << i;
    }
    EXPECT_GT(waitingSeen, 0);
}

TEST_F(RainSnowTest, NewDropsDrawInTheOrderOfTheirFields)
{
    // A seed whose fourth draw makes the first new drop a multidrop.
    uint32_t seed = 1;
    for (;; ++seed)
    {
        Draws probe{seed};
        probe.Step(), probe.Step(), probe.Step();
        if (probe.Mod(19) == 18)
            break;
    }
    Rain& rain = StartRain("100");
    Handle<Rain> fresh = CreateRain(100.0f, 0.0f, rain.descriptionView);
    gMemoryManager->randomSeed = seed;
    fresh->Update(kStep);
    ASSERT_EQ(fresh->particles.Count(), 13);
    Draws replay{seed};
    for (int32_t i = 0; i < fresh->particles.Count(); ++i)
    {
        SCOPED_TRACE(i);
        const Particle& p = fresh->particles.At(i);
        const float x = replay.U() * 1195.0f - 171.0f;
        const float dx = replay.U() * 0.2f - 0.3f;
        const float scale = replay.Range(0.75f, 100.0f * 0.005f + 0.85f);
        const int32_t kind = replay.Mod(19) == 18 ? 18 : 0;
        const float speed = kind == 18 ? replay.Range(300.0f, 500.0f) : replay.Range(600.0f, 800.0f);
        EXPECT_EQ(p.kind, kind);
        EXPECT_FLOAT_EQ(p.x, x);
        EXPECT_FLOAT_EQ(p.speedX, dx);
        EXPECT_FLOAT_EQ(p.size, scale);
        EXPECT_FLOAT_EQ(p.speed, speed);
        EXPECT_EQ(p.y, -32.0f);
        EXPECT_EQ(p.speedY, 1.0f);
        EXPECT_EQ(p.time, 0.0f);
    }
    EXPECT_EQ(fresh->particles.At(0).kind, 18);
    EXPECT_EQ(gMemoryManager->randomSeed, replay.seed);

    // Expired drops are respawned with the kind drawn first and x over the whole width.
    for (int32_t i = 0; i < fresh->particles.Count(); ++i)
        fresh->particles.At(i).time = 2.0f;
    gMemoryManager->randomSeed = seed;
    fresh->Update(kStep);
    Draws again{seed};
    const Particle& first = fresh->particles.At(0);
    const int32_t kind = again.Mod(19) == 18 ? 18 : 0;
    EXPECT_EQ(first.kind, kind);
    EXPECT_FLOAT_EQ(first.x - first.speedX * first.speed * kStep, again.U() * 1707.0f - 171.0f);
}

TEST_F(RainSnowTest, TheFrameDrawsTheDarkeningAndEachDropBySize)
{
    Rain& rain = StartRain("100");
    Step(120);
    ASSERT_EQ(rain.darkness, 1.0f);
    const std::vector<weathertest::DrawnWith> frame = DrawFrameWithBlend();
    const uint32_t a = uint32_t(int32_t(((1.0f - rain.power * 1.0f) * 0.25f + 0.75f) * 255.0f));
    int32_t darkening = 0;
    for (const weathertest::DrawnWith& d : frame)
        for (size_t v = 0; v + 6 <= d.draw.vertices.size(); v += 6)
            if (d.draw.vertices[v].diffuse == (a << 24 | 0x0000000Au))
            {
                ++darkening;
                EXPECT_TRUE(d.Is(BlendInverseAlpha));
                float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
                for (size_t k = v; k < v + 6; ++k)
                {
                    left = std::min(left, d.draw.vertices[k].x);
                    right = std::max(right, d.draw.vertices[k].x);
                    top = std::min(top, d.draw.vertices[k].y);
                    bottom = std::max(bottom, d.draw.vertices[k].y);
                }
                EXPECT_NEAR(left, -171.0f, 0.6f);
                EXPECT_NEAR(right, 1195.0f, 0.6f);
                EXPECT_NEAR(top, -10.0f, 0.6f);
                EXPECT_NEAR(bottom, 770.0f, 0.6f);
            }
    EXPECT_EQ(darkening, 1);

    // Every single drop: its alpha from its height, turned by -asin(dx).
    int32_t matched = 0;
    for (int32_t i = 0; i < rain.particles.Count(); ++i)
    {
        const Particle& p = rain.particles.At(i);
        if (p.kind != 0)
            continue;
        const int32_t alpha = std::clamp(
            int32_t(((1.0f - p.y / 960.0f) * 0.2f + 100.0f / 1000.0f * 0.5f) * rain.power * 255.0f), 0, 255);
        const float cx = p.x + p.size * 4.0f * 0.5f, cy = p.y + p.size * 32.0f * 0.5f;
        for (const weathertest::DrawnWith& d : frame)
            for (size_t v = 0; v + 6 <= d.draw.vertices.size(); v += 6)
            {
                const host::RecordedVertex* q = &d.draw.vertices[v];
                float mx = 0.0f, my = 0.0f;
                for (int k = 0; k < 6; ++k)
                    mx += q[k].x / 6.0f, my += q[k].y / 6.0f;
                if (std::fabs(mx - cx) > 0.5f || std::fabs(my - cy) > 0.5f ||
                    q[0].diffuse >> 24 != uint32_t(alpha))
                    continue;
                // The long side leans by the angle: from the top edge's direction.
                const float angle = std::atan2(q[4].y - q[0].y, q[4].x - q[0].x);
                EXPECT_NEAR(angle, -std::asin(p.speedX), 0.02f);
                ++matched;
            }
    }
    EXPECT_GT(matched, 100);
}
} // namespace
