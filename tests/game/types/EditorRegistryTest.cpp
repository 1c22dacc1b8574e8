/*
 * Tests how the editor registry loads settings files, which hold records of several classes in a
 * text or a binary form. Test helpers build each file, the test puts it under a data path and
 * loads it, and the load returns the file's index. The registry is then checked by record name, by
 * the Dump of single records, or by DumpAll. A failed read must throw the plain int 0 and keep the
 * records read before the failure. EditorRegistry::Create is called again wherever a case needs an
 * empty registry and file list.
 */
#include "game/types/EditorRegistry.h"

#include "EditorsFileTest.h"
#include "engine/data/DataTestSupport.h"
#include "game/objects/GameShortcuts.h"
#include "game/types/KindEditors.h"
#include "testkit/Mutations.h"

#include <functional>

using namespace Game;
using testkit::EditorElement;
using testkit::EditorsAttr;
using testkit::EditorsNode;

namespace
{
// Short names for the value types the attributes are written with.
constexpr auto I = EditorsAttr::Int;
constexpr auto F = EditorsAttr::Float;
constexpr auto B = EditorsAttr::Bool;

// One of each root class with every attribute and child element they read.
EditorsNode EveryMember()
{
    // The prototype sets every member it reads, and its used cell inside a "group" child is still
    // found.
    EditorsNode prototype = EditorElement("Objects\\Hut", 14);
    prototype.Attr("hotspotx", "0.25", F).Attr("hotspoty", "0.75", F).Attr("touchx", "1", I);
    prototype.Attr("touchy", "2.5", F).Attr("touchwidth", "30", I).Attr("touchheight", "40", I);
    prototype.Attr("depth", "-3", I).Attr("selectionx", "5", I).Attr("selectiony", "-6", I);
    prototype.Attr("selectionsize", "1.5", F).Attr("selectionoverlap", "true", B).Attr("lock", "1", B);
    prototype.Attr("rotation", "9", I);
    prototype.Child(EditorsNode{"used"}.Attr("x", "1", I).Attr("y", "2", I).Attr("index", "0", I));
    prototype.Child(EditorsNode{"group"}.Child(EditorsNode{"used"}.Attr("x", "3", I).Attr("index", "0", I)));
    prototype.Child(EditorsNode{"used"}.Attr("x", "4", I).Attr("index", "1", I));
    prototype.Child(
        EditorsNode{"workerpoint"}.Attr("x", "7", I).Attr("y", "8", I).Attr("orientation", "2", I));
    prototype.Child(EditorsNode{"enterpoint"}.Attr("y", "-9", I).Attr("index", "3", I));

    EditorsNode plain = EditorElement("Objects\\Plain", 2);
    plain.Child(EditorsNode{"used"}.Attr("x", "1", I).Attr("index", "0", I));

    // The treasure comes from an attribute, from a list child and from a list child nested deeper,
    // and all three are collected. colorr is 300 to test the cut to one byte.
    EditorsNode placed = EditorElement("Placed", 3);
    placed.Attr("treasure", "8", I).Attr("x", "10", I).Attr("y", "-20", I).Attr("rotation", "0.5", F);
    placed.Attr("size", "2", I).Attr("delay", "3.5", F).Attr("range", "4", I).Attr("alpha", "0.5", F);
    placed.Attr("refreshtime", "6", I).Attr("deltarefreshtime", "7", I).Attr("flip", "true", B);
    placed.Attr("hidden", "1", B).Attr("snow", "true", B).Attr("stone", "true", B).Attr("moss", "true", B);
    placed.Attr("broken", "false", B).Attr("decor", "true", B).Attr("burning", "true", B);
    placed.Attr("order", "3", I).Attr("building", "4", I).Attr("layer", "5", I).Attr("radius", "6", I);
    placed.Attr("timerburning", "7", I).Attr("orientation_real", "8", I).Attr("resourcesbuy", "9", I);
    placed.Attr("resourcesbuytype", "1", I).Attr("resourcessale", "2", I).Attr("resourcessaletype", "3", I);
    placed.Attr("colorr", "300", I).Attr("colorg", "20", I).Attr("colorb", "30", I);
    placed.Attr("tag", "gate").Attr("srcpath", "data\\x.png");
    placed.Child(EditorsNode{"treasurelist"}.Attr("treasure", "9", I));
    placed.Child(EditorsNode{"deep"}.Child(EditorsNode{"treasurelist"}.Attr("treasure", "10", I)));

    EditorsNode font = EditorElement("Caption", 4);
    font.Attr("x", "100", I).Attr("tag", "title");

    // A level whose two records name prototypes defined above, so they get linked.
    EditorsNode level = EditorElement("Levels\\map", 1);
    level.Child(EditorElement("Objects\\Hut", 3).Attr("x", "1", I));
    level.Child(EditorElement("Objects\\Plain", 4).Attr("y", "2", I));

    EditorsNode root{"editors"};
    return root.Child(prototype).Child(plain).Child(placed).Child(font).Child(level);
}
} // namespace

