// The storm of a level file's weather: buildings freeze away from heat, the troll feels the
// warmth, and the clouds and shadow contributions go through the storm's own target.

#include "../ambience/WeatherLevelFixture.h"

#include "game/ambience/Blizzard.h"
#include "game/buildings/BuildingLevelFixture.h"
#include "game/buildings/DruidHut.h"
#include "game/units/Yeti.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Game;

// Draws one quad of its own colour into whatever target is current.
class Glow : public GameObject
{
public:
    void DrawShadow(RenderQueue& queue) override
    {
        queue.DrawImageBatched(nullptr, FloatRect{100.0f, 100.0f, 50.0f, 50.0f},
                               FloatRect{0.0f, 0.0f, 1.0f, 1.0f}, Color{{1, 2, 3, 4}});
    }
};

class BlizzardTest : public weathertest::WeatherTestOn<buildingtest::BuildingLevelTest>
{
protected:
    void StartStorm(const char* flag)
    {
        ObjectInfo& row = BalanceRow("druid hut");
        row.woodCost = 6;
        row.peopleCost = 1;
        row.timeCost = 3.0f;
        PutWeather(5, std::string("<SimpleField Name=\"") + flag + "\" Value=\"true\"/>");
        Start(5);
        Give(10);
        People(3.0f);
    }

    Blizzard& Storm() { return *dynamic_cast<Blizzard*>(level->weatherOverlay.Get()); }

    // A broken hut on a build place at the point, its repair ordered as a click would.
    DruidHut& OrderedHut(float x, float y)
    {
        BuildPlace& place = AddPlace(0, x, y);
        Handle<DruidHut> hut = CreateDruidHut();
        hut->broken = true;
        place.AttachBuilding(hut);
        hut->StartAction();
        EXPECT_NE(QueuedJob(*hut.Get()), nullptr);
        return *hut.Get();
    }

    // A plain object flagged as a heat source, centred on the point, warming `radius` pixels
    // (0.6 of its range, the range found so that the product is the radius exactly).
    GameObject& Heat(FloatPoint centre, float radius)
    {
        float range = radius / 0.6f;
        while (0.6f * range < radius)
            range = std::nextafter(range, 1e9f);
        while (0.6f * range > radius)
            range = std::nextafter(range, 0.0f);
        EXPECT_EQ(0.6f * range, radius);
        heatRecords.push_back(std::make_unique<GameObjectEditor>());
        heatRecords.back()->range = range;
        Handle<GameObject> source = CreateObject<GameObject>();
        source->placementRecord = heatRecords.back().get();
        source->x = centre.x - 10.0f;
        source->y = centre.y - 10.0f;
        source->width = 20.0f;
        source->height = 20.0f;
        source->burning = true;
        level->AddObject(source);
        return *source.Get();
    }

    std::vector<std::unique_ptr<GameObjectEditor>> heatRecords;
};

TEST_F(BlizzardTest, WithoutHeatEveryBuildingFreezesAndItsOrderEndsOnce)
{
    StartStorm("Blizzard");
    DruidHut& hut = OrderedHut(300.0f, 300.0f);
    EXPECT_EQ(Stock()[1], 4);
    Step();
    EXPECT_TRUE(hut.frozen);
    EXPECT_TRUE(main->frozen);
    // The repair was called off and refunded.
    EXPECT_EQ(QueuedJob(hut), nullptr);
    EXPECT_EQ(Stock()[1], 10);

    // Frozen it stays: an order given now is not called off again.
    hut.StartAction();
    ASSERT_NE(QueuedJob(hut), nullptr);
    Step(30);
    EXPECT_NE(QueuedJob(hut), nullptr);
    EXPECT_TRUE(hut.frozen);
}

TEST_F(BlizzardTest, HeatKeepsABuildingWarmOnlyStrictlyWithinItsReach)
{
    StartStorm("Blizzard");
    DruidHut& hut = OrderedHut(300.0f, 300.0f);
    const FloatPoint corner{hut.x, hut.y};
    // The top-left corner exactly at the reach: frozen; one pixel nearer: warm.
    GameObject& heat = Heat({corner.x, corner.y - 40.0f}, 40.0f);
    ASSERT_EQ(std::hypot(corner.x - (heat.x + heat.width * 0.5f), corner.y - (heat.y + heat.height * 0.5f)),
              40.0f);
    Step();
    EXPECT_TRUE(hut.frozen);
    heat.y += 1.0f;
    Step();
    EXPECT_FALSE(hut.frozen);
    // The main building far away froze all the same.
    EXPECT_TRUE(main->frozen);
    // The fire goes out: the hut freezes.
    heat.burning = false;
    Step();
    EXPECT_TRUE(hut.frozen);
}

