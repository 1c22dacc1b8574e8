/*
 * Tests the renderer against the recording device of the RenderTest fixture. Each test sets
 * device.config (desktop mode, caps, create and reset answers) before Init, then inspects the call
 * log, the last render, stage and sampler states, the recorded draws, and the messages and log
 * text the renderer produced. The letterbox scenarios run as a parameterised suite. The other
 * tests cover mode queries, texture format choice, creation fallbacks, init failures, lost
 * devices, per-scene state caching, side bars, shutdown, statistics and present pacing.
 */
#include "testkit/RecordingDeviceFixture.h"

#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Transform.h"
#include "host/PresentPacer.h"

#include <algorithm>
#include <set>

using host::GpuOp;

namespace
{

// One letterbox scenario: the logical size and mode, the desktop and DPI scale given to the
// device, and the back buffer size, uniform scale and bar offsets expected.
struct LetterBoxCase
{
    int logicalW, logicalH;
    bool fullScreen;
    int desktopW, desktopH;
    float dpiScale;
    int backW, backH;
    float scale;
    int offsetX, offsetY;
};

class LetterBoxTest : public RenderTest, public ::testing::WithParamInterface<LetterBoxCase>
{
};

TEST_P(LetterBoxTest, BackBufferScaleAndBars)
{
    const LetterBoxCase& c = GetParam();
    // Set before Init, because a full-screen back buffer takes the desktop's size.
    device.config.desktop = {c.desktopW, c.desktopH, 60, host::gpufmt::X8R8G8B8};
    ASSERT_EQ(Init(c.logicalW, c.logicalH, c.dpiScale, c.fullScreen), 0);
    int bw = 0, bh = 0;
    grGetBackBufferSize(&bw, &bh);
    EXPECT_EQ(bw, c.backW);
    EXPECT_EQ(bh, c.backH);
    EXPECT_EQ(device.params.backBufferWidth, c.backW);
    const grLetterBox& b = grGetLetterBox();
    EXPECT_FLOAT_EQ(b.scaleX, c.scale);
    EXPECT_FLOAT_EQ(b.scaleY, c.scale);
    EXPECT_EQ(b.offsetX, c.offsetX);
    EXPECT_EQ(b.offsetY, c.offsetY);
}

// Gives names such as 1024x768Full1366 so the instances can be told apart.
std::string CaseName(const ::testing::TestParamInfo<LetterBoxCase>& info)
{
    const LetterBoxCase& c = info.param;
    return std::to_string(c.logicalW) + "x" + std::to_string(c.logicalH) +
           (c.fullScreen ? "Full" : "Window") + std::to_string(c.desktopW);
}

INSTANTIATE_TEST_SUITE_P(Modes, LetterBoxTest,
                         ::testing::Values(
                             // 144 dpi window: the back buffer grows, no bars
                             LetterBoxCase{1024, 768, false, 1920, 1080, 1.5f, 1536, 1152, 1.5f, 0, 0},
                             // full screen on a wide desktop: bars left and right
                             LetterBoxCase{1024, 768, true, 1366, 768, 1.0f, 1366, 768, 1.0f, 171, 0},
                             // a logical screen wider than the desktop's aspect: bars top and bottom
                             LetterBoxCase{1280, 600, true, 1024, 768, 1.0f, 1024, 768, 0.8f, 0, 144}),
                         CaseName);

TEST_F(RenderTest, WindowToGameUndoesTheLetterBoxAndClamps)
{
    device.config.desktop = {1366, 768, 60, host::gpufmt::X8R8G8B8};
    ASSERT_EQ(Init(1024, 768, 1.0f, true), 0);
    grPoint in{100, 300}, out;
    // With the 171-pixel bar, x 100 maps to 100 - 171 = -71. Clamping lifts it to 0; unclamped it
    // stays -71.
    grWindowToGame(&out, &in, true);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 300);
    grWindowToGame(&out, &in, false);
    EXPECT_EQ(out.x, -71);
    in = {1300, 800};
    // 1300 - 171 = 1129 and y 800 clamp to the logical size itself, 1024 and 768, not one less.
    grWindowToGame(&out, &in, true);
    EXPECT_EQ(out.x, 1024);
    EXPECT_EQ(out.y, 768);
}

