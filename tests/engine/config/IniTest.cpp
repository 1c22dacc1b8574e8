/*
 * Tests the INI layer. iniGet* and iniSet* read and write values, and section and key names match
 * in any case. The files can be UTF-8, UTF-8 with a byte-order mark, code page 1251 or UTF-16. The
 * app setting functions layer game.ini, its [main_win] section and the profile INI. The fixture
 * routes message boxes into g_Boxes and sets verbosity to -1, and TearDown unhooks both and
 * restores the sentinel. Files stay cached after the first read, so tests that rewrite a file call
 * iniClearCache first.
 */
#include <gtest/gtest.h>

#include "testkit/EngineFolderFixture.h"

#include "engine/config/AppSettings.h"
#include "engine/text/Encoding.h"

#include <string>
#include <vector>

namespace
{
// Converts to gString's narrow form, which the tests compare as UTF-8 bytes.
std::string w2s(const char16_t* w)
{
    gString s;
    s.AssignWide(w);
    return s.c_str();
}

std::vector<std::string> g_Boxes;
// Message-box hook that stores "caption|text" so tests can assert on parse errors instead of
// showing a box.
void recordBox(const char* caption, const char* text)
{
    g_Boxes.push_back(std::string(caption) + "|" + text);
}

// Knows only #HELLO; every other key gives nullptr.
const char16_t* lookupText(const char* key)
{
    return std::string(key) == "#HELLO" ? u"Hallo" : nullptr;
}

std::string utf16File(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text)
    {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return bytes;
}
} // namespace

class Ini : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        g_Boxes.clear();
        iniSetMessageBoxHook(recordBox);
        appSetVerbosity(-1);
    }
    void TearDown() override
    {
        iniSetMessageBoxHook(nullptr);
        iniSetTextLookup(nullptr);
        appSetVerbosity(kVerbositySentinel);
        EngineFolderTest::TearDown();
    }
};

