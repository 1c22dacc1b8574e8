/*
 * Tests the char16_t string helpers (bounded copy, append, length and substring search) along with
 * byte string duplication, including how each treats null pointers.
 */
#include <gtest/gtest.h>

#include "game/presentation/WideStrings.h"

#include <cstdlib>
#include <string>

TEST(WideStrings, CopyNStopsAtCountOrTerminator)
{
    char16_t dest[8];
    std::fill(std::begin(dest), std::end(dest), u'#');
    // Three characters are copied, then a terminator; the rest of dest keeps its '#'.
    WideStrCopyN(dest, u"abcde", 3);
    EXPECT_EQ(std::u16string(dest, 5), std::u16string(u"abc\0#", 5));

    // A shorter source stops at its own terminator, which is copied too.
    WideStrCopyN(dest, u"xy", 5);
    EXPECT_EQ(std::u16string(dest, 3), std::u16string(u"xy\0", 3));

    // Null pointers do nothing.
    WideStrCopyN(nullptr, u"xy", 2);
    WideStrCopyN(dest, nullptr, 2);
    EXPECT_EQ(dest[0], u'x');
}

TEST(WideStrings, CatLenAndDuplicate)
{
    char16_t dest[8] = {0};
    // Returns where the appended text begins: dest on an empty string, and dest + 3 after "abc".
    char16_t* at = WideStrCat(dest, u"abc");
    EXPECT_EQ(at, dest);
    EXPECT_EQ(std::u16string(dest), u"abc");
    at = WideStrCat(dest, u"de");
    EXPECT_EQ(at, dest + 3);
    EXPECT_EQ(std::u16string(dest), u"abcde");
    EXPECT_EQ(WideStrCat(nullptr, u"x"), nullptr);
    EXPECT_EQ(WideStrCat(dest, nullptr), nullptr);

    EXPECT_EQ(WideStrLen(u"abcde"), 5);
    EXPECT_EQ(WideStrLen(nullptr), 0);

    char* copy = CStrDuplicate("key");
    EXPECT_STREQ(copy, "key");
    // The duplicate is released with free.
    std::free(copy);
    EXPECT_EQ(CStrDuplicate(nullptr), nullptr);
}

TEST(WideStrings, Find)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* pattern;
        int32_t expected;
    };
    // The expected result is the index of the first match, or -1 for no match, an empty or longer
    // pattern, or a null pointer.
    const Case cases[] = {
        {u"ab<>cd", u"<>", 2}, {u"<>", u"<>", 0},   {u"ab cd", u" ", 2}, {u"abc", u"", -1},
        {u"ab", u"abc", -1},   {u"abab", u"ba", 1}, {u"abc", u"x", -1},  {nullptr, u"a", -1},
        {u"a", nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideStrFind(c.text, c.pattern), c.expected);
}
