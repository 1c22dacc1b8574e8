/*
 * Tests PoolWString, the 16-bit counterpart of PoolString. Its units compare as unsigned values,
 * it converts texts to and from ints, floats, booleans and point pairs separated by ';', and bad
 * input throws the int 0. Float texts accept a comma as the decimal point and are read and written
 * independently of the process locale. Widening sign-extends bytes, and narrowing keeps each
 * unit's low byte. WideStr copies Length units so the comparisons see the whole text.
 */
#include "core/PoolWString.h"
#include "core/ThrowsZero.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace
{
std::u16string WideStr(const PoolWString& s)
{
    return std::u16string(s.CStr(), size_t(s.Length()));
}
} // namespace

TEST(PoolWString, BasicsMatchTheNarrowString)
{
    PoolWString a(u"ab");
    a.Append(u"\u0436");
    EXPECT_EQ(WideStr(a), u"ab\u0436");
    EXPECT_EQ(*a.DataAt(3), 0);
    EXPECT_EQ(WideStr(PoolWString::Concat(u"x", u"; y")), u"x; y");
    EXPECT_EQ(WideStr(PoolWString::Fill(u'-', 2)), u"--");

    PoolWString b;
    b.Assign(a);
    EXPECT_EQ(WideStr(b), u"ab\u0436");
    EXPECT_NE(b.DataAt(0), a.DataAt(0));

    PoolWString e(u"abcdef");
    // A count of -3 from position 4 removes indexes 1..3 ("bcd"). The remaining "aef" then has no
    // room for two units from index 2, so that erase throws.
    e.Erase(4, -3);
    EXPECT_EQ(WideStr(e), u"aef");
    EXPECT_TRUE(ThrowsZero([&] { e.Erase(2, 2); }));
}

TEST(PoolWString, CompareIsUnsignedUnits)
{
    // U+FFE9 sorts after ASCII here, unlike byte 0xE9 in 8-bit text.
    EXPECT_EQ(PoolWString::Compare(u"\uFFE9", u"A"), 1);
    EXPECT_EQ(PoolWString::Compare(u"ab", u"abc"), -1);
    EXPECT_EQ(PoolWString::Compare(u"b", u"abc"), 1);
    EXPECT_EQ(PoolWString::Compare(u"", u""), 0);
    EXPECT_TRUE(PoolWString::Equals(u"Name", u"Name"));
    EXPECT_FALSE(PoolWString::Equals(u"Name", u"name"));
}

TEST(PoolWString, IntTexts)
{
    struct Case
    {
        const char16_t* text;
        int32_t value;
    };
    const Case cases[] = {
        {u"-12", -12},
        {u"", 0},
        {u"-", 0},
        {u"0", 0},
        {u"2147483647", 2147483647},
        {u"2147483648", -2147483647 - 1}, // wraps silently
        {u"\u0663", 0x663 - 0x30},        // a table digit counts by its unit value
    };
    for (const Case& c : cases)
        EXPECT_EQ(PoolWString(c.text).ToInt(), c.value);
    // Only digits with an optional single leading minus are accepted; a decimal point fails too.
    for (const char16_t* bad : {u"1x", u" 1", u"+1", u"1.0", u"--1"})
        EXPECT_TRUE(ThrowsZero([&] { PoolWString(bad).ToInt(); }));

    EXPECT_EQ(WideStr(PoolWString::FromInt(0)), u"0");
    EXPECT_EQ(WideStr(PoolWString::FromInt(-305)), u"-305");
    EXPECT_EQ(WideStr(PoolWString::FromInt(-2147483647 - 1)), u"-2147483648");
}

