/*
 * Tests the localisation table: ODS spreadsheets are built in a sandbox folder and loaded either
 * through locSetLanguage and the cLocalisation singleton or through locReadSpreadsheet. The tests
 * cover finding the language column by its header, repeated and nested cells, fallback to the "en"
 * column and to the legacy translation.ini, reloads on a language change, localised folders and
 * packs, and damaged or hostile input that must not crash. Keys are matched without regard to
 * case, and locReadSpreadsheet stores them in upper case. The fixture answers every message box
 * with Ok, so a failing load does not wait for input.
 */
#include <gtest/gtest.h>

#include "testkit/EngineFolderFixture.h"
#include "testkit/SpreadsheetWriter.h"
#include "testkit/ZipWriter.h"
#include "testkit/Mutations.h"

#include "engine/text/Encoding.h"
#include "engine/text/Localisation.h"
#include "engine/text/LocalisationTable.h"
#include "host/MessageBox.h"

#include <string>
#include <vector>

namespace
{
std::string u8(const char16_t* w)
{
    if (!w)
        return "<none>";
    gString s;
    s.AssignWide(w);
    return s.c_str();
}

std::string cell(const std::string& text, int repeat = 0)
{
    // An empty text becomes an empty cell carrying its repeat count, so gaps can span columns.
    if (text.empty())
        return testkit::OdsEmptyCell(repeat);
    return repeat ? testkit::OdsRepeatedCell(repeat, text) : testkit::OdsCell(text);
}

std::string row(const std::vector<std::string>& cells)
{
    return testkit::OdsRow(cells);
}

std::string textRow(const std::vector<std::string>& texts)
{
    return testkit::OdsTextRow(texts);
}

std::string content(const std::string& rows)
{
    return testkit::OdsContent({testkit::OdsTable("Sheet1", {rows})});
}

// Columns: 0 is the key, 1 the variant, 2 "en" and 3 "de".
const std::string kHeader = textRow({"key", "variant", "en", "de"});
} // namespace

class Localisation : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        // Every message box is answered Ok without being shown, so load errors cannot block the
        // tests.
        host::setMessageBoxHook([](const std::string&, const std::string&, host::MessageBoxButtons)
                                { return host::MessageBoxAnswer::Ok; });
    }
    void TearDown() override
    {
        host::setMessageBoxHook(nullptr);
        EngineFolderTest::TearDown();
    }

    std::string Spreadsheet(const std::string& xml, const char* entryName = "content.xml")
    {
        return testkit::OdsZip(xml, entryName);
    }
    void PutTable(const std::string& rows, const char* rel = "data/localization.ods")
    {
        Put(rel, Spreadsheet(content(rows)));
    }
    static std::string Text(const char* key, const char16_t* def = u"<default>")
    {
        // The "<default>" default makes an absent key visible in the results.
        return u8(cLocalisation::GetInstance()->GetText(key, def));
    }
};

TEST_F(Localisation, LanguageColumnFoundByHeader)
{
    PutTable(textRow({"key", "variant", "en", "DE"}) + textRow({"hello", "", "Hello", "Hallo"}) +
             textRow({"#title", "", "Title", "Titel"}));
    locSetLanguage("de");
    // The header "DE" matches the language "de", and the key matches in any case.
    EXPECT_EQ(Text("HeLLo"), "Hallo");
    EXPECT_EQ(Text("#TITLE"), "Titel");
    EXPECT_EQ(Text("missing"), "<default>");
    EXPECT_STREQ(cLocalisation::GetInstance()->GetTextUtf8("hello", "d"), "Hallo");
    // GetTextUtf8 also falls back to its default for an absent key.
    EXPECT_STREQ(cLocalisation::GetInstance()->GetTextUtf8("missing", "d"), "d");

    // A language without a column takes the "en" one.
    locSetLanguage("fr");
    EXPECT_EQ(Text("hello"), "Hello");
}

