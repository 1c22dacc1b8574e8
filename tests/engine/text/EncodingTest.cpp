/*
 * Tests the text conversions: UTF-8 validity and ASCII checks, UTF-8 to UTF-16 and back, U+FFFD
 * replacement for malformed input, CP1251 input, integer formatting, and the gString and gWString
 * path and buffer helpers. The converters write a newly allocated buffer through their first
 * argument, and the caller frees it with memFree, as the two helpers in the anonymous namespace
 * do.
 */
#include "engine/text/Encoding.h"
#include "engine/app/MemAlloc.h"
#include "engine/text/gString.h"
#include "engine/text/gWString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// Copies the converted text into a std::string so the engine buffer can be freed at once.
std::string toUtf8(const std::u16string& w)
{
    char* out = nullptr;
    strWideToUtf8(&out, w.c_str());
    std::string s(out);
    memFree(out);
    return s;
}

std::u16string toWide(const std::string& s)
{
    char16_t* out = nullptr;
    // The byte count is passed as well, so the converter reads exactly s.size() bytes.
    strUtf8ToWide(&out, s.data(), int(s.size()));
    std::u16string w(out);
    memFree(out);
    return w;
}
} // namespace

TEST(Encoding, Utf8Validity)
{
    struct Case
    {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"\xC3\xA9", true},
        {"\xC3", false},
        {"\x80", false},
        {"\xE2\x82", false},
        {"\xE2\x82\xAC", true},
        {"\xF8\x88\x80\x80\x80", true},
        {"abc\xFA", false},
        {"\xC3\x41", false},
        {"\xC0\x80", true}, // overlong forms are not rejected
    };
    for (const Case& c : cases)
        EXPECT_EQ(strIsUtf8(c.bytes.data(), int(c.bytes.size())), c.valid) << c.bytes;
    // With a length of 0, the invalid byte is never read.
    EXPECT_TRUE(strIsUtf8("\xFA", 0));

    std::string longText(1000, 'a');
    longText += "\xD0\x90";
    EXPECT_TRUE(strIsUtf8(longText.data(), int(longText.size())));
    // Dropping the last byte leaves a lone lead byte after 1000 valid ones, so an error at the
    // very end of a long input is still caught.
    EXPECT_FALSE(strIsUtf8(longText.data(), int(longText.size()) - 1));
}

TEST(Encoding, AsciiTest)
{
    EXPECT_TRUE(strIsAscii(""));
    EXPECT_TRUE(strIsAscii("data\\a.png"));
    EXPECT_FALSE(strIsAscii("caf\xC3\xA9"));
}

TEST(Encoding, Utf8AndUtf16RoundTrip)
{
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"; // A é € U+1F600 z
    std::u16string w = toWide(text);
    // U+1F600 lies above the 16-bit range and becomes the surrogate pair D83D DE00.
    EXPECT_EQ(w, (std::u16string{u'A', 0xE9, 0x20AC, 0xD83D, 0xDE00, u'z'}));
    EXPECT_EQ(toUtf8(w), text);

    // The length form takes bytes and converts half as many units.
    char* out = nullptr;
    const char16_t ab[] = u"ab";
    // The length 2 is a byte count, which is one UTF-16 unit, so only "a" is converted.
    strWideToUtf8(&out, ab, 2);
    EXPECT_STREQ(out, "a");
    memFree(out);
}

TEST(Encoding, MalformedInputGivesReplacement)
{
    EXPECT_EQ(toWide("a\xC3"), (std::u16string{u'a', 0xFFFD}));     // cut sequence
    EXPECT_EQ(toWide("\xE2\x82z"), (std::u16string{0xFFFD, u'z'})); // cut in the middle
    EXPECT_EQ(toWide("\xFF"), (std::u16string{0xFFFD}));
    // The three bytes of an encoded surrogate each become one replacement, not a single one.
    EXPECT_EQ(toWide("\xED\xA0\x80"), (std::u16string(3, 0xFFFD)));   // encoded surrogate
    // A lone high surrogate turns into the UTF-8 form of U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(toUtf8(std::u16string{u'x', 0xD800}), "x\xEF\xBF\xBD"); // lone surrogate
    EXPECT_EQ(toWide(""), u"");
}

