/*
 * Checks how MetadataReader and schema-driven records turn documents into field values. It covers
 * value parsing per field kind, and the skipping of elements of the wrong kind or with unknown
 * names. It also covers nested records, lists and point lists, case rules in text and binary
 * files, reset rules per row, and how the reader learns word ids. Most tests read a single
 * document into a Probe, whose Plain mode leaves unnamed fields at their defaults. A change is
 * visible through Probe::Text as one line.
 */
#include "LevelTestSupport.h"
#include "MetadataTestSupport.h"
#include "game/metadata/LevelMap.h"

#include "engine/data/DataTestSupport.h"

#include <algorithm>
#include <vector>

using namespace MetadataNative;
using MetaTest::Item;
using MetaTest::Probe;
using MetaTest::ReadDocument;
using MetaTest::Str;

namespace
{
// Probe's defaults in Text's order: Count, Speed, On, Off, Title, Where, Span, Mode. On prints 0
// because its row gives no default. Mode prints 2, its index into kModes.
const std::string kDefaults = "7 2.5 0 1 none 1;2 0.5;0.25 2";

// ReadDocument stops at the first element start, which here is Root. So each element of the body
// is read as a field of the record.
std::string RootDoc(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Root>" + body + "</Root>";
}

using LevelTest::Simple;

using MetadataRead = MetaTest::MetadataTest;

TEST_F(MetadataRead, StartsAtTheTableDefaultsWithItselfAsParent)
{
    Probe p;
    EXPECT_EQ(p.Text(), kDefaults);
    EXPECT_EQ(p.Inner.Count, 4);
    EXPECT_EQ(p.Inner.parent, &p);
    EXPECT_EQ(p.Items.parent, &p);
    EXPECT_EQ(p.Points.parent, &p);
    // A record built on its own has no parent; only its embedded members and lists point at it.
    EXPECT_EQ(p.parent, nullptr);
    EXPECT_EQ(p.revision, 1);
    EXPECT_TRUE(p.Loaded);
    EXPECT_FALSE(p.first);
}

TEST_F(MetadataRead, ValueTexts)
{
    struct Case
    {
        const char* field;
        const char* value;
        const char* expected; // the probe's simple fields afterwards
    };
    // Traced from the rows, an integer takes a leading minus but no plus, no space and no trailing
    // text; each bad one leaves the default 7, while an empty one gives 0. A float takes a comma
    // or an exponent, and an unparsable one gives 0 rather than the default. A boolean takes TRUE
    // or 1; "yes" leaves the default. A point trims spaces around each part, reads an empty part
    // as 0, and leaves the default when a part is missing or bad. Mode "Second" is index 1 of
    // kModes.
    const Case cases[] = {
        {"Count", "12", "12 2.5 0 1 none 1;2 0.5;0.25 2"},
        {"Count", "-3", "-3 2.5 0 1 none 1;2 0.5;0.25 2"},
        {"Count", "", "0 2.5 0 1 none 1;2 0.5;0.25 2"},
        {"Count", "12a", kDefaults.c_str()},
        {"Count", " 12", kDefaults.c_str()},
        {"Count", "+1", kDefaults.c_str()},
        {"count", "12", kDefaults.c_str()}, // field names match case-sensitively
        {"Speed", "0,5", "7 0.5 0 1 none 1;2 0.5;0.25 2"},
        {"Speed", "1.5e2", "7 150 0 1 none 1;2 0.5;0.25 2"},
        {"Speed", "abc", "7 0 0 1 none 1;2 0.5;0.25 2"},
        {"On", "TRUE", "7 2.5 1 1 none 1;2 0.5;0.25 2"},
        {"On", "1", "7 2.5 1 1 none 1;2 0.5;0.25 2"},
        {"Off", "0", "7 2.5 0 0 none 1;2 0.5;0.25 2"},
        {"Off", "yes", kDefaults.c_str()},
        {"Title", "Hall", "7 2.5 0 1 Hall 1;2 0.5;0.25 2"},
        {"Title",
         "\xC5\x81"
         "b",
         "7 2.5 0 1 Ab 1;2 0.5;0.25 2"}, // the low byte of each unit
        {"Where", "3;-4", "7 2.5 0 1 none 3;-4 0.5;0.25 2"},
        {"Where", " 3 ; -4 ", "7 2.5 0 1 none 3;-4 0.5;0.25 2"},
        {"Where", ";5", "7 2.5 0 1 none 0;5 0.5;0.25 2"},
        {"Where", "3", kDefaults.c_str()},
        {"Where", "3;x", kDefaults.c_str()},
        {"Span", "1,5; -2", "7 2.5 0 1 none 1;2 1.5;-2 2"},
        {"Span", "4", kDefaults.c_str()},
        {"Mode", "Second", "7 2.5 0 1 none 1;2 0.5;0.25 1"},
        {"Mode", "second", "7 2.5 0 1 none 1;2 0.5;0.25 0"}, // unknown text is code 0
    };
    for (const Case& c : cases)
    {
        Probe p;
        ReadDocument(p, RootDoc(Simple(c.field, c.value)));
        EXPECT_EQ(p.Text(), c.expected) << c.field << " = \"" << c.value << "\"";
    }
}

TEST_F(MetadataRead, ElementsOfTheWrongKindOrUnknownNamesAreSkippedWhole)
{
    Probe p;
    // Each element below is either of the wrong kind for its field, names no field, or carries an
    // extra attribute. The extra attribute does not stop Speed from reading 3.
    ReadDocument(
        p,
        RootDoc("<Field Name=\"Count\" Value=\"5\"/>"       // a simple value wants SimpleField
                "<SimpleField Name=\"Inner\" Value=\"5\"/>" // a record wants Field
                "<Field Name=\"Items\"><Field><SimpleField Name=\"Count\" Value=\"1\"/></Field></Field>"
                "<Field Name=\"Unknown\"><SimpleField Name=\"Count\" Value=\"1\"/></Field>"
                "<SimpleField Name=\"Speed\" Value=\"3\" Other=\"x\"/>" +
                Simple("Off", "false") +
                // Name must come first; this one is not read, and its end ends the record.
                "<SimpleField Value=\"9\" Name=\"Count\"/>" + Simple("On", "true")));
    // Count keeps 7 and Speed reads 3. Off reads false. On stays 0 because its element comes after
    // the record has already ended.
    EXPECT_EQ(p.Text(), "7 3 0 0 none 1;2 0.5;0.25 2");
    EXPECT_EQ(p.Inner.Count, 4);
    // The Items list, given through a Field element, was skipped, nested content included.
    EXPECT_EQ(p.Items.Count(), 0);
}

TEST_F(MetadataRead, ElementWithoutNameLendsItsChildrenAndEndsTheRecord)
{
    Probe p;
    // The Count inside Group is applied to the Probe itself. The Speed after Group is never read,
    // because the group's end ends the record.
    ReadDocument(p, RootDoc("<Group>" + Simple("Count", "3") + "</Group>" + Simple("Speed", "9")));
    EXPECT_EQ(p.Count, 3);
    EXPECT_EQ(p.Speed, 2.5f);
}

TEST_F(MetadataRead, EmbeddedRecordsReadTheirOwnFields)
{
    Probe p;
    ReadDocument(
        p, RootDoc("<Field Name=\"Inner\">" + Simple("Count", "30") + "</Field>" + Simple("Count", "8")));
    EXPECT_EQ(p.Inner.Count, 30);
    EXPECT_EQ(p.Count, 8);
}

TEST_F(MetadataRead, EveryListChildIsAnItemAndASecondListReplacesTheFirst)
{
    Probe p;
    // Three children of three kinds all become items. Only the Field child's Count 1 is read; the
    // SimpleField and Other children keep Item's default 4, even though Other holds a Count 3.
    const std::string list = "<List Name=\"Items\"><Field>" + Simple("Count", "1") +
                             "</Field><SimpleField Name=\"Count\" Value=\"2\"/><Other>" +
                             Simple("Count", "3") + "</Other></List>";
    ReadDocument(p, RootDoc(list));
    ASSERT_EQ(p.Items.Count(), 3);
    EXPECT_EQ(p.Items.ItemAt(0)->Count, 1);
    EXPECT_EQ(p.Items.ItemAt(1)->Count, 4);
    EXPECT_EQ(p.Items.ItemAt(2)->Count, 4);
    // List items point their parent at the list, not at the Probe that owns the list.
    EXPECT_EQ(p.Items.ItemAt(2)->parent, &p.Items);

    // The document holds the three-item list followed by a one-item list. Only the last list's
    // single item survives.
    ReadDocument(p,
                 RootDoc(list + "<List Name=\"Items\"><Field>" + Simple("Count", "9") + "</Field></List>"));
    ASSERT_EQ(p.Items.Count(), 1);
    EXPECT_EQ(p.Items.ItemAt(0)->Count, 9);

    // A list field given through another element kind keeps its items.
    ReadDocument(p, RootDoc("<SimpleList Name=\"Items\"><Field/></SimpleList>"));
    EXPECT_EQ(p.Items.Count(), 1);
}

TEST_F(MetadataRead, PointListsReadTheirPoints)
{
    Probe p;
    // Point items come from SimpleField and Field children alike, and an empty Name still yields
    // an item. The Field child's "7;8" and the unreadable "bad" both give 0;0, so only SimpleField
    // values are parsed.
    ReadDocument(p, RootDoc("<SimpleList Name=\"Points\">" + Simple("", "3; 4") +
                            "<SimpleField Value=\"5;6\"/>" +
                            "<Field Value=\"7;8\"/><SimpleField Value=\"bad\"/></SimpleList>"));
    ASSERT_EQ(p.Points.Count(), 4);
    const int expected[4][2] = {{3, 4}, {5, 6}, {0, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(p.Points.ItemAt(i)->value.x, expected[i][0]) << i;
        EXPECT_EQ(p.Points.ItemAt(i)->value.y, expected[i][1]) << i;
    }
    // An empty SimpleList clears the list.
    ReadDocument(p, RootDoc("<SimpleList Name=\"Points\"></SimpleList>"));
    EXPECT_EQ(p.Points.Count(), 0);
}

TEST_F(MetadataRead, TextFilesSpellTheWordsInAnyCase)
{
    Probe p;
    // In text files the element and attribute words match in any case, unlike field names, which
    // ValueTexts shows are matched case-sensitively.
    ReadDocument(p, RootDoc("<SIMPLEFIELD name=\"Count\" VALUE=\"5\"/><field NAME=\"Inner\">" +
                            Simple("Count", "6") + "</field>"));
    EXPECT_EQ(p.Count, 5);
    EXPECT_EQ(p.Inner.Count, 6);
}

// A binary document: <root><simplefield name="Count" value=".." ...>...</root>
// followed by <simplefield name="On" value="1"/>, with the words spelled and
// the attributes typed as given.
struct BinaryField
{
    std::u16string simpleField = u"simplefield";
    std::u16string name = u"name";
    std::u16string value = u"value";
    // When false, the name attribute is written as the int32 1 instead of the text Count.
    bool textName = true;
    // Text values; an empty list gives one int32 value 5 instead.
    std::vector<std::u16string> values = {u"5"};
    // The Count the Probe should hold after reading; 7 is its default and means nothing was
    // applied.
    int32_t expectedCount = 5;
};

// Writes "BIN", then the name count 4 and each name as wide text with its u16 id: root 0,
// simplefield 1, name 2, value 3. An element is written as its name id, a 0 byte and an attribute
// count. Each attribute follows as its id, a type byte (0 for wide text, 2 for an int32) and the
// value. An element is closed by its id and a 1 byte.
std::string BinaryDocument(const BinaryField& f)
{
    Bytes b;
    b.Raw("BIN").U32(4);
    b.Wide(u"root").U16(0).Wide(f.simpleField).U16(1).Wide(f.name).U16(2).Wide(f.value).U16(3);
    b.U32(6);
    b.U16(0).U8(0).U8(0);
    // The attribute count is the name plus each value, or plus one int value when the list is
    // empty; two values give 3.
    b.U16(1).U8(0).U8(1 + uint32_t(std::max<size_t>(f.values.size(), 1)));
    if (f.textName)
        b.U16(2).U8(0).Wide(u"Count");
    else
        b.U16(2).U8(2).U32(1);
    for (const std::u16string& v : f.values)
        b.U16(3).U8(0).Wide(v);
    if (f.values.empty())
        b.U16(3).U8(2).U32(5);
    b.U16(1).U8(1);
    // The second element, On = "1", opened and closed straight away, then the root is closed.
    b.U16(1).U8(0).U8(2).U16(2).U8(0).Wide(u"On").U16(3).U8(0).Wide(u"1");
    b.U16(1).U8(1);
    b.U16(0).U8(1);
    return b.Str();
}

TEST_F(MetadataRead, BinaryFiles)
{
    // Case 0 keeps every default and so reads Count 5 and On true.
    std::vector<BinaryField> cases(9);
    // The words must be stored in lower case.
    cases[1].simpleField = u"SimpleField";
    cases[2].name = u"Name";
    cases[3].value = u"Value";
    // A name or value that is no text cannot be read.
    cases[4].textName = false;
    cases[5].values = {};
    // Every value attribute is applied; the last readable one stays.
    cases[6].values = {u"8", u"9"};
    cases[6].expectedCount = 9;
    cases[7].values = {u"8", u"x"};
    cases[7].expectedCount = 8;
    cases[8].values = {u"x", u"x"};
    // Cases 1 to 5 leave Count at the default 7: cases 1 to 3 misspell a word, case 4 has a
    // numeric name, case 5 has only an int value.
    for (size_t i = 1; i <= 5; ++i)
        cases[i].expectedCount = 7;
    cases[8].expectedCount = 7;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        Probe p;
        ReadDocument(p, BinaryDocument(cases[i]));
        EXPECT_EQ(p.Count, cases[i].expectedCount) << "case " << i;
        // The next field is read whenever the words are.
        EXPECT_EQ(p.On, i == 0 || i > 3) << "case " << i;
    }
}

// Rows whose reset behaviour differs from their kind's.
class Marked : public MetaRecord<Marked>
{
public:
    // Construct applies the row defaults, including those of Kept rows, so Mode starts at 1 and
    // Label at "item".
    Marked() { Construct(); }
    static const MetaSchema& Schema()
    {
        // ResetFirst resets the record before each read, but Kept rows are left as they stand, and
        // the Restored Label goes back to its default. Mode's default is index 1 of kModes.
        static const MetaSchema schema{MetaReadMode::ResetFirst,
                                       {
                                           Kept({u"Mode", &Marked::Mode, MetaTest::kModes, 1}),
                                           Restored({u"Label", &Marked::Label, "item"}),
                                           Kept({u"Inner", &Marked::Inner}),
                                       }};
        return schema;
    }
    int32_t Mode;
    PoolString Label;
    Item Inner;
};

TEST_F(MetadataRead, ResetsFollowTheRows)
{
    Probe p;
    p.Count = 1;
    p.Title = PoolString("kept");
    p.Inner.Count = 9;
    p.Items.Append(new Item());
    p.Points.Append(new MetaSimpleListItem<Game::IntPoint>{{1, 1}});
    // Reset brings Count, the flags and Inner back to their defaults and empties both lists. Title
    // keeps "kept", so a text field is not restored unless its row says so.
    p.Reset();
    EXPECT_EQ(p.Text(), "7 2.5 0 1 kept 1;2 0.5;0.25 2");
    EXPECT_EQ(p.Inner.Count, 4);
    EXPECT_EQ(p.Items.Count(), 0);
    EXPECT_EQ(p.Points.Count(), 0);

    Marked m;
    EXPECT_EQ(m.Mode, 1);
    EXPECT_EQ(Str(m.Label), "item");
    m.Mode = 2;
    m.Label = PoolString("x");
    m.Inner.Count = 9;
    // An empty element reads nothing, so these results come only from the reset. Mode and Inner
    // keep the values set above, and Label is restored.
    ReadDocument(m, "<Marked/>");
    EXPECT_EQ(m.Mode, 2);
    EXPECT_EQ(Str(m.Label), "item");
    EXPECT_EQ(m.Inner.Count, 9);

    // A record that only empties its lists before reading keeps its values.
    Spline s;
    s.Layer = 3;
    s.Points.Append(new MetaSimpleListItem<Game::IntPoint>{{1, 1}});
    // Layer keeps 3 while the point list is emptied.
    ReadDocument(s, "<Spline/>");
    EXPECT_EQ(s.Layer, 3);
    EXPECT_EQ(s.Points.Count(), 0);
}

TEST_F(MetadataRead, TheReaderLearnsTheWordIdsAsNamesArrive)
{
    // Every word starts with id -1. A name is taken as a word only when it equals the word's
    // lower-case text exactly. So "List", "lists" and the empty name change nothing, "list" sets
    // kWordList to 3, and 0 is a valid id for kWordValue.
    MetadataReader reader;
    for (int w = 0; w < kWordCount; ++w)
        EXPECT_EQ(reader.WordId(MetaWord(w)), -1);
    reader.OnName(PoolString("list"), 3);
    reader.OnName(PoolString("List"), 4);
    reader.OnName(PoolString("lists"), 5);
    reader.OnName(PoolString(""), 6);
    reader.OnName(PoolString("value"), 0);
    EXPECT_EQ(reader.WordId(kWordList), 3);
    EXPECT_EQ(reader.WordId(kWordValue), 0);
    EXPECT_EQ(reader.WordId(kWordField), -1);
    EXPECT_EQ(Str(MetaWordText(kWordSimpleField)), "simplefield");
}
} // namespace
