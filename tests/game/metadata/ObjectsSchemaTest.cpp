/*
 * Checks the record schemas of the Objects tree and of the presentation records it embeds. Each
 * class's field table must list the names, kinds and order the settings files use, and each
 * embedded record or list must be a member of the class the row names. A second pass builds a
 * document with every field set for each class, reads it, writes it, reads the written file into a
 * fresh record and finally reads an empty element, comparing saved nodes after each step. A last
 * test reads a hand-written TrollSettings document and compares its saved nodes with hand-written
 * output.
 */
#include "ObjectsTestSupport.h"

#include "game/metadata/Objects.h"
#include "game/metadata/OtherSettingsLevel.h"
#include "game/metadata/Presentation.h"

#include <typeindex>
#include <typeinfo>

using namespace MetadataNative;
using namespace ObjTest;

namespace
{
// One expected table entry. type stays typeid(void) for simple fields, since ExpectTable compares
// it only for records and lists.
struct Row
{
    std::u16string_view name;
    MetaKind kind;
    std::type_index type = typeid(void);
};

// A row for a simple field: name and kind only, with no class to check.
Row S(std::u16string_view name, MetaKind kind)
{
    return {name, kind};
}
// A row for an embedded record whose member must be of class C.
template <class C> Row R(std::u16string_view name)
{
    return {name, MetaKind::Record, typeid(C)};
}
// A row for a list. The member is compared as MetaList<C>, so C is the item class, e.g. L<Lists>
// for Freeze's dop_list.
template <class C> Row L(std::u16string_view name)
{
    return {name, MetaKind::List, typeid(MetaList<C>)};
}

// Names, kinds and order of a class's table; embedded records and lists also
// by the class they hold.
template <class C> void ExpectTable(const std::vector<Row>& rows)
{
    // The trace names the class under test, so a failing row shows which table it came from.
    SCOPED_TRACE(typeid(C).name());
    // An instance is needed because Child finds the member inside a record object, not inside the
    // table.
    C record;
    const std::vector<MetaField>& fields = C::Schema().fields;
    // ASSERT stops on a size mismatch, so the loop below never indexes past either vector, and an
    // added or dropped field fails here first.
    ASSERT_EQ(fields.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Rows are compared by position, so a field that is in the right table but in the wrong
        // place also fails. Names go through Narrow so that gtest can print them.
        EXPECT_EQ(Narrow(fields[i].name), Narrow(rows[i].name)) << "row " << i;
        EXPECT_EQ(int(fields[i].kind), int(rows[i].kind)) << Narrow(rows[i].name);
        if (rows[i].kind == MetaKind::Record || rows[i].kind == MetaKind::List)
        {
            // Only records and lists have a class to compare: the member Child finds must have
            // exactly the row's type, e.g. MetaList<LightSource> for a Bridge's LightSources.
            EXPECT_EQ(std::type_index(typeid(fields[i].Child(record))), rows[i].type) << Narrow(rows[i].name);
        }
    }
}

TEST(MetadataObjectsSchema, FieldTablesAsTheFilesNameThem)
{
    // Every name below must match its table exactly, case included; ObjectsRecordsTest shows that
    // other spellings are skipped on reading.
    ExpectTable<Objects>({R<Freeze>(u"Freeze"), R<Buildings>(u"Buildings"), R<Bridges>(u"Bridges"),
                          R<OtherSettings>(u"OtherSettings"), R<BonusesSettings>(u"BonusesSettings"),
                          R<TrollSettings>(u"TrollSettings")});
    // Freeze repeats Position, Angle, Live and Delay for the suffixes 0 to 4, with Position as a
    // float point and the rest as floats, and ends with the dop_list list.
    ExpectTable<Freeze>({S(u"Position_0", MetaKind::FloatPoint),
                         S(u"Angle_0", MetaKind::Float),
                         S(u"Live_0", MetaKind::Float),
                         S(u"Delay_0", MetaKind::Float),
                         S(u"Position_1", MetaKind::FloatPoint),
                         S(u"Angle_1", MetaKind::Float),
                         S(u"Live_1", MetaKind::Float),
                         S(u"Delay_1", MetaKind::Float),
                         S(u"Position_2", MetaKind::FloatPoint),
                         S(u"Angle_2", MetaKind::Float),
                         S(u"Live_2", MetaKind::Float),
                         S(u"Delay_2", MetaKind::Float),
                         S(u"Position_3", MetaKind::FloatPoint),
                         S(u"Angle_3", MetaKind::Float),
                         S(u"Live_3", MetaKind::Float),
                         S(u"Delay_3", MetaKind::Float),
                         S(u"Position_4", MetaKind::FloatPoint),
                         S(u"Angle_4", MetaKind::Float),
                         S(u"Live_4", MetaKind::Float),
                         S(u"Delay_4", MetaKind::Float),
                         L<Lists>(u"dop_list")});
    // The items of Freeze's dop_list. Their Live and Angle_1 are what the list test in
    // ObjectsRecordsTest reads.
    ExpectTable<Lists>({S(u"Position", MetaKind::FloatPoint), S(u"Angle_0", MetaKind::Float),
                        S(u"Angle_1", MetaKind::Float), S(u"Live", MetaKind::Float)});
    // All five troll values are floats, so a value such as 4.5 is kept whole, as the hand-written
    // test at the end shows.
    ExpectTable<TrollSettings>({S(u"Speed", MetaKind::Float), S(u"Probability", MetaKind::Float),
                                S(u"Limmit", MetaKind::Float), S(u"Limmit2", MetaKind::Float),
                                S(u"Limmit3", MetaKind::Float)});
    // One BonusSettings record per bonus name, named after bonus kinds 1 to 6 in their code order,
    // MoveSpeed through FreezeTime.
    ExpectTable<BonusesSettings>({R<BonusSettings>(u"MoveSpeed"), R<BonusSettings>(u"WorkSpeed"),
                                  R<BonusSettings>(u"ResourcesGenerationSpeed"),
                                  R<BonusSettings>(u"ResourcesX2"), R<BonusSettings>(u"ExtraWorker"),
                                  R<BonusSettings>(u"FreezeTime")});
    // Each bonus holds Value, Duration and Cooldown as floats.
    ExpectTable<BonusSettings>(
        {S(u"Value", MetaKind::Float), S(u"Duration", MetaKind::Float), S(u"Cooldown", MetaKind::Float)});
    // Buildings embeds four records. The last is DruidHut, whose table holds the same single
    // BuildingFields entry as FactoriesField's.
    ExpectTable<Buildings>(
        {R<Base>(u"Base"), R<Houses>(u"Houses"), R<Factories>(u"Factories"), R<DruidHut>(u"DruidHut")});
    // Some names share a class: ImprovedSawmill uses Sawmill and WaterFactory_skin uses
    // WaterFactory, so each reads and saves the same fields as the class it shares.
    ExpectTable<Factories>(
        {R<Field>(u"Field"), R<Sawmill>(u"Sawmill"), R<Sawmill>(u"ImprovedSawmill"), R<Farm>(u"Farm"),
         R<GardenFarm>(u"GardenFarm"), R<ImprovedFarm>(u"ImprovedFarm"), R<StoneFactory>(u"StoneFactory"),
         R<ImprovedStoneFactory>(u"ImprovedStoneFactory"), R<WaterFactory>(u"WaterFactory"),
         R<WaterFactory2>(u"WaterFactory2"), R<WaterFactory>(u"WaterFactory_skin")});
    // FactoriesField wraps a single BuildingFields record, and most buildings below embed it
    // first.
    ExpectTable<FactoriesField>({R<BuildingFields>(u"BuildingFields")});
    ExpectTable<Base>(
        {S(u"UpOffset", MetaKind::IntPoint), R<FactoriesField>(u"FactoriesField"), R<Clip>(u"FlagClip")});
    // House adds StarOffset ahead of the UpOffset that Base also has. Both embed FactoriesField.
    ExpectTable<House>({S(u"StarOffset", MetaKind::IntPoint), S(u"UpOffset", MetaKind::IntPoint),
                        R<FactoriesField>(u"FactoriesField")});
    // Field's Garden list comes first, ahead of its two float-point offsets.
    ExpectTable<Field>({L<GardenList>(u"Garden"), S(u"Offset_z", MetaKind::FloatPoint),
                        S(u"Offset_anim", MetaKind::FloatPoint)});
    // A garden item pairs a float-point Position with a Bool Cut; the list test shows Cut staying
    // false when an item leaves it out.
    ExpectTable<GardenList>({S(u"Position", MetaKind::FloatPoint), S(u"Cut", MetaKind::Bool)});
    ExpectTable<Sawmill>({R<FactoriesField>(u"FactoriesField"), R<Clip>(u"WorkClip"), R<Clip>(u"IdleClip")});
    ExpectTable<Farm>({R<FactoriesField>(u"FactoriesField"), R<Clip>(u"WorkClip"), R<Clip>(u"WorkPauseClip"),
                       R<Clip>(u"IdleClip")});
    // GardenFarm repeats Farm's four records, then adds its own Garden list and a float-point
    // Offset.
    ExpectTable<GardenFarm>({R<FactoriesField>(u"FactoriesField"), R<Clip>(u"WorkClip"),
                             R<Clip>(u"WorkPauseClip"), R<Clip>(u"IdleClip"), L<GardenList>(u"Garden"),
                             S(u"Offset", MetaKind::FloatPoint)});
    // ImprovedFarm has no clips. Its second record is a View3D named Cross.
    ExpectTable<ImprovedFarm>({R<FactoriesField>(u"FactoriesField"), R<View3D>(u"Cross")});
    ExpectTable<StoneFactory>({R<FactoriesField>(u"FactoriesField"), S(u"WorkOffset", MetaKind::IntPoint)});
    ExpectTable<ImprovedStoneFactory>(
        {R<FactoriesField>(u"FactoriesField"), S(u"StoneOffset", MetaKind::IntPoint)});
    // WaterFactory2 puts a float-point Offset between FactoriesField and the clips, while
    // WaterFactory has no Offset.
    ExpectTable<WaterFactory2>({R<FactoriesField>(u"FactoriesField"), S(u"Offset", MetaKind::FloatPoint),
                                R<Clip>(u"WorkClip"), R<Clip>(u"WorkPauseClip"), R<Clip>(u"IdleClip")});
    // Every Bridge_ and LongBridge_ name in Bridges maps to this record, which holds one light
    // list.
    ExpectTable<Bridge>({L<LightSource>(u"LightSources")});
    // Several names share one class: nine StairSettings, DruidRay and LokRay as MagicRay, and
    // twelve PontoonSettings counting the _r names. ChristmasTreeSettings is a DecorLight.
    ExpectTable<OtherSettings>({R<CraniumSandSettings>(u"CraniumSandSettings"),
                                R<CraniumSettings>(u"CraniumSettings"),
                                R<StairSettings>(u"StairSelectionOffset0"),
                                R<StairSettings>(u"StairSelectionOffset30"),
                                R<StairSettings>(u"StairSelectionOffset45"),
                                R<StairSettings>(u"StairSelectionOffset60"),
                                R<StairSettings>(u"StairSelectionOffset90"),
                                R<StairSettings>(u"StairSelectionOffset120"),
                                R<StairSettings>(u"StairSelectionOffset135"),
                                R<StairSettings>(u"StairSelectionOffset150"),
                                R<StairSettings>(u"StairSelectionOffset180"),
                                R<Sheep>(u"Sheep"),
                                R<Ship>(u"Ship"),
                                R<HiddenSwordKey>(u"HiddenSwordKey"),
                                R<Loki39>(u"Loki39"),
                                R<Loki33>(u"Loki33"),
                                R<Loki38>(u"Loki38"),
                                R<MagicRay>(u"DruidRay"),
                                R<MagicRay>(u"LokRay"),
                                R<BearFeederSettings>(u"BearFeeder_30"),
                                R<BearFeederSettings>(u"BearFeeder_60"),
                                R<BearFeederSettings>(u"BearFeeder_120"),
                                R<BearFeederSettings>(u"BearFeeder_150"),
                                R<BearFeederSettings>(u"BearFeeder_180"),
                                R<BearFeederSettings>(u"WhiteBearFeeder_0"),
                                R<BearFeederSettings>(u"WhiteBearFeeder_1"),
                                R<BearFeederSettings>(u"WhiteBearFeeder_2"),
                                R<BearFeederSettings>(u"WhiteBearFeeder_3"),
                                R<BearFeederSettings>(u"WhiteBearFeeder_4"),
                                R<BearFeederSettings>(u"WhiteBearFeeder_5"),
                                R<BuildPlaceSettings>(u"BuildPlace"),
                                R<TotemSettings>(u"Water_totem"),
                                R<TotemSettings>(u"Fire_totem"),
                                R<TotemSettings>(u"Air_totem"),
                                R<TotemSettings>(u"Nature_totem"),
                                R<FerrySettings>(u"FerrySettings_30"),
                                R<FerrySettings>(u"FerrySettings_150"),
                                R<FireSettings>(u"FireSettings"),
                                R<DecorLight>(u"ChristmasTreeSettings"),
                                R<PontoonSettings>(u"PontoonSettings_30"),
                                R<PontoonSettings>(u"PontoonSettings_45"),
                                R<PontoonSettings>(u"PontoonSettings_60"),
                                R<PontoonSettings>(u"PontoonSettings_120"),
                                R<PontoonSettings>(u"PontoonSettings_135"),
                                R<PontoonSettings>(u"PontoonSettings_150"),
                                R<PontoonSettings>(u"PontoonSettings_30_r"),
                                R<PontoonSettings>(u"PontoonSettings_45_r"),
                                R<PontoonSettings>(u"PontoonSettings_60_r"),
                                R<PontoonSettings>(u"PontoonSettings_120_r"),
                                R<PontoonSettings>(u"PontoonSettings_135_r"),
                                R<PontoonSettings>(u"PontoonSettings_150_r")});
    // The names are kept exactly as the files spell them, e.g. dealy_change_type_waterfall and
    // delay_moovive_jaw, which is why the read test takes these spellings and skips the others.
    ExpectTable<CraniumSettings>(
        {S(u"dealy_change_type_waterfall", MetaKind::Float), S(u"delay_visible_patches", MetaKind::Float),
         S(u"time_visible_patches", MetaKind::Float), S(u"delay_moovive_jaw", MetaKind::Float),
         S(u"time_moovie_jaw", MetaKind::Float), S(u"Shake", MetaKind::FloatPoint),
         S(u"PositionOffset", MetaKind::FloatPoint)});
    // Three groups of eight fields with the suffixes _1 to _3, then a fourth group holding only
    // its first three fields, then the three sand fields.
    ExpectTable<CraniumSandSettings>({S(u"dealy_change_type_waterfall_1", MetaKind::Float),
                                      S(u"live_change_type_waterfall1_1", MetaKind::Float),
                                      S(u"live_change_type_waterfall2_1", MetaKind::Float),
                                      S(u"delay_moovive_jaw_1", MetaKind::Float),
                                      S(u"time_moovie_jaw_1", MetaKind::Float),
                                      S(u"Shake_1", MetaKind::FloatPoint),
                                      S(u"Position_Start_Offset_1", MetaKind::FloatPoint),
                                      S(u"Position_End_Offset_1", MetaKind::FloatPoint),
                                      S(u"dealy_change_type_waterfall_2", MetaKind::Float),
                                      S(u"live_change_type_waterfall1_2", MetaKind::Float),
                                      S(u"live_change_type_waterfall2_2", MetaKind::Float),
                                      S(u"delay_moovive_jaw_2", MetaKind::Float),
                                      S(u"time_moovie_jaw_2", MetaKind::Float),
                                      S(u"Shake_2", MetaKind::FloatPoint),
                                      S(u"Position_Start_Offset_2", MetaKind::FloatPoint),
                                      S(u"Position_End_Offset_2", MetaKind::FloatPoint),
                                      S(u"dealy_change_type_waterfall_3", MetaKind::Float),
                                      S(u"live_change_type_waterfall1_3", MetaKind::Float),
                                      S(u"live_change_type_waterfall2_3", MetaKind::Float),
                                      S(u"delay_moovive_jaw_3", MetaKind::Float),
                                      S(u"time_moovie_jaw_3", MetaKind::Float),
                                      S(u"Shake_3", MetaKind::FloatPoint),
                                      S(u"Position_Start_Offset_3", MetaKind::FloatPoint),
                                      S(u"Position_End_Offset_3", MetaKind::FloatPoint),
                                      S(u"dealy_change_type_waterfall_4", MetaKind::Float),
                                      S(u"live_change_type_waterfall1_4", MetaKind::Float),
                                      S(u"live_change_type_waterfall2_4", MetaKind::Float),
                                      S(u"del_sands", MetaKind::Float),
                                      S(u"live_sands", MetaKind::Float),
                                      S(u"pos_sands", MetaKind::FloatPoint)});
    // StairSettings holds a single int point.
    ExpectTable<StairSettings>({S(u"SelectionOffset", MetaKind::IntPoint)});
    ExpectTable<Sheep>({S(u"FeedTime", MetaKind::Float), S(u"SilverTime", MetaKind::Float),
                        S(u"JailBreakTime", MetaKind::Float)});
    ExpectTable<Ship>({S(u"WaveOffset", MetaKind::IntPoint), S(u"WaveRotation", MetaKind::Float)});
    ExpectTable<HiddenSwordKey>({S(u"ArrowOffset", MetaKind::IntPoint)});
    ExpectTable<Loki39>({S(u"EscapePoint", MetaKind::IntPoint)});
    // Loki33's list comes before ChestOffset, and each of its items pairs a Bool Flip with an int
    // Point.
    ExpectTable<Loki33>({L<Loki33Point>(u"EscapePoints"), S(u"ChestOffset", MetaKind::IntPoint)});
    ExpectTable<Loki33Point>({S(u"Flip", MetaKind::Bool), S(u"Point", MetaKind::IntPoint)});
    ExpectTable<Loki38>({S(u"EscapePoint", MetaKind::IntPoint), S(u"LokiOffset", MetaKind::IntPoint)});
    ExpectTable<MagicRay>({S(u"CurvePos", MetaKind::IntPoint), S(u"EndPos", MetaKind::IntPoint),
                           S(u"LightPos", MetaKind::IntPoint)});
    ExpectTable<BearFeederSettings>({S(u"BearSeatOffset", MetaKind::IntPoint),
                                     S(u"BearEatOffset", MetaKind::IntPoint),
                                     S(u"BearGrowlOffset", MetaKind::IntPoint)});
    ExpectTable<BuildPlaceSettings>(
        {S(u"ArrowOffset", MetaKind::IntPoint), S(u"TableOffset", MetaKind::IntPoint)});
    // SecondPoint is an Int, not a point, which is why the read test gives it the single value 7.
    ExpectTable<TotemSettings>({L<LightSource>(u"LightSources"), S(u"LightPillarOffset", MetaKind::IntPoint),
                                S(u"FirstPoint", MetaKind::Int), S(u"SecondPoint", MetaKind::Int)});
    // The ferry offsets are int points, but Rotation is a float, which the read test's 1.5 needs.
    ExpectTable<FerrySettings>({S(u"OffsetForward", MetaKind::IntPoint), S(u"OffsetBack", MetaKind::IntPoint),
                                S(u"Rotation", MetaKind::Float), S(u"WaveOffsetForward", MetaKind::IntPoint),
                                S(u"WaveOffsetBack", MetaKind::IntPoint)});
    ExpectTable<FireSettings>({S(u"SnowOffset", MetaKind::IntPoint)});
    ExpectTable<PontoonSettings>({S(u"FirstOffset", MetaKind::IntPoint), S(u"FirstLink", MetaKind::IntPoint),
                                  S(u"SecondOffset", MetaKind::IntPoint),
                                  S(u"SecondLink", MetaKind::IntPoint),
                                  S(u"ThirdOffset", MetaKind::IntPoint)});
    // BirdsSettings and FishSettings appear in none of the tables above, so only their own tables
    // are checked here.
    ExpectTable<BirdsSettings>({S(u"Owl", MetaKind::Bool), S(u"Eagle", MetaKind::Bool),
                                S(u"OwlSE", MetaKind::Bool), S(u"WhiteOwlSE", MetaKind::Bool),
                                S(u"Pelican", MetaKind::Bool), S(u"Bat", MetaKind::Bool),
                                S(u"BatSE", MetaKind::Bool), S(u"Time", MetaKind::Float),
                                S(u"Chance", MetaKind::Float), S(u"Value", MetaKind::Int)});
    ExpectTable<FishSettings>({S(u"Time", MetaKind::Float), S(u"Chance", MetaKind::Float)});
    // DruidHut has no FactoriesField wrapper and holds BuildingFields directly.
    ExpectTable<DruidHut>({R<BuildingFields>(u"BuildingFields")});
    ExpectTable<WaterFactory>({R<FactoriesField>(u"FactoriesField"), R<Clip>(u"WorkClip"),
                               R<Clip>(u"WorkPauseClip"), R<Clip>(u"IdleClip")});
    // Houses stops at House6, which is why the read test ignores House7.
    ExpectTable<Houses>({R<House>(u"House1"), R<House>(u"House2"), R<House>(u"House3"), R<House>(u"House4"),
                         R<House>(u"House5"), R<House>(u"House6")});
    // Sixteen bridges: one Bridge_ and one LongBridge_ for each of the eight angles 0, 30, 45, 60,
    // 90, 120, 135 and 150.
    ExpectTable<Bridges>(
        {R<Bridge>(u"Bridge_0"), R<Bridge>(u"Bridge_30"), R<Bridge>(u"Bridge_45"), R<Bridge>(u"Bridge_60"),
         R<Bridge>(u"Bridge_90"), R<Bridge>(u"Bridge_120"), R<Bridge>(u"Bridge_135"),
         R<Bridge>(u"Bridge_150"), R<Bridge>(u"LongBridge_0"), R<Bridge>(u"LongBridge_30"),
         R<Bridge>(u"LongBridge_45"), R<Bridge>(u"LongBridge_60"), R<Bridge>(u"LongBridge_90"),
         R<Bridge>(u"LongBridge_120"), R<Bridge>(u"LongBridge_135"), R<Bridge>(u"LongBridge_150")});
}

// The look-and-sound records that the buildings, bridges and totems embed.
TEST(MetadataObjectsSchema, PresentationTablesAsTheFilesNameThem)
{
    // Effect and Sound hold String paths. KeyFrame pairs one Sound record with an Effects list.
    ExpectTable<Effect>({S(u"Path", MetaKind::String), S(u"Position", MetaKind::IntPoint)});
    ExpectTable<Sound>({S(u"Path", MetaKind::String)});
    ExpectTable<KeyFrame>({R<Sound>(u"Sound"), L<Effect>(u"Effects")});
    // Animation holds a String path, a float Delay and an int-point Offset, the three fields a
    // default Clip writes in MetadataWriteTest.
    ExpectTable<Animation>(
        {S(u"Path", MetaKind::String), S(u"Delay", MetaKind::Float), S(u"Offset", MetaKind::IntPoint)});
    // A Clip pairs one Animation with a KeyFrames list, and the list element is written even when
    // it is empty.
    ExpectTable<Clip>({R<Animation>(u"Animation"), L<KeyFrame>(u"KeyFrames")});
    // Colour channels are Ints named R, G and B.
    ExpectTable<MetaColor>({S(u"R", MetaKind::Int), S(u"G", MetaKind::Int), S(u"B", MetaKind::Int)});
    ExpectTable<LightSource>({R<Animation>(u"Light"), R<MetaColor>(u"Color")});
    ExpectTable<View3D>({S(u"Position", MetaKind::FloatPoint), S(u"Rotation", MetaKind::FloatPoint),
                         S(u"Perspective", MetaKind::Float)});
    // LightList is a SimpleList, which has no class to check, so only its kind is compared.
    ExpectTable<DecorLight>(
        {S(u"Offset", MetaKind::IntPoint), R<Animation>(u"Light"), S(u"LightList", MetaKind::SimpleList)});
    // BuildingFields keeps the name DecorationsOffest as it stands and ends with the LightSources
    // list whose count the DruidHut read test checks.
    ExpectTable<BuildingFields>(
        {S(u"ResourcesShieldOffset", MetaKind::IntPoint), R<Animation>(u"Image"),
         S(u"SnowOffset", MetaKind::IntPoint), S(u"SnowBrokenOffset", MetaKind::IntPoint),
         S(u"IceOffset", MetaKind::IntPoint), S(u"DecorationsOffest", MetaKind::IntPoint),
         R<DecorLight>(u"DecorLight"), R<Animation>(u"Broken"), R<Animation>(u"NullPhase"),
         R<Animation>(u"NullPhaseFlag"), L<LightSource>(u"LightSources")});
}

using MetadataObjectsFile = EngineFolderTest;

// A document with every field set reads into the record, the writer saves
// exactly that document, and the saved file reads back every field. Reading
// an empty element then restores every default, strings excepted.
template <class C> void ExpectRoundTripAndReset()
{
    SCOPED_TRACE(typeid(C).name());
    // Fill::Every sets every field, so both the first read and the reload must give every node of
    // this document.
    const std::string every = DocMaker(Fill::Every).Document(C::Schema());
    const std::vector<std::string> expected = DumpText(every);

    C record;
    MetaTest::ReadDocument(record, every);
    ExpectSameNodes(SavedNodes(record), expected);
    // The fresh copy gets its values only from the saved file, so a field the writer drops or
    // renames shows up here as a difference.
    C copy;
    LoadSaved(copy);
    ExpectSameNodes(SavedNodes(copy), expected);

    // Reusing the filled record is what makes this a reset check. "<Root/>" names no fields, so
    // every value must return to its default, strings excepted, as Fill::Reset builds it.
    MetaTest::ReadDocument(record, "<Root/>");
    ExpectSameNodes(SavedNodes(record), DumpText(DocMaker(Fill::Reset).Document(C::Schema())));
}

// Expands to one ExpectRoundTripAndReset call per class, run left to right by the comma fold.
template <class... C> void ExpectEachRoundTripAndReset()
{
    (ExpectRoundTripAndReset<C>(), ...);
}

TEST_F(MetadataObjectsFile, EveryFieldSurvivesAWriterMadeFileAndReadingResetsFirst)
{
    // The presentation records are not listed here; they are covered inside the records that embed
    // them, e.g. Clip inside Sawmill.
    ExpectEachRoundTripAndReset<
        Objects, Freeze, Lists, TrollSettings, BonusesSettings, BonusSettings, Buildings, Houses, Factories,
        Bridges, FactoriesField, DruidHut, Base, House, Field, GardenList, Sawmill, Farm, WaterFactory,
        GardenFarm, ImprovedFarm, StoneFactory, ImprovedStoneFactory, WaterFactory2, Bridge, OtherSettings,
        CraniumSettings, CraniumSandSettings, StairSettings, Sheep, Ship, HiddenSwordKey, Loki39, Loki33,
        Loki33Point, Loki38, MagicRay, BearFeederSettings, BuildPlaceSettings, TotemSettings, FerrySettings,
        FireSettings, PontoonSettings, BirdsSettings, FishSettings>();
}
} // namespace

