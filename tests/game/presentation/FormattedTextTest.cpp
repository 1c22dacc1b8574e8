/*
 * Tests FormattedText, which lays out a string glyph by glyph with a font, wrapping to a width
 * limit and optionally justifying full lines. It records each glyph's position and size, plus the
 * text's total width and height. The text width is taken from the widest line, and the height
 * counts one line of 20 for each line, including lines emptied by a break. GetGlyph and
 * GetGlyphRect read back a glyph's page rectangle or its laid-out box, and they throw for indices
 * outside the range. CreateFormattedText builds a heap instance without a width limit.
 */
#include <gtest/gtest.h>

#include "core/ThrowsZero.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/FontTestSupport.h"

#include <string>
#include <vector>

using Game::FormattedText;

namespace
{
// Letters 10 pixels wide, lines 20 high: the space advances 20 / 3 = 6.
class TextLayout : public GameFontTest
{
protected:
    void SetUp() override
    {
        GameFontTest::SetUp();
        // Each Latin letter is 10 wide, and lines are 20 high.
        PutFont("fonts/latin.font", testkit::GameFontXml(127, testkit::LatinGameFont(10, 20)));
        font = FontRef(new FontResource(PoolString("fonts\\latin.font")));
    }
    void TearDown() override
    {
        font = FontRef();
        GameFontTest::TearDown();
    }

    FormattedText Layout(const char16_t* text, int32_t width, bool justify = false)
    {
        // A width of -1 lays the text out without wrapping.
        return FormattedText(PoolWString(text), font, width, justify);
    }

    // x,y of every glyph.
    static std::vector<std::pair<int32_t, int32_t>> Places(const FormattedText& t)
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t i = 0; i < t.glyphs.Count(); ++i)
            out.emplace_back(t.glyphs.At(i).x, t.glyphs.At(i).y);
        return out;
    }

    FontRef font;
};
using P = std::vector<std::pair<int32_t, int32_t>>;
} // namespace

TEST_F(TextLayout, EmptyTextInBothModes)
{
    for (int32_t width : {-1, 0, 100})
    {
        FormattedText t = Layout(u"", width);
        EXPECT_EQ(t.glyphs.Count(), 0);
        EXPECT_EQ(t.width, 0);
        // Even an empty text is one line high.
        EXPECT_EQ(t.height, 20);
    }
}

TEST_F(TextLayout, OneLine)
{
    FormattedText t = Layout(u"ab cd", -1);
    // The blank advances the pen 6, so c lands at 26, and the width is 36 + 10 = 46.
    EXPECT_EQ(Places(t), (P{{0, 0}, {10, 0}, {20, 0}, {26, 0}, {36, 0}}));
    EXPECT_EQ(t.width, 46);
    EXPECT_EQ(t.height, 20);
    EXPECT_EQ(t.glyphs.At(0).w, 10);
    EXPECT_EQ(t.glyphs.At(0).h, 20);
    // Reserved once for the text's length.
    EXPECT_EQ(t.glyphs.Capacity(), 5);
    EXPECT_FALSE(t.shadow);
    EXPECT_EQ(t.outlineWidth, 0);
    EXPECT_EQ(t.outlineColour, (Color{{255, 255, 255, 255}}));
}

TEST_F(TextLayout, WrapMovesTheWordAndKeepsTheBlank)
{
    // The pen reaches 36 at the c.
    FormattedText t = Layout(u"ab cd", 30);
    EXPECT_EQ(Places(t), (P{{0, 0}, {10, 0}, {20, 0}, {0, 20}, {10, 20}}));
    EXPECT_EQ(t.width, 26);
    EXPECT_EQ(t.height, 40);
    EXPECT_EQ(t.glyphs.Capacity(), 5);
}

TEST_F(TextLayout, PenEqualToTheLimitBreaks)
{
    // Here the pen ends at 20, which is below the limit of 21, so the text stays on one line.
    FormattedText fits = Layout(u"ab", 21);
    EXPECT_EQ(Places(fits), (P{{0, 0}, {10, 0}}));
    EXPECT_EQ(fits.height, 20);
    EXPECT_EQ(fits.width, 20);

    // Moved to line 2, where it reaches the limit again: cut there, and the break counts.
    FormattedText breaks = Layout(u"ab", 20);
    EXPECT_EQ(Places(breaks), (P{{0, 20}, {10, 20}}));
    EXPECT_EQ(breaks.height, 60);
}