TEST_F(Ini, LineSyntax)
{
    // Mixes a byte-order mark, CRLF, blank lines, a tab separator, stray CRs, a comment, text
    // after a header and a key before any header.
    Put("a.ini", "\xEF\xBB\xBF"
                 "top=1\r\n"
                 "[Main]\r\n"
                 "  spaced   value with = inside  \r\n"
                 "eq=x\n\n"
                 "tab\tt\r\r\n"
                 "mix = = m\n"
                 "; comment=1\n"
                 "semi=a;b\n"
                 "alone\n"
                 "quoted=\"q\"\n"
                 "[Other]junk\n"
                 "k=o");
    struct Case
    {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {{"", "top", "1"},
                 {"kqengine_default_section", "TOP", "1"},
                 {"main", "spaced", "value with = inside"},
                 {"MAIN", "EQ", "x"},
                 {"main", "tab", "t"},
                 {"main", "mix", "m"},
                 {"main", "semi", "a;b"},
                 {"main", "alone", ""},
                 {"main", "quoted", "q\""},
                 {"other", "k", "o"}};
    for (const Case& c : cases)
        EXPECT_STREQ(iniGetString("a.ini", c.section, c.key, "?"), c.value) << c.key;
    // A commented line defines no key.
    EXPECT_STREQ(iniGetString("a.ini", "main", "; comment", "?"), "?");
    EXPECT_STREQ(iniGetString("a.ini", "main", "missing", "def"), "def");
    EXPECT_STREQ(iniGetString("a.ini", "nosuch", "k", "def"), "def");
    EXPECT_TRUE(g_Boxes.empty());
}

TEST_F(Ini, InvalidSectionStopsParsing)
{
    struct Case
    {
        const char* text;
        const char* box;
    } cases[] = {
        {"k=1\n[bad name]\nlater=2\n", "[bad"}, {"k=1\n[]\nlater=2\n", "[]"}, {"k=1\n[  ]\nlater=2\n", "["}};
    for (const Case& c : cases)
    {
        g_Boxes.clear();
        // Drop the cached copy so each case's rewritten bad.ini is parsed afresh.
        iniClearCache();
        Put("bad.ini", c.text);
        EXPECT_STREQ(iniGetString("bad.ini", "", "k", "?"), "1");
        EXPECT_STREQ(iniGetString("bad.ini", "", "later", "?"), "?");
        ASSERT_EQ(g_Boxes.size(), 1u) << c.text;
        EXPECT_EQ(g_Boxes[0],
                  std::string("gINI::ParseKQBuffer::Invalid section detected in file bad.ini|") + c.box);
    }
}

TEST_F(Ini, EncodingsReadAlike)
{
    const std::string cyr = "\xD0\x90\xD0\xB1"; // "Аб" in UTF-8
    Put("utf8bom.ini", "\xEF\xBB\xBF[s]\nv=" + cyr + "\n");
    Put("utf8.ini", "[s]\nv=" + cyr + "\n");
    // The same two letters as single bytes; \xC0 can never start valid UTF-8, and this file reads
    // back the same as the others.
    Put("cp1251.ini", "[s]\nv=\xC0\xE1\n");
    Put("utf16.ini", utf16File(u"[s]\r\nv=\u0410\u0431\r\n"));
    for (const char* name : {"utf8bom.ini", "utf8.ini", "cp1251.ini", "utf16.ini"})
    {
        EXPECT_EQ(iniGetString(name, "s", "v", "?"), cyr) << name;
        // The wide getter returns the same letters as UTF-16 for every source encoding.
        EXPECT_EQ(std::u16string(iniGetStringW(name, "s", "v", u"?")), u"\u0410\u0431") << name;
    }
}

TEST_F(Ini, SavedFileIsUtf8WithSignatureAndKeepsNames)
{
    Put("w.ini", utf16File(u"[Alpha]\r\nKey=1\r\n[beta]\r\nb=\u0416\r\n"));
    // The last argument saves the file: the first two calls change only the cached copy, and the
    // save at the third writes all three. The key takes the new spelling KEY while the section
    // keeps Alpha.
    iniSetString("w.ini", "ALPHA", "KEY", "2", false);
    iniSetString("w.ini", "Gamma", "g", "3", false);
    iniSetInt("w.ini", "alpha", "n", -5, true);
    // Saved as UTF-8 with a byte-order mark and CRLF; sections keep their first-seen order, new
    // keys go to the end of their section, and the new section comes last.
    EXPECT_EQ(Read(program + "w.ini"), "\xEF\xBB\xBF[Alpha]\r\nKEY=2\r\nn=-5\r\n"
                                       "[beta]\r\nb=\xD0\x96\r\n"
                                       "[Gamma]\r\ng=3\r\n");
    EXPECT_EQ(iniGetFile("w.ini")->Save(false), 0u); // nothing changed since

    // A key before any header is saved under the default section and reads back the same.
    Put("d.ini", "loose=1\n");
    iniSetString("d.ini", "", "other", "2", true);
    EXPECT_EQ(Read(program + "d.ini"), "\xEF\xBB\xBF[kqengine_default_section]\r\nloose=1\r\nother=2\r\n");
    iniClearCache();
    // A null section reads the default section.
    EXPECT_EQ(iniGetInt("d.ini", nullptr, "loose", 0), 1);

    char names[64];
    // NUL-separated names plus a final NUL: 6 + 5 + 6 + 1 = 18 bytes.
    EXPECT_EQ(iniGetSectionNames("w.ini", names), std::size_t(18));
    EXPECT_EQ(std::string(names, 18), std::string("Alpha\0beta\0Gamma\0\0", 18));
}

TEST_F(Ini, MissingFileGivesDefaultsAndCanBeCreated)
{
    EXPECT_EQ(iniGetInt("none.ini", "s", "k", 7), 7);
    EXPECT_FLOAT_EQ(iniGetFloat("none.ini", "s", "k", 1.5f), 1.5f);
    Put("empty.ini", "");
    EXPECT_STREQ(iniGetString("empty.ini", "s", "k", "d"), "d");
    // Setting into a missing file with saving on creates it, and the value reads back with names
    // in any case.
    iniSetInt("none.ini", "s", "k", 3, true);
    iniClearCache();
    EXPECT_EQ(iniGetInt("none.ini", "S", "K", 7), 3);
}

TEST_F(Ini, ResultBuffersRotateAndCut)
{
    Put("r.ini", "[s]\na=1\nb=2\nc=3\nd=4\ne=5\nlong=" + std::string(3000, 'x') + "\n");
    // Results come from a ring of four buffers: the fifth call reuses the first, so a now reads
    // "5".
    const char* a = iniGetString("r.ini", "s", "a", "");
    const char* b = iniGetString("r.ini", "s", "b", "");
    const char* c = iniGetString("r.ini", "s", "c", "");
    const char* d = iniGetString("r.ini", "s", "d", "");
    EXPECT_STREQ(a, "1");
    EXPECT_STREQ(b, "2");
    EXPECT_STREQ(c, "3");
    EXPECT_STREQ(d, "4");
    const char* e = iniGetString("r.ini", "s", "e", "");
    EXPECT_EQ(e, a);
    EXPECT_STREQ(a, "5");

    // Narrow results are cut to 2047 characters, wide ones to 1023 units.
    EXPECT_EQ(std::string(iniGetString("r.ini", "s", "long", "")).size(), 2047u);
    EXPECT_EQ(std::u16string(iniGetStringW("r.ini", "s", "long", u"")).size(), 1023u);
}

TEST_F(Ini, TextValuesAndLocalisedKeys)
{
    Put("t.ini", "[s]\nplain=Caf\xC3\xA9\nunk=#UNK\nkey=#HELLO\nnokey=#NOPE\nempty=\n");
    // Values starting with # are looked up; keys the lookup does not know, missing keys and empty
    // values all give the default.
    iniSetTextLookup(lookupText);
    EXPECT_EQ(w2s(iniGetText("t.ini", "s", "plain", u"d")), "Caf\xC3\xA9");
    EXPECT_EQ(w2s(iniGetText("t.ini", "s", "unk", u"d")), "d");
    EXPECT_EQ(w2s(iniGetText("t.ini", "s", "missing", u"d")), "d");
    EXPECT_EQ(w2s(iniGetText("t.ini", "s", "key", u"d")), "Hallo");
    EXPECT_EQ(w2s(iniGetText("t.ini", "s", "nokey", u"d")), "d");
    EXPECT_EQ(w2s(iniGetText("t.ini", "s", "empty", u"d")), "d");
}

TEST(IniNumbers, IntegerAndFloatTexts)
{
    // strToInt skips leading blanks, takes one sign, stops at the first non-digit, and gives 0 for
    // no digits or null.
    EXPECT_EQ(strToInt(" -12ab"), -12);
    EXPECT_EQ(strToInt("\t+7"), 7);
    EXPECT_EQ(strToInt("x1"), 0);
    EXPECT_EQ(strToInt(nullptr), 0);
    EXPECT_EQ(strToInt("99999999999"), int(99999999999LL & 0xFFFFFFFF)); // wraps, never traps
    EXPECT_FLOAT_EQ(strToFloat("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(strToFloat("-.5"), -0.5f);
    // The exponent is not read, so " 3.25e2" gives 3.25.
    EXPECT_FLOAT_EQ(strToFloat(" 3.25e2"), 3.25f);
    EXPECT_FLOAT_EQ(strToFloat(nullptr), 0.0f);
}

TEST_F(Ini, LayeredSettings)
{
    // [main_win] overrides [main] for the game lookup, and the profile INI overrides both for the
    // layered one.
    Put("game.ini", "[main]\nbase=1\nwin=1\nprof=1\nb=0\ns=game\nsw=game\n"
                    "[main_win]\nwin=2\nprof=2\nb=1\nsw=win\n");
    appInitPaths();
    std::filesystem::create_directories(appGetUserFolder());
    std::ofstream(appGetProfIniPath()) << "[main]\nprof=3\nb=0\ns=prof\nsw=prof\nonly=9\n";

    int v = 0;
    struct Case
    {
        const char* key;
        int layered;
        int game;
    } cases[] = {{"base", 1, 1}, {"win", 2, 2}, {"prof", 3, 2}, {"only", 9, -1}, {"none", -1, -1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(appGetSettingInt("main", c.key, v, -1), c.layered) << c.key;
        appGetGameSettingInt("main", c.key, v, -1);
        EXPECT_EQ(v, c.game) << c.key;
    }
    bool flag = false;
    appGetSettingBool("main", "b", flag, false);
    EXPECT_TRUE(flag); // profgame.ini's 0 is not consulted
    EXPECT_STREQ(appGetSettingString("main", "s", "d").c_str(), "prof");
    EXPECT_STREQ(appGetGameSettingString("main", "sw", "d").c_str(), "win");
    // sw shows the split: the game lookup stops at [main_win], the layered one at the profile.
    EXPECT_STREQ(appGetSettingString("main", "sw", "d").c_str(), "prof");
    EXPECT_STREQ(appGetGameSettingString("main", "none", "d").c_str(), "d");

    // Setting writes to the profile INI with CRLF line ends.
    appSetSettingInt("main", "x", 12, true);
    EXPECT_NE(Read(appGetProfIniPath()).find("x=12\r\n"), std::string::npos);
}

TEST_F(Ini, VerbosityLetsEverythingThroughUntilRead)
{
    // Before any verbosity has been read, the sentinel lets every level print.
    appSetVerbosity(kVerbositySentinel);
    testing::internal::CaptureStdout();
    appVerbosePrint(9, "early %d\n", 1);
    std::string early = testing::internal::GetCapturedStdout();
    EXPECT_EQ(early, "early 1\n");

    Put("game.ini", "[main]\nname=Vg Test\n");
    std::filesystem::create_directories(appGetUserFolder());
    // verbose=2 in the user folder's KQEngine.ini; levels above 2 are then hidden.
    std::ofstream(std::string(appGetUserFolder()) + "/KQEngine.ini") << "[KQEngine]\nverbose=2\n";
    appInitVerbosity();
    EXPECT_EQ(appGetVerbosity(), 2);
    testing::internal::CaptureStdout();
    appVerbosePrint(3, "hidden\n");
    appVerbosePrint(2, "shown\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "shown\n");
}
