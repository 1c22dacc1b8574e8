/*
 * Tests PoolString, a byte string that stores its length, keeps a zero after the last byte and may
 * contain zero bytes. Its units live in its own heap buffer, in a memory block held by a handle,
 * or in a PoolUnitBlock shared by many strings. Comparison goes by signed bytes and then by
 * length, and bad indexes or ranges throw the int 0, which ThrowsZero checks. Str copies Length
 * bytes so embedded zeros survive. Path helpers split on the last backslash and the last dot.
 */
#include "core/CharCaseTable.h"
#include "core/PoolString.h"
#include "core/ThrowsZero.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
std::string Str(const PoolString& s)
{
    // Uses Length rather than the terminator, so a string such as {'a', 0, 'b'} compares whole.
    return std::string(s.CStr(), size_t(s.Length()));
}
} // namespace

TEST(PoolString, ConstructionKeepsLengthAndTerminator)
{
    const PoolString a("abc");
    EXPECT_EQ(a.Length(), 3);
    EXPECT_EQ(*a.DataAt(3), 0);

    const char withZero[] = {'a', 0, 'b'};
    const PoolString b(withZero, 3);
    EXPECT_EQ(b.Length(), 3);
    EXPECT_EQ(*b.DataAt(2), 'b');

    EXPECT_EQ(Str(PoolString::Fill('x', 3)), "xxx");
    EXPECT_EQ(PoolString().Length(), 0);
    EXPECT_STREQ(PoolString().CStr(), "");
}

TEST(PoolString, CopiesOwnTheirBuffers)
{
    PoolString a("abc");
    // A copy allocates its own buffer, so writing through b leaves a as it was.
    PoolString b(a);
    EXPECT_NE(a.DataAt(0), b.DataAt(0));
    *b.DataAt(0) = 'x';
    EXPECT_EQ(Str(a), "abc");

    PoolString c("long old text");
    c.Assign(a);
    EXPECT_EQ(Str(c), "abc");
    // Assigning a string to itself must keep its text, not free it before reading it.
    c.Assign(c);
    EXPECT_EQ(Str(c), "abc");

    PoolString d = std::move(c);
    EXPECT_EQ(Str(d), "abc");

    d.Clear();
    EXPECT_EQ(d.Length(), 0);
    EXPECT_STREQ(d.CStr(), "");
}

TEST(PoolString, CompareIsSignedBytesThenLength)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // Bytes are compared first and length only breaks ties: "b" is greater than "abc" because 'b'
    // beats 'a', while "ab" is less than "abc" because it is a shorter prefix. Each case is also
    // checked swapped, which requires an antisymmetric result.
    const Case cases[] = {
        {"ab", "abc", -1}, {"b", "abc", 1},    {"", "", 0},
        {"abc", "abc", 0}, {"\xE0x", "A", -1}, // 0xE0 is negative as a signed byte
        {"A", "\xFF", 1},  {"a", "B", 1},      // no case folding
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PoolString::Compare(c.a, c.b), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(PoolString::Compare(c.b, c.a), -c.expected) << c.b << " / " << c.a;
        EXPECT_EQ(PoolString::Equals(c.a, c.b), c.expected == 0);
        EXPECT_EQ(PoolString::NotEquals(c.a, c.b), c.expected != 0);
    }
    // A zero inside a string takes part in the comparison.
    const char az[] = {'a', 0};
    // The zero byte makes "a\0" longer than "a" with an equal prefix, so it compares greater.
    EXPECT_EQ(PoolString::Compare(PoolString(az, 2), PoolString("a")), 1);
}

