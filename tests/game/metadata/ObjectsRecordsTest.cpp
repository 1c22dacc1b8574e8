/*
 * Reads the Objects tree and its parts from built documents and from the game's settings file,
 * then compares what each record saves with a document the test expects. DocMaker builds the
 * expected side from a schema, with fields filled, fresh or reset. The tests check which element
 * names are read, that a new reading starts from defaults, that list items keep file order and
 * that a second list replaces the first. They also check how bonus kinds map between text and
 * code.
 */
#include "ObjectsTestSupport.h"

#include "game/metadata/BonusKind.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/Objects.h"

using namespace MetadataNative;
using namespace ObjTest;

namespace
{
using MetadataObjectsRead = EngineFolderTest;

struct SparseCase
{
    // The element's XML, built for the last name in path.
    const char* path; // of the element, below Objects
    std::string element;
    // True when the element names a field as written, so the expected document carries it at path;
    // false when the record must stay as new.
    bool read;
};

// A file that holds one element below Objects: when the element names a field
// as written, that field alone differs from a new record; otherwise nothing does.
TEST_F(MetadataObjectsRead, OneElementSetsOneFieldAndNamesMatchAsWritten)
{
    // A LightSources list holding one item with every LightSource field filled, used for two of
    // the bridges.
    const std::string oneLight = "<List Name=\"LightSources\"><Field>" +
                                 DocMaker(Fill::Every).Body(LightSource::Schema()) + "</Field></List>";
    // Names match case and spelling exactly: House6 is read but House7 and house1 are not, and
    // Limmit2 is read but Limit2 and limmit are not. Of the waterfall and jaw names, only the
    // spellings in the record tables are taken. ImprovedSawmill and WaterFactory_skin reach their
    // fields through the classes they share with Sawmill and WaterFactory.
    const SparseCase cases[] = {
        {"Buildings/Factories/ImprovedSawmill/WorkClip/Animation/Delay", SimpleXml("Delay", "2"), true},
        {"Buildings/Factories/Sawmill/IdleClip/Animation/Offset", SimpleXml("Offset", "1; 2"), true},
        {"Buildings/Factories/WaterFactory_skin/FactoriesField/BuildingFields/IceOffset",
         SimpleXml("IceOffset", "3; 4"), true},
        {"Buildings/Factories/WaterFactory/WorkPauseClip/Animation/Delay", SimpleXml("Delay", "1.5"), true},
        {"Buildings/Houses/House6/StarOffset", SimpleXml("StarOffset", "5; 6"), true},
        {"Buildings/Houses/House7/StarOffset", SimpleXml("StarOffset", "5; 6"), false},
        {"Buildings/Houses/house1/StarOffset", SimpleXml("StarOffset", "5; 6"), false},
        {"Buildings/DruidHut/BuildingFields/SnowOffset", SimpleXml("SnowOffset", "7; 8"), true},
        {"Bridges/Bridge_45/LightSources", oneLight, true},
        {"Bridges/LongBridge_45/LightSources", oneLight, true},
        {"OtherSettings/CraniumSandSettings/pos_sands", SimpleXml("pos_sands", "2; 3"), true},
        {"OtherSettings/CraniumSettings/dealy_change_type_waterfall",
         SimpleXml("dealy_change_type_waterfall", "1"), true},
        {"OtherSettings/CraniumSettings/delay_change_type_waterfall",
         SimpleXml("delay_change_type_waterfall", "1"), false},
        {"OtherSettings/CraniumSettings/delay_moovive_jaw", SimpleXml("delay_moovive_jaw", "2"), true},
        {"OtherSettings/CraniumSettings/time_moovie_jaw", SimpleXml("time_moovie_jaw", "3"), true},
        {"OtherSettings/CraniumSettings/time_movie_jaw", SimpleXml("time_movie_jaw", "3"), false},
        {"OtherSettings/StairSelectionOffset135/SelectionOffset", SimpleXml("SelectionOffset", "1; 1"), true},
        {"OtherSettings/WhiteBearFeeder_4/BearEatOffset", SimpleXml("BearEatOffset", "2; 2"), true},
        {"OtherSettings/BearFeeder_150/BearGrowlOffset", SimpleXml("BearGrowlOffset", "3; 3"), true},
        {"OtherSettings/Air_totem/SecondPoint", SimpleXml("SecondPoint", "7"), true},
        {"OtherSettings/FerrySettings_150/Rotation", SimpleXml("Rotation", "1.5"), true},
        {"OtherSettings/PontoonSettings_60_r/ThirdOffset", SimpleXml("ThirdOffset", "4; 4"), true},
        {"OtherSettings/LokRay/EndPos", SimpleXml("EndPos", "5; 5"), true},
        {"OtherSettings/ChristmasTreeSettings/Offset", SimpleXml("Offset", "6; 6"), true},
        {"BonusesSettings/FreezeTime/Cooldown", SimpleXml("Cooldown", "9"), true},
        {"Freeze/Delay_4", SimpleXml("Delay_4", "0.25"), true},
        {"TrollSettings/Limmit2", SimpleXml("Limmit2", "4"), true},
        {"TrollSettings/Limit2", SimpleXml("Limit2", "4"), false},
        {"TrollSettings/limmit", SimpleXml("limmit", "4"), false},
    };
    for (const SparseCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        // A new Objects for each case, so a field set by an earlier case cannot show up in a later
        // one.
        Objects objects;
        MetaTest::ReadDocument(objects, Nested(c.path, c.element));
        std::map<std::string, std::string> changed;
        // For a case that is read, the expected document is a fresh one with this single element
        // at path, e.g. Delay 2 under ImprovedSawmill's WorkClip; for a case that is not read, it
        // is the fresh document unchanged.
        if (c.read)
            changed[c.path] = c.element;
        ExpectSameNodes(SavedNodes(objects),
                        DumpText(DocMaker(Fill::Fresh, changed).Document(Objects::Schema())));
    }
}

TEST_F(MetadataObjectsRead, DruidHutReadsLikeFactoriesField)
{
    // A document built for FactoriesField is read into both records. DruidHut's table holds the
    // same single BuildingFields entry, so both must save the same nodes.
    const std::string document = DocMaker(Fill::Every).Document(FactoriesField::Schema());
    FactoriesField block;
    DruidHut hut;
    MetaTest::ReadDocument(block, document);
    MetaTest::ReadDocument(hut, document);
    const std::vector<std::string> nodes = SavedNodes(block);
    ExpectSameNodes(SavedNodes(hut), nodes);
    // This document gives LightSources two items, and DruidHut reads both of them.
    EXPECT_EQ(hut.BuildingFields.LightSources.Count(), 2);
}

// The game's settings file fills the objects side of the global tree, and
// each reading of it starts from the defaults.
TEST_F(MetadataObjectsRead, SettingsFileFillsTheGlobalObjects)
{
    const std::string body = DocMaker(Fill::Every).Body(Objects::Schema());
    Put("data/settings/metadata.bin", "<Metadata>" + FieldXml("Objects", body) + "</Metadata>");
    // LoadMetadata reads the file Put just wrote into gMetadata. The saved Objects must match the
    // file's body, and parent links point from a record to the one that holds it, e.g. Field to
    // Factories.
    LoadMetadata();
    ExpectSameNodes(SavedNodes(gMetadata.Objects), DumpText("<Root>" + body + "</Root>"));
    EXPECT_EQ(gMetadata.Objects.parent, &gMetadata);
    EXPECT_EQ(gMetadata.Objects.Buildings.Factories.Field.parent, &gMetadata.Objects.Buildings.Factories);

    // No "TrollSettings" this time: the troll's values are back to 0 with
    // everything else the file leaves out; strings keep their text.
    ASSERT_NE(gMetadata.Objects.TrollSettings.Limmit3, 0.0f);
    const std::string offset = SimpleXml("UpOffset", "1; 2");
    Put("data/settings/metadata.bin",
        "<Metadata>" + FieldXml("Objects", FieldXml("Buildings", FieldXml("Base", offset))) + "</Metadata>");
    // The second file names only Base's UpOffset, so the expected document is Fill::Reset with
    // that one change.
    LoadMetadata();
    const TrollSettings& troll = gMetadata.Objects.TrollSettings;
    // The sum is 0 only because the first load's nonzero Limmit3, asserted above, was reset along
    // with the other troll values.
    EXPECT_EQ(troll.Speed + troll.Probability + troll.Limmit + troll.Limmit2 + troll.Limmit3, 0.0f);
    ExpectSameNodes(
        SavedNodes(gMetadata.Objects),
        DumpText(DocMaker(Fill::Reset, {{"Buildings/Base/UpOffset", offset}}).Document(Objects::Schema())));
}

TEST(MetadataObjectsLists, ItemsInFileOrderAndASecondListReplacesTheFirst)
{
    Freeze freeze;
    std::string items;
    // Four items with Live 1 to 4, so ItemAt(i) holding i + 1 proves file order.
    for (int i = 1; i <= 4; ++i)
        items += "<Field>" + SimpleXml("Live", std::to_string(i)) + "</Field>";
    MetaTest::ReadDocument(freeze, "<Freeze><List Name=\"dop_list\">" + items + "</List></Freeze>");
    ASSERT_EQ(freeze.dop_list.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(freeze.dop_list.ItemAt(i)->Live, float(i + 1));
    // An item's parent is the list itself, not the Freeze that holds the list.
    EXPECT_EQ(freeze.dop_list.ItemAt(0)->parent, &freeze.dop_list);

    // Two dop_list elements in one document: the second replaces the four items instead of adding
    // to them. Its one item starts from defaults, so Live is 0 even though the first list set it.
    MetaTest::ReadDocument(freeze, "<Freeze><List Name=\"dop_list\">" + items +
                                       "</List><List Name=\"dop_list\"><Field>" + SimpleXml("Angle_1", "3") +
                                       "</Field></List></Freeze>");
    ASSERT_EQ(freeze.dop_list.Count(), 1);
    EXPECT_EQ(freeze.dop_list.ItemAt(0)->Angle_1, 3.0f);
    EXPECT_EQ(freeze.dop_list.ItemAt(0)->Live, 0.0f);

    Field field;
    // Points parse with or without a space after the semicolon, e.g. "1.5;2" and "3; 4". The
    // second item names no Cut, so Cut stays false.
    MetaTest::ReadDocument(field, "<Field><List Name=\"Garden\"><Field>" + SimpleXml("Cut", "1") +
                                      SimpleXml("Position", "1.5;2") + "</Field><Field>" +
                                      SimpleXml("Position", "3; 4") + "</Field></List></Field>");
    ASSERT_EQ(field.Garden.Count(), 2);
    EXPECT_TRUE(field.Garden.ItemAt(0)->Cut);
    EXPECT_EQ(field.Garden.ItemAt(0)->Position.x, 1.5f);
    EXPECT_FALSE(field.Garden.ItemAt(1)->Cut);
    EXPECT_EQ(field.Garden.ItemAt(1)->Position.y, 4.0f);

    Loki33 loki;
    // A Bool field reads "TRUE" in capitals as true.
    MetaTest::ReadDocument(loki, "<Loki33><List Name=\"EscapePoints\"><Field>" + SimpleXml("Flip", "TRUE") +
                                     "</Field><Field>" + SimpleXml("Point", "1;2") + "</Field><Field>" +
                                     SimpleXml("Point", "3;4") + "</Field></List></Loki33>");
    ASSERT_EQ(loki.EscapePoints.Count(), 3);
    EXPECT_TRUE(loki.EscapePoints.ItemAt(0)->Flip);
    EXPECT_EQ(loki.EscapePoints.ItemAt(1)->Point.x, 1);
    EXPECT_EQ(loki.EscapePoints.ItemAt(2)->Point.y, 4);
}

// A level bonus entry's kind, as the level records hold it.
class BonusEntry : public MetaRecord<BonusEntry>
{
public:
    BonusEntry() { Construct(); }
    static const MetaSchema& Schema()
    {
        // The single Int field's code is mapped to and from text by kBonusKindTexts.
        static const MetaSchema schema{MetaReadMode::ResetFirst,
                                       {{u"Bonus", &BonusEntry::Bonus, kBonusKindTexts}}};
        return schema;
    }
    // Holds the bonus code, not its text. Writing throws for a code that has no text in the table,
    // as the last loop below shows.
    int32_t Bonus;
};

// Runs f and returns the int it throws, or -1 when it throws nothing. Other exception types pass
// through, and a thrown -1 cannot be told apart from no throw.
template <class F> int32_t Thrown(F f)
{
    try
    {
        f();
    }
    catch (int value)
    {
        return value;
    }
    return -1;
}

TEST_F(MetadataObjectsRead, BonusKindTextsAndCodes)
{
    // Matching is exact: a lowercase name, an empty text, a trailing space or a cut-short name all
    // give 0, the None code.
    const std::pair<const char16_t*, int32_t> texts[] = {
        {u"None", 0},
        {u"MoveSpeed", 1},
        {u"WorkSpeed", 2},
        {u"ResourcesGenerationSpeed", 3},
        {u"ResourcesX2", 4},
        {u"ExtraWorker", 5},
        {u"FreezeTime", 6},
        {u"movespeed", 0},
        {u"", 0},
        {u"MoveSpeed ", 0},
        {u"FreezeTim", 0},
    };
    for (const auto& [text, code] : texts)
    {
        EXPECT_EQ(BonusKindFromText(text), code) << Narrow(text);
        BonusEntry entry;
        // Starting from 5 means a result of 0 shows that the reader wrote the field rather than
        // kept an old value.
        entry.Bonus = 5;
        MetaTest::ReadDocument(entry, "<Entry>" + SimpleXml("Bonus", Narrow(text)) + "</Entry>");
        EXPECT_EQ(entry.Bonus, code) << Narrow(text);
    }
    EXPECT_EQ(int32_t(BonusKind::FreezeTime), 6);

    // Codes 0 to 6 map to text and back unchanged, and the saved node at index 1, the first after
    // the root, carries that text.
    for (int32_t code = 0; code <= 6; ++code)
    {
        EXPECT_EQ(BonusKindFromText(BonusKindText(code)), code);
        BonusEntry entry;
        entry.Bonus = code;
        EXPECT_EQ(SavedNodes(entry)[1], "<simplefield name=Bonus value=" + Narrow(BonusKindText(code)));
    }
    // 7 and -1 lie outside the table: BonusKindText throws the int 0, and so does writing a record
    // that holds either code.
    for (int32_t code : {7, -1})
    {
        EXPECT_EQ(Thrown([&] { BonusKindText(code); }), 0) << code;
        BonusEntry entry;
        entry.Bonus = code;
        XmlWriter writer(PoolString("bonus.bin"));
        writer.BeginElement(PoolString("Root"));
        EXPECT_EQ(Thrown([&] { entry.Write(writer); }), 0) << code;
    }
}
} // namespace
