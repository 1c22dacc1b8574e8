// The level's timed weather: the manager starts, fades and hands over the effects its metadata
// lists, through the level's own steps.

#include "WeatherLevelFixture.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/metadata/Metadata.h"
#include "testkit/DebugLog.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Game;
using weathertest::Entry;
using weathertest::List;

class WeatherEffectManagerTest : public weathertest::WeatherTest
{
};

TEST_F(WeatherEffectManagerTest, OneRainFadesInAfterItsBeginAndOutAfterItsEnd)
{
    PutSound("rain", 2.0f, true);
    PutWeather(5, List({Entry("Rain", "50", "10", "40")}));
    LoadLevel(5);
    StepPast(10.0f - kStep);
    EXPECT_TRUE(OnScreen<WeatherEffect>().empty());
    EXPECT_EQ(Manager().current.Slot(), 0);

    // The step that passes 10 only decides; the rain comes in the next one, at power 0.
    StepPast(10.0f);
    EXPECT_TRUE(OnScreen<WeatherEffect>().empty());
    Step();
    ASSERT_EQ(OnScreen<Rain>().size(), 1u);
    Rain* rain = OnScreen<Rain>()[0];
    EXPECT_EQ(Manager().current.Get(), rain);
    EXPECT_EQ(rain->power, 0.0f);
    EXPECT_EQ(rain->layer, 20);
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"rain"});
    EXPECT_TRUE(Sounds()[0].loop);

    // Up over 15 s: not yet full just before, full just after.
    const float started = level->elapsed;
    StepPast(started + 14.9f);
    EXPECT_GT(rain->power, 0.98f);
    EXPECT_LT(rain->power, 1.0f);
    StepPast(started + 15.1f);
    EXPECT_EQ(rain->power, 1.0f);

    // Full until the end time has passed, then down over 15 s.
    StepPast(40.0f);
    EXPECT_EQ(rain->power, 1.0f);
    Step();
    EXPECT_LT(rain->power, 1.0f);
    EXPECT_TRUE(Manager().fadingOut);
    StepPast(54.8f);
    EXPECT_GT(rain->power, 0.0f);
    EXPECT_EQ(OnScreen<Rain>().size(), 1u);
    // At 0 the rain leaves the screen, its loop silenced, and nothing follows.
    StepPast(55.2f);
    EXPECT_TRUE(OnScreen<WeatherEffect>().empty());
    EXPECT_EQ(Manager().current.Slot(), 0);
    EXPECT_FALSE(Sounds()[0].Playing());
    Step(60);
    EXPECT_TRUE(OnScreen<WeatherEffect>().empty());
}

TEST_F(WeatherEffectManagerTest, ANextBeginCutsTheRunningEffectShortAndTheSnowFadesAsItGoes)
{
    PutSound("rain", 2.0f, true);
    PutWeather(5, List({Entry("Snow", "20", "0", "100"), Entry("Rain", "30", "20", "60")}));
    LoadLevel(5);
    Step(2);
    ASSERT_EQ(OnScreen<SnowFall>().size(), 1u);
    SnowFall* snow = OnScreen<SnowFall>()[0];
    StepPast(20.0f);
    EXPECT_EQ(snow->power, 1.0f);
    Step();
    EXPECT_LT(snow->power, 1.0f);

    // Half way down, the flakes are drawn at half strength, additively, in list order, each
    // swaying about its place.
    StepPast(27.5f);
    ASSERT_GT(snow->particles.Count(), 0);
    const uint32_t expected = uint32_t(int32_t(snow->power * 255.0f)) << 24 | 0x00FFFFFFu;
    int32_t flakes = 0;
    for (const weathertest::DrawnWith& d : DrawFrameWithBlend())
        for (size_t v = 0; v + 6 <= d.draw.vertices.size(); v += 6)
        {
            if (d.draw.vertices[v].diffuse != expected)
                continue;
            ASSERT_LT(flakes, snow->particles.Count());
            EXPECT_TRUE(d.Is(BlendAdditive));
            const Particle& p = snow->particles.At(flakes++);
            float mx = 0.0f, my = 0.0f;
            for (size_t k = v; k < v + 6; ++k)
                mx += d.draw.vertices[k].x / 6.0f, my += d.draw.vertices[k].y / 6.0f;
            EXPECT_NEAR(mx, p.x + std::sin(p.time * 3.0f) * 15.0f * p.size + p.size * 4.0f, 0.05f);
            EXPECT_NEAR(my, p.y + p.size * 4.0f, 0.05f);
        }
    EXPECT_EQ(flakes, snow->particles.Count());

    // Once faded the snow goes and the rain takes over.
    StepPast(35.1f);
    EXPECT_TRUE(OnScreen<SnowFall>().empty());
    ASSERT_EQ(OnScreen<Rain>().size(), 1u);
    EXPECT_EQ(OnScreen<Rain>()[0]->intensity, 30.0f);
}