TEST_F(EditorsFileTest, TextAndBinaryFormsGiveIdenticalRegistries)
{
    // The text form is read first, and its dump is the standard the binary form must match.
    PutData("Data\\settings\\objects.bin", testkit::EditorsText(EveryMember()));
    EXPECT_EQ(Load("Data\\settings\\objects.bin"), 0);
    const std::string text = DumpAll();

    // A new empty registry, so the same path is read again.
    EditorRegistry::Create();
    PutData("Data\\settings\\objects.bin", testkit::EditorsBinary(EveryMember()));
    EXPECT_EQ(Load("Data\\settings\\objects.bin"), 0);
    EXPECT_EQ(DumpAll(), text);

    // The level's records are not among the registered names.
    EXPECT_EQ(Names(), "Caption;Levels\\map;Objects\\Hut;Objects\\Plain;Placed;");
    // touchy keeps its 2.5, the used cell inside "group" joins list 0 as 3:0, and the enter
    // point's orientation defaults to 4.
    EXPECT_EQ(Dump(*Find("Objects\\Hut")),
              "type=14 file=0 name=Objects\\Hut asset= caption=0 touch=1,2.5,30,40 variant=0 edited=-1 "
              "flags=3; used=[1:2;3:0;] workers=7:8:2:0; enters=0:-9:4:0; depth=-3 hot=0.25,0.75 "
              "sel=5,-6,1.5 overlap=1 lock=1");
    // Plain shows the defaults: hot spot 0.5,0.5, selection size 1 and edited -1.
    EXPECT_EQ(Dump(*Find("Objects\\Plain")),
              "type=2 file=0 name=Objects\\Plain asset= caption=0 touch=0,0,0,0 variant=0 edited=-1 flags= "
              "used= workers= enters= depth=0 hot=0.5,0.5 sel=0,0,1 overlap=0 lock=0");
    // bools 111111011: pickable reads 1 with no attribute, and broken reads 0 from "false". The
    // treasures 8;9;10 come from the attribute and then both lists. Colour 300 keeps its low byte,
    // 300 - 256 = 44, and alpha defaults to 255.
    EXPECT_EQ(Dump(*Find("Placed")),
              "type=3 file=0 proto=- at=10,-20 rot=0.5 size=2 delay=3.5 bools=111111011 order=3 range=4 "
              "tag=gate building=4 treasures=8;9;10; color=44,20,30,255 alpha=0.5 refresh=6,7 "
              "trade=9,1,2,3 layer=5 orient=8 radius=6 src=data\\x.png timer=7");
    // Only the start is compared, because the nested dumps follow on their own lines.
    EXPECT_EQ(Dump(*Find("Levels\\map")).substr(0, 25), "type=1 file=0 records=2\n ");
    auto* level = static_cast<LevelEditor*>(Find("Levels\\map"));
    EXPECT_EQ(level->records.At(0)->prototype, Find("Objects\\Hut"));
    EXPECT_EQ(level->records.At(1)->prototype, Find("Objects\\Plain"));
    // The second level record has type 4, not the type 2 of its prototype.
    EXPECT_EQ(level->records.At(1)->GetTypeId(), 4);
    EXPECT_EQ(level->records.At(1)->y, 2);
}