TEST(PoolWString, FromFloat)
{
    struct Case
    {
        float value;
        const char16_t* text;
    };
    const Case cases[] = {
        {0.5f, u"0.5"},
        {10.0f, u"10"},
        {-2.25f, u"-2.25"},
        {0.0f, u"0"},
        {0.1f, u"0.1"},
        {-0.0f, u"-0"},
        {2.0f, u"2"},
        {100.0f, u"100"},
        {1e-8f, u"0"},
        {0.00390625f, u"0.0039062"}, // an exact tie rounds to even, as "%.7f" does
        {123456.789f, u"123456.7890625"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideStr(PoolWString::FromFloat(c.value)), c.text) << c.value;
}

TEST(PoolWString, ToFloat)
{
    struct Case
    {
        const char16_t* text;
        double value;
    };
    // The cases follow strtod-style prefix parsing with ',' read as '.'. Reading stops at the
    // first unusable unit ("12abc" gives 12), ASCII white space is skipped but U+3000 is not,
    // hexadecimal is accepted, underflow gives 0, and "-0x+4" stops after "-0", giving negative
    // zero.
    const Case cases[] = {
        {u"1,5", 1.5},   {u"1,5,2", 1.5}, {u"abc", 0.0},    {u" 2e3", 2000.0}, {u"-0.25", -0.25},
        {u"+3", 3.0},    {u"1.5.2", 1.5}, {u"", 0.0},       {u"-", 0.0},       {u".5", 0.5},
        {u"5.", 5.0},    {u"1e", 1.0},    {u"+-1", 0.0},    {u"\t\n7", 7.0},   {u"12abc", 12.0},
        {u"0x10", 16.0}, {u"0x", 0.0},    {u"1e-400", 0.0}, {u"3\u00A0", 3.0}, {u"\u30001", 0.0},
        {u"-x", 0.0},    {u"0x-4", 0.0},  {u"-0x+4", -0.0},
    };
    for (const Case& c : cases)
    {
        const double value = PoolWString(c.text).ToFloat();
        // A sign without a number is no number: it reads as a plain 0, as the standard conversion does.
        EXPECT_EQ(value, c.value) << std::string(c.text, c.text + 1);
        // signbit separates -0.0 from 0.0, which EXPECT_EQ alone treats as equal.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << std::string(c.text, c.text + 1);
    }
    EXPECT_TRUE(std::isinf(PoolWString(u"1e400").ToFloat()));
    EXPECT_TRUE(std::isinf(PoolWString(u"-inf").ToFloat()));
    EXPECT_TRUE(std::isnan(PoolWString(u"nan").ToFloat()));
    EXPECT_TRUE(std::signbit(PoolWString(u"-0").ToFloat()));
}

TEST(PoolWString, ToBool)
{
    for (const char16_t* t : {u"true", u"TRUE", u"True", u"1"})
        EXPECT_TRUE(PoolWString(t).ToBool());
    for (const char16_t* t : {u"false", u"FaLsE", u"0"})
        EXPECT_FALSE(PoolWString(t).ToBool());
    // Matching ignores case but nothing else: surrounding spaces, an empty text and "01" all
    // throw.
    for (const char16_t* t : {u" true", u"true ", u"", u"yes", u"2", u"01"})
        EXPECT_TRUE(ThrowsZero([&] { PoolWString(t).ToBool(); }));
}

TEST(PoolWString, Points)
{
    // Each part around ';' is trimmed before it is read.
    const PoolWString::IntPoint p = PoolWString(u" 3 ; -4 ").ToIntPoint();
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -4);
    const PoolWString::FloatPoint f = PoolWString(u"1,5;2").ToFloatPoint();
    EXPECT_EQ(f.x, 1.5f);
    EXPECT_EQ(f.y, 2.0f);
    const PoolWString::FloatPoint g = PoolWString(u"-0.5; 1e1").ToFloatPoint();
    EXPECT_EQ(g.x, -0.5f);
    EXPECT_EQ(g.y, 10.0f);

    // Exactly one ';' is needed, and both parts must be valid ints.
    for (const char16_t* bad : {u"3", u"", u"3;x", u"x;3", u"3;4;5"})
        EXPECT_TRUE(ThrowsZero([&] { PoolWString(bad).ToIntPoint(); }));
    // Floats never fail on their parts, only on a missing separator.
    EXPECT_TRUE(ThrowsZero([&] { PoolWString(u"1.5").ToFloatPoint(); }));
}

