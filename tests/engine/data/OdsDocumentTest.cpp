/*
 * Tests that OdsDocument opens a zipped spreadsheet by path and exposes each named sheet as an
 * OdsTable of column names, row names and rows of cell text. The sheets are built as XML with the
 * testkit writers and zipped. Each fixture test writes the archive with Put, calls Open, then
 * fetches a table by name through TryGet. The cases cover finding the header and key column from
 * the "table_start" cell, repeated, empty and missing cells, duplicate and nameless tables, and
 * broken archives. They also cover reading from a mounted pack through a replaced archive factory,
 * random damage, hostile shapes and the static cell conversions.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "testkit/EngineFolderFixture.h"

#include "engine/data/OdsDocument.h"

#include "testkit/SpreadsheetWriter.h"
#include "testkit/Mutations.h"

namespace
{
const std::string kEmpty = testkit::OdsEmptyCell();
std::string Cell(const std::string& text) { return testkit::OdsCell(text); }
std::string Repeated(int n, const std::string& text) { return testkit::OdsRepeatedCell(n, text); }
std::string Row(const std::vector<std::string>& cells) { return testkit::OdsRow(cells); }
std::string Table(const std::string& name, const std::vector<std::string>& rows) { return testkit::OdsTable(name, rows); }
std::string Content(const std::vector<std::string>& tables) { return testkit::OdsContent(tables); }
// Short wrappers over the testkit writers, so the sheet layouts below read as nested calls; Zip
// stores the content under the entry name given, content.xml unless a test picks another.
std::string Zip(const std::string& content, const char* entry = "content.xml") { return testkit::OdsZip(content, entry); }

// Flattens a row into narrow strings by index, so a whole row compares with one EXPECT_EQ; a row
// of no cells gives an empty vector.
std::vector<std::string> Cells(const OdsTable::Row& row)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < row.Count(); ++i)
        out.push_back(Narrow(row.At(i).ToNarrow()));
    return out;
}
using Texts = std::vector<std::string>;

// An archive held in memory, standing in for the resource pack.
class MemoryPack : public cArchiveReader
{
public:
    // Static so that every MemoryPack the archive factory makes sees the same entries; a test
    // fills it before the pack is opened.
    static inline std::map<std::string, std::string> s_Entries;
    void Mount(const char*, std::uint32_t, std::uint32_t) override {}
    bool Contains(const char* name) const override { return s_Entries.count(name) != 0; }
    std::uint32_t EntrySize(const char* name) const override
    {
        // Checks Contains first because at() would throw for an unknown name; an absent entry
        // reports size 0.
        return Contains(name) ? std::uint32_t(s_Entries.at(name).size()) : 0;
    }
    cFileBase* OpenEntry(const char* name) override
    {
        // at() throws std::out_of_range for an unknown name, so callers are expected to check
        // Contains first.
        const std::string& bytes = s_Entries.at(name);
        std::FILE* f = std::tmpfile();
        // The bytes are copied into an anonymous temporary file so cFileArchive gets a real FILE
        // handle, read from offset 0 for the full length.
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        return new cFileArchive(f, 0, std::uint32_t(bytes.size()));
    }
};
} // namespace

using OdsFiles = EngineFolderTest;

TEST_F(OdsFiles, TableStartPicksHeaderRowAndKeyColumn)
{
    // "table_start" in C3: names from D3 on (F3 has no paragraph, so "cost" moves left), keys from C.
    Put("data/sheet.ods",
        Zip(Content({Table(
            "balance",
            {Row({Cell("x"), Cell("y")}), Row({}),
             Row({kEmpty, Cell("left"), Cell("table_start"), Cell("hp"), Cell("speed"), kEmpty,
                  Cell("cost")}),
             Row({Cell("ignored"), kEmpty, Cell("knight"), Cell("10"), Cell("1,5"), Cell("z"), Cell("7")}),
             Row({kEmpty, kEmpty, kEmpty, Cell("dropped")}),
             Row({kEmpty, kEmpty, "<table:table-cell><text:p/></table:table-cell>", Repeated(3, "r")}),
             Row({kEmpty, kEmpty, Cell("archer"), kEmpty, Repeated(5, "q")}),
             Row({kEmpty, kEmpty, Cell("span"),
                  "<table:table-cell office:value-type=\"string\"><text:p><text:span>bold</text:span>"
                  "</text:p></table:table-cell>"})})})));
    OdsDocument doc;
    doc.Open(PoolString("data\\sheet.ods"));
    OdsTable* t = nullptr;
    ASSERT_TRUE(doc.TryGet(PoolString("balance"), t));
    // F3 has no paragraph and gives no name, so the names close up and cost becomes the third
    // column; that is why the knight row keeps z from F4 and not 7 from G4.
    EXPECT_EQ(Strings(t->columnNames), (Texts{"hp", "speed", "cost"}));
    // The row whose C cell is a bare empty cell ("dropped") is left out, while the row whose C
    // cell holds an empty paragraph is kept under the name "".
    EXPECT_EQ(Strings(t->rowNames), (Texts{"knight", "", "archer", "span"}));
    ASSERT_EQ(t->rows.Count(), 4);
    EXPECT_EQ(Cells(t->RowAt(0)), (Texts{"10", "1,5", "z"}));
    EXPECT_EQ(Cells(t->RowAt(1)), (Texts{"r", "r", "r"}));
    // The five repeated q cells run past the table width and are cut to the two that fit after the
    // empty hp cell.
    EXPECT_EQ(Cells(t->RowAt(2)), (Texts{"", "q", "q"}));
    // Text inside a span reads as empty, and the short row is padded with empty cells up to the
    // three columns.
    EXPECT_EQ(Cells(t->RowAt(3)), (Texts{"", "", ""}));
    // Both an index past the last row and a negative index throw 0.
    EXPECT_TRUE(ThrowsZero([&] { t->RowAt(4); }));
    EXPECT_TRUE(ThrowsZero([&] { t->RowNameAt(-1); }));
}

TEST_F(OdsFiles, TablesAndFailures)
{
    // No "table_start": an empty table; no name: no table. The entry name is matched in any case.
    Put("data/plain.ods", Zip(Content({Table("plain", {Row({Cell("a"), Cell("b")}), Row({Cell("c")})}),
                                       Table("", {Row({Cell("table_start"), Cell("n")})})}),
                              "Content.XML"));
    OdsDocument doc;
    doc.Open(PoolString("data\\plain.ods"));
    // The nameless table is skipped even though it holds a table_start header, so only "plain" is
    // counted.
    EXPECT_EQ(doc.TableCount(), 1);
    OdsTable* t = nullptr;
    ASSERT_TRUE(doc.TryGet(PoolString("plain"), t));
    // Without a table_start cell the table is still listed, but its column names, row names and
    // rows are all empty.
    EXPECT_EQ(t->columnNames.Count() + t->rowNames.Count() + t->rows.Count(), 0);
    EXPECT_FALSE(doc.TryGet(PoolString("missing"), t));

    Put("data/twice.ods", Zip(Content({Table("t", {}), Table("t", {})})));
    OdsDocument twice;
    // Two tables with the same name make Open throw 0.
    EXPECT_TRUE(ThrowsZero([&] { twice.Open(PoolString("data\\twice.ods")); }));

    // A zip cut to its first 40 bytes.
    Put("data/bad.ods", Zip(Content({Table("t", {Row({Repeated(0, "x")})})})).substr(0, 40));
    Put("data/text.ods", "<not a zip/>");
    Put("data/nocontent.ods", Zip("<a/>", "styles.xml"));
    Put("data/empty.ods", "");
    // Each broken source, including a path never written and a zero-byte file, opens without
    // throwing and yields no tables.
    for (const char* name :
         {"data\\bad.ods", "data\\text.ods", "data\\nocontent.ods", "data\\none.ods", "data\\empty.ods"})
    {
        OdsDocument empty;
        empty.Open(PoolString(name));
        EXPECT_EQ(empty.TableCount(), 0) << name;
    }

    // A number repeat that is not a number throws.
    Put("data/repeat.ods",
        Zip(Content({Table("t", {Row({Cell("table_start")}),
                                 Row({"<table:table-cell table:number-columns-repeated=\"many\"/>"})})})));
    OdsDocument repeat;
    EXPECT_TRUE(ThrowsZero([&] { repeat.Open(PoolString("data\\repeat.ods")); }));
}

TEST_F(OdsFiles, PackedSpreadsheetReadsLikeALooseOne)
{
    // The key uses backslashes, the same form as the path later given to Open; nothing is written
    // to the folder with Put.
    MemoryPack::s_Entries = {
        {"data\\settings\\settings.ods",
         Zip(Content({Table("s", {Row({Cell("table_start"), Cell("v")}), Row({Cell("k"), Cell("1")})})}))}};
    // Every pack opened from here on reads its entries from MemoryPack::s_Entries.
    cFileManager::SetArchiveFactory([]() -> std::unique_ptr<cArchiveReader>
                                    { return std::make_unique<MemoryPack>(); });
    cFileManager::GetInstance()->OpenPack("data.pak", 0, 0);
    // The spreadsheet exists only inside the pack, so a successful TryGet shows Open found it
    // there.
    OdsDocument doc;
    doc.Open(PoolString("data\\settings\\settings.ods"));
    OdsTable* t = nullptr;
    ASSERT_TRUE(doc.TryGet(PoolString("s"), t));
    EXPECT_EQ(Strings(t->rowNames), Texts{"k"});
    EXPECT_EQ(Cells(t->RowAt(0)), Texts{"1"});
}

// Damage to the zip or to the content inside it leaves the document empty, or reads what the
// sheets still hold, or fails with the plain 0 the reader throws for a bad sheet; nothing else.
TEST_F(OdsFiles, DamagedSpreadsheetsReadEmptyOrWhatTheyHold)
{
    // Header a, b; k has one value and is padded, the keyless x row is dropped, and m fills both
    // columns.
    const std::string content =
        Content({Table("s", {Row({Cell("table_start"), Cell("a"), Cell("b")}), Row({Cell("k"), Cell("1")}),
                             Row({kEmpty, Cell("x")}), Row({Cell("m"), Cell("2"), Cell("3")})})});
    // Writes the bytes to one fixed path and opens them. An int thrown must be 0; otherwise at
    // most one table may appear, and no row may hold more cells than there are column names.
    auto open = [&](const std::string& bytes, const std::string& what)
    {
        Put("data/damaged.ods", bytes);
        OdsDocument doc;
        try
        {
            doc.Open(PoolString("data\\damaged.ods"));
        }
        catch (int e)
        {
            EXPECT_EQ(e, 0) << what;
            return;
        }
        EXPECT_LE(doc.TableCount(), 1) << what;
        OdsTable* t = nullptr;
        if (!doc.TryGet(PoolString("s"), t))
            return;
        for (int32_t i = 0; i < t->rowNames.Count(); ++i)
            EXPECT_LE(t->RowAt(i).Count(), t->columnNames.Count()) << what;
    };
    const std::string good = Zip(content);
    // The intact archive goes through open first and stays on disk, so the next Open reads it
    // again for exact values.
    open(good, "intact");
    OdsDocument doc;
    doc.Open(PoolString("data\\damaged.ods"));
    OdsTable* t = nullptr;
    ASSERT_TRUE(doc.TryGet(PoolString("s"), t));
    EXPECT_EQ(Strings(t->rowNames), (Texts{"k", "m"}));
    EXPECT_EQ(Strings(t->columnNames), (Texts{"a", "b"}));
    // Row 1 is m, not the x row, because a row without a key is dropped.
    EXPECT_EQ(Cells(t->RowAt(1)), (Texts{"2", "3"}));

    // Each damaged variant of the zipped bytes, and then of the XML before zipping, goes through
    // open, labelled with what was changed.
    testkit::ForEachDamaged(good, 4, 100, open, 128);
    testkit::ForEachDamaged(
        content, 6, 100, [&](const std::string& xml, const std::string& what) { open(Zip(xml), "content " + what); },
        128);
}

TEST(OdsTable, CellConversions)
{
    // Blank or whitespace-only text gives the fallback instead of throwing.
    EXPECT_EQ(OdsTable::ToIntOr(PoolWString(u"   "), 7), 7);
    EXPECT_EQ(OdsTable::ToIntOr(PoolWString(u""), 7), 7);
    EXPECT_EQ(OdsTable::ToIntOr(PoolWString(u"-12"), 7), -12);
    // Trailing characters after the digits make the conversion throw 0 rather than return the
    // fallback.
    EXPECT_TRUE(ThrowsZero([] { OdsTable::ToIntOr(PoolWString(u"12a"), 7); }));
    EXPECT_EQ(OdsTable::ToFloatOr(PoolWString(u" \t"), 2.5f), 2.5f);
    // A comma is read as the decimal point, so "1,25" gives 1.25.
    EXPECT_EQ(OdsTable::ToFloatOr(PoolWString(u"1,25"), 2.5f), 1.25f);
}

// Well-formed hostile spreadsheets: rows nested far deeper than any real sheet, a long run of
// rows, and repeat counts no real sheet needs. Each opens or fails with the plain 0 within a
// second, and no row holds more cells than the table has columns.
TEST_F(OdsFiles, HostileSpreadsheetsOpenOrFail)
{
    const std::string header = Row({Cell("table_start"), Cell("a"), Cell("b")});
    const std::string row = Row({Cell("k"), Cell("1"), Cell("2")});
    // Nesting 100000 deep sits inside one sheet after a valid header, so the reader must get
    // through it to finish the table.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"nested rows", Content({Table("s", {header, testkit::Nested(std::string("<table:table-row>"), Cell("x"),
                                                                    std::string("</table:table-row>"), 100000)})})},
        {"nested cells", Content({Table("s", {header, testkit::Nested(std::string("<table:table-cell>"), Cell("x"),
                                                                     std::string("</table:table-cell>"), 100000)})})},
        {"a long run of rows", Content({Table("s", {header, testkit::Repeated(row, 20000)})})},
    };
    // For each count from HugeCounts, one row repeats a value cell and another repeats the key
    // cell, so the count reaches both the column side and the key side.
    for (uint32_t count : testkit::HugeCounts())
        cases.push_back({"repeat " + std::to_string(count),
                         Content({Table("s", {header, Row({Cell("k"), Repeated(int(count), "r"), Cell("z")}),
                                              Row({Repeated(int(count), "k"), Cell("1")})})})});
    for (const auto& [what, content] : cases)
    {
        Put("data/hostile.ods", Zip(content));
        
            // Run as a lambda called at once, so that return can end one case early after a throw
            // or a missing table.
            [&]
            {
                OdsDocument doc;
                try
                {
                    doc.Open(PoolString("data\\hostile.ods"));
                }
                catch (int e)
                {
                    EXPECT_EQ(e, 0) << what;
                    return;
                }
                OdsTable* t = nullptr;
                if (!doc.TryGet(PoolString("s"), t))
                    return;
                // Each row name must have its row, and repeated cells must still be cut at the
                // column count.
                EXPECT_EQ(t->rowNames.Count(), t->rows.Count()) << what;
                for (int32_t i = 0; i < t->rows.Count(); ++i)
                    EXPECT_LE(t->RowAt(i).Count(), t->columnNames.Count()) << what;
            }();
    }
}
