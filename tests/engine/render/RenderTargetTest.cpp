/*
 * Tests of render targets and the resource list against a recording device, with a 1024 x 768 game
 * on a 1366 x 768 desktop. They check that binding a target returns the previous one and switches
 * the device's surfaces and viewport, and that pending batched drawing is flushed before a switch.
 * They also cover recreation after a device loss, reference counting, releasing a bound target,
 * retrying a target that failed to create, clearing a target that is not bound, and the order in
 * which the resource list reloads and releases.
 */
#include "testkit/RecordingDeviceFixture.h"

#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Transform.h"

using host::GpuOp;

namespace
{

class TargetTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        device.config.desktop = {1366, 768, 60, host::gpufmt::X8R8G8B8};
        // The game is narrower than the desktop, so its viewport is letter-boxed at x = (1366 -
        // 1024) / 2 = 171.
        ASSERT_EQ(Init(1024, 768, 1.0f, true), 0);
    }
};

TEST_F(TargetTest, SettingATargetAndThenNoneReturnsItAndRestoresTheScreen)
{
    CRenderTarget* t = grCreateRenderTarget(256, 128);
    ASSERT_TRUE(t->loaded);
    EXPECT_EQ(t->GetRefCount(), 1);
    EXPECT_EQ(device.textures.at(t->texture->deviceObject).renderTarget, true);

    // Binding returns the previous target, which after Init is the back buffer's.
    EXPECT_EQ(grSetRenderTarget(t), grGetBackBufferTarget());
    EXPECT_EQ(grGetRenderTarget(), t);
    EXPECT_EQ(device.renderTarget, t->colour);
    EXPECT_EQ(device.depthSurface, t->depth);
    // a target's viewport is its own pixels, no letter-box
    EXPECT_EQ(device.viewport.x, 0);
    EXPECT_EQ(device.viewport.width, 256);
    EXPECT_EQ(device.viewport.height, 128);

    // Unbinding returns t and restores the game viewport: 1024 x 768 at x 171.
    EXPECT_EQ(grSetRenderTarget(nullptr), t);
    int x1, y1, x2, y2;
    grGetViewport(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x2 - x1, 1024);
    EXPECT_EQ(y2 - y1, 768);
    EXPECT_EQ(device.viewport.x, 171);
    EXPECT_EQ(device.renderTarget, grGetBackBufferTarget()->colour);
    grReleaseRenderTarget(t);
}

TEST_F(TargetTest, PendingDrawingIsFlushedBeforeTheSwitch)
{
    CRenderTarget* t = grCreateRenderTarget(64, 64);
    ASSERT_TRUE(grBeginScene());
    grFillRect(0, 0, 10, 10, ~0u);
    device.ClearLog();
    grSetRenderTarget(t);
    ASSERT_EQ(device.draws.size(), 1u);
    auto& calls = device.calls;
    auto draw =
        std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.op == GpuOp::DrawPrimitive; });
    auto bind =
        std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.op == GpuOp::SetRenderTarget; });
    // The draw must come before the target switch; otherwise the rectangle queued for the old
    // target would land in t.
    EXPECT_LT(draw, bind);
    grSetRenderTarget(nullptr);
    grCloseScene();
    grReleaseRenderTarget(t);
}

TEST_F(TargetTest, AResetCreatesTheTargetAgain)
{
    CRenderTarget* t = grCreateRenderTarget(128, 128);
    host::GpuTexture before = t->texture->deviceObject;
    device.SimulateDeviceLoss();
    // The first begin after the loss fails. The second succeeds, having reset the device and
    // recreated the target with a new texture object while the old one is gone.
    EXPECT_FALSE(grBeginScene());
    ASSERT_TRUE(grBeginScene());
    EXPECT_TRUE(t->loaded);
    EXPECT_NE(t->texture->deviceObject, before);
    EXPECT_EQ(device.textures.count(before), 0u);
    EXPECT_EQ(device.textures.count(t->texture->deviceObject), 1u);
    grEndScene(nullptr, nullptr);
    grReleaseRenderTarget(t);
}

TEST_F(TargetTest, ATargetWithTwoReferencesSurvivesOneRelease)
{
    CRenderTarget* t = grCreateRenderTarget(64, 32);
    host::GpuTexture tex = t->texture->deviceObject;
    t->AddRef();
    grReleaseRenderTarget(t);
    EXPECT_TRUE(gResman::Instance().Contains(t));
    EXPECT_EQ(t->GetRefCount(), 1);
    EXPECT_TRUE(t->loaded);
    grReleaseRenderTarget(t); // the last reference: released and deleted
    EXPECT_FALSE(gResman::Instance().Contains(t));
    EXPECT_EQ(device.textures.count(tex), 0u);
    // The four objects left are the back buffer, its depth surface and the batch's two buffers, so
    // the deleted target left nothing behind.
    EXPECT_EQ(device.DefaultPoolObjects(), 4); // only the back buffer, its depth and the batch's two buffers
}

