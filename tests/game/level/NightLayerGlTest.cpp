// A night level's frame on the OpenGL device, read back: the light an object gives in its shadow
// pass reaches the night target where the object stands, and the layer darkens the screen elsewhere.

#include "game/level/ShadowMap.h"
#include "game/presentation/RenderQueue.h"
#include "LevelScreenFixture.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "testkit/GlTestWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

// Gives light over a rectangle of the playfield.
class Lamp : public GameObject
{
public:
    void DrawShadow(RenderQueue& queue) override
    {
        queue.DrawImageBatched(nullptr, light, FloatRect{0.0f, 0.0f, 1.0f, 1.0f}, Color{{255, 255, 255, 255}});
    }
    FloatRect light;
};

int Red(uint32_t argb)
{
    return int((argb >> 16) & 0xFF);
}

class NightLayerGl : public levelscreen::LevelScreenTest
{
protected:
    void SetUp() override
    {
        LevelScreenTest::SetUp();
        SDL_Window* window = glTestWindow();
        ASSERT_NE(nullptr, window) << SDL_GetError();
        // The level is drawn by OpenGL instead of the recording device; the window shows the
        // playfield's top-left 64 x 48 pixels.
        grDone(false);
        grSetDevice(nullptr);
        ASSERT_EQ(0, grInit(64, 48, 32, false, 0, window));
    }

    void TearDown() override
    {
        gRenderQueue = nullptr;
        queue.reset();
        LevelScreenTest::TearDown();
    }

    // One frame of the game's drawing with the level as the current screen.
    void Frame()
    {
        ASSERT_TRUE(queue->BeginFrame());
        game->Render(*queue);
        queue->EndFrame();
        grEndScene(nullptr, nullptr);
    }

    std::vector<uint32_t> Screen()
    {
        std::vector<uint32_t> px;
        EXPECT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 64, 48, px));
        return px;
    }

    std::vector<uint32_t> NightTarget(ShadowMap& layer)
    {
        std::vector<uint32_t> px;
        EXPECT_TRUE(grGetDevice()->ReadPixels(layer.target->renderTarget->colour, 0, 0, 64, 64, px));
        return px;
    }

    std::unique_ptr<RenderQueue> queue;
};

TEST_F(NightLayerGl, ALampLightsItsShareOfTheNightTargetAndTheScreenUnderIt)
{
    // A bright water picture on a night level.
    Put("data/images/levels/level_07/water_00.png", prestest::SolidPng(4, 4, prestest::Rgba(200, 200, 200, 255)));
    folder.Put("data/images/levels/level_07/water.xml",
               "<animation name=\"water\"><frame><sprite width=\"1024\" height=\"768\" x=\"0\" y=\"0\"/></frame>"
               "</animation>");
    fileForgetListings();
    LoadAnimationFile(PoolString("data\\images\\levels\\level_07\\water.xml"));
    PutMetadata(7, "<Field Name=\"Weather\"><SimpleField Name=\"Night\" Value=\"true\"/></Field>");
    Load(7);
    auto* layer = dynamic_cast<ShadowMap*>(level->weatherOverlay.Get());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->fog, 0);
    Handle<Lamp> lamp = CreateObject<Lamp>();
    level->AddObject(lamp);
    game->currentScreen = level;
    queue = std::make_unique<RenderQueue>();
    gRenderQueue = queue.get();

    // The playfield's 1024 x 768 take the middle three quarters of the square target's width (texel
    // columns 8 to 56) and its whole height: a texel is 21.33 playfield pixels wide and 12 high.
    struct Case
    {
        FloatRect light;
        int x0, y0, x1, y1; // texels wholly inside the light
        bool cornerLit;     // the window's corner of the playfield is under the light
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 300.0f, 240.0f}, 8, 0, 21, 19, true},
        {{600.0f, 396.0f, 300.0f, 240.0f}, 37, 33, 49, 52, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.light.x);
        lamp->light = c.light;
        level->Update(0.017f);
        level->elapsed = 1.0f;
        Frame();
        const std::vector<uint32_t> target = NightTarget(*layer);
        ASSERT_EQ(target.size(), 64u * 64u);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                const uint32_t texel = target[size_t(y * 64 + x)];
                const bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                // One texel of blur either side of the light's edges is left unjudged.
                const bool outside = x < c.x0 - 1 || x > c.x1 + 1 || y < c.y0 - 1 || y > c.y1 + 1;
                if (inside)
                {
                    ASSERT_EQ(texel, 0xFFFFFFFFu) << x << ", " << y;
                }
                else if (outside)
                {
                    ASSERT_EQ(texel, 0x08010206u) << x << ", " << y;
                }
            }

        // Under the light the water shows as it is; elsewhere the layer all but hides it.
        const std::vector<uint32_t> screen = Screen();
        ASSERT_EQ(screen.size(), 64u * 48u);
        for (const auto& [x, y] : {std::pair{20, 12}, std::pair{50, 40}})
        {
            const int red = Red(screen[size_t(y * 64 + x)]);
            if (c.cornerLit)
                EXPECT_GE(red, 190) << x << ", " << y;
            else
                EXPECT_LE(red, 12) << x << ", " << y;
        }
    }
}

} // namespace
