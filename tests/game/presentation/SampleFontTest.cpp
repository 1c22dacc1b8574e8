// The sample tree's fonts are drawn from a real typeface: numbers and punctuation have ink, and a
// number laid out with such a font draws one textured quad per glyph.
#include "game/presentation/FontResource.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/TextTestSupport.h"
#include "testkit/Typeface.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The ink under a symbol's cell on the page.
int InkOf(const testkit::TypefaceGameFont& font, const testkit::GameFontSymbol& s)
{
    // Texture coordinates are fractions of the page. Scaling by the page size and adding 0.5
    // before truncating rounds to the nearest pixel, so 0.25 on a 256-wide page gives column 64.
    const int left = int(s.textureLeft * float(font.pageWidth) + 0.5f);
    const int top = int(s.textureTop * float(font.pageHeight) + 0.5f);
    int ink = 0;
    // The loops stop at the page edge, so a cell that reaches past it is counted only up to the
    // edge.
    for (int y = top; y < top + s.height && y < font.pageHeight; ++y)
        for (int x = left; x < left + s.width && x < font.pageWidth; ++x)
            ink += font.pixels[(size_t(y) * size_t(font.pageWidth) + size_t(x)) * 4 + 3] > 128 ? 1 : 0;
    return ink;
}

class SampleFont : public prestest::TextDrawTest
{
protected:
    void SetUp() override
    {
        TextDrawTest::SetUp();
        std::string error;
        // Renders an 18-point bold sans face. On failure, error says why and the test stops.
        sample = testkit::SampleGameFont(testkit::TypefaceStyle::SansBold, 18, error);
        ASSERT_NE(sample, nullptr) << error;
        // Writes the font description and its page image into the test file tree, under the names
        // the font resource loads next.
        folder.Put("fonts/sample.font", testkit::GameFontXml(sample->maximumSymbolIndex, sample->symbols));
        Put("fonts/sample.png", sample->png);
        sampleFont = FontRef(new FontResource(PoolString("fonts\\sample.font")));
        // A frame is begun before drawing and the device log is cleared, so later checks see only
        // the test's own draws.
        ASSERT_TRUE(queue->BeginFrame());
        device.ClearLog();
    }
    void TearDown() override
    {
        sampleFont = FontRef();
        TextDrawTest::TearDown();
    }

    const testkit::TypefaceGameFont* sample = nullptr;
    FontRef sampleFont;
};
} // namespace

TEST_F(SampleFont, DigitsPunctuationAndLatin1LettersHaveInk)
{
    const std::u16string inked = u"0123456789.,:;!?%/+-()'\"AZaz\u00e4\u00f6\u00fc\u00df\u00e9\u00c4";
    for (char16_t code : inked)
    {
        const FontSymbol& loaded = sampleFont->GetSymbol(code);
        EXPECT_FALSE(loaded.IsMissing()) << int(code);
        EXPECT_FALSE(loaded.IsBlank()) << int(code);
        // Its own symbol, not a stand-in, with ink in its cell.
        bool found = false;
        // Looks the code up in the generated symbols so the raw cell is checked, not only what the
        // loaded font reports.
        for (const testkit::GameFontSymbol& s : sample->symbols)
            if (s.code == code)
            {
                found = true;
                EXPECT_GT(InkOf(*sample, s), 3) << int(code);
                EXPECT_GT(s.width - s.offsetRight, 0) << int(code); // the pen moves on
            }
        EXPECT_TRUE(found) << int(code);
    }
    // The space is the opposite case: present in the font, but with nothing to draw.
    EXPECT_TRUE(sampleFont->GetSymbol(' ').IsBlank());
    EXPECT_GT(sampleFont->lineHeight, 16);
}

TEST_F(SampleFont, ANumberDrawsOneTexturedQuadPerGlyph)
{
    Handle<Game::FormattedText> text = CreateFormattedText(PoolWString(u"12/340"), sampleFont);
    // Six glyphs laid out more than 36 pixels wide, that is, more than 6 pixels each on average.
    EXPECT_GT(text->width, 6 * 6);
    queue->DrawText(text, FloatPoint(100.0f, 50.0f), prestest::Rgba(255, 255, 255, 255));
    queue->Flush();
    grFlush();
    int quads = 0;
    float lastLeft = 0.0f;
    for (const auto& draw : device.draws)
    {
        EXPECT_NE(draw.textures[0], 0u);
        // Vertices come six to a quad. Vertex 0 is the top left and vertex 1 the bottom right, in
        // both screen and texture space.
        for (size_t i = 0; i + 5 < draw.vertices.size(); i += 6)
        {
            const auto& topLeft = draw.vertices[i];
            const auto& bottomRight = draw.vertices[i + 1];
            EXPECT_GT(bottomRight.x - topLeft.x, 2.0f);
            EXPECT_GT(bottomRight.y - topLeft.y, 10.0f);
            EXPECT_GT(bottomRight.u0, topLeft.u0);
            EXPECT_GT(bottomRight.v0, topLeft.v0);
            // Left to right, each glyph past the one before.
            EXPECT_GT(topLeft.x, lastLeft);
            lastLeft = topLeft.x;
            ++quads;
        }
    }
    // "12/340" has six glyphs, counted across all draws however the queue split them.
    EXPECT_EQ(quads, 6);
}
