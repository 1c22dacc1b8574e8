#include <gtest/gtest.h>

#include "core/ThrowsZero.h"
#include "engine/data/XmlWriter.h"
#include "engine/files/Folders.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/FontTestSupport.h"

#include <filesystem>
#include <memory>

using testkit::GameFontSymbol;
using testkit::GameFontXml;

namespace
{
class GameFontFiles : public GameFontTest
{
protected:
    std::unique_ptr<FontResource> Load(const char* path) { return std::make_unique<FontResource>(PoolString(path)); }

    // A binary description whose one symbol (code 65) carries the given attribute writes.
    template <class Write> void PutBinary(const char* name, Write write)
    {
        XmlWriter w{PoolString(name)};
        w.BeginElement(PoolString("font"));
        w.WriteAttributeInt(PoolString("maximumsymbolindex"), 100);
        w.BeginElement(PoolString("symbol"));
        w.WriteAttributeInt(PoolString("height"), 20);
        write(w);
        w.EndElement();
        w.EndElement();
        w.Save();
        std::filesystem::create_directories(program + "fonts");
        std::filesystem::rename(std::string(appGetUserFolder()) + "/" + name, program + "fonts/" + name);
        PutPage("fonts/" + std::string(name).substr(0, std::string(name).rfind('.')) + ".png");
    }

    void PutPage(const std::string& rel)
    {
        const std::vector<unsigned char> page = testkit::GameFontPlainPage();
        Put(rel, std::string(page.begin(), page.end()));
    }

    // Loads the page into the image table first, so that counts taken afterwards see only fonts.
    static void CachePage(const char* path) { GetImage(PoolString(path)); }
};

GameFontSymbol Glyph(int code, int width, int height, float left = 0.0f)
{
    GameFontSymbol s;
    s.code = code;
    s.width = width;
    s.height = height;
    s.textureLeft = left;
    return s;
}
} // namespace

TEST_F(GameFontFiles, TableSizeFollowsMaximumSymbolIndex)
{
    struct Case
    {
        int maximum;
        int32_t count;
    };
    // Codes are 16-bit: a larger maximum is taken as 65,535.
    const Case cases[] = {{10, 33}, {255, 256}, {-7, 33}, {70000, 65536}};
    for (const Case& c : cases)
    {
        PutFont("fonts/f.font", GameFontXml(c.maximum, {Glyph('a', 5, 10)}));
        EXPECT_EQ(Load("fonts\\f.font")->symbolCount, c.count) << c.maximum;
    }
}

TEST_F(GameFontFiles, SymbolsSpaceAndLineHeight)
{
    GameFontSymbol noHeight = Glyph('B', 9, -1);
    GameFontSymbol space = Glyph(32, 50, 8, -1.0f);
    space.offsetLeft = 7;
    space.offsetRight = 2;
    PutFont("fonts/f.font", GameFontXml(255, {Glyph('A', 4, 12), Glyph('A', 11, 20), noHeight, Glyph('b', 3, 10), space,
                                          Glyph(300, 1, 99)}));
    auto font = Load("fonts\\f.font");
    EXPECT_EQ(font->lineHeight, 20);
    // The later "A" replaced the earlier; code 300 lies outside the table and was dropped.
    EXPECT_EQ(font->symbols[65].width, 11);
    // "B" has no height: missing, and shown as "b".
    EXPECT_TRUE(font->symbols[66].IsMissing());
    EXPECT_EQ(font->GetSymbol('B').width, 3);
    // The space is a third of the line height wide, whatever the file says, and its left offset
    // equals its right one: it advances 20 / 3 - 2 pixels.
    const FontSymbol& blank = font->GetSymbol(32);
    EXPECT_EQ(blank.width, 6);
    EXPECT_EQ(blank.offsetLeft, 2);
    EXPECT_EQ(blank.width - blank.offsetRight, 4);
    EXPECT_TRUE(blank.IsBlank());
}

TEST_F(GameFontFiles, GetSymbolFallsBackToOtherCaseThenSpace)
{
    PutFont("fonts/caps.font", GameFontXml(127, {Glyph('A', 7, 10), Glyph('b', 5, 10)}));
    auto font = Load("fonts\\caps.font");
    EXPECT_EQ(font->GetSymbol('a').width, 7);       // lower case shown in capitals
    EXPECT_EQ(font->GetSymbol('B').width, 5);       // a missing capital shows the lower-case glyph
    EXPECT_EQ(&font->GetSymbol('c'), &font->symbols[67]); // the other case, missing too
    EXPECT_EQ(&font->GetSymbol(0x0416), &font->symbols[32]); // Cyrillic capital, both cases beyond
    EXPECT_EQ(&font->GetSymbol(-5), &font->symbols[32]);
    EXPECT_EQ(&font->GetSymbol(0x10000), &font->symbols[32]);
}

TEST_F(GameFontFiles, ATablelessDescriptionGivesAnEmptyTableAndAMissingOneFails)
{
    PutPage("fonts/absent.png");
    PutFont("fonts/none.font", "<Font><Symbol Name=\"65\" Width=\"3\" Height=\"9\"/></Font>");
    auto font = Load("fonts\\none.font");
    EXPECT_EQ(font->symbolCount, 33);
    EXPECT_EQ(font->lineHeight, 0);
    EXPECT_EQ(font->GetSymbol('A').width, 0);
    // Without its description the font would draw every text as nothing.
    EXPECT_TRUE(ThrowsZero([&] { Load("fonts\\absent.font"); }));
}