namespace
{
// A hand-written document and the nodes its record saves, written out by hand as well, so a
// field name or format that the schema got wrong shows here even though it would round-trip.
TEST_F(MetadataObjectsFile, TrollSettingsSaveTheFieldsTheFileNames)
{
    TrollSettings troll;
    // Fields come out of table order, Probability uses a decimal comma and Limit is spelled with
    // one m, so the test covers ordering, number parsing and exact name matching at once.
    MetaTest::ReadDocument(troll, "<Field Name=\"TrollSettings\">"
                                  "<SimpleField Name=\"Limmit2\" Value=\"4.5\"/>"
                                  "<SimpleField Name=\"Speed\" Value=\"120.25\"/>"
                                  "<SimpleField Name=\"Probability\" Value=\"0,5\"/>"
                                  "<SimpleField Name=\"Limit\" Value=\"9\"/>"
                                  "<SimpleField Name=\"Limmit3\" Value=\"6\"/>"
                                  "</Field>");
    // Saved nodes follow the table order, not the document's: Limmit2 follows Limmit even though
    // the document gave it first, and "0,5" is saved as 0.5. Each "/" ends the element before it,
    // and the last one ends the root.
    const std::vector<std::string> want = {
        "<root",
        "<simplefield name=Speed value=120.25",
        "/",
        "<simplefield name=Probability value=0.5",
        "/",
        "<simplefield name=Limmit value=0", // "Limit" with one m is no field of it
        "/",
        "<simplefield name=Limmit2 value=4.5",
        "/",
        "<simplefield name=Limmit3 value=6",
        "/",
        "/",
    };
    // The record does not keep its root's name: the element read as Field is saved as root.
    EXPECT_EQ(SavedNodes(troll), want);
}
} // namespace