TEST(PoolString, FromInt)
{
    struct Case
    {
        int32_t value;
        int32_t width;
        const char* expected;
    };
    // The width counts the minus sign and pads with zeros after it, as "-05" shows. A width
    // narrower than the digits is ignored, and INT32_MIN is written out without overflow.
    const Case cases[] = {
        {0, 0, "0"},
        {-12, 0, "-12"},
        {3, 2, "03"},
        {123, 2, "123"},
        {7, 4, "0007"},
        {-5, 3, "-05"},
        {2147483647, 0, "2147483647"},
        {-2147483647 - 1, 0, "-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(PoolString::FromInt(c.value, c.width)), c.expected) << c.value;
}

TEST(PoolString, ToInt)
{
    struct Case
    {
        const char* text;
        int32_t expected;
    };
    // An empty string and a lone "-" read as 0. Overflow wraps modulo 2^32, so 4294967297 = 2^32 +
    // 1 reads as 1.
    const Case cases[] = {{"-12", -12}, {"", 0}, {"-", 0}, {"007", 7}, {"4294967297", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PoolString(c.text).ToInt(), c.expected) << c.text;
    // Only digits with at most one leading minus are accepted: leading spaces, a plus sign, a
    // doubled or trailing minus and letters all throw.
    for (const char* bad : {"1x", " 1", "+1", "--1", "1-"})
        EXPECT_TRUE(ThrowsZero([&] { PoolString(bad).ToInt(); })) << bad;
}

TEST(PoolString, AppendAndConcat)
{
    PoolString a("ab");
    a.Append("cd");
    EXPECT_EQ(Str(a), "abcd");
    // Appending a string to itself must read the source before the buffer grows, which doubles the
    // text.
    a.Append(a);
    EXPECT_EQ(Str(a), "abcdabcd");
    a.AppendChar('!');
    EXPECT_EQ(Str(a), "abcdabcd!");
    EXPECT_EQ(*a.DataAt(a.Length()), 0);

    PoolString e;
    e.AppendChar('x');
    EXPECT_EQ(Str(e), "x");

    EXPECT_EQ(Str(PoolString::Concat("ab", "")), "ab");
    EXPECT_EQ(Str(PoolString::Concat("", "cd")), "cd");
}

TEST(PoolString, SubstringAndTrim)
{
    const PoolString s("hello");
    EXPECT_EQ(Str(s.Substring(1, 3)), "ell");
    EXPECT_EQ(Str(s.Substring(5, 0)), "");
    EXPECT_EQ(Str(s.Mid(2)), "llo");
    // Substring takes a start and a count. The range must lie within 0..Length, so (5, 0) gives an
    // empty string, while (6, 0), (4, 2) on five bytes and any negative value throw.
    for (auto range : {std::pair{-1, 1}, std::pair{0, 6}, std::pair{4, 2}, std::pair{2, -1}, std::pair{6, 0}})
        EXPECT_TRUE(ThrowsZero([&] { s.Substring(range.first, range.second); })) << range.first;

    EXPECT_EQ(Str(PoolString("\t a b \r\n").Trim()), "a b");
    EXPECT_EQ(Str(PoolString(" \t ").Trim()), "");
    EXPECT_EQ(Str(PoolString("").Trim()), "");
    EXPECT_EQ(Str(PoolString("x").Trim()), "x");
    // Byte 0xA0 reads the entry of U+FFA0, which is not white space.
    EXPECT_EQ(Str(PoolString("\xA0x\xA0").Trim()), "\xA0x\xA0");
}

TEST(PoolString, ToLowerTouchesAsciiLettersOnly)
{
    EXPECT_EQ(Str(PoolString("Data\\IMAGES\\X1.PNG").ToLower()), "data\\images\\x1.png");
    // Only A to Z change: the bytes just outside that range ('@' and '[') and these high bytes
    // stay as they are.
    EXPECT_EQ(Str(PoolString("\xC0\xC9\xDE@[").ToLower()), "\xC0\xC9\xDE@[");
}

TEST(PoolString, Erase)
{
    struct Case
    {
        const char* text;
        int32_t position;
        int32_t count;
        const char* expected;
    };
    // A negative count erases backwards from the position, so (3, -2) removes indexes 1 and 2,
    // just as (1, 2) does. The terminator is moved along in every case.
    const Case cases[] = {
        {"abcdef", 1, 2, "adef"},   {"abcdef", 3, -2, "adef"}, {"abcdef", 0, 6, ""},
        {"abcdef", 6, 0, "abcdef"}, {"abcdef", 4, 2, "abcd"},
    };
    for (const Case& c : cases)
    {
        PoolString s(c.text);
        s.Erase(c.position, c.count);
        EXPECT_EQ(Str(s), c.expected) << c.position << "," << c.count;
        EXPECT_EQ(*s.DataAt(s.Length()), 0);
    }
    // Ranges past the end or before the start throw, and the string must stay unchanged after the
    // throw.
    for (auto range : {std::pair{5, 2}, std::pair{1, -2}, std::pair{7, 0}, std::pair{-1, 1}})
    {
        PoolString s("abcdef");
        EXPECT_TRUE(ThrowsZero([&] { s.Erase(range.first, range.second); })) << range.first;
        EXPECT_EQ(Str(s), "abcdef");
    }
}

TEST(PoolString, Searches)
{
    const PoolString s("a bc bc");
    EXPECT_EQ(s.Find("bc"), 2);
    EXPECT_EQ(s.Find("c b"), 3);
    EXPECT_EQ(s.Find("x"), -1);
    // An empty needle matches at index 0, even in an empty string.
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(PoolString("").Find(""), 0);
    EXPECT_EQ(PoolString("ab").Find("abc"), -1);

    EXPECT_TRUE(s.StartsWith("a b"));
    EXPECT_TRUE(s.StartsWith(""));
    EXPECT_FALSE(s.StartsWith("b"));
    EXPECT_FALSE(PoolString("a").StartsWith("ab"));

    EXPECT_EQ(s.FindSpace(), 1);
    EXPECT_EQ(PoolString("ab").FindSpace(), -1);
    EXPECT_EQ(PoolString("").FindSpace(), -1);

    EXPECT_EQ(s.LastIndexOf('b'), 5);
    EXPECT_EQ(s.LastIndexOf('z'), -1);
    EXPECT_EQ(PoolString("").LastIndexOf('a'), -1);
}

TEST(PoolString, PathParts)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* title;
    };
    // Extension starts at the last dot anywhere in the path, so "dir.x\\noext" yields ".x\\noext".
    // FileTitle takes only the part after the last backslash and cuts it at its own last dot, so
    // the same path gives "noext", and "a.b\\c.d.e" gives "c.d".
    const Case cases[] = {
        {"data\\anims\\walk.anm2", ".anm2", "walk"},
        {"fire.pyro", ".pyro", "fire"},
        {"a.b\\c.d.e", ".e", "c.d"},
        {"dir\\noext", "", "noext"},
        {"dir.x\\noext", ".x\\noext", "noext"},
        {"", "", ""},
        {"dir\\", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Str(PoolString(c.path).Extension()), c.extension) << c.path;
        EXPECT_EQ(Str(PoolString(c.path).FileTitle()), c.title) << c.path;
    }
}

// Strings may keep their units in a storage block; every operation reads that form too, and the
// block's reference goes with the storage.
TEST(PoolString, BlockStorage)
{
    Handle<Data> block = CreateBlockHandle(6);
    const int32_t slot = block.Slot();
    std::memcpy(block.Get(), "Hello", 5);
    {
        // The string reads its units straight from the block's data and holds its own reference,
        // so dropping the caller's handle does not free the block.
        PoolString s = PoolString::InBlock(block, 5);
        block = Handle<Data>();
        EXPECT_EQ(s.DataAt(0), reinterpret_cast<char*>(MemoryManager::Entry(slot).data));
        EXPECT_EQ(Str(s), "Hello");
        EXPECT_EQ(PoolString::Compare(s, "Hello"), 0);
        EXPECT_EQ(Str(s.ToLower()), "hello");
        EXPECT_EQ(Str(s.Substring(1, 3)), "ell");
        EXPECT_EQ(s.Find("llo"), 2);

        const PoolString copy(s);
        EXPECT_NE(copy.DataAt(0), s.DataAt(0));

        // Erasing shifts bytes within the block and keeps the block referenced.
        s.Erase(0, 1); // in place, inside the block
        EXPECT_EQ(Str(s), "ello");
        EXPECT_NE(MemoryManager::Entry(slot).data, nullptr);

        PoolString moved = std::move(s);
        EXPECT_EQ(Str(moved), "ello");
        // Growing moves the text into a heap buffer and releases the block, so its entry data
        // becomes null.
        moved.AppendChar('!'); // a new heap buffer; the block is given back
        EXPECT_EQ(Str(moved), "ello!");
        EXPECT_EQ(MemoryManager::Entry(slot).data, nullptr);
    }

    Handle<Data> other = CreateBlockHandle(2);
    const int32_t otherSlot = other.Slot();
    {
        // Destroying a string that still uses a block releases the block's last reference.
        PoolString t = PoolString::InBlock(other, 1);
        other = Handle<Data>();
    }
    EXPECT_EQ(MemoryManager::Entry(otherSlot).data, nullptr);
}

// Strings may borrow their units from a block shared by many strings (a data file's texts): they
// read like any other, a copy owns its buffer, a string moved out takes the block along and the
// last one frees it (the sanitizer build watches for use after free and leaks).
TEST(PoolString, UnitBlockStorage)
{
    // EntryBytes gives the room one borrowed string of n units takes in the block, so two entries
    // fill the block exactly.
    const size_t bytes = PoolString::EntryBytes(5) + PoolString::EntryBytes(3);
    PoolUnitBlock* block = PoolUnitBlock::Create(bytes);
    unsigned char* at = block->Entries();
    PoolString copied;
    PoolString leaving;
    {
        std::vector<PoolString> strings(3);
        // BorrowIn points the string at `at`, advances `at` past the entry and returns where to
        // write its units, which the string then reads without copying.
        std::memcpy(strings[0].BorrowIn(block, at, 5), "Hello", 5);
        std::memcpy(strings[1].BorrowIn(block, at, 3), "abc", 3);
        EXPECT_EQ(at, block->Entries() + bytes);
        EXPECT_EQ(Str(strings[0]), "Hello");
        EXPECT_EQ(strings[0].CStr()[5], 0);
        EXPECT_EQ(Str(strings[0].ToLower()), "hello");
        EXPECT_EQ(PoolString::Compare(strings[1], "abc"), 0);

        copied = strings[0];
        EXPECT_NE(copied.DataAt(0), strings[0].DataAt(0));
        strings[1].Erase(0, 1); // in place, inside its own entry
        EXPECT_EQ(Str(strings[1]), "bc");
        EXPECT_EQ(Str(strings[0]), "Hello");

        leaving = std::move(strings[1]);
        EXPECT_TRUE(strings[1].IsEmpty());
        strings[2] = std::move(strings[0]);
        strings[0] = PoolString("x"); // a borrowed string replaced gives nothing back
        // Every string still in the block now holds its own reference.
        PoolUnitBlock::Release(block);
        EXPECT_EQ(Str(strings[2]), "Hello");
    }
    EXPECT_EQ(Str(leaving), "bc");
    EXPECT_EQ(Str(copied), "Hello");
    leaving.Clear();
    EXPECT_EQ(PoolString::EntryBytes(0), 0u);
    EXPECT_EQ(PoolString::EntryBytes(-1), 0u);
}

TEST(PoolString, ToLowerFoldsEveryByteAsTheCharacterTableDoes)
{
    std::string all;
    // Starts at 1 because the text is passed through CStr-style construction, where a zero byte
    // would end it.
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    const PoolString lower = PoolString(all.c_str()).ToLower();
    ASSERT_EQ(lower.Length(), 255);
    for (int b = 1; b < 256; ++b)
    {
        const char c = char(b);
        const CharCaseEntry& e = CharCaseTable::Of(c);
        // A byte is lowered only if its table entry is flagged Upper, in which case it becomes
        // that entry's otherCase.
        const char want = (e.flags & CharCaseTable::Upper) ? char(e.otherCase) : c;
        EXPECT_EQ(lower.CStr()[b - 1], want) << b;
    }
    EXPECT_EQ(lower.CStr()[255], 0);
}