TEST(Encoding, Cp1251)
{
    char* out = nullptr;
    const char in[] = "\xC0\xFF\xA8z\x98";
    // The length of 5 covers every byte of the input, the unmapped 0x98 included.
    strCp1251ToUtf8(&out, in, 5);
    EXPECT_STREQ(out, "\xD0\x90\xD1\x8F\xD0\x81z\xEF\xBF\xBD"); // А я Ё z, 0x98 unmapped
    memFree(out);

    char16_t* w = nullptr;
    strCp1251ToWide(&w, "\x88\xB9", 2);
    // In CP1251, 0x88 is the euro sign and 0xB9 is the numero sign, both outside the one-byte
    // range of Unicode.
    EXPECT_EQ(std::u16string(w), (std::u16string{0x20AC, 0x2116}));
    memFree(w);
}

TEST(Encoding, FromInt)
{
    EXPECT_STREQ(strFromInt(-17).c_str(), "-17");
    EXPECT_STREQ(strFromInt(0).c_str(), "0");
    // INT_MIN has no positive counterpart in int, so it must be formatted without negating it
    // first.
    EXPECT_STREQ(strFromInt(INT_MIN).c_str(), "-2147483648");
    EXPECT_STREQ(strFromInt(INT_MAX).c_str(), "2147483647");
}

TEST(EngineStrings, NarrowPathHelpers)
{
    // JoinPath adds a backslash only when the first part does not already end in a slash or
    // backslash, and an empty first part gives the second part alone.
    EXPECT_STREQ(gString::JoinPath("data", "x.png").c_str(), "data\\x.png");
    EXPECT_STREQ(gString::JoinPath("data/", "x.png").c_str(), "data/x.png");
    EXPECT_STREQ(gString::JoinPath("dir\\", "f").c_str(), "dir\\f");
    EXPECT_STREQ(gString::JoinPath("", "x.png").c_str(), "x.png");
    EXPECT_STREQ(gString::Concat("ab", "").c_str(), "ab");

    gString a("abc");
    gString b(a);
    // Reassigning a must leave the copy b with its own "abc".
    a = gString("x");
    EXPECT_STREQ(b.c_str(), "abc");
    EXPECT_STREQ(a.c_str(), "x");
}

TEST(EngineStrings, AssignWideKeepsBufferWhenEmpty)
{
    gString s("abc");
    const char* before = s.c_str();
    s.AssignWide(u"");
    // Assigning an empty wide text keeps the same buffer and only empties it.
    EXPECT_EQ(s.c_str(), before);
    EXPECT_STREQ(s.c_str(), "");

    s.AssignWide(u"\x0416x");
    EXPECT_STREQ(s.c_str(), "\xD0\x96x");
}

TEST(EngineStrings, WideAppendCharAndConcat)
{
    struct Case
    {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {{u"data", u"data\\"}, {u"data\\", u"data\\"}, {u"data/", u"data/"}, {u"", u""}};
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(gWString::AppendChar(c.in, u'\\').c_str()), c.out);

    EXPECT_EQ(std::u16string(gWString::Concat(u"ab", u"cd").c_str()), u"abcd");

    gWString w;
    w.AssignUtf8("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(std::u16string(w.c_str()), u"\u00E9t\u00E9");
    const char16_t* before = w.c_str();
    w.AssignUtf8("");
    // As with gString, an empty UTF-8 assignment reuses the buffer.
    EXPECT_EQ(w.c_str(), before);
    EXPECT_EQ(w.Length(), 0u);
}

TEST(EngineStrings, WideCopyIsCutAt65535Units)
{
    std::u16string big(70000, u'a');
    gWString w(big.c_str());
    // Both the constructor and AssignUtf8 stop at kMaxUnits units, even for a 70000-unit input.
    EXPECT_EQ(w.Length(), gWString::kMaxUnits);

    std::string bigUtf8(70000, 'b');
    gWString v;
    v.AssignUtf8(bigUtf8.c_str());
    EXPECT_EQ(v.Length(), gWString::kMaxUnits);
}