TEST_F(TargetTest, ReleasingTheBoundTargetReturnsDrawingToTheScreen)
{
    CRenderTarget* t = grCreateRenderTarget(64, 32);
    grSetRenderTarget(t);
    grReleaseRenderTarget(t);
    // Releasing the target that is bound switches drawing back to the back buffer.
    EXPECT_EQ(grGetRenderTarget(), grGetBackBufferTarget());
}

TEST_F(TargetTest, WithoutABackBufferReleasingTheBoundTargetLeavesNoneBound)
{
    grDeleteBackBufferTarget();
    CRenderTarget* t = grCreateRenderTarget(64, 32);
    grSetRenderTarget(t);
    EXPECT_EQ(grGetRenderTarget(), t);
    grSetRenderTarget(nullptr);
    EXPECT_EQ(grGetRenderTarget(), nullptr);
    grSetRenderTarget(t);
    grReleaseRenderTarget(t);
    // With no back buffer to fall back on, the same release leaves no target bound.
    EXPECT_EQ(grGetRenderTarget(), nullptr);
}

TEST_F(TargetTest, ATargetThatCannotBeCreatedStaysUnloadedAndIsRetried)
{
    device.config.caps.maxTextureWidth = 64;
    CRenderTarget* t = grCreateRenderTarget(128, 128);
    // A width of 128 is over the 64 limit, so creation fails but the object still exists,
    // unloaded.
    EXPECT_FALSE(t->loaded);
    EXPECT_EQ(t->GetTexture(), nullptr);
    size_t attempts = device.CountCalls(GpuOp::CreateTexture);
    grSetRenderTarget(t);
    // Binding an unloaded target tries to create it once more.
    EXPECT_EQ(device.CountCalls(GpuOp::CreateTexture), attempts + 1);
    device.config.caps.maxTextureWidth = 2048;
    // Once the limit allows it, GetTexture itself creates the texture.
    ASSERT_NE(t->GetTexture(), nullptr);
    EXPECT_EQ(t->GetTexture()->width, 128);
    grSetRenderTarget(nullptr);
    grReleaseRenderTarget(t);
}

TEST_F(TargetTest, ClearFillsTheWholeTargetAndKeepsTheCurrentOne)
{
    CRenderTarget* t = grCreateRenderTarget(64, 32);
    grSetViewport(10, 10, 20, 20);
    device.ClearLog();
    const uint32_t colour = 0x11223344u;
    grClear(t, &colour);
    auto clears = device.CallsOf(GpuOp::Clear);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].a[1], int64_t(colour));
    auto targets = device.CallsOf(GpuOp::SetRenderTarget);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].a[0], int64_t(t->colour));
    EXPECT_EQ(targets[1].a[0], int64_t(grGetBackBufferTarget()->colour));
    auto vps = device.CallsOf(GpuOp::SetViewport);
    EXPECT_EQ(vps.front().a[2], 64);
    // After the clear, the back buffer is bound again with the game viewport set before: the
    // letter-box offset 171 plus 10 gives 181.
    EXPECT_EQ(vps.back().a[0], 181); // the game viewport again
    grReleaseRenderTarget(t);
}

TEST_F(TargetTest, ResourceListUnloadsLoadsAndDeletesInOrder)
{
    struct Probe : gManagedResource
    {
        std::string* trace;
        char name;
        Probe(std::string* t, char n) : trace(t), name(n) {}
        bool Reload() override
        {
            *trace += std::string("+") + name;
            return true;
        }
        void Release() override { *trace += std::string("-") + name; }
    };
    std::string trace;
    gResman list;
    auto* a = new Probe(&trace, 'a');
    auto* b = new Probe(&trace, 'b');
    list.Add(a);
    list.Add(b);
    list.LoadAllResources();
    // A second load does nothing to resources that are already loaded, so the trace shows each
    // reload only once.
    list.LoadAllResources(); // already loaded
    list.UnloadAllResources(false);
    EXPECT_EQ(trace, "+a+b-a-b");
    EXPECT_EQ(a->ToString(), "Resiurce unidentified: pls override gManagedResource::ToString");
    list.LoadAllResources();
    trace.clear();
    // Deleting releases every loaded resource in the order it was added and then empties the list.
    list.DeleteAllResources(true);
    EXPECT_EQ(trace, "-a-b");
    EXPECT_EQ(list.Count(), 0);
}

} // namespace

namespace
{

TEST_F(TargetTest, ATargetTextureIsListedWithTheTexturesWhileItLives)
{
    CRenderTarget* t = grCreateRenderTarget(64, 32);
    log.clear();
    grDumpStatistics();
    // While the target lives, its 64 x 32 texture is listed in the statistics with the UNK format.
    EXPECT_NE(log.find("]: 64x32 UNK\n"), std::string::npos) << log;
    grReleaseRenderTarget(t);
    log.clear();
    grDumpStatistics();
    // After the release, the statistics have no texture section at all.
    EXPECT_EQ(log.find("TextureLib["), std::string::npos) << log;
}

} // namespace
