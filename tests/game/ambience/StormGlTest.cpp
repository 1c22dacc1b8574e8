// A storm level's frame on the OpenGL device, read back: the clouds reach the storm's target and
// the stretched target lays the storm's tinted haze over the playfield, which shows where no cloud
// is.

#include "../level/LevelScreenFixture.h"
#include "game/ambience/Blizzard.h"
#include "game/ambience/DecorationObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/quests/Altar.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "testkit/GlTestWindow.h"
#include "testkit/LevelFileWriter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace Game;

int Channel(uint32_t argb, int shift)
{
    return int((argb >> shift) & 0xFF);
}

class StormGl : public levelscreen::LevelScreenTest
{
protected:
    void SetUp() override
    {
        LevelScreenTest::SetUp();
        SDL_Window* window = glTestWindow();
        ASSERT_NE(nullptr, window) << SDL_GetError();
        // The window shows the playfield's top-left 64 x 48 pixels.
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

    void Frame()
    {
        ASSERT_TRUE(queue->BeginFrame());
        game->Render(*queue);
        queue->EndFrame();
        grEndScene(nullptr, nullptr);
    }

    std::vector<uint32_t> Read(uint32_t surface, int w, int h)
    {
        std::vector<uint32_t> px;
        EXPECT_TRUE(grGetDevice()->ReadPixels(surface, 0, 0, w, h, px));
        return px;
    }

    std::unique_ptr<RenderQueue> queue;
};

TEST_F(StormGl, TheStormLaysItsTintedHazeOverThePlayfield)
{
    // Grey water; a big plain cloud.
    Put("data/images/levels/level_07/water_00.png",
        prestest::SolidPng(4, 4, prestest::Rgba(100, 100, 100, 255)));
    folder.Put(
        "data/images/levels/level_07/water.xml",
        "<animation name=\"water\"><frame><sprite width=\"1024\" height=\"768\" x=\"0\" y=\"0\"/></frame>"
        "</animation>");
    Put("data/images/particles/snowcloud_00.png",
        prestest::SolidPng(4, 4, prestest::Rgba(255, 255, 255, 255)));
    folder.Put("data/images/particles/snowcloud.xml",
               "<animation name=\"snowcloud\"><frame><sprite width=\"100\" height=\"100\" x=\"0\" y=\"0\" "
               "realwidth=\"100\" realheight=\"100\"/></frame></animation>");
    fileForgetListings();
    LoadAnimationFile(PoolString("data\\images\\levels\\level_07\\water.xml"));
    LoadAnimationFile(PoolString("data\\images\\particles\\snowcloud.xml"));
    struct Case
    {
        const char* flag;
        int tint[3];
    };
    for (const Case& c : {Case{"Blizzard", {255, 255, 255}}, Case{"Sandstorm", {248, 206, 116}}})
    {
        SCOPED_TRACE(c.flag);
        PutMetadata(7, std::string("<Field Name=\"Weather\"><SimpleField Name=\"") + c.flag +
                           "\" Value=\"true\"/></Field>");
        Load(7);
        auto* storm = dynamic_cast<Blizzard*>(level->weatherOverlay.Get());
        ASSERT_NE(storm, nullptr);
        game->currentScreen = level;
        queue = std::make_unique<RenderQueue>();
        gRenderQueue = queue.get();
        // Frames until the corner has been seen both clear and under a cloud.
        bool clear = false, clouded = false;
        std::vector<std::pair<float, uint32_t>> samples;
        int cloudedTexels = 0;
        for (int i = 0; i < 1500 && !(clear && clouded); ++i)
        {
            level->Update(0.017f);
            if (level->elapsed < 1.0f)
                continue;
            Frame();
            const std::vector<uint32_t> target = Read(storm->target->renderTarget->colour, 64, 64);
            ASSERT_EQ(target.size(), 64u * 64u);
            for (uint32_t texel : target)
                cloudedTexels += Channel(texel, 24) > 0;
            // The window's centre, playfield (32, 24), samples the target near texel (9.5, 2); judged
            // only while the texels around it agree, so filtering cannot blur the expectation.
            int low = 255, high = 0;
            for (int y = 0; y <= 4; ++y)
                for (int x = 8; x <= 11; ++x)
                {
                    low = std::min(low, Channel(target[size_t(y * 64 + x)], 24));
                    high = std::max(high, Channel(target[size_t(y * 64 + x)], 24));
                }
            if (high - low > 3)
                continue;
            const float a = float(low + high) / 510.0f;
            samples.push_back({a, Read(0, 64, 48)[size_t(24 * 64 + 32)]});
            clear = clear || a == 0.0f;
            clouded = clouded || a > 0.5f;
        }
        // Where no cloud is the playfield shows as it is drawn (the water, lit by its caustics).
        int base[3] = {-1, -1, -1};
        for (const auto& [a, px] : samples)
            if (a == 0.0f)
                for (int k = 0; k < 3; ++k)
                {
                    EXPECT_NEAR(Channel(px, 16 - 8 * k), 100, 40);
                    base[k] = Channel(px, 16 - 8 * k);
                }
        // Under a cloud the haze: the white target, tinted by the storm, over the playfield.
        for (const auto& [a, px] : samples)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(Channel(px, 16 - 8 * k), float(base[k]) * (1.0f - a) + float(c.tint[k]) * a, 4.0f)
                    << k << " alpha " << a;
        EXPECT_TRUE(clear);
        EXPECT_TRUE(clouded);
        EXPECT_GT(cloudedTexels, 0);
        level->ReleaseObjectLinks();
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Level>();
    }
}
// The level-19 reveal lowers the storm as it spreads: once it is full the playfield shows as it
// would without any storm, clouds or not.
TEST_F(StormGl, AFullRevealClearsTheStorm)
{
    Put("data/images/particles/snowcloud_00.png",
        prestest::SolidPng(4, 4, prestest::Rgba(255, 255, 255, 255)));
    folder.Put("data/images/particles/snowcloud.xml",
               "<animation name=\"snowcloud\"><frame><sprite width=\"100\" height=\"100\" x=\"0\" y=\"0\" "
               "realwidth=\"100\" realheight=\"100\"/></frame></animation>");
    fileForgetListings();
    LoadAnimationFile(PoolString("data\\images\\particles\\snowcloud.xml"));
    GetOrCreateEditor<DecorationEditor>(PoolString("Objects\\Reveal"))->variant = DecorationObject::kRevealIn;
    GetOrCreateEditor<AltarEditor>(PoolString("Objects\\Altar"));
    folder.Put(testkit::LevelEditorsPath(19),
               testkit::LevelEditorsFile(
                   19, {},
                   {testkit::EditorElement("Objects\\Reveal", 3).Attr("x", "0").Attr("y", "0"),
                    testkit::EditorElement("Objects\\Altar", 3).Attr("x", "600").Attr("y", "500")}));
    PutMetadata(19, "<Field Name=\"Weather\"><SimpleField Name=\"Blizzard\" Value=\"true\"/></Field>");
    Load(19);
    auto* storm = dynamic_cast<Blizzard*>(level->weatherOverlay.Get());
    ASSERT_NE(storm, nullptr);
    Altar* altar = nullptr;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* found = dynamic_cast<Altar*>(level->ObjectAt(i)))
            altar = found;
    ASSERT_NE(altar, nullptr);
    game->currentScreen = level;
    queue = std::make_unique<RenderQueue>();
    gRenderQueue = queue.get();

    // The druid's cast at the altar starts the reveal; it spreads in about 19 seconds.
    altar->OnCastStart(Handle<>());
    for (int i = 0; i < 1500 && storm->strength > 0.0f; ++i)
        level->Update(0.017f);
    ASSERT_EQ(storm->strength, 0.0f);
    // A cloud in the corner of the target the window samples, so that the storm has something
    // to show there.
    for (int i = 0; i < 1500; ++i)
    {
        level->Update(0.017f);
        Frame();
        const std::vector<uint32_t> target = Read(storm->target->renderTarget->colour, 64, 64);
        if (Channel(target[size_t(2 * 64 + 9)], 24) > 128)
            break;
    }
    const uint32_t stormy = Read(0, 64, 48)[size_t(24 * 64 + 32)];
    // The same frame without the storm.
    level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(storm->ownHandle)));
    Frame();
    const uint32_t plain = Read(0, 64, 48)[size_t(24 * 64 + 32)];
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(Channel(stormy, 16 - 8 * k), Channel(plain, 16 - 8 * k), 4) << k;
    level->ReleaseObjectLinks();
    game->levelScreen = Handle<>();
    game->currentScreen = Handle<>();
    level = Handle<Level>();
}

} // namespace