TEST_F(BlizzardTest, ASandstormFreezesNothingButTheTrollStillFeelsTheWarmth)
{
    for (const char* flag : {"Sandstorm", "Blizzard"})
    {
        SCOPED_TRACE(flag);
        CloseLevel();
        StartStorm(flag);
        const bool sand = std::string(flag) == "Sandstorm";
        EXPECT_EQ(Storm().sandstorm, sand);
        DruidHut& hut = OrderedHut(300.0f, 300.0f);
        Handle<Yeti> yeti = CreateYeti();
        yeti->x = 600.0f;
        yeti->y = 400.0f;
        yeti->width = 30.0f;
        yeti->height = 30.0f;
        level->AddObject(yeti);
        Step();
        EXPECT_EQ(hut.frozen, !sand);
        EXPECT_EQ(QueuedJob(hut) != nullptr, sand);
        EXPECT_FALSE(yeti->warm);
        Heat({yeti->x + 10.0f, yeti->y + 10.0f}, 40.0f);
        Step();
        EXPECT_TRUE(yeti->warm);
    }
}

TEST_F(BlizzardTest, CloudsNeverPassTheirBudget)
{
    StartStorm("Blizzard");
    int32_t most = 0;
    for (int32_t i = 0; i < 600; ++i)
    {
        Step();
        most = std::max(most, Storm().particles.Count());
        ASSERT_LE(Storm().particles.Count(), 10);
    }
    EXPECT_GE(most, 8);
}

TEST_F(BlizzardTest, CollectTargetsListsHeatAndBuildingsInScreenOrder)
{
    StartStorm("Blizzard");
    DruidHut& hut = OrderedHut(300.0f, 300.0f);
    GameObject& heat = Heat({50.0f, 50.0f}, 20.0f);
    Storm().CollectTargets();
    ASSERT_EQ(Storm().heatSources.Count(), 1);
    EXPECT_EQ(Storm().heatSources.ItemAt(0).Get(), &heat);
    std::vector<GameObject*> buildings;
    for (int32_t i = 0; i < Storm().buildings.Count(); ++i)
        buildings.push_back(dynamic_cast<GameObject*>(Storm().buildings.ItemAt(i).Get()));
    EXPECT_EQ(buildings, (std::vector<GameObject*>{main, &hut}));
}

// The storm's frame: its own set-up (not the night layer's) and its two passes.
TEST_F(BlizzardTest, TheStormDrawsItsCloudsIntoItsTargetAndStretchesIt)
{
    for (const char* flag : {"Blizzard", "Sandstorm"})
    {
        SCOPED_TRACE(flag);
        CloseLevel();
        StartStorm(flag);
        const bool sand = std::string(flag) == "Sandstorm";
        Blizzard& storm = Storm();
        // Its own set-up: no night or fog body ran.
        EXPECT_EQ(storm.fog, 0);
        EXPECT_EQ(storm.strength, 1.0f);
        EXPECT_EQ(storm.time, 0.0f);
        EXPECT_EQ(storm.puffs.Count(), 0);
        EXPECT_EQ(storm.layer, 30);
        ASSERT_NE(storm.target.Get(), nullptr);
        EXPECT_EQ(storm.target->width, 64);
        EXPECT_EQ(storm.target->height, 64);
        Handle<Glow> glow = CreateObject<Glow>();
        level->AddObject(glow);
        Step(70);
        ASSERT_GT(storm.particles.Count(), 0);

        const std::vector<weathertest::DrawnWith> frame = DrawFrameWithBlend();
        // Cleared to white at alpha 0 (fade 1), never the night's dark.
        int64_t target = -1;
        for (const auto& [surface, colour] : clears)
        {
            EXPECT_NE(colour, 0x08010206u);
            if (colour == 0x00FFFFFFu)
                target = surface;
        }
        ASSERT_NE(target, -1);
        ASSERT_NE(target, backBuffer);
        const uint32_t cloud = sand ? 0xC8F8CE74u : 0xC8C8F0FFu;
        int32_t clouds = 0, glows = 0, stretched = 0;
        for (const weathertest::DrawnWith& d : frame)
            for (size_t v = 0; v + 6 <= d.draw.vertices.size(); v += 6)
            {
                const uint32_t c = d.draw.vertices[v].diffuse;
                if (c == cloud)
                {
                    ++clouds;
                    EXPECT_EQ(d.surface, target);
                    EXPECT_TRUE(d.Is(BlendAdditive));
                }
                if (c == 0x04010203u && d.surface == target)
                    ++glows;
                if (c == (sand ? 0xFFF8CE74u : 0xFFFFFFFFu) && d.draw.textures[0] != 0 &&
                    d.surface == backBuffer && d.Is(DefaultDrawState))
                {
                    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
                    for (size_t k = v; k < v + 6; ++k)
                    {
                        left = std::min(left, d.draw.vertices[k].x);
                        right = std::max(right, d.draw.vertices[k].x);
                        top = std::min(top, d.draw.vertices[k].y);
                        bottom = std::max(bottom, d.draw.vertices[k].y);
                    }
                    if (std::fabs(left + 171.0f) < 0.6f && std::fabs(right - 1195.0f) < 0.6f &&
                        std::fabs(top) < 0.6f && std::fabs(bottom - 768.0f) < 0.6f)
                        ++stretched;
                }
                // The night's tint never shows.
                EXPECT_NE(c, 0xFFFFFFF0u);
            }
        EXPECT_EQ(clouds, storm.particles.Count());
        EXPECT_EQ(glows, 1);
        EXPECT_EQ(stretched, 1);
    }
}
} // namespace
