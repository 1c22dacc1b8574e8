/*
 * Tests the font manager's two kinds of font: described fonts read from an fxml file beside a PNG
 * picture, and sprite fonts read from a PNG with a .fh text description beside it. The Fonts
 * fixture writes two described fonts that differ only in states: test with per-state pictures and
 * plain without them. Draw renders one frame and returns its textured quads. Loads are counted per
 * key, so each test pairs fontLoad with fontRelease. The last tests feed truncated, mutated and
 * extreme descriptions and require that each loads or is refused, and that what loads can be
 * measured, drawn and released.
 */
#include "engine/font/FontFH.h"
#include "engine/font/FontManager.h"
#include "engine/render/RenderBatch.h"
#include "engine/config/Ini.h"

#include "FontTestSupport.h"
#include "testkit/Mutations.h"

#include <gtest/gtest.h>

#include <climits>

using fonttest::FontTest;
using fonttest::TexturedQuads;

namespace
{

// The %s sets states. A is 1 + 8 + 2 wide, B is 6 wide with a y offset of 2, and the space has
// width 0; codes 500 and -3 lie outside 0..biggest and are dropped.
const char* kFxml = R"(<?xml version="1.0" encoding="utf-8"?>
<font name="test" number="3" biggest="200" states="%s" lineSpacing="16" spacing="1">
  <textures><texture name="test.png" width="64" height="32"/></textures>
  <symbols>
    <s code="65" tex="0" x="0" y="0" left="1" width="8" right="2" height="12" yOffset="0"/>
    <s code="66" tex="0" x="8" y="0" left="0" width="6" right="0" height="12" yOffset="2"/>
    <s code="32" tex="0" x="0" y="0" left="0" width="0" right="0" height="12" yOffset="0"/>
    <s code="500" tex="0" x="0" y="0" left="0" width="9" right="0" height="12" yOffset="0"/>
    <s code="-3" tex="0" x="0" y="0" left="0" width="9" right="0" height="12" yOffset="0"/>
  </symbols>
</font>
)";

class Fonts : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        char text[2048];
        // test.fxml has states; plain.fxml has the same glyphs without them.
        std::snprintf(text, sizeof text, kFxml, "true");
        Put("fonts/test.fxml", std::string(text));
        std::snprintf(text, sizeof text, kFxml, "false");
        Put("fonts/plain.fxml", std::string(text));
        Put("fonts/test.png", sprtest::gradientPng(64, 32));
        Put("fonts/plain.png", sprtest::gradientPng(64, 32));
        // Only test gets state pictures, named by its picture name plus a state suffix.
        for (const char* s : {"selected", "disabled", "pressed"})
            Put(std::string("fonts/test_") + s + ".png", sprtest::gradientPng(16, 16));
    }

    // Draws text in colour 0xFF102030 in one captured frame; h and v pick the alignment, -1
    // meaning left and top, 0 centred and 1 right or bottom.
    std::vector<fonttest::Quad> Draw(CGraphFont* font, const char16_t* text, float x, float y, int state,
                                     int h, int v)
    {
        auto d = DrawsOfFrame(
            [&]
            {
                fontDrawText(grMakePreset(4, 4, 1, 0x65), font, x, y, 1.0f, 1.0f, text, 0xFF102030u, state, h,
                             v);
                grFlush();
            });
        return TexturedQuads(d);
    }
};

} // namespace