TEST_F(GameFontFiles, BinaryAttributeTypes)
{
    PutBinary("typed.font", [](XmlWriter& w) {
        w.WriteAttributeInt(PoolString("name"), 65);
        w.WriteAttributeFloat(PoolString("width"), 12.9f);
        w.WriteAttributeFloat(PoolString("offsetleft"), -3.7f);
        w.WriteAttribute(PoolString("offsetright"), PoolWString(u"4.9"));
        w.WriteAttributeInt(PoolString("texturewidth"), 2);
        w.WriteAttribute(PoolString("texturetop"), PoolWString(u"0,5"));
        w.WriteAttributeFloat(PoolString("textureleft"), 0.25f);
    });
    auto font = Load("fonts\\typed.font");
    const FontSymbol& a = font->symbols[65];
    EXPECT_EQ(a.width, 12);
    EXPECT_EQ(a.offsetLeft, -3);
    EXPECT_EQ(a.offsetRight, 4);
    EXPECT_EQ(a.height, 20);
    EXPECT_EQ(a.textureWidth, 2.0f);
    EXPECT_EQ(a.textureTop, 0.5f);
    EXPECT_EQ(a.textureLeft, 0.25f);

    // A float code, a boolean metric or a boolean texture value cannot be read.
    PutBinary("floatname.font", [](XmlWriter& w) { w.WriteAttributeFloat(PoolString("name"), 65.0f); });
    PutBinary("boolwidth.font", [](XmlWriter& w) { w.WriteAttributeBool(PoolString("width"), true); });
    PutBinary("booltexture.font", [](XmlWriter& w) { w.WriteAttributeBool(PoolString("texturetop"), true); });
    for (const char* page : {"fonts\\floatname.png", "fonts\\boolwidth.png", "fonts\\booltexture.png"})
        CachePage(page);
    const int32_t live = gResourceTable->liveCount;
    for (const char* path : {"fonts\\floatname.font", "fonts\\boolwidth.font", "fonts\\booltexture.font"})
        EXPECT_TRUE(ThrowsZero([&] { Load(path); })) << path;
    EXPECT_EQ(gResourceTable->liveCount, live);
}

TEST_F(GameFontFiles, ExtensionDecidesTheFormat)
{
    PutFont("fonts/sans17.FONT", GameFontXml(127, {Glyph('a', 5, 17)}));
    auto font = Load("fonts\\sans17.FONT");
    EXPECT_EQ(font->lineHeight, 17);
    // The page is the description's name with ".png", from the image table.
    ASSERT_NE(font->image.Get(), nullptr);
    EXPECT_EQ(font->image.Get(), GetImage(PoolString("fonts\\sans17.png")).Get());

    // The page is asked for before the extension is looked at.
    const int32_t live = gResourceTable->liveCount;
    Put("fonts/sans17.ttf", "");
    EXPECT_TRUE(ThrowsZero([&] { Load("fonts\\sans17.ttf"); }));
    EXPECT_TRUE(ThrowsZero([&] { Load("fonts\\sans17"); }));
    EXPECT_EQ(gResourceTable->liveCount, live);
}

TEST_F(GameFontFiles, FhcDescription)
{
    PutFont("fonts/strip.fhc", "  256 32 \r\n2\r\n65 10 0 1 12 2\n 66  30 0 0 8 \n");
    auto font = Load("fonts\\strip.fhc");
    EXPECT_EQ(font->symbolCount, 67);
    EXPECT_EQ(font->lineHeight, 32);
    const FontSymbol& a = font->symbols[65];
    EXPECT_EQ(a.offsetLeft, 1);
    EXPECT_EQ(a.width, 12);
    EXPECT_EQ(a.offsetRight, 2);
    EXPECT_EQ(a.height, 32);
    EXPECT_EQ(a.textureLeft, 0.0390625f);
    EXPECT_EQ(a.textureTop, 0.0f);
    EXPECT_EQ(a.textureWidth, 0.046875f);
    EXPECT_EQ(a.textureHeight, 1.0f);
    // The absent sixth value stays -1.
    EXPECT_EQ(font->symbols[66].offsetRight, -1);
    EXPECT_EQ(font->symbols[66].width, 8);
    EXPECT_TRUE(font->symbols[64].IsMissing());
    EXPECT_EQ(font->GetSymbol(32).width, 10);
}

TEST_F(GameFontFiles, FhcOddFiles)
{
    // Codes below 32 still get the space; negative and 17-bit codes are skipped; a count beyond the
    // file stops at its end.
    PutFont("fonts/low.fhc", "64 16\n9\n5 0 0 0 4 0\n-3 0 0 0 4 0\n70000 0 0 0 4 0");
    auto low = Load("fonts\\low.fhc");
    EXPECT_EQ(low->symbolCount, 33);
    EXPECT_EQ(low->symbols[5].width, 4);
    EXPECT_EQ(low->symbols[0].height, -1);

    PutFont("fonts/bad.fhc", "");
    CachePage("fonts\\bad.png");
    const int32_t live = gResourceTable->liveCount;
    const char* bad[] = {
        "256 x32\n1\n65 1 1 1 1 1\n", // non-digit size
        "256 32\n1\n65 1 a 1 1 1\n",  // non-digit value
        "256\n1\n65 1 1 1 1 1\n",     // no blank: a page of 0
        "0 32\n1\n65 1 1 1 1 1\n",    // a page of width 0
    };
    for (const char* text : bad)
    {
        PutFont("fonts/bad.fhc", text);
        EXPECT_TRUE(ThrowsZero([&] { Load("fonts\\bad.fhc"); })) << text;
    }
    EXPECT_TRUE(ThrowsZero([&] { Load("fonts\\absent.fhc"); }));
    EXPECT_EQ(gResourceTable->liveCount, live);
}