TEST_F(WeatherEffectManagerTest, SnowStartLevelsOpenInFullSnowOthersWait)
{
    for (const int32_t number : {31, 32, 33, 36, 37, 38, 44, 5, 30})
    {
        SCOPED_TRACE(number);
        CloseLevel();
        PutWeather(number, List({Entry("Snow", "25", "100", "200")}));
        LoadLevel(number);
        Step();
        const std::vector<SnowFall*> snow = OnScreen<SnowFall>();
        if (!IsSnowStartLevel(number))
        {
            EXPECT_TRUE(snow.empty());
            continue;
        }
        ASSERT_EQ(snow.size(), 1u);
        EXPECT_EQ(snow[0]->flakeBudget, 200);
        EXPECT_EQ(snow[0]->particles.Count(), 200);
        EXPECT_EQ(snow[0]->power, 1.0f);
        float low = 1e9f, high = -1e9f;
        for (int32_t i = 0; i < snow[0]->particles.Count(); ++i)
        {
            low = std::min(low, snow[0]->particles.At(i).y);
            high = std::max(high, snow[0]->particles.At(i).y);
        }
        // Spread over one and a half screens, then a step of falling.
        EXPECT_LT(low, 100.0f);
        EXPECT_GT(high, 1000.0f);
        EXPECT_LT(high, 1153.0f);
    }
}

TEST_F(WeatherEffectManagerTest, AnUnknownTypeIsDroppedWithOneLogLine)
{
    PutWeather(5, List({Entry("Rain", "10", "1", "2"), Entry("Snow", "10", "3", "50")}));
    LoadLevel(5);
    // No level file can name a third type; the record is changed after reading.
    MetadataNative::gMetadata.Level.Weather.WeatherEffectManager.ItemAt(0)->Type = 2;
    const size_t before = testkit::CountOf(testkit::DebugLog(), "Неизвестный тип погоды в метадате");
    StepPast(1.1f);
    EXPECT_TRUE(OnScreen<WeatherEffect>().empty());
    EXPECT_EQ(Manager().list.Count(), 1);
    EXPECT_EQ(testkit::CountOf(testkit::DebugLog(), "Неизвестный тип погоды в метадате"), before + 1);
    StepPast(3.1f);
    EXPECT_EQ(OnScreen<SnowFall>().size(), 1u);
}

TEST_F(WeatherEffectManagerTest, LevelsWithoutWeatherAndReversedTimes)
{
    // No weather record: nothing ever starts.
    LoadLevel(5);
    Step(200);
    EXPECT_TRUE(OnScreen<WeatherEffect>().empty());
    CloseLevel();

    // An end before the begin: the effect turns to fading out in its first step and is gone in
    // the next.
    PutWeather(5, List({Entry("Snow", "10", "1", "0.5")}));
    LoadLevel(5);
    StepPast(1.0f);
    Step();
    ASSERT_EQ(OnScreen<SnowFall>().size(), 1u);
    Step();
    EXPECT_TRUE(Manager().fadingOut);
    EXPECT_GT(OnScreen<SnowFall>()[0]->power, 0.0f);
    Step();
    EXPECT_TRUE(OnScreen<SnowFall>().empty());
}

TEST_F(WeatherEffectManagerTest, ThePauseStopsOnlyACurrentRain)
{
    PutSound("rain", 2.0f, true);
    PutWeather(5, List({Entry("Snow", "10", "0", "1"), Entry("Rain", "10", "1", "100")}));
    LoadLevel(5);
    Handle<AmbientSoundManager> ambience = CreateAmbientSoundManager();
    game->ambientSoundManager = ambience;
    Step(2);
    ASSERT_EQ(OnScreen<SnowFall>().size(), 1u);
    ambience->SetAmbienceVolume(true);
    ambience->SetAmbienceVolume(false);
    EXPECT_TRUE(Sounds().empty());

    StepPast(2.1f);
    ASSERT_EQ(OnScreen<Rain>().size(), 1u);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(Sounds()[0].Playing());
    ambience->SetAmbienceVolume(true);
    EXPECT_FALSE(Sounds()[0].Playing());
    ambience->SetAmbienceVolume(false);
    EXPECT_TRUE(Sounds()[0].Playing());
    game->ambientSoundManager = Handle<>();
}
} // namespace