TEST_F(RenderTest, ModeQueriesAndFormatsAfterInit)
{
    int w = -1, h = -1, bpp = -1;
    bool full = true;
    // Before Init every value reads 0 and full screen reads false. The sum is 0 only if all three
    // -1s were overwritten.
    grGetMode(&w, &h, &bpp, &full);
    EXPECT_EQ(w + h + bpp, 0);
    EXPECT_FALSE(full);

    // SpriteQuality is read from main/SpriteQuality during Init; every other key gets the caller's
    // default.
    grServices().settingInt = [](const char* section, const char* key, int def)
    { return std::string(section) == "main" && std::string(key) == "SpriteQuality" ? 2 : def; };
    ASSERT_EQ(Init(800, 600), 0);
    grGetMode(&w, &h, &bpp, &full);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(bpp, 32);
    EXPECT_EQ(SpriteQuality, 2);
    // With default caps the page is 512 and the row shift 3. The 16-bit test lowers
    // maxTextureWidth to 256 and sees 256 and 2.
    EXPECT_EQ(grGetTexturePageSize(), 512);
    EXPECT_EQ(grGetAtlasRowShift(), 3);
    EXPECT_EQ(grGetFrameParity(), 1);
    // 32-bit back buffer: the last supported format of each target wins
    EXPECT_EQ(grFormatOpaque.format, host::gpufmt::X8R8G8B8);
    EXPECT_EQ(grFormatAlpha.format, host::gpufmt::A8R8G8B8);
    EXPECT_EQ(grFormatMask.format, host::gpufmt::A8R8G8B8);
    EXPECT_EQ(grFormatAlpha.shifts[3], 24);
    // grChooseFormat returns the address of one of these globals: (false, true) gives the mask
    // format and (false, false) the opaque one.
    EXPECT_EQ(grChooseFormat(false, true), &grFormatMask);
    EXPECT_EQ(grChooseFormat(false, false), &grFormatOpaque);
}

TEST_F(RenderTest, SixteenBitDesktopProbesTheShallowFormats)
{
    // A 16-bit desktop picks R5G6B5, A4R4G4B4 and A1R5G5B5, whose alpha is a single bit.
    device.config.desktop.format = host::gpufmt::R5G6B5;
    device.config.caps.maxTextureWidth = 256;
    ASSERT_EQ(Init(), 0);
    EXPECT_EQ(grFormatOpaque.format, host::gpufmt::R5G6B5);
    EXPECT_EQ(grFormatAlpha.format, host::gpufmt::A4R4G4B4);
    EXPECT_EQ(grFormatMask.format, host::gpufmt::A1R5G5B5);
    EXPECT_EQ(grFormatMask.bits[3], 1);
    EXPECT_EQ(grGetTexturePageSize(), 256);
    EXPECT_EQ(grGetAtlasRowShift(), 2);
}

TEST_F(RenderTest, SecondInitWithTheSameModeMakesNoDeviceCalls)
{
    ASSERT_EQ(Init(), 0);
    // The call log size shows the repeated Init made no device calls at all.
    size_t before = device.calls.size();
    EXPECT_EQ(Init(), 0);
    EXPECT_EQ(device.calls.size(), before);
    // a different mode re-creates the device
    EXPECT_EQ(Init(800, 600), 0);
    EXPECT_GT(device.calls.size(), before);
}