TEST_F(TextLayout, WidthZeroPutsOneGlyphPerLine)
{
    // With a limit of 0, every glyph starts a new line. The first line, at 0, stays empty, and the
    // height is 4 × 20.
    FormattedText t = Layout(u"ab", 0);
    EXPECT_EQ(Places(t), (P{{0, 20}, {0, 40}}));
    EXPECT_EQ(t.height, 80);

    // The second word's first glyph is moved once more, leaving the line at 60 empty.
    FormattedText words = Layout(u"a b", 0);
    EXPECT_EQ(Places(words), (P{{0, 20}, {0, 40}, {0, 80}}));
}

TEST_F(TextLayout, OverflowAfterTheMoveStaysCut)
{
    FormattedText t = Layout(u"ab abcdefg", 50);
    EXPECT_EQ(Places(t), (P{{0, 0}, {10, 0}, {20, 0}, {0, 20}, {10, 20}, {20, 20}, {30, 20}, {40, 20}, {0, 40},
                            {10, 40}}));
    EXPECT_EQ(t.height, 60);
}

TEST_F(TextLayout, JustifySpreadsFullLinesOnly)
{
    // Line 1 ends with the blank at 72 (right edge 78): spare 7 goes 3.5 to the second word, 7 to
    // the third, rounded half down; the last line keeps its places.
    FormattedText t = Layout(u"ab cd ef gh", 85, true);
    EXPECT_EQ(Places(t), (P{{0, 0}, {10, 0}, {20, 0}, {29, 0}, {39, 0}, {49, 0}, {59, 0}, {69, 0}, {79, 0},
                            {0, 20}, {10, 20}}));
    FormattedText plain = Layout(u"ab cd ef gh", 85, false);
    // Without justification, c keeps its plain position of 26.
    EXPECT_EQ(plain.glyphs.At(3).x, 26);

    // A line of one word is not spread.
    FormattedText one = Layout(u"abc de", 35, true);
    // The line "abc " holds one word, so justification leaves it unspread.
    EXPECT_EQ(Places(one), (P{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {0, 20}, {10, 20}}));
}

TEST_F(TextLayout, GetGlyphResolvesThePageRectangle)
{
    FormattedText t = Layout(u"b a", -1);
    const FormattedGlyph& b = t.GetGlyph(0);
    EXPECT_EQ(b.textureRect[0], t.font->symbols['b'].textureLeft);
    EXPECT_EQ(b.textureRect[2], t.font->symbols['b'].textureWidth);
    EXPECT_EQ(b.textureRect[3], 1.0f);
    // The blank's page rectangle starts below 0.
    EXPECT_LT(t.GetGlyph(1).textureRect[0], 0.0f);
    // An index equal to the count, or below 0, throws.
    EXPECT_TRUE(ThrowsZero([&] { t.GetGlyph(3); }));
    EXPECT_TRUE(ThrowsZero([&] { t.GetGlyph(-1); }));
}

TEST_F(TextLayout, GlyphRectsGiveTheBoxesOfTheLaidOutGlyphs)
{
    const FormattedText t = Layout(u"ab cd", 30);
    const GlyphRect c = t.GetGlyphRect(3);
    EXPECT_EQ(std::vector<int32_t>({c.x, c.y, c.w, c.h}), std::vector<int32_t>({0, 20, 10, 20}));
    EXPECT_TRUE(ThrowsZero([&] { t.GetGlyphRect(5); }));
    EXPECT_TRUE(ThrowsZero([&] { t.GetGlyphRect(-1); }));
}

TEST_F(TextLayout, CreateFormattedTextLaysOutOneLine)
{
    const int32_t live = gMemoryManager->liveCount;
    {
        // Laid out as one line: nine letters of 10 plus two blanks of 6 give 102.
        Handle<FormattedText> h = CreateFormattedText(PoolWString(u"abc abc abc"), font);
        // The object records its own handle slot.
        EXPECT_EQ(h->ownHandle, h.Slot());
        EXPECT_EQ(BlockCount(MemoryManager::Entry(h.Slot()).countWord), 1u);
        EXPECT_EQ(h->width, 10 * 9 + 12);
        EXPECT_EQ(h->height, 20);
        // The handle holds exactly one live block, which is released when it leaves the scope.
        EXPECT_EQ(gMemoryManager->liveCount, live + 1);
    }
    EXPECT_EQ(gMemoryManager->liveCount, live);
}