namespace
{
// A binary file of one "editor" element (name "r", the given type) with one more attribute,
// written byte by byte so that the name keeps its case and the value its type.
std::string OneAttributeFile(int type, const std::u16string& name, uint8_t valueType, const Bytes& value)
{
    // The value type and the payload are written exactly as given, so any type tag can be paired
    // with any bytes.
    Bytes b;
    b.Raw("BIN").U32(4).Wide(u"editor").U16(0).Wide(u"name").U16(1).Wide(u"type").U16(2).Wide(name).U16(3);
    b.U32(2).U16(0).U8(0).U8(3);
    b.U16(1).U8(0).Wide(u"r").U16(2).U8(2).U32(uint32_t(type)).U16(3).U8(valueType);
    b.data.insert(b.data.end(), value.data.begin(), value.data.end());
    b.U16(0).U8(1);
    return b.Str();
}

std::string TextFile(const EditorsNode& record)
{
    // Wraps one record in an "editors" root.
    return testkit::EditorsText(EditorsNode{"editors"}.Child(record));
}
} // namespace

TEST_F(EditorsFileTest, NamesAndValueConversions)
{
    using Field = std::function<std::string(Editor&)>;
    const Field hotSpotX = [](Editor& e) { return std::to_string(static_cast<ObjectEditor&>(e).hotSpotX); };
    const Field depth = [](Editor& e) { return std::to_string(static_cast<ObjectEditor&>(e).depth); };
    const Field red = [](Editor& e) { return std::to_string(static_cast<GameObjectEditor&>(e).color[0]); };
    const Field worker = [](Editor& e)
    {
        const WorkPoint& p = static_cast<ObjectEditor&>(e).workerPoints.At(0);
        return std::to_string(p.x) + ":" + std::to_string(p.orientation);
    };
    const Field none = [](Editor&) { return std::string(); };
    struct Case
    {
        const char* what;
        std::string file;
        Field field;
        const char* expected; // null: the read fails
    };
    // Binary names keep their case, so "HotSpotX" matches nothing and the default 0.5 stays, while
    // the text form lowers the same name and sets 0.25.
    const Case cases[] = {
        {"text names fold case", TextFile(EditorElement("r", 2).Attr("HotSpotX", "0.25")), hotSpotX,
         "0.250000"},
        {"binary names keep case", OneAttributeFile(2, u"HotSpotX", 3, Bytes().F32(0.25f)), hotSpotX,
         "0.500000"},
        {"decimal comma", TextFile(EditorElement("r", 2).Attr("hotspotx", "0,75")), hotSpotX, "0.750000"},
        {"int16 as float", OneAttributeFile(2, u"depth", 4, Bytes().U16(uint16_t(-3))), depth, "-3.000000"},
        {"colour keeps the low byte", TextFile(EditorElement("r", 3).Attr("colorr", "300")), red, "44"},
        {"work point orientation defaults to 4",
         TextFile(EditorElement("r", 2).Child(EditorsNode{"workerpoint"}.Attr("x", "5"))), worker, "5:4"},
        {"float32 for an int", OneAttributeFile(2, u"selectionx", 3, Bytes().F32(1.0f)), none, nullptr},
        {"bool from other text", TextFile(EditorElement("r", 2).Attr("lock", "yes")), none, nullptr},
        {"bool type for a float", OneAttributeFile(2, u"hotspotx", 5, Bytes().U8(1)), none, nullptr},
        {"unused index still converted",
         TextFile(EditorElement("r", 2).Child(EditorsNode{"workerpoint"}.Attr("index", "2.5"))), none,
         nullptr},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // Each case gets its own path, because a path already loaded is not read again.
        const std::string path = "Data\\case" + std::to_string(n++) + ".bin";
        PutData(path, c.file);
        if (!c.expected)
        {
            EXPECT_TRUE(ThrowsZero([&] { Load(path); })) << c.what;
            // A failed read registers nothing of the failing record.
            EXPECT_EQ(Find("r"), nullptr) << c.what;
            continue;
        }
        Load(path);
        Editor* e = Find("r");
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(c.field(*e), c.expected) << c.what;
        // The record is removed so the next case can register "r" again, since a second record
        // with a name already taken makes the read fail.
        UnregisterEditor(PoolString("r"));
    }
}