TEST_F(RenderTest, CreationFallsBackToRefreshRateZero)
{
    // Only refresh rate 0 with Mixed vertex processing is accepted. Creation therefore tries three
    // flag sets at the desktop's 60 Hz, then retries at rate 0 and succeeds on the fifth call.
    device.config.acceptCreate = [](uint32_t vp, int rate) { return rate == 0 && vp == host::gpuvp::Mixed; };
    ASSERT_EQ(Init(), 0);
    auto creates = device.CallsOf(GpuOp::Create);
    ASSERT_EQ(creates.size(), 5u);
    const int64_t expected[5][2] = {{60, 0x42}, {60, 0x82}, {60, 0x22}, {0, 0x42}, {0, 0x82}};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(creates[i].a[2], expected[i][0]) << i;
        EXPECT_EQ(creates[i].a[3], expected[i][1]) << i;
    }
    // A fallback that ends in success reports no message.
    EXPECT_TRUE(messages.empty());
}

TEST_F(RenderTest, InitFailures)
{
    // A device that can never be created ends in FatalExit after exactly one message.
    device.config.acceptCreate = [](uint32_t, int) { return false; };
    EXPECT_THROW(Init(), FatalExit);
    grDone(false); // the process would have ended here
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error: The program needs video hardware supported DirectX 8.0 or higher version");

    messages.clear();
    // A null window is fatal too, with its own message.
    EXPECT_THROW(grInit(640, 480, 32, false, 0, nullptr), FatalExit);
    grDone(false);
    EXPECT_EQ(messages, std::vector<std::string>{"Error: Window not created"});

    device.config = host::RecordingDevice::Config{};
    device.config.adapterFails = true;
    // An adapter failure returns 1 and leaves the renderer uninitialised.
    EXPECT_EQ(Init(), 1);
    EXPECT_FALSE(grIsInited());

    device.config = host::RecordingDevice::Config{};
    device.config.caps.opAdd = false;
    messages.clear();
    grServices().hasFocus = [] { return false; };
    // Missing opAdd without focus returns 2 and shows no message. With focus it returns 3, shows
    // the message and logs it.
    EXPECT_EQ(Init(), 2);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(grIsInited());
    grServices().hasFocus = [] { return true; };
    EXPECT_EQ(Init(), 3);
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Error: Video card compatible with DirectX 8.0 or higher version not found"});
    EXPECT_NE(log.find("ERROR: Video card compatible"), std::string::npos);
}

TEST_F(RenderTest, LostDeviceSkipsFramesThenResetsAndNotifies)
{
    std::vector<std::string> events;
    grServices().unloadAllSprites = [&] { events.push_back("unload"); };
    grServices().reloadAllSprites = [&] { events.push_back("reload"); };
    grServices().notifyDeviceReset = [&] { events.push_back("788"); };
    ASSERT_EQ(Init(), 0);
    // failResets = 1 refuses one reset, so the second attempt finds the device resettable but
    // still fails.
    device.config.failResets = 1;
    device.SimulateDeviceLoss();
    events.clear();
    device.ClearLog();

    EXPECT_FALSE(grBeginScene()); // lost: skipped
    EXPECT_FALSE(grBeginScene()); // can be reset, but the reset is refused
    EXPECT_EQ(device.CountCalls(GpuOp::BeginScene), 0u);
    // The two failed attempts produce a single unload and never begin a scene.
    EXPECT_EQ(events, (std::vector<std::string>{"unload"}));

    events.clear();
    device.ClearLog();
    EXPECT_TRUE(grBeginScene());
    // The successful reset unloads again, then reloads, then notifies, in that order.
    EXPECT_EQ(events, (std::vector<std::string>{"unload", "reload", "788"}));
    // release before the reset, restore after it, then the scene
    auto pos = [&](GpuOp op)
    {
        return std::find_if(device.calls.begin(), device.calls.end(), [op](auto& c) { return c.op == op; }) -
               device.calls.begin();
    };
    // Device order: Reset, then the back buffer is fetched, the vertex buffer recreated, and only
    // then the scene begun.
    EXPECT_LT(pos(GpuOp::Reset), pos(GpuOp::GetBackBuffer));
    EXPECT_LT(pos(GpuOp::GetBackBuffer), pos(GpuOp::CreateVertexBuffer));
    EXPECT_LT(pos(GpuOp::CreateVertexBuffer), pos(GpuOp::BeginScene));
    grEndScene(nullptr, nullptr);
    EXPECT_EQ(device.CountCalls(GpuOp::Present), 1u);
}

