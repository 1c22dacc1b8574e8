/*
 * Tests the UTF-16 code unit table that CharCaseTable builds, where each entry holds Letter,
 * Upper, Digit and Space flags, the unit of the other case and a reserved field. The tests check
 * that the white-space set is exact, that upper-case mappings agree with each other, a hand-picked
 * list of entries, and how single bytes index the table. When the Unicode character database is
 * installed, they also check every Letter, Upper and Digit flag against its general category.
 */
#include "core/CharCaseTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Exactly these code points must carry Space; a unit added to or dropped from the table fails the
// first test.
const std::set<int> kSpaces = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                               0x180E, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
                               0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
}

TEST(CharCaseTable, WhiteSpaceIsExactlyTheFixedSet)
{
    std::set<int> found;
    for (int u = 0; u < CharCaseTable::Size; ++u)
    {
        if (CharCaseTable::Get()[u].flags & CharCaseTable::Space)
            found.insert(u);
    }
    EXPECT_EQ(found, kSpaces);
}

TEST(CharCaseTable, FlagsAreConsistent)
{
    for (int u = 0; u < CharCaseTable::Size; ++u)
    {
        const CharCaseEntry& e = CharCaseTable::Get()[u];
        // The reserved field must be zero in every entry.
        ASSERT_EQ(e.reserved, 0) << u;
        if (e.flags & CharCaseTable::Upper)
        {
            // Only letters are upper case, and their other case is a letter that is not.
            ASSERT_TRUE(e.flags & CharCaseTable::Letter) << u;
            // An upper-case letter with no lower form maps to itself, so the target entry is
            // checked only when it is a different unit.
            if (e.otherCase != u)
            {
                const CharCaseEntry& lower = CharCaseTable::Get()[e.otherCase];
                ASSERT_TRUE(lower.flags & CharCaseTable::Letter) << u;
                ASSERT_FALSE(lower.flags & CharCaseTable::Upper) << u;
            }
        }
    }
}

TEST(CharCaseTable, KnownEntries)
{
    struct Case
    {
        char16_t unit;
        char16_t other;
        uint8_t flags;
    };
    const Case cases[] = {
        {u'A', u'a', CharCaseTable::Letter | CharCaseTable::Upper},
        {u'z', u'Z', CharCaseTable::Letter},
        {u'5', u'5', CharCaseTable::Digit},
        {u' ', u' ', CharCaseTable::Space},
        {u'\u0416', u'\u0436', CharCaseTable::Letter | CharCaseTable::Upper}, // Cyrillic Zhe
        {u'\u0660', u'\u0660', CharCaseTable::Digit},                         // Arabic-Indic zero
        {u'\u00B2', u'\u00B2', 0},                                            // superscript two: no Nd
        {u'\u4E2D', u'\u4E2D', CharCaseTable::Letter},                        // inside a range of the data
        {u'\uFF21', u'\uFF41', CharCaseTable::Letter | CharCaseTable::Upper}, // fullwidth A
        {u'\u3000', u'\u3000', CharCaseTable::Space},
    };
    for (const Case& c : cases)
    {
        // Of looks up the entry for one UTF-16 unit; for a unit with no other case, otherCase is
        // the unit itself.
        EXPECT_EQ(CharCaseTable::Of(c.unit).otherCase, c.other) << int(c.unit);
        EXPECT_EQ(CharCaseTable::Of(c.unit).flags, c.flags) << int(c.unit);
    }
}

TEST(CharCaseTable, BytesLookUpSignExtended)
{
    // The byte overload widens a char with its sign, so byte 0xE9 reads the entry of 0xFFE9, not
    // that of 0x00E9.
    EXPECT_EQ(&CharCaseTable::Of(char(0xE9)), &CharCaseTable::Of(char16_t(0xFFE9)));
    EXPECT_EQ(&CharCaseTable::Of('A'), &CharCaseTable::Of(u'A'));
    // No byte above 0x7F changes case or counts as white space.
    for (int b = 0x80; b <= 0xFF; ++b)
        EXPECT_FALSE(CharCaseTable::Of(char(b)).flags & (CharCaseTable::Upper | CharCaseTable::Space)) << b;
}

// The whole table against the character database, where the database is installed.
TEST(CharCaseTable, MatchesUnicodeData)
{
    std::ifstream in("/usr/share/unicode/UnicodeData.txt");
    if (!in)
        GTEST_SKIP() << "UnicodeData.txt not installed";
    // Every unit starts as "Cn", so code points absent from the file count as unassigned and must
    // have no flags.
    std::vector<std::string> category(CharCaseTable::Size, "Cn");
    std::string line;
    int rangeStart = -1;
    while (std::getline(in, line))
    {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, ';'))
            f.push_back(field);
        const int code = std::stoi(f[0], nullptr, 16);
        // The file is sorted by code point, so reading stops at the first code point past the
        // table.
        if (code >= CharCaseTable::Size)
            break;
        // A large block such as the CJK ideographs appears as a "First>" line and a "Last>" line;
        // the first records where it starts, and the second fills every unit from there to its own
        // code point.
        if (f[1].find(", First>") != std::string::npos)
        {
            rangeStart = code;
            continue;
        }
        const int first = f[1].find(", Last>") != std::string::npos ? rangeStart : code;
        for (int u = first; u <= code; ++u)
            category[u] = f[2];
    }
    for (int u = 0; u < CharCaseTable::Size; ++u)
    {
        const uint8_t flags = CharCaseTable::Get()[u].flags;
        // Letter must match any category starting with L, Upper only "Lu", Digit only "Nd"; Space
        // has no general category, so the first test covers it.
        ASSERT_EQ((flags & CharCaseTable::Letter) != 0, category[u][0] == 'L') << u;
        ASSERT_EQ((flags & CharCaseTable::Upper) != 0, category[u] == "Lu") << u;
        ASSERT_EQ((flags & CharCaseTable::Digit) != 0, category[u] == "Nd") << u;
    }
}