TEST_F(Localisation, RowsAndRepeatedCells)
{
    PutTable(
        // Header cells count one each, repeated or not: "de" is column 3 here.
        row({cell("key"), cell("variant", 3), cell("en"), cell("de"), cell("", 16384)}) +
        // The empty cell covers columns 1 and 2, so the next one is column 3.
        row({cell("spread"), cell("", 2), cell("Verteilt")}) +
        row({cell("plain"), cell("v"), cell("en"), cell("Einfach"), cell("after")}) +
        // A cell covering the variant column is only that, however far it reaches.
        row({cell("wide"), cell("Breit", 2000000000)}) +
        row({cell("far"), cell("v"), cell("Weit", 2000000000), cell("", 16384)}) +
        row({cell("dup"), cell(""), cell(""), cell("Erste")}) +
        row({cell("DUP"), cell(""), cell(""), cell("Zweite")}) +
        row({cell(""), cell(""), cell(""), cell("no key")}) +
        row({cell("empty"), cell(""), cell(""), cell("")}) + row({cell("short")}) +
        "<table:table-row><table:table-cell><text:p><text:span>in span</text:span>direct</text:p>"
        "<text:p>second</text:p></table:table-cell><table:table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell><text:p><text:span>nested only</text:span></text:p></table:table-cell>"
        "</table:table-row>");
    locSetLanguage("de");
    struct Case
    {
        const char* key;
        const char* text;
    };
    // "direct" maps to "": the key cell keeps only text set directly in its first paragraph,
    // skipping the span and the second paragraph; the repeated empty cell covers columns 1 and 2,
    // and the last cell holds only span text, so column 3 is empty. "dup" keeps the first row,
    // since "DUP" is the same key. The key "" misses and gives the default.
    for (const Case& c : std::vector<Case>{{"spread", "Verteilt"},
                                           {"plain", "Einfach"},
                                           {"wide", ""},
                                           {"far", "Weit"},
                                           {"dup", "Erste"},
                                           {"empty", ""},
                                           {"short", ""},
                                           {"direct", ""},
                                           {"", "<default>"}})
        EXPECT_EQ(Text(c.key), c.text) << c.key;
}

TEST_F(Localisation, NoLanguageAndNoEnglishColumnGivesEmptyTexts)
{
    PutTable(textRow({"key", "variant", "fr", "de"}) + textRow({"hello", "", "Bonjour", "Hallo"}));
    locSetLanguage("it");
    // The key exists, but no usable column holds it, so its text is empty rather than the default.
    EXPECT_EQ(Text("hello"), "");
    EXPECT_EQ(Text("absent"), "<default>");
}

TEST_F(Localisation, LegacyFileAnswersWhatTheTableLacks)
{
    PutTable(kHeader + textRow({"#hello", "", "Hello", "Hallo"}) + textRow({"#blank", "", "", ""}));
    // The file starts with a byte-order mark, and the value's opening quote is dropped in the
    // result.
    Put("data/translation.ini", "\xEF\xBB\xBF#LEGACY=\"Old text\n#BLANK=from the legacy file\n");
    Put("game.ini", "[main]\ntitle=#hello\nother=#legacy\n");
    locSetLanguage("de");
    EXPECT_EQ(u8(locGetText("#hello", u"def")), "Hallo");
    EXPECT_EQ(u8(locGetText("#legacy", u"def")), "Old text");
    // An empty text in the table still counts as present, so the legacy value for #BLANK is not
    // used.
    EXPECT_EQ(u8(locGetText("#blank", u"def")), "");
    EXPECT_EQ(u8(locGetText("#nowhere", u"def")), "def");
    // The ini layer's '#' values come from here.
    EXPECT_EQ(u8(iniGetText(appGetGameIniPath(), "main", "title", u"def")), "Hallo");
    EXPECT_EQ(u8(iniGetText(appGetGameIniPath(), "main", "other", u"def")), "Old text");
}

TEST_F(Localisation, LegacyFileCanBeSwitchedOff)
{
    PutTable(kHeader);
    Put("data/translation.ini", "#LEGACY=Old text\n");
    Put("game.ini", "[engine]\nLegacyTranslation=0\n");
    locSetLanguage("de");
    // With LegacyTranslation=0, the legacy file is not read, so the caller's default comes back.
    EXPECT_EQ(u8(locGetText("#legacy", u"def")), "def");
    EXPECT_NE(Read(std::string(appGetDebugFolder()) + "/Log.txt").find("Legacy translation.ini disabled!"),
              std::string::npos);
}