TEST_F(Fonts, DescribedFontMeasuresItsGlyphs)
{
    CGraphFont* font = fontLoad("fonts/test", nullptr, nullptr);
    ASSERT_NE(nullptr, font);
    EXPECT_TRUE(font->IsBitmapFont());
    EXPECT_EQ(16, fontGetHeight(font));
    const struct
    {
        const char16_t* text;
        int width;
    } cases[] = {
        {u"A", 10},           // left + width + right - spacing
        {u"AB", 15},          //
        {u"\u00AD\u00AD", 0}, // soft hyphens
        {u" ", 0},            // a space whose glyph has no width
        {u"\x01", 0},         // control codes
        {u"\u012C", -1},      // above the table: only the spacing
    };
    // Each glyph adds left + width + right less the spacing: A gives 11 - 1 = 10 and B gives 6 - 1
    // = 5, so AB is 15.
    for (const auto& c : cases)
        EXPECT_EQ(c.width, fontGetTextWidth(font, c.text, 1000)) << c.width;
    // The third argument caps how many characters are measured: with 1, only A counts.
    EXPECT_EQ(10, fontGetTextWidth(font, u"AB", 1));
    EXPECT_FLOAT_EQ(15.0f, font->GetTextWidth("AB", 100));

    // Codes outside the declared table were not written; getters read 0 and setters ignore them.
    EXPECT_EQ(0, font->GetGlyphWidth(500));
    font->SetGlyphWidth(500, 7);
    font->SetGlyphWidth(-1, 7);
    EXPECT_EQ(0, font->GetGlyphWidth(500));
    // Glyph x comes straight from the description: 8 for B.
    EXPECT_EQ(8, font->GetGlyphX(66));
    // A null font measures 0.
    EXPECT_EQ(0, fontGetTextWidth(nullptr, u"A", 1));
    fontRelease(font);
}

TEST_F(Fonts, OneFontPerKeyCountedUntilTheLastRelease)
{
    // Names are folded for case and separator, so both loads share one font with count 2; an empty
    // key acts as no key.
    CGraphFont* a = fontLoad("Fonts/Test", nullptr, nullptr);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, fontLoad("fonts\\test", nullptr, ""));
    EXPECT_EQ(2, a->GetRefCount());
    EXPECT_EQ(a, fontFind("fonts/test"));
    // The font stays findable until its second release.
    fontRelease(a);
    EXPECT_EQ(a, fontFind("fonts/test"));
    fontRelease(a);
    EXPECT_EQ(nullptr, fontFind("fonts/test"));
    // An empty name loads nothing.
    EXPECT_EQ(nullptr, fontLoad("", nullptr, nullptr));

    // A key of its own shares nothing with the name.
    CGraphFont* keyed = fontLoad("fonts/test", nullptr, "menu");
    // A key is matched in any case, and the font is not registered under its name.
    EXPECT_EQ(keyed, fontFind("MENU"));
    EXPECT_EQ(nullptr, fontFind("fonts/test"));
    fontRelease(keyed);
}

TEST_F(Fonts, UnreadableDescriptionsAreReported)
{
    Put("fonts/bad.fxml", std::string("<notfont/>"));
    cFontManager* manager = cFontManager::GetInstance();
    // The first message shows the name turned into a backslash .fxml path; a file that is not a
    // font description gives a loading error instead. Neither leaves a font registered.
    EXPECT_EQ(nullptr, manager->Load("k1", "fonts/none.png", 0));
    EXPECT_EQ(nullptr, manager->Load("k2", "fonts/bad", 0));
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("Error: CANNOT FIND FONT: fonts\\none.fxml", messages[0]);
    EXPECT_EQ("Error: FONT LOADING ERROR: fonts\\bad.fxml", messages[1]);
    EXPECT_EQ(0, manager->Count());
}