TEST_F(EditorsFileTest, EachFileIsReadOnceUnderOneIndex)
{
    // An empty path gets -1 and no entry in the file list.
    EXPECT_EQ(Load(""), -1);
    EXPECT_EQ(Registry().files.Count(), 0);

    PutData("Data\\settings\\editors.bin", TextFile(EditorElement("First", 3)));
    EXPECT_EQ(Load("Data\\settings\\editors.bin"), 0);
    // Asked again after the file changed: the same index, and the file is not read again.
    PutData("Data\\settings\\editors.bin", TextFile(EditorElement("Second", 3)));
    EXPECT_EQ(Load("Data\\settings\\editors.bin"), 0);
    EXPECT_EQ(Names(), "First;");

    // A missing file gets its index; made later, it is still never read.
    EXPECT_EQ(Load("Data\\settings\\texts.bin"), 1);
    PutData("Data\\settings\\texts.bin", TextFile(EditorElement("Late", 4)));
    EXPECT_EQ(Load("Data\\settings\\texts.bin"), 1);
    EXPECT_EQ(Load("Data\\settings\\editors.bin"), 0);
    // Two entries, because the empty path added none.
    EXPECT_EQ(Registry().files.Count(), 2);
    EXPECT_EQ(Names(), "First;");
    // Records keep the index of the file they came from.
    EXPECT_EQ(Find("First")->fileIndex, 0);
}