TEST(PoolWString, SubstringsAndSearch)
{
    const PoolWString s(u"x;y");
    EXPECT_EQ(s.IndexOf(u';', 0), 1);
    EXPECT_EQ(s.IndexOf(u';', 2), -1);
    EXPECT_EQ(s.IndexOf(u';', 3), -1);
    // A start past the end returns -1 rather than throwing; only a negative start throws.
    EXPECT_EQ(s.IndexOf(u';', 9), -1);
    EXPECT_EQ(PoolWString(u"xy").IndexOf(u';', 0), -1);
    EXPECT_TRUE(ThrowsZero([&] { s.IndexOf(u';', -1); }));

    EXPECT_EQ(WideStr(s.Mid(2)), u"y");
    EXPECT_EQ(WideStr(s.Mid(3)), u"");
    EXPECT_TRUE(ThrowsZero([&] { s.Mid(4); }));
    // INT32_MIN must be rejected, not wrapped into a valid start.
    EXPECT_TRUE(ThrowsZero([&] { s.Mid(-2147483647 - 1); }));
    EXPECT_TRUE(ThrowsZero([&] { s.Substring(1, 3); }));
}

TEST(PoolWString, TrimAndLower)
{
    // Trim removes Unicode spaces such as U+3000, U+00A0, U+2028 and U+0085, not only ASCII white
    // space.
    EXPECT_EQ(WideStr(PoolWString(u"\u3000a b\u3000").Trim()), u"a b");
    EXPECT_EQ(WideStr(PoolWString(u"\u00A0\u2028x\u0085").Trim()), u"x");
    EXPECT_EQ(WideStr(PoolWString(u"\t a b \r\n").Trim()), u"a b");
    EXPECT_EQ(WideStr(PoolWString(u"\u3000").Trim()), u"");
    EXPECT_EQ(WideStr(PoolWString(u"\u200B").Trim()), u"\u200B"); // zero width space is not white space

    // Lowering covers Cyrillic, Latin-1 and full-width letters, not only ASCII.
    EXPECT_EQ(WideStr(PoolWString(u"ABC \u0416\u00C9 \uFF21z").ToLower()), u"abc \u0436\u00E9 \uFF41z");
}

TEST(PoolWString, WideningAndNarrowing)
{
    const PoolWString w = NarrowToWide(PoolString("a\xE9"));
    // The byte 0xE9 is a negative signed char and widens by sign extension to 0xFFE9. Narrowing
    // keeps the low byte, so the round trip gives "a\xE9" back.
    EXPECT_EQ(WideStr(w), std::u16string(u"a\uFFE9"));
    const PoolString n = w.ToNarrow();
    EXPECT_EQ(std::string(n.CStr(), size_t(n.Length())), "a\xE9");
    // Narrowing keeps the low byte only.
    const PoolString low = PoolWString::ToNarrowCopy(u"\u0416\u00E9");
    EXPECT_EQ(std::string(low.CStr(), size_t(low.Length())), "\x16\xE9");
    EXPECT_EQ(NarrowToWide(PoolString()).Length(), 0);
}

TEST(PoolWString, NumberTextsIgnoreTheProcessLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    // setlocale leaves the locale unchanged when it fails, so skipping needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const std::u16string written = WideStr(PoolWString::FromFloat(-2.25f));
    const double read = PoolWString(u"1.5").ToFloat();
    const double readComma = PoolWString(u"1,5").ToFloat();
    // The locale is restored before the checks, so a failing expectation cannot leave the comma
    // locale in place for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(written, u"-2.25");
    EXPECT_EQ(read, 1.5);
    EXPECT_EQ(readComma, 1.5);
}