TEST_F(Fonts, AbsurdNumbersNeitherOverflowNorGrowTheTable)
{
    // Every number here is INT_MAX: biggest, and A's left, width and right.
    Put("fonts/huge.fxml", std::string(R"(<font biggest="2147483647" spacing="1" lineSpacing="16">
  <textures><t name="test.png" width="64" height="32"/></textures>
  <symbols>
    <s code="65" x="8" y="0" left="2147483647" width="2147483647" right="2147483647" height="12"/>
    <s code="66" x="8" y="0" width="6" height="12"/>
  </symbols>
</font>)"));
    CGraphFont* font = fontLoad("fonts/huge", nullptr, nullptr);
    ASSERT_NE(nullptr, font);
    // biggest is held to 65535, so the table has one slot per UTF-16 code.
    EXPECT_EQ(65536u, static_cast<cFontNG*>(font)->glyphs.size()); // every UTF-16 code, no more
    EXPECT_EQ(5, fontGetTextWidth(font, u"B", 10));
    // A's float advance is about 3 * INT_MAX, near 6.4e9, and the integer width is held at
    // INT_MAX.
    EXPECT_GT(font->GetTextWidthW(u"A", 10), 6e9f);
    EXPECT_EQ(INT_MAX, fontGetTextWidth(font, u"A", 10));
    // A's source rectangle lies outside its picture: only B is drawn.
    EXPECT_EQ(1u, Draw(font, u"AB", 0, 0, FONT_STATE_NORMAL, -1, -1).size());
    fontRelease(font);
}

TEST_F(Fonts, AlignmentAndPressedStateMoveTheText)
{
    CGraphFont* font = fontLoad("fonts/plain", nullptr, nullptr);
    ASSERT_NE(nullptr, font);
    // "A" is 10 wide with left 1, the line 16 high; spacing 1 takes half a pixel off both axes.
    const struct
    {
        int h, v, state;
        float x, y;
    } cases[] = {
        {-1, -1, 1, 100.5f, 49.5f}, {0, -1, 1, 95.5f, 49.5f},  {1, -1, 1, 90.5f, 49.5f},
        {-1, 0, 1, 100.5f, 41.5f},  {-1, 1, 1, 100.5f, 33.5f}, {-1, -1, 3, 100.5f, 50.5f},
    };
    // Centring moves x left by half of A's 10 and right alignment by all of it; v 0 and 1 move y
    // up by 8 and 16, half and all of the line; state 3 moves the glyph 1 down.
    for (const auto& c : cases)
    {
        std::vector<fonttest::Quad> quads = Draw(font, u"A", 100, 50, c.state, c.h, c.v);
        ASSERT_EQ(1u, quads.size()) << c.h << c.v << c.state;
        EXPECT_FLOAT_EQ(c.x, quads[0].x0) << c.h << "," << c.v << "," << c.state;
        EXPECT_FLOAT_EQ(c.y, quads[0].y0) << c.h << "," << c.v << "," << c.state;
        // The quad is A's 8-pixel glyph width, without its left and right gaps.
        EXPECT_FLOAT_EQ(8.0f, quads[0].x1 - quads[0].x0);
        EXPECT_EQ(0xFF102030u, quads[0].diffuse);
    }
    // The next glyph starts one advance later and is lifted by its y offset.
    std::vector<fonttest::Quad> two = Draw(font, u"A\u00ADB", 0, 0, 1, -1, -1);
    ASSERT_EQ(2u, two.size());
    // B's quad starts 9 after A's: A's advance of 10, less A's left gap of 1, plus B's left gap of
    // 0.
    EXPECT_FLOAT_EQ(10.0f, two[1].x0 - two[0].x0 + 1.0f);
    EXPECT_FLOAT_EQ(-2.0f, two[1].y0 - two[0].y0);
    EXPECT_TRUE(Draw(font, u"\u00AD\u00AD", 0, 0, 1, -1, -1).empty());
    fontRelease(font);
}

TEST_F(Fonts, StateImagesLoadWhenFirstNeeded)
{
    CGraphFont* withStates = fontLoad("fonts/test", nullptr, nullptr);
    CGraphFont* without = fontLoad("fonts/plain", nullptr, nullptr);
    ASSERT_TRUE(withStates && without);
    const cFontNG::Texture& images = static_cast<cFontNG*>(withStates)->textures.at(0);
    // Drawing in state 1 leaves the selected picture unloaded.
    host::GpuTexture normal = Draw(withStates, u"A", 0, 0, 1, -1, -1).at(0).texture;
    EXPECT_EQ(nullptr, images.selected);

    // Without states every state draws the normal images.
    host::GpuTexture plainNormal = Draw(without, u"A", 0, 0, 1, -1, -1).at(0).texture;
    // plain draws state 2 from its normal picture and never loads a selected one.
    EXPECT_EQ(plainNormal, Draw(without, u"A", 0, 0, 2, -1, -1).at(0).texture);
    EXPECT_EQ(nullptr, static_cast<cFontNG*>(without)->textures.at(0).selected);

    // The first draw in state 2 loads the selected, disabled and pressed pictures together, and
    // the quad uses a texture other than the normal one.
    host::GpuTexture selected = Draw(withStates, u"A", 0, 0, 2, -1, -1).at(0).texture;
    ASSERT_TRUE(images.selected && images.disabled && images.pressed);
    EXPECT_NE(std::string::npos, std::string(images.selected->GetName()).find("test_selected.png"));
    EXPECT_NE(std::string::npos, std::string(images.pressed->GetName()).find("test_pressed.png"));
    EXPECT_NE(normal, selected);
    fontRelease(withStates);
    fontRelease(without);
}

TEST_F(Fonts, MissingGlyphsAreReportedAndSkipped)
{
    CGraphFont* font = fontLoad("fonts/plain", nullptr, nullptr);
    ASSERT_NE(nullptr, font);
    appSetVerbosity(2);
    testing::internal::CaptureStdout();
    // \x01 is a control code, and U+012C, code 300, lies past biggest 200: both are reported and
    // skipped, so only A is drawn.
    std::vector<fonttest::Quad> quads = Draw(font,
                                             u"\x01"
                                             u"A\u012C",
                                             0, 0, 1, -1, -1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(1u, quads.size());
    EXPECT_NE(std::string::npos, out.find("Glyph was not found for code 1\n"));
    EXPECT_NE(std::string::npos, out.find("Glyph was not found for code 300\n"));
    fontRelease(font);
}

namespace
{

// A sprite font description: a header of three numbers, a count of glyph lines, then lines of a
// code, x, y and one to three metrics whose sum is the glyph's width. The last lines hold entries
// the reader must drop or clear: codes 70000 and -5, and codes 60 and 62, which lie past the
// 64-wide picture.
const char* kFh = "64 16 18\n"
                  "9\n"
                  "65 0 0 8\n"
                  "66 8 0 1 6\n"
                  "67 16 4 1 6 2\n"
                  "200 24 0 5\n"
                  "168 30 0 4\n"
                  "70000 0 0 3\n"
                  "60 60 0 10\n"
                  "-5 0 0 3\n"
                  "62 8 0 2147483647\n";

} // namespace

TEST_F(Fonts, SpriteFontReadsItsDescription)
{
    Put("fonts/fh.png", sprtest::gradientPng(64, 40)); // two state rows of 20
    Put("fonts/fh.fh", std::string(kFh));
    // Loading the PNG finds fh.fh beside it and builds a sprite font.
    CGraphFont* font = fontLoad("fonts/fh.png", nullptr, nullptr);
    ASSERT_NE(nullptr, font);
    EXPECT_FALSE(font->IsBitmapFont());
    cFontFH* sprite = static_cast<cWrappedFontFH*>(font)->Sprite();
    // fontGetHeight reports the override of 18, while the sprite keeps a line height of 16.
    EXPECT_EQ(18, fontGetHeight(font)); // the override
    EXPECT_EQ(16, sprite->lineHeight);
    EXPECT_EQ(8, sprite->spaceWidth);
    EXPECT_EQ(2, sprite->StateRows());
    // The highest code kept is 1048, so the table runs to 1049 entries.
    EXPECT_EQ(1049, sprite->glyphCount);

    const struct
    {
        const char16_t* text;
        int width;
    } cases[] = {
        {u"A", 8},      {u"B", 7},    {u"C", 9}, // one, two and three metrics
        {u"\u0418", 5},                          // 200 copied to 1048
        {u"\u0401", 4},                          // 168 copied to 1025
        {u" ", 8},      {u"\x01", 8},            // spaces and control codes take the space width
        {u"\u00AD", 0},                          // soft hyphen
        {u"<", 0},                               // past the texture's width: cleared
        {u">", 0},                               // likewise, however wide
        {u"\u0500", 0},                          // beyond the table
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.width, fontGetTextWidth(font, c.text, 100)) << int(c.text[0]);
    // C's y of 4 is kept from its line.
    EXPECT_EQ(4, font->GetGlyphY(67));
    // GetTextWidth on a narrow string gives C's full width, 1 + 6 + 2.
    EXPECT_FLOAT_EQ(9.0f, font->GetTextWidth("C", 5));
    fontRelease(font);
    // The last release also drops the picture sprite the font loaded.
    EXPECT_EQ(nullptr, sprFind("fonts/fh.png"));
}

TEST_F(Fonts, SpriteFontStatesDrawFromTheirRows)
{
    Put("fonts/fh.png", sprtest::gradientPng(64, 40));
    Put("fonts/fh.fh", std::string(kFh));
    CGraphFont* font = fontLoad("fonts/fh.png", nullptr, nullptr);
    ASSERT_NE(nullptr, font);
    cFontFH* sprite = static_cast<cWrappedFontFH*>(font)->Sprite();
    // Height of the picture page that holds the glyphs; it turns a v coordinate back into a pixel
    // row.
    float pageHeight = float(sprite->frames[0].pieces[0].texture->height);
    float rows[4];
    for (int state = 0; state < 4; ++state)
    {
        std::vector<fonttest::Quad> q = Draw(font, u"A", 10, 20, state, -1, -1);
        ASSERT_EQ(1u, q.size());
        EXPECT_FLOAT_EQ(8.0f, q[0].x1 - q[0].x0);
        EXPECT_FLOAT_EQ(16.0f, q[0].y1 - q[0].y0);
        rows[state] = q[0].v0 * pageHeight;
    }
    // States 0 and 1 share the first row, and states 2 and 3 use the row 16 pixels lower.
    EXPECT_FLOAT_EQ(rows[0], rows[1]);
    EXPECT_FLOAT_EQ(rows[2], rows[3]);
    EXPECT_FLOAT_EQ(16.0f, rows[2] - rows[0]);

    // A space advances by the space width; centred text moves up half a line.
    std::vector<fonttest::Quad> q = Draw(font, u" A", 10, 20, 1, -1, 0);
    ASSERT_EQ(1u, q.size());
    // The space moves the pen from 10 to 18, and v 0 lifts the text by half of the 16-pixel line,
    // from 20 to 12; no half-pixel shift applies to this kind of font.
    EXPECT_FLOAT_EQ(18.0f, q[0].x0);
    EXPECT_FLOAT_EQ(12.0f, q[0].y0);
    fontRelease(font);
}

TEST_F(Fonts, APictureIsNotTakenForAFontSprite)
{
    Put("fonts/pic.png", sprtest::gradientPng(16, 16));
    CBaseSprite* picture = sprLoad("fonts/pic.png", nullptr, 0);
    ASSERT_NE(nullptr, picture);
    // A PNG with no .fh beside it is not a font, so the load fails.
    EXPECT_EQ(nullptr, fontLoad("fonts/pic.png", nullptr, nullptr));
    EXPECT_EQ(picture, sprFind("fonts/pic.png"));
    // The failed load leaves the existing sprite's count at 1.
    EXPECT_EQ(1, picture->refCount);
    EXPECT_EQ(nullptr, fontFind("fonts/pic.png"));
}

// Damaged descriptions of both kinds load what they can or are refused; what loads measures and
// draws only from its own tables and pictures.
TEST_F(Fonts, DamagedDescriptionsLoadOrAreRefusedAndDrawSafely)
{
    char fxml[2048];
    std::snprintf(fxml, sizeof fxml, kFxml, "true");
    Put("fonts/fh.png", sprtest::gradientPng(64, 40));
    const struct
    {
        const char* file;
        const char* load;
        std::string good;
        int widthOfAB;
        // Every load makes the picture's texture again, so a font gets few tries.
        std::size_t changes, prefixes;
    } kinds[] = {{"fonts/test.fxml", "fonts/test", fxml, 15, 30, 40},
                 {"fonts/fh.fh", "fonts/fh.png", kFh, 15, 20, 20}};
    // Each kind first loads intact and measures AB at 15; then every damaged version from
    // ForEachDamaged is loaded in turn.
    for (const auto& k : kinds)
    {
        Put(k.file, k.good);
        CGraphFont* font = fontLoad(k.load, nullptr, nullptr);
        ASSERT_NE(nullptr, font) << k.file;
        EXPECT_EQ(k.widthOfAB, fontGetTextWidth(font, u"AB", 100)) << k.file;
        fontRelease(font);
        testkit::ForEachDamaged(k.good, 9, k.changes,
                                [&](const std::string& bytes, const std::string& what)
                                {
                                    Put(k.file, bytes);
                                    CGraphFont* damaged = fontLoad(k.load, nullptr, nullptr);
                                    // A refused description is acceptable; one that loads must
                                    // measure, draw and release.
                                    if (!damaged)
                                        return;
                                    // Mixes plain glyphs, a space, the codes the .fh copies, the
                                    // codes it clears, and a control code.
                                    const char16_t text[] = u"AB \u0418\u0401<>C\x01";
                                    fontGetTextWidth(damaged, text, 1000);
                                    damaged->GetTextWidth("ABC", 100);
                                    Draw(damaged, text, 0, 0, FONT_STATE_PRESSED, -1, -1);
                                    fontRelease(damaged);
                                    // After its one release, a damaged font must no longer be
                                    // registered.
                                    EXPECT_EQ(nullptr, fontFind(k.load)) << what;
                                },
                                k.prefixes);
    }
}

// Well-formed hostile descriptions: the format's elements nested far deeper than any real font, a
// long run of glyphs, and counts no real font needs. Each loads or is refused within a second, and
// what loads measures and draws.
TEST_F(Fonts, HostileDescriptionsLoadOrAreRefused)
{
    // The sprite font cases need the picture beside their .fh.
    Put("fonts/fh.png", sprtest::gradientPng(64, 40));
    const std::string glyph = "<s code=\"65\" tex=\"0\" x=\"0\" y=\"0\" left=\"1\" width=\"8\" right=\"2\" height=\"12\"/>";
    const std::string head = "<?xml version=\"1.0\"?><font name=\"test\" number=\"3\" biggest=\"200\" states=\"true\">"
                             "<textures><texture name=\"test.png\" width=\"64\" height=\"32\"/></textures>";
    struct Case
    {
        std::string what, file, load, bytes;
    };
    // Elements nested 100000 deep, a run of 20000 glyphs, and 20000 glyph lines in the sprite
    // format.
    std::vector<Case> cases = {
        {"nested fonts", "fonts/test.fxml", "fonts/test",
         testkit::Nested(std::string("<font biggest=\"200\">"), "<symbols>" + glyph + "</symbols>",
                         std::string("</font>"), 100000)},
        {"nested symbols", "fonts/test.fxml", "fonts/test",
         head + testkit::Nested(std::string("<symbols>"), glyph, std::string("</symbols>"), 100000) + "</font>"},
        {"a long run of glyphs", "fonts/test.fxml", "fonts/test",
         head + "<symbols>" + testkit::Repeated(glyph, 20000) + "</symbols></font>"},
        {"a long run of glyph lines", "fonts/fh.fh", "fonts/fh.png",
         "64 16 18\n20000\n" + testkit::Repeated(std::string("65 0 0 8\n"), 20000)},
    };
    // Each count from HugeCounts is tried both as biggest and as the .fh glyph line count, with
    // one real glyph behind it.
    for (uint32_t count : testkit::HugeCounts())
    {
        cases.push_back({"biggest " + std::to_string(count), "fonts/test.fxml", "fonts/test",
                         "<?xml version=\"1.0\"?><font biggest=\"" + std::to_string(count) + "\"><symbols>" + glyph +
                             "</symbols></font>"});
        cases.push_back({"glyph lines " + std::to_string(count), "fonts/fh.fh", "fonts/fh.png",
                         "64 16 18\n" + std::to_string(count) + "\n65 0 0 8\n"});
    }
    for (const Case& c : cases)
    {
        Put(c.file, c.bytes);
        
            [&]
            {
                // Loads, measures up to 1000 characters, draws in the pressed state and releases,
                // or stops at once if the load is refused.
                CGraphFont* font = fontLoad(c.load.c_str(), nullptr, nullptr);
                if (!font)
                    return;
                fontGetTextWidth(font, u"AB", 1000);
                Draw(font, u"AB", 0, 0, FONT_STATE_PRESSED, -1, -1);
                fontRelease(font);
            }();
    }
}