TEST_F(EditorsFileTest, LevelFilesNameTheirRecordAndLinkPrototypes)
{
    PutData("Data\\settings\\objects.bin",
            testkit::EditorsText(
                EditorsNode{"editors"}
                    .Child(EditorElement("Objects\\Tree", 9))
                    .Child(EditorElement("Levels\\other", 1))
                    // A wrapper without a class is passed over; what it holds is registered.
                    .Child(EditorElement("Wrapper", 32).Child(EditorElement("Objects\\Rock", 2)))));
    EXPECT_EQ(Load("Data\\settings\\objects.bin"), 0);
    // "Wrapper" itself is not among the names.
    EXPECT_EQ(Names(), "Levels\\other;Objects\\Rock;Objects\\Tree;");

    // The checks below show that the level record's own name "abc" is replaced by one taken from
    // the file path.
    EditorsNode level = EditorElement("abc", 1);
    level.Child(EditorElement("Objects\\Tree", 3).Attr("x", "1"));
    // A level named as if it were a prototype is not linked, so this record gets no prototype.
    level.Child(EditorElement("Levels\\other", 3).Attr("x", "2"));
    level.Child(EditorElement("Nowhere", 3).Attr("x", "3"));
    // A prototype inside a level is read and dropped.
    level.Child(EditorElement("Objects\\Tree", 2).Attr("hotspotx", "0.1"));
    // Wrappers of type 0 and of a type without a class give the placed record inside them.
    level.Child(EditorElement("Zero", 0).Child(EditorElement("Objects\\Rock", 3).Attr("x", "4")));
    level.Child(EditorElement("NoClass", 154).Child(EditorElement("", 4).Attr("x", "5")));
    PutData("Data\\settings\\Levels\\level_07.bin", TextFile(level));
    EXPECT_EQ(Load("Data\\settings\\Levels\\level_07.bin"), 1);

    auto* read = dynamic_cast<LevelEditor*>(Find("Levels\\level_07"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Find("abc"), nullptr);
    EXPECT_EQ(read->fileIndex, 1);
    // Five records: the prototype inside the level is not one of them, and each wrapper adds the
    // record inside it, so x runs from 1 to 5.
    ASSERT_EQ(read->records.Count(), 5);
    const char* prototypes[] = {"Objects\\Tree", nullptr, nullptr, "Objects\\Rock", nullptr};
    for (int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(read->records.At(i)->x, i + 1);
        EXPECT_EQ(read->records.At(i)->prototype, prototypes[i] ? Find(prototypes[i]) : nullptr) << i;
    }
    // The dropped prototype left the registered Tree's hot spot at its default 0.5 rather than
    // 0.1.
    EXPECT_EQ(static_cast<ObjectEditor*>(Find("Objects\\Tree"))->hotSpotX, 0.5f);
    EXPECT_EQ(read->records.At(4)->GetTypeId(), 4);
    // GetOrCreate finds the record the load made.
    EXPECT_EQ(LevelEditor::GetOrCreate(PoolString("Levels\\level_07")), read);

    // The world map keeps the name its record carries; so does a path too short to hold digits.
    PutData("Data\\settings\\Levels\\map.bin", TextFile(EditorElement("Levels\\map", 1)));
    PutData("7.bin", TextFile(EditorElement("short", 1)));
    Load("Data\\settings\\Levels\\map.bin");
    Load("7.bin");
    EXPECT_NE(dynamic_cast<LevelEditor*>(Find("Levels\\map")), nullptr);
    EXPECT_NE(dynamic_cast<LevelEditor*>(Find("short")), nullptr);
}

TEST_F(EditorsFileTest, FailedReadKeepsEarlierRecordsAndDropsTheCurrentOne)
{
    struct Case
    {
        const char* what;
        EditorsNode second;
    };
    // The second record fails, either because its name was already read or because its lock value
    // is not a bool.
    const Case cases[] = {
        {"duplicate name", EditorElement("A", 3).Attr("x", "9")},
        {"bad value", EditorElement("B", 2).Attr("lock", "maybe")},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        EditorRegistry::Create();
        const std::string path = "Data\\fail" + std::to_string(n++) + ".bin";
        PutData(path, testkit::EditorsText(EditorsNode{"editors"}
                                               .Child(EditorElement("A", 3).Attr("x", "1"))
                                               .Child(c.second)
                                               .Child(EditorElement("C", 3))));
        // The read stops at the second record, so C is never read.
        EXPECT_TRUE(ThrowsZero([&] { Load(path); })) << c.what;
        // The record being read is destroyed (the sanitizer build sees a leak otherwise).
        EXPECT_EQ(Names(), "A;") << c.what;
        // The first A keeps x = 1, so the duplicate changed nothing.
        EXPECT_EQ(static_cast<GameObjectEditor*>(Find("A"))->x, 1) << c.what;
        // Loaded again, the path keeps index 0 and is not read, so nothing changes.
        EXPECT_EQ(Load(path), 0) << c.what;
        EXPECT_EQ(Names(), "A;") << c.what;
    }
}

TEST_F(EditorsFileTest, CutBinaryFilesFailWithoutReadingPastTheirEnd)
{
    const std::string whole = testkit::EditorsBinary(EveryMember());
    // Every prefix, from empty up to one byte short of the whole file.
    for (size_t length = 0; length < whole.size(); ++length)
    {
        // A fresh list of files, so that the same path is read again.
        while (Registry().editors.Count() > 0)
        {
            const PoolString name = Registry().editors.EntryAt(0).key;
            UnregisterEditor(name);
        }
        // Clearing the files lets the same path be read again.
        Registry().files.Clear();
        PutData("Data\\cut.bin", whole.substr(0, length));
        try
        {
            Load("Data\\cut.bin");
        }
        catch (int e)
        {
            EXPECT_EQ(e, 0);
        }
    }
}

// Changed bytes and length fields, in either form: the read fails with the plain 0 or keeps what
// it read, and every record kept, level records with their prototypes, can be walked.
TEST_F(EditorsFileTest, DamagedFilesFailOrKeepWhatWasRead)
{
    const std::string forms[] = {testkit::EditorsBinary(EveryMember()), testkit::EditorsText(EveryMember())};
    for (const std::string& whole : forms)
        for (const testkit::Mutation& m : testkit::Mutations(whole.size(), 23, 150))
        {
            // A fresh registry for each mutation, so each damaged read starts empty.
            EditorRegistry::Create();
            PutData("Data\\damaged.bin", testkit::Mutated(whole, m));
            try
            {
                Load("Data\\damaged.bin");
            }
            catch (int e)
            {
                EXPECT_EQ(e, 0);
            }
            // Walks every kept record, including level records and their prototypes.
            DumpAll();
        }
    // The intact file still loads in full after all the damaged reads.
    EditorRegistry::Create();
    PutData("Data\\whole.bin", forms[0]);
    EXPECT_EQ(Load("Data\\whole.bin"), 0);
    EXPECT_EQ(Names(), "Caption;Levels\\map;Objects\\Hut;Objects\\Plain;Placed;");
}

namespace
{
std::string Int32Bytes(uint32_t v)
{
    // Little-endian, low byte first.
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// A name of the binary form's table: UTF-16 units, a 0 unit, the id.
std::string BinaryName(const std::string& name, char id)
{
    std::string out;
    for (char c : name)
        out += std::string{c, '\0'};
    // Each char becomes its own 16-bit unit with a zero high byte.
    return out + std::string("\0\0", 2) + std::string{id, '\0'};
}

// The binary form written by hand, for trees too deep for the recursive writer: an "editors" root
// holding depth "editor" elements one inside the other, each named L and of type 1. The node count
// is the last field of the header.
std::string NestedLevelsHeader(size_t depth)
{
    return "BIN" + Int32Bytes(4) + BinaryName("editors", 0) + BinaryName("editor", 1) + BinaryName("name", 2) +
           BinaryName("type", 3) + Int32Bytes(uint32_t(2 * depth + 2));
}

std::string NestedLevelsBinary(size_t depth)
{
    // Start node of name 1 with two attributes: name 2 as text "L", name 3 as int32 1.
    const std::string open = std::string("\1\0\0\2", 4) + std::string("\2\0\0L\0\0\0", 7) +
                             std::string("\3\0\2", 3) + Int32Bytes(1);
    const std::string close("\1\0\1", 3);
    return NestedLevelsHeader(depth) + std::string("\0\0\0\0", 4) + testkit::Nested(open, std::string(), close, depth) +
           std::string("\0\0\1", 3);
}

std::string NestedLevelsText(size_t depth)
{
    return "<editors>" +
           testkit::Nested(std::string("<editor name=\"L\" type=\"1\">"), std::string(), std::string("</editor>"),
                           depth) +
           "</editors>";
}
} // namespace

// Level records inside level records go sixteen deep; a deeper chain is refused with the plain 0
// (and not by running out of stack), a long run of placed records loads whole, and a count field
// of the binary form asking for more than the file holds is refused; each in well under a second.
TEST_F(EditorsFileTest, HostileFilesAreRefusedOrRead)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool refused;
    };
    // 5000 placed records, each named P with type 3.
    const std::string run = testkit::Repeated(std::string("<editor name=\"P\" type=\"3\" x=\"1\"/>"), 5000);
    const Case cases[] = {
        {"16 deep, text", NestedLevelsText(16), false},
        {"16 deep, binary", NestedLevelsBinary(16), false},
        {"17 deep, text", NestedLevelsText(17), true},
        {"17 deep, binary", NestedLevelsBinary(17), true},
        {"50000 deep, text", NestedLevelsText(50000), true},
        {"50000 deep, binary", NestedLevelsBinary(50000), true},
        {"long run", "<editors><editor name=\"L\" type=\"1\">" + run + "</editor></editors>", false},
    };
    for (const Case& c : cases)
    {
        EditorRegistry::Create();
        PutData("Data\\hostile.bin", c.bytes);
        bool threw = false;
        [&] { threw = ThrowsZero([&] { Load("Data\\hostile.bin"); }); }();
        EXPECT_EQ(threw, c.refused) << c.what;
        // Refused reads register nothing, and the reads that succeed register only the outer L.
        EXPECT_EQ(Names(), c.refused ? "" : "L;") << c.what;
    }
    // After the loop the registry holds the last case, the long run.
    auto* level = dynamic_cast<LevelEditor*>(Find("L"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->records.Count(), 5000);

    // The positions of the header's two counts: byte 3, just after "BIN", holds the 4 that
    // precedes the four names, and the node count ends the header.
    const std::vector<size_t> counts = {3, NestedLevelsHeader(2).size() - 4};
    testkit::ForEachHugeCount(NestedLevelsBinary(2), counts, [&](const std::string& bytes, const std::string& what) {
        EditorRegistry::Create();
        PutData("Data\\huge.bin", bytes);
        bool threw = false;
        [&] { threw = ThrowsZero([&] { Load("Data\\huge.bin"); }); }();
        // Each oversized count must be refused by throwing 0.
        EXPECT_TRUE(threw) << what;
    });
}

TEST_F(EditorsFileTest, GetOrCreateKeepsOrReplacesByClass)
{
    // For each class, an empty name gives null and registers nothing.
    EXPECT_EQ(ObjectEditor::GetOrCreate(PoolString("")), nullptr);
    EXPECT_EQ(FontEditor::GetOrCreate(PoolString("")), nullptr);
    EXPECT_EQ(GetGameObjectEditor(PoolString("")), nullptr);
    EXPECT_EQ(Registry().editors.Count(), 0);

    // A font record is a game-object record: found, not replaced.
    FontEditor* font = FontEditor::GetOrCreate(PoolString("Title"));
    EXPECT_EQ(GetGameObjectEditor(PoolString("Title")), font);

    // A record of another class is exchanged for a default one of the class asked for.
    GameObjectEditor* placed = GetGameObjectEditor(PoolString("Objects\\Bush"));
    placed->x = 5;
    ObjectEditor* prototype = ObjectEditor::GetOrCreate(PoolString("Objects\\Bush"));
    ObjectEditor fresh;
    fresh.name = PoolString("Objects\\Bush");
    // The new prototype equals a default record with only its name set, so the placed record's
    // values are gone.
    EXPECT_EQ(Dump(*prototype), Dump(fresh));
    EXPECT_EQ(Find("Objects\\Bush"), prototype);
    // Only Title and Objects\Bush remain, because the exchange added no record.
    EXPECT_EQ(Registry().editors.Count(), 2);

    LevelEditor* level = LevelEditor::GetOrCreate(PoolString("Levels\\level_01"));
    // A record made this way has file index 0.
    EXPECT_EQ(level->fileIndex, 0);
    EXPECT_EQ(LevelEditor::GetOrCreate(PoolString("Levels\\level_01")), level);
}

TEST_F(EditorsFileTest, RegistryFreesEverythingAndCanBeMadeAgain)
{
    PutData("Data\\settings\\objects.bin", testkit::EditorsText(EveryMember()));
    Load("Data\\settings\\objects.bin");
    RegisterEditor(PoolString("Extra"), new LevelEditor());
    // A second record with a name already taken throws 0.
    EXPECT_TRUE(ThrowsZero([] { RegisterEditor(PoolString("Extra"), new FontEditor()); }));
    EditorRegistry::Destroy();
    // Once the registry is destroyed, Get throws 0 until Create is called again.
    EXPECT_TRUE(ThrowsZero([] { EditorRegistry::Get(); }));
    EditorRegistry::Create();
    EXPECT_EQ(Registry().editors.Count(), 0);
    EXPECT_EQ(Registry().files.Count(), 0);
    // Create leaves the records and files empty, but the factory table is full again.
    EXPECT_EQ(Registry().factories.Count(), 133);
}