TEST_F(RenderTest, EndSceneOnALostDeviceClosesWithoutPresent)
{
    ASSERT_EQ(Init(), 0);
    ASSERT_TRUE(grBeginScene());
    device.SimulateDeviceLoss();
    device.ClearLog();
    // The scene is still ended on the device, but nothing is presented and the renderer marks the
    // scene closed.
    grEndScene(nullptr, nullptr);
    EXPECT_EQ(device.CountCalls(GpuOp::EndScene), 1u);
    EXPECT_EQ(device.CountCalls(GpuOp::Present), 0u);
    EXPECT_FALSE(grIsSceneOpen());
}

TEST_F(RenderTest, StatesAreSentOncePerScene)
{
    ASSERT_EQ(Init(), 0);
    auto sentStates = [&]
    {
        // Keys are (-1, state) for render states, (stage, state) for stage states and (stage + 10,
        // state) for sampler states, so sampler keys never collide with stage keys.
        std::vector<std::pair<int64_t, int64_t>> keys;
        for (const auto& c : device.calls)
        {
            if (c.op == GpuOp::SetRenderState)
                keys.push_back({-1, c.a[0]});
            else if (c.op == GpuOp::SetStageState || c.op == GpuOp::SetSamplerState)
                keys.push_back({c.a[0] + (c.op == GpuOp::SetSamplerState ? 10 : 0), c.a[1]});
        }
        return keys;
    };
    device.ClearLog();
    ASSERT_TRUE(grBeginScene());
    grFillRect(0, 0, 10, 10, 0xFF00FF00u);
    grFillRect(10, 0, 20, 10, 0x8000FF00u);
    grFillRect(20, 0, 30, 10, 0xFF00FF00u);
    grEndScene(nullptr, nullptr);
    auto first = sentStates();
    EXPECT_EQ(device.renderStates[size_t(host::RenderState::SrcBlend)], 5u);
    EXPECT_EQ(device.renderStates[size_t(host::RenderState::SpecularEnable)], 1u);

    // a state changes between the rects, so some are sent again in one scene, but the defaults once
    std::set<std::pair<int64_t, int64_t>> defaults(first.begin(), first.begin() + 50);
    // A set drops duplicates, so 50 entries means the first 50 keys are all different.
    EXPECT_EQ(defaults.size(), 50u);

    device.ClearLog();
    ASSERT_TRUE(grBeginScene());
    grFillRect(0, 0, 10, 10, 0xFF00FF00u);
    grEndScene(nullptr, nullptr);
    auto second = sentStates();
    // the caches are forgotten at every scene: the defaults go out again
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 50, second.begin()));
    // One vertex format is set for a scene of a single fill.
    EXPECT_EQ(device.CountCalls(GpuOp::SetVertexFormat), 1u);
}

TEST_F(RenderTest, BeginSceneClearsTheWholeBackBufferAndReappliesTheViewport)
{
    device.config.desktop = {1366, 768, 60, host::gpufmt::X8R8G8B8};
    ASSERT_EQ(Init(1024, 768, 1.0f, true), 0);
    grSetViewport(10, 20, 110, 220);
    device.ClearLog();
    ASSERT_TRUE(grBeginScene());
    auto vps = device.CallsOf(GpuOp::SetViewport);
    // The first viewport is the whole 1366 x 768 back buffer for the clear. Then the game viewport
    // (10, 20)–(110, 220) is shifted by the bar to x 181, y 20, 100 x 200.
    ASSERT_EQ(vps.size(), 2u);
    EXPECT_EQ((std::array<int64_t, 4>{vps[0].a[0], vps[0].a[1], vps[0].a[2], vps[0].a[3]}),
              (std::array<int64_t, 4>{0, 0, 1366, 768}));
    EXPECT_EQ((std::array<int64_t, 4>{vps[1].a[0], vps[1].a[1], vps[1].a[2], vps[1].a[3]}),
              (std::array<int64_t, 4>{181, 20, 100, 200}));
    auto clears = device.CallsOf(GpuOp::Clear);
    ASSERT_EQ(clears.size(), 1u);
    // Cleared to opaque black.
    EXPECT_EQ(clears[0].a[1], 0xFF000000);
    grEndScene(nullptr, nullptr);
}

