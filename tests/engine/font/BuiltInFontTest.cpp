/*
 * Tests the built-in debug font, whose 512 by 64 picture is compiled into the program as XPM lines
 * and whose metrics are fixed. It checks the picture's size and where its ink lies, the measured
 * widths and the two-row glyph layout, debug text drawn over a dark box with missing codes
 * reported, and the frame-rate overlay. Drawing tests capture one frame with DrawsOfFrame and keep
 * its textured quads through TexturedQuads.
 */
#include "engine/font/BuiltInFont.h"
#include "engine/image/Image.h"
#include "engine/render/RenderBatch.h"
#include "engine/image/XpmBuiltIn.h"
#include "engine/config/Ini.h"
#include "engine/app/Timer.h"

#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using fonttest::FontTest;
using fonttest::TexturedQuads;

TEST(BuiltInFontPicture, HoldsTwoColoursOfTheFontsSize)
{
    std::unique_ptr<cFileImage> picture = imgCreateForFile("kqengine0.xpm");
    ASSERT_NE(nullptr, picture);
    // Loading from null data succeeds, so the picture comes from the program and not from a file.
    ASSERT_EQ(0, picture->LoadFromMemory(nullptr, 0));
    EXPECT_EQ(512, std::abs(picture->GetWidth()));
    EXPECT_EQ(64, std::abs(picture->GetHeight()));
    auto lines = imgBuiltInFontPicture();
    // An XPM header of width 512, height 64, two colours and one character per pixel, then two
    // colour lines and 64 pixel rows: 67 lines, with pixel row y at index 3 + y.
    ASSERT_EQ(67u, lines.size());
    EXPECT_STREQ("512 64 2 1", lines[0]);
    // Every glyph cell holds some ink; the space and the area past the last cells hold none.
    auto inked = [&](int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (lines[3 + size_t(y)][x] == ' ')
                    return true;
        return false;
    };
    // Cells are 25 rows high; the space takes columns 0-4 and '!' columns 5-10.
    EXPECT_FALSE(inked(0, 0, 5, 25));      // the space
    EXPECT_TRUE(inked(5, 0, 11, 25));      // '!'
    EXPECT_FALSE(inked(508, 0, 512, 64));  // past code 82
    EXPECT_FALSE(inked(418, 25, 512, 64)); // past code 126
}

namespace
{

class BuiltInFont : public FontTest
{
};

} // namespace

TEST_F(BuiltInFont, FixedMetricsWithoutAnyFile)
{
    CBuiltInFont* font = CBuiltInFont::GetInstance();
    EXPECT_EQ(font, CBuiltInFont::GetInstance());
    ASSERT_TRUE(font->loaded);
    EXPECT_EQ("kqengine", font->name);
    EXPECT_EQ(20, fontGetHeight(font));
    const struct
    {
        const char16_t* text;
        int width;
    } cases[] = {
        {u"A", 11},    // 12 - spacing
        {u"Jj", 10},   // (-2 + 10 - 2 - 1) * 2
        {u"\x1F", 0},  // below 32: skipped
        {u"\x7F", -1}, // above 126: an empty glyph less the spacing
        {u" ", 4},     //
        {u"~", 10},    //
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.width, fontGetTextWidth(font, c.text, 100)) << int(c.text[0]);
    // Two rows packed without gaps.
    EXPECT_EQ(497, font->GetGlyphX(82));
    EXPECT_EQ(0, font->GetGlyphY(82));
    EXPECT_EQ(0, font->GetGlyphX(83));
    EXPECT_EQ(25, font->GetGlyphY(83));
    EXPECT_EQ(407, font->GetGlyphX(126));

    // The picture came from the program, not from disk.
    CBaseSprite* picture = font->textures.at(0).normal;
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(512, picture->width);
    EXPECT_EQ(64, picture->height);
    EXPECT_FALSE(std::filesystem::exists(folder.program + "kqengine0.xpm"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(BuiltInFont, DebugTextDrawsABoxAndReportsMissingGlyphs)
{
    // Verbosity 2 makes missing-glyph reports print to stdout, which is captured here.
    appSetVerbosity(2);
    testing::internal::CaptureStdout();
    std::vector<host::RecordedDraw> draws = DrawsOfFrame(
        [&]
        {
            appDrawDebugTextW(u"A\x07", 20, 30, 0xFF00FF00u, -1, -1);
            grFlush();
        });
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("Glyph was not found for code 7\n"));
    ASSERT_GE(draws.size(), 2u);
    // The first draw is untextured and semi-transparent black, alpha 0xB4: the box behind the
    // text.
    EXPECT_EQ(0u, draws[0].textures[0]); // the box first
    EXPECT_EQ(0xB4000000u, draws[0].vertices.at(0).diffuse);
    std::vector<fonttest::Quad> quads = TexturedQuads(draws);
    ASSERT_EQ(1u, quads.size());
    // The glyph quad sits at (20, 30) less half a pixel and is 12 by 25, A's full cell; only A is
    // drawn, since code 7 has no glyph.
    EXPECT_FLOAT_EQ(19.5f, quads[0].x0);
    EXPECT_FLOAT_EQ(29.5f, quads[0].y0);
    EXPECT_FLOAT_EQ(12.0f, quads[0].x1 - quads[0].x0);
    EXPECT_FLOAT_EQ(25.0f, quads[0].y1 - quads[0].y0);
    EXPECT_EQ(0xFF00FF00u, quads[0].diffuse);
}

TEST_F(BuiltInFont, FrameRateOverlayDrawsOnlyWhenShown)
{
    auto frames = [&](bool show)
    {
        appSetShowFps(show);
        appResetFps();
        return DrawsOfFrame(
            [&]
            {
                // 102 overlay calls 200 microseconds apart, so a frame rate is measured whether or
                // not the overlay is shown.
                for (int i = 0; i < 102; ++i)
                {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    appDrawFps();
                }
                grFlush();
            });
    };
    // Hidden, the overlay draws nothing but still measures a rate above zero.
    EXPECT_TRUE(frames(false).empty());
    ASSERT_GT(appGetFps(), 0.0f);

    std::vector<host::RecordedDraw> draws = frames(true);
    std::vector<fonttest::Quad> quads = TexturedQuads(draws);
    // "FPS=" and at least "0.0".
    ASSERT_GE(quads.size(), 7u);
    EXPECT_FLOAT_EQ(9.5f, quads[0].x0); // (10, 10) less half the spacing
    EXPECT_FLOAT_EQ(9.5f, quads[0].y0);
    EXPECT_FLOAT_EQ(9.0f, quads[0].x1 - quads[0].x0); // 'F'
    // Every glyph of the overlay is drawn in the same colour.
    for (const fonttest::Quad& q : quads)
        EXPECT_EQ(0xFFFF00FFu, q.diffuse);
    appSetShowFps(false);
}
