/*
 * Tests that the window scale is derived from the display DPI, read through a hook that returns
 * g_Dpi. The cases show 96 DPI giving 1.0, with larger DPI values mapped to quarter steps. DPI
 * values of 96 and below, including 0 and negative values, all give 1.0. A second test checks that
 * grInit sizes the back buffer and the letter box by this scale.
 */
#include "testkit/RecordingDeviceFixture.h"

#include "engine/app/AppMedia.h"
#include "host/Window.h"

namespace
{

float g_Dpi = 0;

float StubDpi(void*)
{
    return g_Dpi;
}

class WindowScale : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // The hook makes the scale depend only on g_Dpi. TearDown removes it before the base
        // fixture's teardown.
        host::setDisplayDpiHook(StubDpi);
    }
    void TearDown() override
    {
        host::setDisplayDpiHook(nullptr);
        RenderTest::TearDown();
    }
};

TEST_F(WindowScale, ComesFromTheDisplayInQuarterStepsFromOne)
{
    const struct
    {
        float dpi, scale;
    } cases[] = {{0, 1.0f}, {-5, 1.0f}, {72, 1.0f}, {96, 1.0f}, {101, 1.0f}, {120, 1.25f}, {144, 1.5f},
                 {150, 1.5f}, {192, 2.0f}};
    for (const auto& c : cases)
    {
        g_Dpi = c.dpi;
        EXPECT_EQ(appWindowScale(nullptr), c.scale) << c.dpi;
    }
}

TEST_F(WindowScale, ReachesTheRendererThroughTheInstalledServices)
{
    appInstallRenderServices();
    // Fatal exits throw FatalExit instead of ending the test process.
    grServices().exitProcess = [] { throw FatalExit{}; };
    grServices().errorLog = [this](const char* text) { log += text; };
    // No settings files take part here.
    grServices().settingInt = [](const char*, const char*, int def) { return def; };
    grServices().gameIniInt = [](const char*, const char*, int def) { return def; };
    grServices().checkEngineVersion = [] {};
    g_Dpi = 144;
    // At 144 DPI the scale is 1.5, so the requested 1024x768 becomes a 1536x1152 back buffer.
    ASSERT_EQ(grInit(1024, 768, 32, false, 0, this), 0);
    int w = 0, h = 0;
    grGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 1536);
    EXPECT_EQ(h, 1152);
    EXPECT_EQ(grGetLetterBox().scaleX, 1.5f);
}

} // namespace