// Quad corners of a recorded draw: min and max x.
std::pair<float, float> XRange(const host::RecordedDraw& d)
{
    // Compares vertices by x only; y is ignored.
    auto [lo, hi] =
        std::minmax_element(d.vertices.begin(), d.vertices.end(), [](auto& a, auto& b) { return a.x < b.x; });
    return {lo->x, hi->x};
}

TEST_F(RenderTest, SideBarsAreDrawnFromTheSprites)
{
    device.config.desktop = {1366, 768, 60, host::gpufmt::X8R8G8B8};
    ASSERT_EQ(Init(1024, 768, 1.0f, true), 0);
    grDeviceTexture tex{77, 128, 64};
    TestSprite bar(100, 50, {WholePiece(&tex, 100, 50)});

    ASSERT_TRUE(grBeginScene());
    device.ClearLog();
    // grEndScene draws the side bars in logical coordinates, so the left bar spans -171..0.
    grEndScene(&bar, nullptr);
    ASSERT_EQ(device.draws.size(), 4u);
    // left sprite, the rest of the left bar, the mirrored sprite on the right, the rest of the right bar
    EXPECT_EQ(XRange(device.draws[0]), std::make_pair(-100.0f, 0.0f));
    EXPECT_EQ(device.draws[0].textures[0], 77u);
    // The rest of the left bar is untextured (texture 0), running from -171 to the sprite's left
    // edge at -100.
    EXPECT_EQ(XRange(device.draws[1]), std::make_pair(-171.0f, -100.0f));
    EXPECT_EQ(device.draws[1].textures[0], 0u);
    EXPECT_EQ(XRange(device.draws[2]), std::make_pair(1024.0f, 1124.0f));
    const auto& v = device.draws[2].vertices;
    EXPECT_FLOAT_EQ(v[0].x, 1024.0f);
    EXPECT_FLOAT_EQ(v[0].u0, 100.0f / 128.0f); // mirrored: the sprite's right edge on the left
    EXPECT_FLOAT_EQ(v[0].v0, 0.0f);
    EXPECT_FLOAT_EQ(v[3].v0, 50.0f / 64.0f);
    // 1124 + 71 = 1195 = 1024 + 171, the right bar's outer edge.
    EXPECT_EQ(XRange(device.draws[3]), std::make_pair(1124.0f, 1195.0f));
    // the bars are drawn through a viewport covering the whole back buffer, then it is restored
    auto vps = device.CallsOf(GpuOp::SetViewport);
    ASSERT_EQ(vps.size(), 2u);
    EXPECT_EQ(vps[0].a[0], 0);
    EXPECT_EQ(vps[0].a[2], 1366);
    EXPECT_EQ(vps[1].a[0], 171);
    EXPECT_EQ(vps[1].a[2], 1024);

    ASSERT_TRUE(grBeginScene());
    device.ClearLog();
    // Without sprites both bars are solid fills, batched into one indexed draw of 6 vertices per
    // quad.
    grEndScene(nullptr, nullptr);
    // two plain fills of the same state: one indexed draw of two quads
    ASSERT_EQ(device.draws.size(), 1u);
    ASSERT_TRUE(device.draws[0].indexed);
    ASSERT_EQ(device.draws[0].vertices.size(), 12u);
    host::RecordedDraw left = device.draws[0], right = device.draws[0];
    left.vertices.resize(6);
    right.vertices.erase(right.vertices.begin(), right.vertices.begin() + 6);
    EXPECT_EQ(XRange(left), std::make_pair(-171.0f, 0.0f));
    EXPECT_EQ(XRange(right), std::make_pair(1024.0f, 1195.0f));
}

