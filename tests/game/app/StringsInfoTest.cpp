/*
 * Tests how the strings table reads a translation spreadsheet and keeps its keys. Each sheet test
 * writes a small ods file into the engine folder, opens it and reads it into one StringsInfo, with
 * language.ini choosing which language column supplies the texts. The last test drives the table's
 * sorted insert, lookup and removal directly.
 */
#include <gtest/gtest.h>

#include "core/ThrowsZero.h"
#include "game/app/StringsInfo.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/SpreadsheetWriter.h"

#include <string>
#include <vector>

using Game::StringInfo;
using Game::StringsInfo;
using testkit::OdsContent;
using testkit::OdsTextRow;
using testkit::OdsZip;

namespace
{
using Texts = std::vector<std::string>;

std::u16string Wide(const PoolWString& s)
{
    // Copies exactly Length code units into a std::u16string, so texts can be compared with
    // gtest's EQ.
    return std::u16string(s.CStr(), size_t(s.Length()));
}

class StringsSheet : public EngineFolderTest
{
protected:
    // translation.ods with a "strings" sheet: the header after the key column, then {key, texts...}.
    void Read(const Texts& header, const std::vector<Texts>& rows, const char* sheetName = "strings")
    {
        std::vector<std::string> out;
        // The first row's key cell is table_start, and the language names follow it.
        Texts head{"table_start"};
        head.insert(head.end(), header.begin(), header.end());
        out.push_back(OdsTextRow(head));
        for (const Texts& r : rows)
            out.push_back(OdsTextRow(r));
        Put("data/translation.ods", OdsZip(OdsContent({testkit::OdsTable(sheetName, out)})));
        OdsDocument document;
        // Opened through a backslash path, the same file that was written above through a forward
        // slash.
        document.Open(PoolString("data\\translation.ods"));
        info.ReadSheet(document);
    }

    std::u16string Text(const char* key) const { return Wide(info.GetText(PoolString(key))); }

    StringsInfo info;
};

const Texts kLanguages{"russian", "english", "german"};
const std::vector<Texts> kGreeting{{"hello", "privet", "hello", "hallo"}};
} // namespace

TEST_F(StringsSheet, LanguageFileChoosesTheColumn)
{
    struct Case
    {
        const char* ini; // null: no file
        const char16_t* expected;
    };
    // Only an exact first line picks a column: russian gives privet and german gives hallo. A
    // trailing space, other letter case, a leading byte-order mark, an empty or binary file, or no
    // file at all all read the english column.
    const Case cases[] = {
        {"russian\r\nenglish\r\n", u"privet"},
        {"german", u"hallo"},
        {"russian \r\n", u"hello"},
        {"RUSSIAN\n", u"hello"},
        {"\xEF\xBB\xBFrussian\n", u"hello"},
        {"", u"hello"},
        {"\x01\xFF\x00russian", u"hello"},
        {nullptr, u"hello"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(program + "data/language.ini");
        if (c.ini)
            Put("data/language.ini", c.ini[0] == 1 ? std::string(c.ini, 10) : std::string(c.ini));
        Read(kLanguages, kGreeting);
        EXPECT_EQ(Text("hello"), c.expected) << (c.ini ? c.ini : "(none)");
    }
}

TEST_F(StringsSheet, NoEnglishColumnReadsTheFirst)
{
    Read({"russian", "german"}, {{"hello", "privet", "hallo"}});
    EXPECT_EQ(Text("hello"), u"privet");
}

TEST_F(StringsSheet, KeysAndTexts)
{
    // Keys lose the &nbsp; around them and a key left blank is dropped. A repeated key keeps the
    // later text, so three keys remain: bush info, padded and empty.
    Read({"english"}, {{"bush info", "first"},
                       {"&nbsp;padded&nbsp;", "trimmed"},
                       {"&nbsp;&nbsp;", "blank key"},
                       {"empty", ""},
                       {"bush info", "second"}});
    EXPECT_EQ(info.Count(), 3);
    EXPECT_EQ(Text("bush info"), u"second");
    EXPECT_EQ(Text("padded"), u"trimmed");
    EXPECT_EQ(Text("empty"), u"");
    // A missing key shows as itself; letter case makes another key.
    EXPECT_EQ(Text("button ok"), u"button ok");
    EXPECT_EQ(Text("Bush info"), u"Bush info");
    // The expected text is -23, the signed value of byte 0xE9, taken as 16 bits.
    EXPECT_EQ(Wide(info.GetText(PoolString("\xE9"))), std::u16string(1, char16_t(0xFFE9)));

    // A second read keeps the keys of the sheet only.
    Read({"english"}, {{"empty", "now full"}});
    EXPECT_EQ(info.Count(), 1);
    EXPECT_EQ(Text("empty"), u"now full");

    Read({"english"}, {{"x", "y"}}, "other");
    EXPECT_EQ(info.Count(), 0);
    // A header naming no column is a missing sheet too.
    Read({}, {{"x"}});
    EXPECT_EQ(info.Count(), 0);
}

TEST_F(StringsSheet, FindInsertAndRemove)
{
    // Find returns -1 on an empty table. Once keys exist, it returns the position a key has or
    // would take in sorted order: with b, d and f present, c gives 1 and g gives 3.
    EXPECT_EQ(info.Find(PoolString("b")), -1);
    info.Insert(PoolString("d"), StringInfo(PoolWString(u"D")));
    info.Insert(PoolString("b"), StringInfo(PoolWString(u"B")));
    info.Insert(PoolString("f"), StringInfo(PoolWString(u"F")));
    struct Case
    {
        const char* key;
        int32_t index;
    };
    for (const Case& c : {Case{"a", 0}, Case{"b", 0}, Case{"c", 1}, Case{"d", 1}, Case{"f", 2}, Case{"g", 3}})
        EXPECT_EQ(info.Find(PoolString(c.key)), c.index) << c.key;
    // A duplicate key is refused: ThrowsZero reports true and the count stays 3.
    EXPECT_TRUE(ThrowsZero([&] { info.Insert(PoolString("d"), StringInfo(PoolWString(u"again"))); }));
    EXPECT_EQ(info.Count(), 3);
    ASSERT_NE(info.TryFind(PoolString("f")), nullptr);
    EXPECT_EQ(info.TryFind(PoolString("e")), nullptr);
    // Index 0 holds b, the smallest key, so removing it moves d to 0.
    info.RemoveAt(0);
    EXPECT_EQ(info.Find(PoolString("d")), 0);
}