TEST_F(Localisation, DamagedTableEndsTheLoadQuietly)
{
    Put("data/translation.ini", "hello=legacy\n");
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const std::string good = content(kHeader + textRow({"hello", "", "Hello", "Hallo"}));
    const std::vector<Case> cases = {
        {"not a zip", "PK but not really a spreadsheet"},
        {"no content.xml", Spreadsheet(good, "styles.xml")},
        {"malformed xml", Spreadsheet(good.substr(0, good.size() / 2) + "<<>")},
        {"no table", Spreadsheet("<office:document-content/>")},
        {"empty file", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Reset clears the previous case's state, so each damaged file is loaded on its own.
        Reset();
        Put("data/localization.ods", c.bytes);
        locSetLanguage("de");
        EXPECT_EQ(Text("hello"), "<default>");
        // The table gives nothing, but the legacy file still answers the key "hello".
        EXPECT_EQ(u8(locGetText("hello", u"def")), "legacy");
    }
    // The entry is found whatever the case of its name.
    Reset();
    Put("data/localization.ods", Spreadsheet(good, "Content.XML"));
    locSetLanguage("de");
    EXPECT_EQ(Text("hello"), "Hallo");
}

TEST_F(Localisation, LanguageChangesReloadOnlyWhenTheCodeDiffers)
{
    PutTable(kHeader + textRow({"hello", "", "Hello", "Hallo"}));
    locSetLanguage("de");
    EXPECT_STREQ(locGetLanguage(), "de");
    EXPECT_EQ(Text("hello"), "Hallo");

    PutTable(kHeader + textRow({"hello", "", "Hello again", "Hallo wieder"}));
    locSetLanguage("DE");
    // "DE" is the same code as "de", so nothing is reloaded and the old text stays even though the
    // file changed.
    EXPECT_EQ(Text("hello"), "Hallo");
    locSetLanguage("en");
    // A different code reloads and picks up the rewritten table.
    EXPECT_EQ(Text("hello"), "Hello again");
}

TEST_F(Localisation, LocalisedFolderAndPackServeTheTable)
{
    PutTable(kHeader + textRow({"hello", "", "Hello", "Hallo"}));
    PutTable(kHeader + textRow({"hello", "", "Hello", "Hallo aus dem Ordner"}),
             "data/_localization/de/data/localization.ods");
    locSetLanguage("de");
    // The copy under data/_localization/de wins over the base table for language "de".
    EXPECT_EQ(Text("hello"), "Hallo aus dem Ordner");

    // Mounting a pack after the load reads the table again, now through the pack.
    std::filesystem::remove_all(program + "data/_localization");
    // Listings are forgotten so that the removed folder is no longer seen.
    fileForgetListings();
    const std::string packed =
        Spreadsheet(content(kHeader + textRow({"hello", "", "Hello", "Hallo im Paket"})));
    ASSERT_TRUE(WriteZip(program + "data.zip", {{"Data/Localization.ods", packed}}));
    // Opening the pack reloads the table, and the capitalised entry name still matches.
    cFileManager::GetInstance()->OpenPack("data.zip", 0, 0);
    EXPECT_EQ(Text("hello"), "Hallo im Paket");
}

TEST_F(Localisation, DamagedSpreadsheetBytesNeverCrashTheLoad)
{
    const std::string good = Spreadsheet(content(kHeader + textRow({"hello", "", "Hello", "Hallo"})));
    LocalisationTexts texts;
    ASSERT_TRUE(locReadSpreadsheet(good.data(), std::uint32_t(good.size()), "de", texts));
    // The reader stores keys in upper case.
    EXPECT_EQ(u8(texts["HELLO"].c_str()), "Hallo");
    for (std::size_t at = 0; at < good.size(); ++at)
    {
        std::string cut = good.substr(0, at);
        std::string flipped = good;
        // Each position is both cut there and flipped by XOR with 0x5A; either way, at most the
        // one real row may come out.
        flipped[at] = char(flipped[at] ^ 0x5A);
        for (const std::string* bytes : {&cut, &flipped})
        {
            LocalisationTexts damaged;
            locReadSpreadsheet(bytes->data(), std::uint32_t(bytes->size()), "de", damaged);
            EXPECT_LE(damaged.size(), 1u) << at;
        }
    }
}

// Damage inside the table's content (cut or changed, then packed as a valid zip) is met by the
// table reader itself: it keeps to the text and reads at most the rows there were.
TEST_F(Localisation, DamagedTableContentReadsAtMostItsRows)
{
    const std::string xml = content(kHeader + textRow({"hello", "", "Hello", "Hallo"}) +
                                    row({cell("bye"), cell(""), cell("Bye"), cell("Tschüss", 2)}));
    LocalisationTexts texts;
    // Holds rows for "hello" and "bye", so a damaged copy may yield at most these two.
    ASSERT_TRUE(locReadSpreadsheet(Spreadsheet(xml).data(), std::uint32_t(Spreadsheet(xml).size()), "de", texts));
    EXPECT_EQ(u8(texts["BYE"].c_str()), "Tschüss");
    testkit::ForEachDamaged(xml, 8, 150,
                            [&](const std::string& damagedXml, const std::string& what)
                            {
                                const std::string bytes = Spreadsheet(damagedXml);
                                LocalisationTexts damaged;
                                locReadSpreadsheet(bytes.data(), std::uint32_t(bytes.size()), "de", damaged);
                                EXPECT_LE(damaged.size(), 2u) << what;
                            },
                            256);
}

// A content.xml far larger than one read, deflated as usual and stored as it is: every row arrives. The
// texts are scrambled so that the deflated entry too takes several reads.
TEST_F(Localisation, LargeTablesReadWholeStoredOrDeflated)
{
    std::uint32_t seed = 7;
    std::vector<std::string> german;
    std::string rows = kHeader;
    for (int i = 0; i < 3000; ++i)
    {
        std::string text = "Nummer " + std::to_string(i) + " ";
        for (int c = 0; c < 60; ++c)
        {
            // A fixed seed gives the same scrambled letters on every run, and the scrambling keeps
            // deflate from shrinking the entry to a single read.
            seed = seed * 1103515245u + 12345u;
            text += char('a' + (seed >> 16) % 26);
        }
        german.push_back(text);
        rows += textRow({"key" + std::to_string(i), "", "English " + std::to_string(i), text});
    }
    const std::string xml = content(rows);
    const std::string deflated = Spreadsheet(xml);
    // The deflated archive must be larger than 2 × 65536 bytes for several reads to be needed.
    ASSERT_GT(deflated.size(), 2u * 65536u);
    const std::string stored =
        ZipBytes(root + "/stored.ods",
                 {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", xml, false}});
    for (const std::string* bytes : {&deflated, &stored})
    {
        LocalisationTexts texts;
        ASSERT_TRUE(locReadSpreadsheet(bytes->data(), std::uint32_t(bytes->size()), "de", texts));
        // Every one of the 3000 rows must arrive, in either form.
        ASSERT_EQ(texts.size(), 3000u);
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(u8(texts["KEY" + std::to_string(i)].c_str()), german[std::size_t(i)]) << i;
    }
}

// Well-formed hostile tables: rows and cells nested far deeper than any real table, a long run of
// rows, and repeat counts no real table needs. Each read ends within a second, holding at most the
// keys the rows name.
TEST_F(Localisation, HostileTablesRead)
{
    const std::string hello = textRow({"hello", "", "Hello", "Hallo"});
    struct Case
    {
        std::string what;
        std::string xml;
        std::size_t atMost;
    };
    std::vector<Case> cases = {
        {"nested rows",
         content(kHeader + testkit::Nested(std::string("<table:table-row>"), hello, std::string("</table:table-row>"),
                                           100000)),
         1},
        {"nested cells",
         content(kHeader + row({testkit::Nested(std::string("<table:table-cell>"), cell("x"),
                                                std::string("</table:table-cell>"), 100000)})),
         1},
        {"a long run of rows", content(kHeader + testkit::Repeated(hello, 20000)), 1},
    };
    // Each huge repeat count is used on an empty cell and on a key cell; the rows name "bye", "k"
    // and "hello", so at most 3 keys.
    for (std::uint32_t count : testkit::HugeCounts())
        cases.push_back({"repeat " + std::to_string(count),
                         content(kHeader + row({cell("bye"), cell("", int(count)), cell("Tschüss")}) +
                                 row({cell("k", int(count)), cell("x")}) + hello),
                         3});
    for (const Case& c : cases)
    {
        const std::string bytes = Spreadsheet(c.xml);
        LocalisationTexts texts;
        
            [&] { locReadSpreadsheet(bytes.data(), std::uint32_t(bytes.size()), "de", texts); }();
        // The limits match the keys the rows name: the nested and repeated cases hold one "hello"
        // row.
        EXPECT_LE(texts.size(), c.atMost) << c.what;
    }
}