TEST_F(RenderTest, NoSideBarsWhenTheBarsAreTopAndBottom)
{
    device.config.desktop = {1024, 768, 60, host::gpufmt::X8R8G8B8};
    // 1280 x 600 on 1024 x 768 gets bars top and bottom (offsetY 144), so grEndScene draws nothing
    // but still presents.
    ASSERT_EQ(Init(1280, 600, 1.0f, true), 0);
    ASSERT_TRUE(grBeginScene());
    device.ClearLog();
    grEndScene(nullptr, nullptr);
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(device.CountCalls(GpuOp::Present), 1u);
}

TEST_F(RenderTest, DoneReleasesEverythingAndAnswersZeros)
{
    ASSERT_EQ(Init(), 0);
    CRenderTarget* t = grCreateRenderTarget(64, 64);
    ASSERT_TRUE(t->loaded);
    // grDone releases the device and marks the target unloaded, but the target object stays for
    // its owner to release.
    grDone(false);
    EXPECT_FALSE(grIsInited());
    EXPECT_FALSE(device.IsCreated());
    EXPECT_FALSE(t->loaded);
    int w = -1;
    // grGetMode accepts null out-pointers.
    grGetMode(&w, nullptr, nullptr, nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_FALSE(grBeginScene());
    grReleaseRenderTarget(t);

    // A desktop query opens the adapter again; the same mode asked next still makes a device.
    int dw = 0, dh = 0;
    grQueryDesktopMode(&dw, &dh);
    ASSERT_TRUE(grIsInited());
    // Shutdown released the device, so even the same mode as before must create it again.
    ASSERT_EQ(Init(), 0);
    EXPECT_TRUE(device.IsCreated());
    EXPECT_TRUE(grBeginScene());
    grCloseScene();
}

TEST_F(RenderTest, StatisticsDumpListsTheCounters)
{
    ASSERT_EQ(Init(), 0);
    bool listed = false;
    grServices().dumpRegistries = [&] { listed = true; };
    log.clear();
    // Calls the registries hook and logs every counter, all 0 because no scene has run.
    grDumpStatistics();
    EXPECT_TRUE(listed);
    EXPECT_EQ(log,
              "STATISTICS:\nSetMaterial = 0\nSetTexture = 0\nSetRenderState = 0\nSetTextureStageState = 0\n"
              "SetVertexShader = 0\nDrawPrimitive = 0\nNumberPolygon = 0\nNumberVertex = 0\n");
}

} // namespace

TEST_F(RenderTest, PresentsWaitForTheDisplayUnlessTheSyncSettingIsOff)
{
    // The game leaves the choice to the settings' "sync", on where it is not given.
    int sync = -1;
    // sync -1 stands for no setting, so settingInt returns the caller's default.
    grServices().settingInt = [&sync](const char* section, const char* key, int def)
    { return std::string(section) == "main" && std::string(key) == "sync" && sync >= 0 ? sync : def; };
    for (int setting : {-1, 1, 0})
    {
        sync = setting;
        grDone(false);
        // A sync argument of -1 defers to the settings: unset or 1 gives a present interval of 1,
        // and 0 gives 0. The fixture's address is passed as the window.
        ASSERT_EQ(grInit(1024, 768, 32, false, -1, this), 0);
        EXPECT_EQ(host::PresentInterval(), setting == 0 ? 0 : 1) << setting;
    }
    // An explicit choice of the caller stands.
    grDone(false);
    // An explicit 0 from the caller gives interval 0.
    ASSERT_EQ(grInit(1024, 768, 32, false, 0, this), 0);
    EXPECT_EQ(host::PresentInterval(), 0);
}
