/*
 * Checks the table of object prototypes that fills the editor registry, and the two folder walks
 * that find .anm2 and .pyro files. Each row in kPrototypeRows gives a name, a kind (a
 * get-or-create function), an optional asset, an optional variant and a palette group.
 * BuildPrototypeCatalogue turns the rows into registry records and adds one particle record per
 * distinct .pyro title in the global directory tree. The fixture tests load an editors file or
 * install a tree through DataTree before building, then look records up by exact name. The counts
 * fit together: 772 rows with 769 distinct names give 769 records, and each distinct particle
 * title adds one more.
 */
#include "game/app/PrototypeCatalogue.h"

#include "engine/data/Directories.h"
#include "game/app/DataFileWalks.h"
#include "game/types/EditorsFileTest.h"
#include "game/types/KindEditors.h"
#include "testkit/PoolText.h"

#include <iterator>
#include <map>
#include <set>
#include <string>

using namespace Game;
using testkit::EditorElement;
using testkit::EditorsNode;

namespace
{
using testkit::Text;

// Turns a wide pool string into std::u16string so that captions compare directly with u"..."
// literals in EXPECT_EQ. It sits beside the testkit::Text overload brought in just above, which
// this file uses for narrow PoolString values such as asset names and walked file names. Overload
// resolution picks between the two by argument type, so the same call name works for both kinds of
// field.
std::u16string Text(const PoolWString& s)
{
    // The length is passed explicitly, so exactly Length() code units are copied, whatever follows
    // them in the buffer. An empty string gives an empty u16string, which is what the records of
    // kNoGroup rows are checked against.
    return std::u16string(s.CStr(), size_t(s.Length()));
}

// A directory node with its own files and children.
DirectoryInfo Folder(std::initializer_list<const char*> files,
                     std::initializer_list<DirectoryInfo*> children = {})
{
    // Builds one node bottom-up. Callers make the deepest folders first and pass pointers to them,
    // so a tree three levels deep is written as inner, then x, then root.
    DirectoryInfo node;
    // Files are appended in the order listed. The walks report a node's files in this stored
    // order, so the expected strings in the walk test depend on it.
    for (const char* f : files)
        node.files.Append(PoolString(f));
    // Children also keep the listed order, which decides which subtree a depth-first walk enters
    // first: passing x before y makes d and e come before f.
    for (DirectoryInfo* child : children)
        node.children.Append(*child);
    return node;
}

// The data directory tree for one test, emptied again afterwards.
struct DataTree
{
    // Overwrites the global directory tree that BuildPrototypeCatalogue reads. The build takes no
    // tree argument, so the tree set here alone decides how many particle records are added: none
    // for an empty tree, two for the tree in the last test. It must be constructed before
    // BuildPrototypeCatalogue is called in the same scope.
    explicit DataTree(const DirectoryInfo& tree) { DirectoryInfo::GetInstance() = tree; }
    // Puts an empty tree back when the scope ends, so particle files installed by one test cannot
    // raise the record count of the next. The fixture tests expect exactly 769 records whenever
    // they install an empty tree, and a leftover tree would break that.
    ~DataTree() { DirectoryInfo::GetInstance() = DirectoryInfo(); }
};

// Runs one walk over root and joins what it found as "name;name;", with each entry followed by a
// semicolon. An empty walk gives "", and any change in order or in membership shows up as a plain
// string difference.
std::string Collected(void (*collect)(const DirectoryInfo&, PoolArray<PoolString>&),
                      const DirectoryInfo& root)
{
    // A fresh array for each call, so results from an earlier walk never mix into this one.
    PoolArray<PoolString> files;
    // The walk appends its matches into files. The array starts empty, so whether the walk clears
    // it first makes no difference here.
    collect(root, files);
    std::string s;
    // int32_t matches the type Count() returns, which keeps the loop comparison between values of
    // the same signed type.
    for (int32_t i = 0; i < files.Count(); ++i)
        s += Text(files.At(i)) + ";";
    return s;
}
} // namespace

// Pins the shape of the row table, so that adding, removing or regrouping a row fails here with
// the exact total that moved.
TEST(PrototypeCatalogue, TableTotals)
{
    // ASSERT stops the test on a mismatch, because every total below is derived from exactly these
    // 772 rows.
    ASSERT_EQ(kPrototypeRowCount, 772);
    // Distinct names. The 772 rows collapse to 769 because three rows reuse a name already given
    // earlier, and the registry keeps one record per name.
    std::set<std::string> names;
    // Kinds are compared by the address of each row's get-or-create function, so two rows share a
    // kind exactly when they point at the same function.
    std::set<ObjectEditor* (*)(const PoolString&)> kinds;
    // One counter per property checked below. Each adds a bool, which converts to 0 or 1.
    int assetIsName = 0, withVariant = 0, zeroVariant = 0, withGroup = 0, obejcts = 0;
    // operator[] starts a missing group at 0, so every group used by any row gets an entry,
    // kNoGroup included.
    std::map<PaletteGroup, int> perGroup;
    // Walks the rows in table order, from index 0 up to kPrototypeRowCount - 1.
    for (int32_t i = 0; i < kPrototypeRowCount; ++i)
    {
        // A reference into the static table, so nothing is built per row.
        const PrototypeRow& row = kPrototypeRows[i];
        // std::set ignores repeated names, which is what makes the 769 below differ from 772.
        names.insert(row.name);
        // Same idea for kinds: every row adds its function pointer and repeats collapse, 772 rows
        // giving 119 entries.
        kinds.insert(row.kind);
        // The null test runs first, so std::string is never built from a null pointer. Rows with
        // no asset and rows whose asset equals the name are counted together: 375 in all.
        assetIsName += !row.asset || std::string(row.asset) == row.name;
        // has_value() counts rows that give a variant at all: 705, so 772 - 705 = 67 rows give
        // none.
        withVariant += row.variant.has_value();
        // Comparing std::optional with 0 is true only when the optional holds a value equal to 0,
        // so rows without a variant are not counted. This makes the 68 a subset of the 705.
        zeroVariant += row.variant == 0;
        // 740 rows name a group. The other 32 form the kNoGroup entry of the expected map: 740 +
        // 32 = 772.
        withGroup += row.group != kNoGroup;
        // Each row lands in exactly one group bucket, so the bucket counts in the expected map
        // must add up to 772.
        ++perGroup[row.group];
        // Counts names under the "Obejcts\\" prefix. starts_with (C++20) matches the whole prefix
        // including the backslash, so names under "Objects\\" are not counted.
        obejcts += std::string(row.name).starts_with("Obejcts\\");
    }
    // 772 - 769 = 3 rows reuse an earlier name. The registry tests expect 769 records for the same
    // reason.
    EXPECT_EQ(names.size(), 769u);
    // With the kind of the particle-file rows, 120.
    EXPECT_EQ(kinds.count(&GetOrCreateKind<EditParticlesObjectEditor>), 0u);
    // 119 distinct functions. A new row of an existing kind leaves this unchanged, while a row
    // with a kind not used so far raises it.
    EXPECT_EQ(kinds.size(), 119u);
    // 375 of 772. The other 397 rows give an asset that differs from the name, such as
    // MainBuilding with Objects\\main.
    EXPECT_EQ(assetIsName, 375);
    // 705 rows with a variant plus 67 without make up the 772 rows.
    EXPECT_EQ(withVariant, 705);
    // 68 explicit zeros. Because the optional comparison skips empty variants, the 67 rows with no
    // variant are not among them.
    EXPECT_EQ(zeroVariant, 68);
    // Must equal 772 minus the 32 of kNoGroup in the map below, so changing a row's group to or
    // from kNoGroup moves both numbers.
    EXPECT_EQ(withGroup, 740);
    // In the long table below these are SwordInStone, 33 Geyser names, 3 wave names and 2 Lily
    // names: 1 + 33 + 3 + 2 = 39.
    EXPECT_EQ(obejcts, 39);
    // Every group with its row count, kNoGroup included. The values add up to 772: 740 grouped
    // rows plus 32 ungrouped ones.
    const std::map<PaletteGroup, int> expected = {
        {kBuildings, 27},     {kQuestItems, 101},       {kCharacters, 14}, {kHiddenPaths, 8},
        {kSpecialPlaces, 21}, {kDecorations, 212},      {kRoads, 32},      {kBridges, 86},
        {kObstacles, 85},     {kPontoonCrossing, 26},   {kVegetation, 48}, {kVegetationV2, 7},
        {kParticles, 1},      {kDecorationsSainds, 25}, {kPatches, 46},    {kNewGroup, 1},
        {kNoGroup, 32},
    };
    // Map equality compares keys and counts together. A group that gains or loses a row, or a
    // group used by rows but missing here, fails at this one line.
    EXPECT_EQ(perGroup, expected);
    // Ties one enum value to the caption string that records carry. The long table below compares
    // records against these same caption strings, so a caption change shows up in both places.
    EXPECT_EQ(PaletteGroupCaption(kObstacles), std::u16string(u"Препядствия"));
    // The particle-file rows go right after the lilies.
    EXPECT_EQ(std::string(kPrototypeRows[kParticleRowsAt - 1].name), "Obejcts\\Lily2");
}

// Both walks share one shape: a node's own files first, in stored order, then each child subtree
// in turn. A file counts only if its name ends in the exact lowercase extension.
TEST(PrototypeCatalogue, FolderWalksGoDepthFirstWithExactExtensions)
{
    // The deepest folder, with one file of each extension, so both walks must descend two levels
    // to reach it.
    DirectoryInfo inner = Folder({"e.anm2", "e.pyro"});
    // x has its own file and also the inner folder, which checks that x's files come before those
    // of its child.
    DirectoryInfo x = Folder({"d.anm2"}, {&inner});
    // g.Anm2 differs from the extension only in case and is left out, while f.anm2 is kept.
    DirectoryInfo y = Folder({"f.anm2", "g.Anm2"});
    // Root mixes a match, another extension, an all-caps extension, a match followed by a further
    // suffix, and a particle file. Only a.anm2 and h.pyro from it are kept.
    const DirectoryInfo root = Folder({"a.anm2", "b.txt", "c.ANM2", "a.anm2.bak", "h.pyro"}, {&x, &y});
    // Traced: root gives a.anm2 (c.ANM2 and a.anm2.bak are skipped), then x gives d.anm2, then
    // inner gives e.anm2, then y gives f.anm2 (g.Anm2 is skipped).
    EXPECT_EQ(Collected(CollectAnm2Files, root), "a.anm2;d.anm2;e.anm2;f.anm2;");
    // The same order for the other extension: root's h.pyro comes before inner's e.pyro, even
    // though inner was built first, because a node's own files are reported before its children.
    EXPECT_EQ(Collected(CollectParticleFiles, root), "h.pyro;e.pyro;");
}

// Fixture over EditorsFileTest, which supplies the Find, Registry, PutData and Load calls used by
// the tests below.
class PrototypeCatalogueTest : public EditorsFileTest
{
protected:
    // Finds a record by exact name and narrows it to ObjectEditor. A missing name and a record of
    // another type both give nullptr, since dynamic_cast of a null pointer is also null.
    ObjectEditor* Prototype(const char* name) { return dynamic_cast<ObjectEditor*>(Find(name)); }
};

// Shows how the build treats records already loaded from a file. A record whose kind matches its
// row is kept and updated. A record of another kind is replaced by a new record of the row's kind.
TEST_F(PrototypeCatalogueTest, RowsKeepOrReplaceRecordsAndSetTheirValues)
{
    // Root element of an editors file with three records whose names are also row names.
    EditorsNode objects("editors");
    // 11 is the same type id the long table below expects for MainBuilding, so this record already
    // has the row's kind. Its hotspotx of 0.25 is a value the row does not set, so it can be
    // looked for afterwards.
    objects.Child(EditorElement("Objects\\MainBuilding", 11).Attr("hotspotx", "0.25"));
    // 2 differs from 95, the id the table gives StonePillar_2, so this record has another kind
    // than its row and should not survive the build.
    objects.Child(EditorElement("Objects\\StonePillar_2", 2).Attr("hotspotx", "0.25"));
    // 98 matches the table. depth 7 is the file-only value to look for after the build.
    objects.Child(EditorElement("Objects\\LevelCompletedWorkerZone", 98).Attr("depth", "7"));
    // Turns the node into editors-file text and stores it under the path that Load reads next.
    PutData("Data\\settings\\objects.bin", testkit::EditorsText(objects));
    // Load must run before BuildPrototypeCatalogue, so these three records exist when the rows are
    // applied to them.
    Load("Data\\settings\\objects.bin");
    // Kept to check pointer identity after the build, since a replaced record would compare
    // unequal.
    Editor* main = Find("Objects\\MainBuilding");
    // An empty tree means no particle files, so only rows add records.
    const DataTree tree{DirectoryInfo()};

    // The rows are applied on top of the three loaded records.
    BuildPrototypeCatalogue();
    // Still 769: all three loaded names are row names, so they add no records of their own.
    EXPECT_EQ(Registry().editors.Count(), 769);

    // Same kind: the record stays with what the file gave it.
    auto* building = dynamic_cast<MainBuildingEditor*>(Find("Objects\\MainBuilding"));
    // ASSERT_EQ on the pointer proves the loaded object itself survived, not a new object with
    // equal values. The cast to MainBuildingEditor succeeding also shows that it has the row's
    // kind.
    ASSERT_EQ(building, main);
    // The file value is still there because the existing record was updated in place rather than
    // rebuilt.
    EXPECT_EQ(building->hotSpotX, 0.25f);
    // The row's asset is written over whatever the file had.
    EXPECT_EQ(Text(building->assetName), "Objects\\main");
    // The caption comes from the row's group, through the same caption mapping that the first test
    // checks for one group.
    EXPECT_EQ(Text(building->caption), u"Здания");
    // An explicit zero in the row still sets the variant.
    EXPECT_EQ(building->variant, 0);
    // Another kind: a new record of the row's kind with its defaults.
    auto* pillar = dynamic_cast<StonePillarEditor*>(Find("Objects\\StonePillar_2"));
    // A StonePillarEditor exists under this name even though the loaded record had another kind,
    // so the build put a new record there.
    ASSERT_NE(pillar, nullptr);
    // 0.5 rather than the file's 0.25 shows that the file's values were not carried over: the new
    // record starts from its own defaults.
    EXPECT_EQ(pillar->hotSpotX, 0.5f);
    // Row values still apply to the replacement: its variant is 2, taken from the row.
    EXPECT_EQ(pillar->variant, 2);
    // The caption comes from the row's group, as for a kept record.
    EXPECT_EQ(Text(pillar->caption), u"Квестовые предметы");
    // No group and no variant in the row.
    ObjectEditor* zone = Prototype("Objects\\LevelCompletedWorkerZone");
    // The file-only value survives, as hotSpotX did above.
    EXPECT_EQ(zone->depth, 7.0f);
    // A row with kNoGroup leaves an empty caption, length 0.
    EXPECT_EQ(zone->caption.Length(), 0);
    // With no variant given in the row, the record ends with 0.
    EXPECT_EQ(zone->variant, 0);
    // The asset equals the name here. The first test counts rows with a null asset together with
    // rows whose asset equals the name.
    EXPECT_EQ(Text(zone->assetName), "Objects\\LevelCompletedWorkerZone");
    // A name set twice keeps the later values.
    ObjectEditor* azteck = Prototype("Objects\\Azteck");
    // Two rows use this name. The record ends with the later row's asset Azteck_2 and variant 25,
    // so rows are applied in table order and a later row overwrites an earlier one of the same
    // name.
    EXPECT_EQ(Text(azteck->assetName), "Objects\\Azteck_2");
    EXPECT_EQ(azteck->variant, 25);
    // The neighbouring names keep their own variants 22, 23 and 24, so the repeated name touched
    // only its own record.
    EXPECT_EQ(Prototype("Objects\\Azteck_ill1")->variant, 22);
    EXPECT_EQ(Prototype("Objects\\Azteck_ill2")->variant, 23);
    EXPECT_EQ(Prototype("Objects\\Azteck_ill3")->variant, 24);
    // Names are exact keys.
    EXPECT_EQ(Find("Objects\\mainbuilding"), nullptr);
    // The Lily rows use the "Obejcts\\" prefix, so the same tail under "Objects\\" finds nothing.
    EXPECT_EQ(Find("Objects\\Lily1"), nullptr);
    // Found only under its exact prefix, and of the Lily kind given by the row.
    EXPECT_NE(dynamic_cast<LilyEditor*>(Find("Obejcts\\Lily1")), nullptr);
    // The kind comes from the row, not from the name: Objects\\Human is a WorkerEditor, with type
    // id 5 in the long table, shared with Objects\\Druid.
    EXPECT_NE(dynamic_cast<WorkerEditor*>(Find("Objects\\Human")), nullptr);
    // Every record is of its row's kind: its get-or-create finds it unchanged.
    for (int32_t i = 0; i < kPrototypeRowCount; ++i)
    {
        // Rows are read directly from the table, so a repeated name is checked once per row that
        // uses it.
        const PrototypeRow& row = kPrototypeRows[i];
        // The record currently registered under the row's name, or nullptr if none.
        Editor* registered = Find(row.name);
        // The row's get-or-create must return the very record already registered. Comparing
        // pointers fails both when the record is missing and when the function does not hand back
        // the existing object. Streaming row.name labels a failure with its row.
        EXPECT_EQ(row.kind(PoolString(row.name)), registered) << row.name;
    }
}

// Lists the whole registry after a build with no particle files: for each name, the type id of its
// kind, and the asset, variant and caption it must end with. A change to any row shows up here as
// a single differing entry.
TEST_F(PrototypeCatalogueTest, EveryPrototypeEndsWithTheKindAssetVariantAndGroupOfItsRow)
{
    // Every fixed prototype with the values it ends with, written out: name, asset, variant, palette
    // group, the type id of its kind.
    struct Expected
    {
        // The exact registry key, including its prefix and case.
        const char* name;
        // The expected assetName, as narrow text. It often equals the name, but many entries point
        // elsewhere, for example MainBuilding with Objects\\main.
        const char* asset;
        // Variants are neither unique nor always non-negative: 70000 is shared by many patch
        // entries, and the pontoon entries ending in _r use -1 to -6.
        int32_t variant;
        // The expected caption. u"" stands for rows without a group, whose records end with an
        // empty caption.
        const char16_t* group;
        // Compared with the record's GetTypeId(), so it pins the kind that each row's
        // get-or-create produces. Many entries share an id, 27 being by far the most common here.
        int32_t typeId;
    };
    // Entries are matched by name, so their order here does not matter. Their number must equal
    // the record count after the build, which makes this one entry per distinct row name.
    const Expected kTable[] = {
        {"Objects\\MainBuilding", "Objects\\main", 0, u"Здания", 11},
        {"Objects\\LevelCompletedWorkerZone", "Objects\\LevelCompletedWorkerZone", 0, u"", 98},
        {"Objects\\StonePillar_0", "Objects\\StonePillar_0", 0, u"Квестовые предметы", 95},
        {"Objects\\StonePillar_1", "Objects\\StonePillar_1", 1, u"Квестовые предметы", 95},
        {"Objects\\StonePillar_2", "Objects\\StonePillar_2", 2, u"Квестовые предметы", 95},
        {"Objects\\StonePillar_3", "Objects\\StonePillar_3", 3, u"Квестовые предметы", 95},
        {"Objects\\TimeArtefact\\Flowers_red", "Objects\\TimeArtefact-RedFlower", 0, u"", 56},
        {"Objects\\TimeArtefact\\Flowers_blue", "Objects\\TimeArtefact-BlueFlower", 1, u"", 56},
        {"Objects\\TimeArtefact\\Flowers_pink", "Objects\\TimeArtefact-PinkFlower", 2, u"", 56},
        {"Objects\\TimeArtefact\\magic_cristal_0", "Objects\\TimeArtefact-magic_cristal_0", 10, u"", 56},
        {"Objects\\TimeArtefact\\magic_cristal_1", "Objects\\TimeArtefact-magic_cristal_1", 11, u"", 56},
        {"Objects\\TimeArtefact\\magic_cristal_2", "Objects\\TimeArtefact-magic_cristal_2", 12, u"", 56},
        {"Objects\\NPC\\Other\\man_w_axe", "Objects\\NPC\\man_w_axe", 0, u"NPC", 50},
        {"Objects\\NPC\\Other\\druid_gardener_nw", "Objects\\NPC\\druid_gardener_nw", 10, u"NPC", 50},
        {"Objects\\NPC\\Other\\druid_gardener_sw", "Objects\\NPC\\druid_gardener_sw", 11, u"NPC", 50},
        {"Objects\\NPC\\Other\\boiler", "Objects\\NPC\\boiler", 22, u"NPC", 50},
        {"Objects\\NPC\\Chained", "Objects\\NPC\\Chained", 23, u"NPC", 50},
        {"Objects\\NPC\\Aztec\\hammer", "Objects\\NPC\\Aztec_hammer", 20, u"NPC", 50},
        {"Objects\\NPC\\Aztec\\stand", "Objects\\NPC\\Aztec_stand", 21, u"NPC", 50},
        {"Objects\\QuestItems\\Chest", "Objects\\QuestItems\\chest", 0, u"Квестовые предметы", 29},
        {"Objects\\QuestItems\\Chest_water", "Objects\\QuestItems\\chest_water", 1, u"Квестовые предметы", 29},
        {"Objects\\QuestItems\\MagicAcorn", "Objects\\QuestItems\\acorn", 0, u"Квестовые предметы", 75},
        {"Objects\\QuestItems\\CrateBox", "Objects\\QuestItems\\CrateBox", 0, u"Квестовые предметы", 94},
        {"Objects\\waymark_0", "Objects\\waymark_0", 0, u"Квестовые предметы", 42},
        {"Objects\\waymark_1", "Objects\\waymark_1", 1, u"Квестовые предметы", 42},
        {"Objects\\waymark_2", "Objects\\waymark_2", 2, u"Квестовые предметы", 42},
        {"Objects\\ForestRestorator", "Objects\\QuestItems\\forest_restorator", 0, u"Квестовые предметы", 76},
        {"Objects\\Totem\\water_totem", "Objects\\Totem\\water_totem", 0, u"Скрытые пути", 39},
        {"Objects\\Totem\\fire_totem", "Objects\\Totem\\fire_totem", 1, u"Скрытые пути", 39},
        {"Objects\\Totem\\air_totem", "Objects\\Totem\\air_totem", 2, u"Скрытые пути", 39},
        {"Objects\\Totem\\nature_totem", "Objects\\Totem\\nature_totem", 3, u"Скрытые пути", 39},
        {"Objects\\Totem\\totem_1", "Objects\\Totem\\totem_1", 4, u"Скрытые пути", 39},
        {"Objects\\Totem\\totem_2", "Objects\\Totem\\totem_2", 5, u"Скрытые пути", 39},
        {"Objects\\Totem\\totem_3", "Objects\\Totem\\totem_3", 6, u"Скрытые пути", 39},
        {"Objects\\Totem\\totem_4", "Objects\\Totem\\totem_4", 7, u"Скрытые пути", 39},
        {"Objects\\WheatField\\field_0", "Objects\\corrupted_field_0", 0, u"", 46},
        {"Objects\\WheatField\\field_1", "Objects\\corrupted_field_1", 1, u"", 46},
        {"Objects\\WheatField\\field_2", "Objects\\corrupted_field_2", 2, u"", 46},
        {"Objects\\QuestItems\\Flowers_red", "Objects\\QuestItems\\Flowers_red", 0, u"Квестовые предметы", 34},
        {"Objects\\QuestItems\\Flowers_pink", "Objects\\QuestItems\\Flowers_pink", 1, u"Квестовые предметы", 34},
        {"Objects\\QuestItems\\Flowers_blue", "Objects\\QuestItems\\Flowers_blue", 2, u"Квестовые предметы", 34},
        {"Objects\\Gates\\TurtorialEndGate_decor", "Objects\\Gates\\TurtorialEndGate_decor", -1, u"Декорации", 40},
        {"Objects\\Gates\\TutorialEndGate", "Objects\\Gates\\TutorialEndGate", 0, u"Дороги", 40},
        {"Objects\\Gates\\Gate_l_36", "Objects\\Gates\\Gate_l_36", 0, u"Дороги", 184},
        {"Objects\\Chests\\TreasureChestNormal", "Objects\\Chests\\TreasureChestNormal", 1, u"", 41},
        {"Objects\\Chests\\BonusChest", "Objects\\Chests\\BonusChest", 1, u"", 193},
        {"Objects\\BuildingPlace", "Objects\\Buildings\\ground", 0, u"Здания", 14},
        {"Objects\\Buildings\\House1", "Objects\\Buildings\\house1", 0, u"Здания", 13},
        {"Objects\\Buildings\\House2", "Objects\\Buildings\\house2", 0, u"Здания", 13},
        {"Objects\\Buildings\\House3", "Objects\\Buildings\\house3", 0, u"Здания", 13},
        {"Objects\\Buildings\\House4", "Objects\\Buildings\\house4", 0, u"Здания", 13},
        {"Objects\\Buildings\\House5", "Objects\\Buildings\\house5", 0, u"Здания", 13},
        {"Objects\\Buildings\\House6", "Objects\\Buildings\\house6", 0, u"Здания", 13},
        {"Objects\\Buildings\\FoodFactory1", "Objects\\Buildings\\foodfactory1", 0, u"Здания", 15},
        {"Objects\\Buildings\\FoodFactory2", "Objects\\Buildings\\foodfactory2", 0, u"Здания", 15},
        {"Objects\\Buildings\\WoodFactory1", "Objects\\Buildings\\woodfactory1", 0, u"Здания", 15},
        {"Objects\\Buildings\\WoodFactory2", "Objects\\Buildings\\woodfactory2", 0, u"Здания", 15},
        {"Objects\\Buildings\\StoneFactory1", "Objects\\Buildings\\stonefactory1", 0, u"Здания", 15},
        {"Objects\\Buildings\\StoneFactory2", "Objects\\Buildings\\stonefactory2", 0, u"Здания", 15},
        {"Objects\\Buildings\\FoodFactory3", "Objects\\Buildings\\Garden", 0, u"Здания", 15},
        {"Objects\\Buildings\\DruidHut", "Objects\\Buildings\\DruidHut", 0, u"Здания", 38},
        {"Objects\\Buildings\\ChineHaus1", "Objects\\Buildings\\ChineHaus1", 0, u"Здания", 176},
        {"Objects\\Buildings\\ChineHaus2", "Objects\\Buildings\\ChineHaus2", 1, u"Здания", 176},
        {"Objects\\Buildings\\Statue_lvl32", "Objects\\Buildings\\Statue_lvl32", 2, u"Квестовые предметы", 176},
        {"Objects\\BigSnowDrift", "Objects\\BigSnowDrift", 3, u"Препядствия", 176},
        {"Objects\\Almaz", "Objects\\Almaz", 0, u"Квестовые предметы", 189},
        {"Objects\\Cocoon", "Objects\\Cocoon", 0, u"Квестовые предметы", 192},
        {"Objects\\QueueHumans", "Objects\\QueueHumans", 0, u"Квестовые предметы", 191},
        {"Objects\\Goaf_0", "Objects\\Goaf_0", 0, u"Квестовые предметы", 182},
        {"Objects\\Goaf_1", "Objects\\Goaf_1", 1, u"Квестовые предметы", 182},
        {"Objects\\Goaf_2", "Objects\\Goaf_2", 2, u"Квестовые предметы", 182},
        {"Objects\\FishingBonus_0", "Objects\\FishingBonus_0", 0, u"Квестовые предметы", 197},
        {"Objects\\FishingBonus_1", "Objects\\FishingBonus_1", 1, u"Квестовые предметы", 197},
        {"Objects\\FishingBonus_2", "Objects\\FishingBonus_2", 2, u"Квестовые предметы", 197},
        {"Objects\\BoatBroken", "Objects\\boat_broken", 0, u"", 97},
        {"Objects\\Human", "morlan\\idle", 0, u"", 5},
        {"Objects\\Druid", "morlan\\druid", 0, u"", 5},
        {"Objects\\DruidBear", "morlan\\DruidBear", 0, u"", 123},
        {"Objects\\Tutorial\\Tutorial_Zone", "Objects\\Tutorial\\Tutorial_Zone", 0, u"", 45},
        {"Objects\\CaveDoor\\cave_door_32", "Objects\\CaveDoor\\cave_door_32", 32, u"Особые места локаций", 105},
        {"Objects\\CaveDoor\\cave_door_39", "Objects\\CaveDoor\\cave_door_39", 39, u"Особые места локаций", 105},
        {"Objects\\CaveDoor\\room_top_32", "Objects\\CaveDoor\\room_top_32", 32, u"Особые места локаций", 107},
        {"Objects\\CaveDoor\\room_top_39", "Objects\\CaveDoor\\room_top_39", 39, u"Особые места локаций", 107},
        {"Objects\\Barell", "Objects\\Barell", 0, u"Квестовые предметы", 194},
        {"Objects\\Godsend\\Magik_stone", "Objects\\Godsend\\Magik_stone", 1, u"Квестовые предметы", 194},
        {"Objects\\Godsend\\Bonuse_chane", "Objects\\Godsend\\Bonuse_chane", 2, u"Квестовые предметы", 194},
        {"Objects\\Bear_playground", "Objects\\Bear_playground", 0, u"Квестовые предметы", 124},
        {"Objects\\cole_place", "Objects\\cole_place", 0, u"Квестовые предметы", 127},
        {"Objects\\ship", "Objects\\ship", 0, u"Квестовые предметы", 134},
        {"Objects\\ObjectsActiveShip", "Objects\\ActiveShip", 0, u"Квестовые предметы", 179},
        {"Objects\\snowman", "Objects\\snowman", 0, u"Квестовые предметы", 135},
        {"Objects\\01_comics", "Objects\\01_comics", 0, u"", 2},
        {"Objects\\02_comics", "Objects\\02_comics", 0, u"", 2},
        {"Objects\\03_comics", "Objects\\03_comics", 0, u"", 2},
        {"Objects\\04_comics", "Objects\\04_comics", 0, u"", 2},
        {"Objects\\05_comics", "Objects\\05_comics", 0, u"", 2},
        {"Objects\\chest_comics", "Objects\\chest_comics", 0, u"", 2},
        {"Objects\\statue_comics", "Objects\\statue_comics", 0, u"", 2},
        {"Objects\\christmas_comics", "Objects\\christmas_comics", 0, u"", 2},
        {"Objects\\hold_comics", "Objects\\hold_comics", 0, u"", 2},
        {"Objects\\loki_comics", "Objects\\loki_comics", 0, u"", 2},
        {"Objects\\Buildings\\ThatchedHut", "Objects\\Buildings\\thatched_hut_broken", 0, u"Здания", 143},
        {"Objects\\Trader_2", "Objects\\Trader1", 1, u"NPC", 155},
        {"Objects\\HeadFalls", "Objects\\patches\\HeadFalls", 0, u"Квестовые предметы", 157},
        {"Objects\\HeadFalls_2", "Objects\\patches\\HeadFalls_2", 1, u"Квестовые предметы", 157},
        {"Objects\\Big_Bridge", "Objects\\Big_Bridge", 3, u"Квестовые предметы", 175},
        {"Objects\\BuildingDruid", "Objects\\BuildingDruid\\Building", 0, u"Квестовые предметы", 170},
        {"Objects\\Wagon", "Objects\\Wagon", 0, u"Квестовые предметы", 169},
        {"Objects\\SliderRockStone", "Objects\\SliderRockStone", 0, u"Квестовые предметы", 195},
        {"Objects\\SliderRockStone0", "Objects\\SliderRockStone0", 1, u"Квестовые предметы", 195},
        {"Objects\\SliderRockStone1", "Objects\\SliderRockStone1", 2, u"Квестовые предметы", 195},
        {"Objects\\SliderRockStone2", "Objects\\SliderRockStone2", 3, u"Квестовые предметы", 195},
        {"Objects\\SliderRockStone3", "Objects\\SliderRockStone3", 4, u"Квестовые предметы", 195},
        {"Objects\\Diamond", "Objects\\Diamond", 0, u"Квестовые предметы", 162},
        {"Objects\\Diamond2", "Objects\\Diamond2", 1, u"Квестовые предметы", 162},
        {"Objects\\Diamond3", "Objects\\Diamond3", 2, u"Квестовые предметы", 162},
        {"Objects\\BonusAlmaz1", "Objects\\BonusAlmaz1", 3, u"Квестовые предметы", 162},
        {"Objects\\BonusAlmaz2", "Objects\\BonusAlmaz2", 4, u"Квестовые предметы", 162},
        {"Objects\\BonusAlmaz3", "Objects\\BonusAlmaz3", 5, u"Квестовые предметы", 162},
        {"Objects\\Tutorial\\InfoZone", "Objects\\InfoZone", 0, u"", 163},
        {"Objects\\dam_left_0", "Objects\\QuestItems\\damb\\dam_left_0", 0, u"Квестовые предметы", 164},
        {"Objects\\dam_right_0", "Objects\\QuestItems\\damb\\dam_right_0", 1, u"Квестовые предметы", 164},
        {"Objects\\patches_05l_04", "Objects\\QuestItems\\damb\\patches_05l_04", 0, u"Квестовые предметы", 165},
        {"Objects\\QuestItems\\medication\\boiler", "Objects\\medication\\boiler", 0, u"Квестовые предметы", 171},
        {"Objects\\ParsingShip_1", "Objects\\ParsingShip_1", 1, u"Квестовые предметы", 172},
        {"Objects\\ParsingShip_2", "Objects\\ParsingShip_2", 2, u"Квестовые предметы", 172},
        {"Objects\\ParsingShip_3", "Objects\\ParsingShip_3", 3, u"Квестовые предметы", 172},
        {"Objects\\ParsingShip_4", "Objects\\ParsingShip_4", 4, u"Квестовые предметы", 172},
        {"Objects\\ParsingShip_5", "Objects\\ParsingShip_5", 5, u"Квестовые предметы", 172},
        {"Objects\\MapAttractions\\1", "Objects\\MapAttractions\\1", 0, u"Особые места локаций", 96},
        {"Objects\\MapAttractions\\2", "Objects\\MapAttractions\\2", 1, u"Особые места локаций", 96},
        {"Objects\\MapAttractions\\3", "Objects\\MapAttractions\\3", 2, u"Особые места локаций", 96},
        {"Objects\\MapAttractions\\4", "Objects\\MapAttractions\\4", 3, u"Особые места локаций", 96},
        {"Objects\\MapAttractions\\5", "Objects\\MapAttractions\\5", 4, u"Особые места локаций", 96},
        {"Objects\\MapAttractions\\6", "Objects\\MapAttractions\\6", 5, u"Особые места локаций", 96},
        {"Objects\\MapAttractions\\7", "Objects\\MapAttractions\\7", 6, u"Особые места локаций", 96},
        {"Objects\\MapAttractions\\8", "Objects\\MapAttractions\\8", 7, u"Особые места локаций", 96},
        {"Objects\\MapAttractions\\9", "Objects\\MapAttractions\\9", 8, u"Особые места локаций", 96},
        {"Objects\\MapAttractions\\10", "Objects\\MapAttractions\\10", 9, u"Особые места локаций", 96},
        {"Objects\\Azteck_ill3", "Objects\\Azteck_ill3", 24, u"Квестовые предметы", 161},
        {"Objects\\Azteck", "Objects\\Azteck_2", 25, u"Квестовые предметы", 161},
        {"Objects\\Azteck_ill1", "Objects\\Azteck_ill1", 22, u"Квестовые предметы", 161},
        {"Objects\\Azteck_ill2", "Objects\\Azteck_ill2", 23, u"Квестовые предметы", 161},
        {"Objects\\RandomGeneration_1", "Objects\\Random_Point_1", 1, u"Квестовые предметы", 173},
        {"Objects\\RandomGeneration_2", "Objects\\Random_Point_2", 2, u"Квестовые предметы", 173},
        {"Objects\\RandomGeneration_3", "Objects\\Random_Point_3", 3, u"Квестовые предметы", 173},
        {"Objects\\RandomGeneration_4", "Objects\\Random_Point_4", 4, u"Квестовые предметы", 173},
        {"Objects\\RandomGeneration_5", "Objects\\Random_Point_5", 5, u"Квестовые предметы", 173},
        {"Objects\\Tomahawk", "Object\\tomahawk", 10, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\statue\\part_1", "Objects\\StatueFragments\\part_1", 1, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\statue\\part_2", "Objects\\StatueFragments\\part_2", 2, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\statue\\part_3", "Objects\\StatueFragments\\part_3", 3, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\statue\\part_4", "Objects\\StatueFragments\\part_4", 4, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\statue\\part_5", "Objects\\StatueFragments\\part_5", 5, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\statue\\part_6", "Objects\\StatueFragments\\part_6", 6, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\medication\\toxicPlants", "Objects\\toxicPlants", 7, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\medication\\coolTree", "Objects\\coolTree", 8, u"Квестовые предметы", 158},
        {"Objects\\MapParsingShip", "Objects\\Map ParsingShip", 9, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\statue\\part_11", "Objects\\StatueFragments\\part_11", 11, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\statue\\part_12", "Objects\\StatueFragments\\part_12", 12, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\statue\\part_13", "Objects\\StatueFragments\\part_13", 13, u"Квестовые предметы", 158},
        {"Objects\\QuestItems\\pitcher", "Objects\\pitcher", 14, u"Квестовые предметы", 158},
        {"Objects\\NPC\\Good_Shaman\\se", "Objects\\NPC\\Good_Shaman", 1, u"NPC", 141},
        {"Objects\\NPC\\Evil_Shaman\\se", "Objects\\NPC\\Evil_Shaman", 2, u"NPC", 141},
        {"Objects\\NPC\\Elder", "Objects\\NPC\\Elder", 3, u"NPC", 141},
        {"Objects\\NPC\\Trader", "Objects\\NPC\\Trader", 4, u"NPC", 141},
        {"Objects\\Child_Boy", "Objects\\Child_Boy", 5, u"Квестовые предметы", 141},
        {"Objects\\redBeard", "Objects\\redBeard", 6, u"Квестовые предметы", 141},
        {"Objects\\Chinese", "Objects\\Chinese", 7, u"NPC", 141},
        {"Objects\\Chinese2", "Objects\\Chinese2", 8, u"NPC", 141},
        {"Objects\\QuestItems\\StatueWhoole", "Objects\\StatueFragments\\Whole", 0, u"Квестовые предметы", 159},
        {"Objects\\Statue_lvl18_1", "Objects\\Statue_lvl18_1", 1, u"Квестовые предметы", 159},
        {"Objects\\Statue_lvl18_2", "Objects\\Statue_lvl18_2", 2, u"Квестовые предметы", 159},
        {"Objects\\Statue_lvl18_3", "Objects\\Statue_lvl18_3", 3, u"Квестовые предметы", 159},
        {"Objects\\Statue_lvl18_4", "Objects\\Statue_lvl18_4", 4, u"Квестовые предметы", 159},
        {"Objects\\Altar", "Objects\\Altar", 0, u"Квестовые предметы", 160},
        {"Objects\\Altar2", "Objects\\Altar2", 1, u"Квестовые предметы", 160},
        {"Objects\\Buildings\\WaterFactory", "Objects\\Buildings\\WaterFactory", 0, u"Здания", 145},
        {"Objects\\Buildings\\WaterFactory2", "Objects\\Buildings\\WaterFactory2", 0, u"Здания", 146},
        {"Objects\\Boat_station_0", "Objects\\Boat_station_0", 0, u"Здания", 156},
        {"Objects\\Boat_station_1", "Objects\\Boat_station_1", 1, u"Здания", 156},
        {"Objects\\Boat_station_0_1", "Objects\\Boat_station_0_1", 0, u"Здания", 156},
        {"Objects\\Boat_station_1_1", "Objects\\Boat_station_1_1", 1, u"Здания", 156},
        {"Objects\\Boat_station_2", "Objects\\Boat_station_2", 2, u"Здания", 156},
        {"Objects\\Boat_station_2_1", "Objects\\Boat_station_2_1", 2, u"Здания", 156},
        {"Objects\\Mine", "Objects\\Mine", 0, u"Квестовые предметы", 181},
        {"Objects\\Mine3", "Objects\\Mine3", 2, u"Квестовые предметы", 181},
        {"Objects\\Mine2", "Objects\\Mine2", 1, u"Квестовые предметы", 181},
        {"Objects\\cave_stone_0", "Objects\\cave_stone_0", 4055, u"Особые места локаций", 27},
        {"Objects\\cave_stone_1", "Objects\\cave_stone_1", 4056, u"Особые места локаций", 27},
        {"Objects\\cave_stone_2", "Objects\\cave_stone_2", 4057, u"Особые места локаций", 27},
        {"Objects\\cave_stone_3", "Objects\\cave_stone_3", 4058, u"Особые места локаций", 27},
        {"Objects\\cave_stone_4", "Objects\\cave_stone_4", 4059, u"Особые места локаций", 27},
        {"Objects\\cave_stone_5", "Objects\\cave_stone_5", 4060, u"Особые места локаций", 27},
        {"Objects\\cave_stone_6", "Objects\\cave_stone_6", 4061, u"Особые места локаций", 27},
        {"Obejcts\\SwordInStone", "Objects\\SwordInStone", 500, u"Декорации", 27},
        {"Objects\\Decorations\\Bush_0", "Objects\\bush_0", 0, u"Декорации", 27},
        {"Objects\\Decorations\\Bush_1", "Objects\\bush_1", 1, u"Декорации", 27},
        {"Objects\\Decorations\\Bush_2", "Objects\\bush_2", 2, u"Декорации", 27},
        {"Objects\\Decorations\\Bush_3", "Objects\\bush_3", 3, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_0", "Objects\\stone_0", 10, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_1", "Objects\\stone_1", 11, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_2", "Objects\\stone_2", 12, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_3", "Objects\\stone_3", 13, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_4", "Objects\\stone_4", 14, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_5", "Objects\\stone_5", 15, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_6", "Objects\\stone_6", 16, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_7", "Objects\\stone_7", 17, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_8", "Objects\\stone_8", 18, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_9", "Objects\\stone_9", 19, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_10", "Objects\\stone_10", 20, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_11", "Objects\\stone_11", 21, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_12", "Objects\\stone_12", 22, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_20", "Objects\\stone_20", 23, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_21", "Objects\\stone_21", 24, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_22", "Objects\\stone_22", 25, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_23", "Objects\\stone_23", 26, u"Декорации", 27},
        {"Objects\\Decorations\\Stone_24", "Objects\\stone_24", 27, u"Декорации", 27},
        {"Objects\\Decorations\\stonehendge_0", "Objects\\stonehendge_0", 300, u"Декорации", 27},
        {"Objects\\Decorations\\stonehendge_1", "Objects\\stonehendge_1", 301, u"Декорации", 27},
        {"Objects\\Decorations\\stonehendge_2", "Objects\\stonehendge_2", 302, u"Декорации", 27},
        {"Objects\\Decorations\\stonehendge_3", "Objects\\stonehendge_3", 303, u"Декорации", 27},
        {"Objects\\Decorations\\stonehendge_4", "Objects\\stonehendge_4", 304, u"Декорации", 27},
        {"Objects\\Decorations\\stonehendge_5", "Objects\\stonehendge_5", 305, u"Декорации", 27},
        {"Objects\\Decorations\\stonehendge_6", "Objects\\stonehendge_6", 306, u"Декорации", 27},
        {"Objects\\Decorations\\stonehendge_7", "Objects\\stonehendge_7", 307, u"Декорации", 27},
        {"Objects\\Decorations\\stonehendge_8", "Objects\\stonehendge_8", 308, u"Декорации", 27},
        {"Objects\\Decorations\\sheep", "Objects\\sheep", 30, u"Декорации", 27},
        {"Objects\\Decorations\\sheep1", "Objects\\sheep1", 31, u"Декорации", 27},
        {"Objects\\Decorations\\brook_0", "Objects\\brook_0", 40, u"Декорации", 27},
        {"Objects\\Decorations\\brook_1", "Objects\\brook_1", 41, u"Декорации", 27},
        {"Objects\\Decorations\\brook_2", "Objects\\brook_2", 42, u"Декорации", 27},
        {"Objects\\Decorations\\brook_3", "Objects\\brook_3", 43, u"Декорации", 27},
        {"Objects\\Decorations\\brook_4", "Objects\\brook_4", 44, u"Декорации", 27},
        {"Objects\\Decorations\\brook_5", "Objects\\brook_5", 45, u"Декорации", 27},
        {"Objects\\Decorations\\brook_6", "Objects\\brook_6", 46, u"Декорации", 27},
        {"Objects\\Decorations\\brook_7", "Objects\\brook_7", 47, u"Декорации", 27},
        {"Objects\\Decorations\\brook_8", "Objects\\brook_8", 48, u"Декорации", 27},
        {"Objects\\Decorations\\brook_9", "Objects\\brook_9", 49, u"Декорации", 27},
        {"Objects\\Decorations\\brook_10", "Objects\\brook_10", 50, u"Декорации", 27},
        {"Objects\\Decorations\\brook_11", "Objects\\brook_11", 540, u"Декорации", 27},
        {"Objects\\Decorations\\brook_12", "Objects\\brook_12", 541, u"Декорации", 27},
        {"Objects\\Decorations\\brook_13", "Objects\\brook_13", 542, u"Декорации", 27},
        {"Objects\\Decorations\\brook_14", "Objects\\brook_14", 543, u"Декорации", 27},
        {"Objects\\Decorations\\brook_15", "Objects\\brook_15", 544, u"Декорации", 27},
        {"Objects\\Decorations\\brook_16", "Objects\\brook_16", 545, u"Декорации", 27},
        {"Objects\\Decorations\\brook_17", "Objects\\brook_17", 546, u"Декорации", 27},
        {"Objects\\Decorations\\brook_18", "Objects\\brook_18", 547, u"Декорации", 27},
        {"Objects\\Decorations\\brook_19", "Objects\\brook_19", 548, u"Декорации", 27},
        {"Objects\\Decorations\\brook_20", "Objects\\brook_20", 549, u"Декорации", 27},
        {"Objects\\Decorations\\brook_21", "Objects\\brook_21", 550, u"Декорации", 27},
        {"Objects\\Decorations\\grass_0", "Objects\\grass_0", 60, u"Декорации", 27},
        {"Objects\\Decorations\\grass_1", "Objects\\grass_1", 61, u"Декорации", 27},
        {"Objects\\Decorations\\grass_2", "Objects\\grass_2", 62, u"Декорации", 27},
        {"Objects\\Decorations\\grass_3", "Objects\\grass_3", 63, u"Декорации", 27},
        {"Objects\\Decorations\\grass_4", "Objects\\grass_4", 64, u"Декорации", 27},
        {"Objects\\Decorations\\grass_5", "Objects\\grass_5", 65, u"Декорации", 27},
        {"Objects\\Decorations\\grass_6", "Objects\\grass_6", 66, u"Декорации", 27},
        {"Objects\\Decorations\\grass_7", "Objects\\grass_7", 67, u"Декорации", 27},
        {"Objects\\Decorations\\grass_8", "Objects\\grass_8", 68, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_0", "Objects\\flowers_0", 100, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_1", "Objects\\flowers_1", 101, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_2", "Objects\\flowers_2", 102, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_3", "Objects\\flowers_3", 103, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_4", "Objects\\flowers_4", 104, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_5", "Objects\\flowers_5", 105, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_6", "Objects\\flowers_6", 106, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_7", "Objects\\flowers_7", 107, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_8", "Objects\\flowers_8", 108, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_9", "Objects\\flowers_9", 109, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_10", "Objects\\flowers_10", 110, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_11", "Objects\\flowers_11", 111, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_12", "Objects\\flowers_12", 112, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_13", "Objects\\flowers_13", 113, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_14", "Objects\\flowers_14", 114, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_15", "Objects\\flowers_15", 115, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_16", "Objects\\flowers_16", 116, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_17", "Objects\\flowers_17", 117, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_18", "Objects\\flowers_18", 118, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_19", "Objects\\flowers_19", 119, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_20", "Objects\\flowers_20", 120, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_21", "Objects\\flowers_21", 121, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_22", "Objects\\flowers_22", 122, u"Декорации", 27},
        {"Objects\\Decorations\\flowers_23", "Objects\\flowers_23", 123, u"Декорации", 27},
        {"Objects\\Decorations\\cactus_1", "Objects\\cactus_1", 124, u"Декорации", 27},
        {"Objects\\Decorations\\cactus_2", "Objects\\cactus_2", 125, u"Декорации", 27},
        {"Objects\\Decorations\\cactus_3", "Objects\\cactus_3", 126, u"Декорации", 27},
        {"Objects\\Decorations\\road_0", "Objects\\road_0", 70, u"Дороги", 27},
        {"Objects\\Decorations\\road_1", "Objects\\road_1", 71, u"Дороги", 27},
        {"Objects\\Decorations\\road_2", "Objects\\road_2", 72, u"Дороги", 27},
        {"Objects\\Decorations\\road_3", "Objects\\road_3", 73, u"Дороги", 27},
        {"Objects\\Decorations\\road_4", "Objects\\road_4", 74, u"Дороги", 27},
        {"Objects\\Decorations\\road_5", "Objects\\road_5", 75, u"Дороги", 27},
        {"Objects\\Decorations\\road_6", "Objects\\road_6", 76, u"Дороги", 27},
        {"Objects\\Decorations\\road_7", "Objects\\road_7", 77, u"Дороги", 27},
        {"Objects\\Decorations\\road_8", "Objects\\road_8", 78, u"Дороги", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_0", "Objects\\VilageStuff\\stuff_0", 400, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_1", "Objects\\VilageStuff\\stuff_1", 401, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_2", "Objects\\VilageStuff\\stuff_2", 402, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_3", "Objects\\VilageStuff\\stuff_3", 403, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_4", "Objects\\VilageStuff\\stuff_4", 404, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_5", "Objects\\VilageStuff\\stuff_5", 405, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_6", "Objects\\VilageStuff\\stuff_6", 406, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_7", "Objects\\VilageStuff\\stuff_7", 407, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_8", "Objects\\VilageStuff\\stuff_8", 408, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_9", "Objects\\VilageStuff\\stuff_9", 409, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_10", "Objects\\VilageStuff\\stuff_10", 410, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_11", "Objects\\VilageStuff\\stuff_11", 411, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_12", "Objects\\VilageStuff\\stuff_12", 412, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_13", "Objects\\VilageStuff\\stuff_13", 413, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\stuff_14", "Objects\\VilageStuff\\stuff_14", 414, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\barrel", "Objects\\VilageStuff\\barrel", 70007, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\venicle", "Objects\\VilageStuff\\venicle", 70008, u"Декорации", 27},
        {"Objects\\Decorations\\VilageStuff\\yey", "Objects\\VilageStuff\\yey", 70009, u"Декорации", 27},
        {"Objects\\morlan2\\pitcher_1", "Objects\\morlan2\\pitcher_1", 5001, u"Декорации", 27},
        {"Objects\\morlan2\\pitcher_2", "Objects\\morlan2\\pitcher_2", 5002, u"Декорации", 27},
        {"Objects\\morlan2\\pitcher_3", "Objects\\morlan2\\pitcher_3", 5003, u"Декорации", 27},
        {"Objects\\morlan2\\pitcher_4", "Objects\\morlan2\\pitcher_4", 5004, u"Декорации", 27},
        {"Objects\\morlan2\\pitcher_5", "Objects\\morlan2\\pitcher_5", 5005, u"Декорации", 27},
        {"Objects\\morlan2\\pitcher_6", "Objects\\morlan2\\pitcher_6", 5006, u"Декорации", 27},
        {"Objects\\morlan2\\pitcher_7", "Objects\\morlan2\\pitcher_7", 5007, u"Декорации", 27},
        {"Objects\\morlan2\\pitcher_8", "Objects\\morlan2\\pitcher_8", 5008, u"Декорации", 27},
        {"Objects\\morlan2\\pitcher_9", "Objects\\morlan2\\pitcher_9", 5009, u"Декорации", 27},
        {"Objects\\morlan2\\pitcher_10", "Objects\\morlan2\\pitcher_10", 5010, u"Декорации", 27},
        {"Objects\\morlan2\\shack_0", "Objects\\morlan2\\shack_0", 5011, u"Декорации", 27},
        {"Objects\\morlan2\\shack_1", "Objects\\morlan2\\shack_1", 5012, u"Декорации", 27},
        {"Objects\\morlan2\\shack_2", "Objects\\morlan2\\shack_2", 5013, u"Декорации", 27},
        {"Objects\\morlan2\\shack_3", "Objects\\morlan2\\shack_3", 5014, u"Декорации", 27},
        {"Objects\\morlan2\\shack_4", "Objects\\morlan2\\shack_4", 5030, u"Декорации", 27},
        {"Objects\\morlan2\\shack_5", "Objects\\morlan2\\shack_5", 5031, u"Декорации", 27},
        {"Objects\\morlan2\\Sainds\\flowers_24", "Objects\\Sainds\\flowers_24", 5050, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_25", "Objects\\Sainds\\flowers_25", 5051, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_26", "Objects\\Sainds\\flowers_26", 5052, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_27", "Objects\\Sainds\\flowers_27", 5053, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_28", "Objects\\Sainds\\flowers_28", 5054, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_29", "Objects\\Sainds\\flowers_29", 5055, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_30", "Objects\\Sainds\\flowers_30", 5056, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_31", "Objects\\Sainds\\flowers_31", 5057, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_32", "Objects\\Sainds\\flowers_32", 5058, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_33", "Objects\\Sainds\\flowers_33", 5059, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_34", "Objects\\Sainds\\flowers_34", 5060, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_35", "Objects\\Sainds\\flowers_35", 5061, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_36", "Objects\\Sainds\\flowers_36", 5062, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_37", "Objects\\Sainds\\flowers_37", 5063, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_38", "Objects\\Sainds\\flowers_38", 5064, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_39", "Objects\\Sainds\\flowers_39", 5065, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_40", "Objects\\Sainds\\flowers_40", 5066, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_41", "Objects\\Sainds\\flowers_41", 5067, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_42", "Objects\\Sainds\\flowers_42", 5068, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_43", "Objects\\Sainds\\flowers_43", 5069, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_44", "Objects\\Sainds\\flowers_44", 5070, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_45", "Objects\\Sainds\\flowers_45", 5071, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Sainds\\flowers_46", "Objects\\Sainds\\flowers_46", 5072, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Decoration\\flowerbed_1", "Objects\\morlan2\\flowerbed_1", 5101, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\Decoration\\flowerbed_2", "Objects\\morlan2\\flowerbed_2", 5102, u"ДекорацииSainds", 27},
        {"Objects\\morlan2\\stone_1", "Objects\\morlan2\\stone_1", 5015, u"Декорации", 27},
        {"Objects\\morlan2\\stone_2", "Objects\\morlan2\\stone_2", 5016, u"Декорации", 27},
        {"Objects\\morlan2\\stone_3", "Objects\\morlan2\\stone_3", 5017, u"Декорации", 27},
        {"Objects\\morlan2\\stuff_0", "Objects\\morlan2\\stuff_0", 5018, u"Декорации", 27},
        {"Objects\\morlan2\\cactus_1", "Objects\\morlan2\\cactus_1", 5019, u"Декорации", 27},
        {"Objects\\morlan2\\cactus_2", "Objects\\morlan2\\cactus_2", 5020, u"Декорации", 27},
        {"Objects\\morlan2\\cactus_3", "Objects\\morlan2\\cactus_3", 5021, u"Декорации", 27},
        {"Objects\\morlan2\\ananas", "Objects\\morlan2\\ananas", 5022, u"Декорации", 27},
        {"Objects\\morlan2\\red_hren", "Objects\\morlan2\\red_hren", 5023, u"Декорации", 27},
        {"Objects\\morlan2\\bush_1", "Objects\\morlan2\\bush_1", 5024, u"Декорации", 27},
        {"Objects\\morlan2\\bush_2", "Objects\\morlan2\\bush_2", 5025, u"Декорации", 27},
        {"Objects\\morlan2\\bush_3", "Objects\\morlan2\\bush_3", 5026, u"Декорации", 27},
        {"Objects\\morlan2\\bush_4", "Objects\\morlan2\\bush_4", 5027, u"Декорации", 27},
        {"Objects\\morlan2\\bush_5", "Objects\\morlan2\\bush_5", 5028, u"Декорации", 27},
        {"Objects\\morlan2\\bush_6", "Objects\\morlan2\\bush_6", 5029, u"Декорации", 27},
        {"Objects\\morlan2\\patches\\patches_27l_01", "levels\\level_27\\patches_27l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_28l_01", "levels\\level_28\\patches_28l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_28l_02", "levels\\level_28\\patches_28l_02", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_31l_01", "levels\\level_31\\patches_31l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_29l_01", "levels\\level_29\\patches_29l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_36l_01", "levels\\level_36\\patches_36l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec", "levels\\level_37\\Dec", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec2", "levels\\level_37\\Dec2", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec3", "levels\\level_37\\Dec3", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec4", "levels\\level_37\\Dec4", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec5", "levels\\level_37\\Dec5", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec6", "levels\\level_37\\Dec6", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec7", "levels\\level_37\\Dec7", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec8", "levels\\level_37\\Dec8", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec9", "levels\\level_37\\Dec9", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec10", "levels\\level_37\\Dec10", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec11", "levels\\level_37\\Dec11", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec12", "levels\\level_37\\Dec12", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec13", "levels\\level_37\\Dec13", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec14", "levels\\level_37\\Dec14", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\Dec15", "levels\\level_37\\Dec15", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_39l_01", "levels\\level_39\\patches_39l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_40l_01", "levels\\level_40\\patches_40l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_03l_01", "levels\\level_04\\patches_03l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_04l_01", "Objects\\patches\\patches_04l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_04l_02", "Objects\\patches\\patches_04l_02", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_04l_03", "levels\\level_06\\patches_04l_03", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_05l_01", "Objects\\patches\\patches_05l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_05l_02", "levels\\level_05\\patches_05l_02", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_05l_03", "Objects\\patches\\patches_05l_03", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_06l_01", "Objects\\patches\\patches_06l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_06l_02", "levels\\level_07\\patches_06l_02", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_07l_02", "levels\\level_06\\patches_07l_02", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_07l_03", "levels\\level_06\\patches_07l_03", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_07l_04", "levels\\level_06\\patches_07l_04", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_029l_01", "levels\\level_29\\statue_1", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_029l_02", "levels\\level_29\\statue_2", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_029l_03", "levels\\level_29\\statue_3", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_07l_05", "levels\\level_06\\patches_07l_05", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_09l_01", "levels\\level_09\\patches_09l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches10l_01", "Objects\\patches\\patches_10l_01", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_10l_02", "Objects\\patches\\patches_10l_02", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_10l_03", "Objects\\patches\\patches_10l_03", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_10l_04", "Objects\\patches\\patches_10l_04", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\patches_42l_0", "levels\\level_42\\patches_42l_0", 70000, u"Заплатки", 27},
        {"Objects\\morlan2\\patches\\tmp", "Objects\\tmp", 100000, u"Заплатки", 27},
        {"Objects\\table_for_lel_36", "Objects\\table_for_lel_36", 70010, u"Декорации", 27},
        {"Objects\\test_decor_19_lvl", "Objects\\test_decor_19_lvl", 70001, u"Декорации", 27},
        {"Objects\\test_decor_19_2_lvl", "Objects\\test_decor_19_2_lvl", 70002, u"Декорации", 27},
        {"Objects\\kitai_1", "Objects\\kitai_1", 70005, u"Декорации", 27},
        {"Objects\\kitai_2", "Objects\\kitai_2", 70006, u"Декорации", 27},
        {"Obejcts\\Geyser_0", "Objects\\Geyser_0", 0, u"Декорации", 25},
        {"Obejcts\\Geyser_1", "Objects\\Geyser_1", 1, u"Декорации", 25},
        {"Obejcts\\Geyser_2", "Objects\\Geyser_2", 2, u"Декорации", 25},
        {"Obejcts\\Geyser_3", "Objects\\Geyser_3", 3, u"Декорации", 25},
        {"Obejcts\\Geyser_4", "Objects\\Geyser_4", 4, u"Декорации", 25},
        {"Obejcts\\Geyser_5", "Objects\\Geyser_5", 5, u"Декорации", 25},
        {"Obejcts\\Geyser_6", "Objects\\Geyser_6", 6, u"Декорации", 25},
        {"Obejcts\\Geyser_7", "Objects\\Geyser_7", 7, u"Декорации", 25},
        {"Obejcts\\Geyser_8", "Objects\\Geyser_8", 8, u"Декорации", 25},
        {"Obejcts\\Geyser_9", "Objects\\Geyser_9", 9, u"Декорации", 25},
        {"Obejcts\\Geyser_10", "Objects\\Geyser_10", 10, u"Декорации", 25},
        {"Obejcts\\Geyser_11", "Objects\\Geyser_11", 11, u"Декорации", 25},
        {"Obejcts\\Geyser_12", "Objects\\Geyser_12", 12, u"Декорации", 25},
        {"Obejcts\\Geyser_13", "Objects\\Geyser_13", 13, u"Декорации", 25},
        {"Obejcts\\Geyser_14", "Objects\\Geyser_14", 14, u"Декорации", 25},
        {"Obejcts\\Geyser_15", "Objects\\Geyser_15", 15, u"Декорации", 25},
        {"Obejcts\\Geyser_16", "Objects\\Geyser_16", 16, u"Декорации", 25},
        {"Obejcts\\Geyser_20", "Objects\\Geyser_20", 20, u"Декорации", 25},
        {"Obejcts\\Geyser_21", "Objects\\Geyser_21", 21, u"Декорации", 25},
        {"Obejcts\\Geyser_22", "Objects\\Geyser_22", 22, u"Декорации", 25},
        {"Obejcts\\Geyser_23", "Objects\\Geyser_23", 23, u"Декорации", 25},
        {"Obejcts\\Geyser_24", "Objects\\Geyser_24", 24, u"Декорации", 25},
        {"Obejcts\\Geyser_25", "Objects\\Geyser_25", 25, u"Декорации", 25},
        {"Obejcts\\Geyser_26", "Objects\\Geyser_26", 26, u"Декорации", 25},
        {"Obejcts\\Geyser_27", "Objects\\Geyser_27", 27, u"Декорации", 25},
        {"Obejcts\\Geyser_28", "Objects\\Geyser_28", 28, u"Декорации", 25},
        {"Obejcts\\Geyser_29", "Objects\\Geyser_29", 29, u"Декорации", 25},
        {"Obejcts\\Geyser_30", "Objects\\Geyser_30", 30, u"Декорации", 25},
        {"Obejcts\\Geyser_31", "Objects\\Geyser_31", 31, u"Декорации", 25},
        {"Obejcts\\Geyser_32", "Objects\\Geyser_32", 32, u"Декорации", 25},
        {"Obejcts\\Geyser_33", "Objects\\Geyser_33", 33, u"Декорации", 25},
        {"Obejcts\\Geyser_34", "Objects\\Geyser_34", 34, u"Декорации", 25},
        {"Obejcts\\Geyser_35", "Objects\\Geyser_35", 35, u"Декорации", 25},
        {"Obejcts\\Wave", "Objects\\wave2", 0, u"Декорации", 6},
        {"Obejcts\\wave_type1_1", "Objects\\wave_type1_1", 1, u"Декорации", 6},
        {"Obejcts\\wave_type2_1", "Objects\\wave_type2_1", 2, u"Декорации", 6},
        {"Obejcts\\Lily1", "Objects\\lily_leaf", 0, u"Декорации", 12},
        {"Obejcts\\Lily2", "Objects\\lily_flower", 1, u"Декорации", 12},
        {"Objects\\Decorations\\Goose1", "Objects\\Goose1", 0, u"Декорации", 59},
        {"Objects\\Decorations\\Goose2", "Objects\\Goose2", 1, u"Декорации", 59},
        {"Objects\\Decorations\\Elk", "Objects\\Elk", 0, u"Декорации", 58},
        {"Objects\\Decorations\\Panda", "Objects\\Panda", 0, u"Декорации", 198},
        {"Objects\\Decorations\\Pelican", "Objects\\Pelican", 0, u"Декорации", 199},
        {"Objects\\Decorations\\Hedgehog1", "Objects\\Hedgehog1", 0, u"Декорации", 60},
        {"Objects\\Decorations\\Stoat1", "Objects\\Stoat1", 0, u"Декорации", 62},
        {"Objects\\Decorations\\Stoat2", "Objects\\Stoat2", 0, u"Декорации", 63},
        {"Objects\\Decorations\\Butterfly1", "Objects\\Butterfly1", 0, u"Декорации", 61},
        {"Objects\\Decorations\\Butterfly2", "Objects\\Butterfly2", 1, u"Декорации", 61},
        {"Objects\\Decorations\\Butterfly3", "Objects\\Butterfly3", 2, u"Декорации", 61},
        {"Objects\\Decorations\\fishSpawnZone", "Objects\\fish3", 0, u"Декорации", 64},
        {"Objects\\Decorations\\Rabbit", "Objects\\Rabbit1", 0, u"Декорации", 65},
        {"Objects\\Decorations\\Rabbit2", "Objects\\Rabbit2", 1, u"Декорации", 65},
        {"Objects\\Decorations\\Frog", "Objects\\Frog", 0, u"Декорации", 66},
        {"Objects\\Decorations\\EagleNest", "Objects\\EagleNest", 0, u"Декорации", 67},
        {"Objects\\decoration_lizzard", "Objects\\decoration_lizzard", 1, u"Декорации", 138},
        {"Objects\\decoration_beaver", "Objects\\decoration_beaver", 2, u"Декорации", 138},
        {"Objects\\Trubes_1", "Objects\\trubes_1", 1, u"Декорации", 174},
        {"Objects\\Trubes_2", "Objects\\trubes_2", 2, u"Декорации", 174},
        {"Objects\\Trubes_3", "Objects\\trubes_3", 3, u"Декорации", 174},
        {"Objects\\Trubes_4", "Objects\\trubes_4", 4, u"Декорации", 174},
        {"Objects\\trubes_end_4_1", "Objects\\trubes_end_4_1", 10, u"Декорации", 174},
        {"Objects\\trubes_end_4_2", "Objects\\trubes_end_4_2", 12, u"Декорации", 174},
        {"Objects\\FieldObj", "Objects\\FieldObj", 11, u"Декорации", 174},
        {"Objects\\fire", "Objects\\fire", 0, u"", 19},
        {"Objects\\fire1", "Objects\\fire1", 1, u"", 19},
        {"Objects\\fire_big", "Objects\\fire_big", 101, u"", 19},
        {"Objects\\fire_trol", "Objects\\fire_trol", 102, u"", 19},
        {"Objects\\Decorations\\fire_off", "Objects\\fire", 10, u"Декорации", 19},
        {"Objects\\Decorations\\fire_on", "Objects\\fire1", 11, u"Декорации", 19},
        {"Objects\\Particles\\Decoration\\Wisps", "Objects\\Wisps", 0, u"Частицы", 43},
        {"Objects\\Bridge_0", "Objects\\bridge_0", 1, u"Мосты", 7},
        {"Objects\\Bridge_30", "Objects\\bridge_30", 2, u"Мосты", 7},
        {"Objects\\Bridge_45", "Objects\\bridge_45", 3, u"Мосты", 7},
        {"Objects\\Bridge_60", "Objects\\bridge_60", 4, u"Мосты", 7},
        {"Objects\\Bridge_90", "Objects\\bridge_90", 5, u"Мосты", 7},
        {"Objects\\Bridge_120", "Objects\\bridge_120", 6, u"Мосты", 7},
        {"Objects\\Bridge_135", "Objects\\bridge_135", 7, u"Мосты", 7},
        {"Objects\\Bridge_150", "Objects\\bridge_150", 8, u"Мосты", 7},
        {"Objects\\Port_0", "Objects\\Port_0", 11, u"Мосты", 7},
        {"Objects\\Port_30", "Objects\\Port_30", 12, u"Мосты", 7},
        {"Objects\\Port_45", "Objects\\Port_45", 13, u"Мосты", 7},
        {"Objects\\Port_60", "Objects\\Port_60", 14, u"Мосты", 7},
        {"Objects\\Port_90", "Objects\\Port_90", 15, u"Мосты", 7},
        {"Objects\\Port_120", "Objects\\Port_120", 16, u"Мосты", 7},
        {"Objects\\Port_135", "Objects\\Port_135", 17, u"Мосты", 7},
        {"Objects\\Port_150", "Objects\\Port_150", 18, u"Мосты", 7},
        {"Objects\\Stone_bridge_0", "Objects\\Stone_bridge_0", 201, u"Мосты", 7},
        {"Objects\\Stone_bridge_30", "Objects\\Stone_bridge_30", 202, u"Мосты", 7},
        {"Objects\\Stone_bridge_45", "Objects\\Stone_bridge_45", 203, u"Мосты", 7},
        {"Objects\\Stone_bridge_60", "Objects\\Stone_bridge_60", 204, u"Мосты", 7},
        {"Objects\\Stone_bridge_90", "Objects\\Stone_bridge_90", 205, u"Мосты", 7},
        {"Objects\\Stone_bridge_120", "Objects\\Stone_bridge_120", 206, u"Мосты", 7},
        {"Objects\\Stone_bridge_135", "Objects\\Stone_bridge_135", 207, u"Мосты", 7},
        {"Objects\\Stone_bridge_150", "Objects\\Stone_bridge_150", 208, u"Мосты", 7},
        {"Objects\\Stone_bridge_small_0", "Objects\\Stone_bridge_small_0", 211, u"Мосты", 7},
        {"Objects\\Stone_bridge_small_30", "Objects\\Stone_bridge_small_30", 212, u"Мосты", 7},
        {"Objects\\Stone_bridge_small_45", "Objects\\Stone_bridge_small_45", 213, u"Мосты", 7},
        {"Objects\\Stone_bridge_small_60", "Objects\\Stone_bridge_small_60", 214, u"Мосты", 7},
        {"Objects\\Stone_bridge_small_90", "Objects\\Stone_bridge_small_90", 215, u"Мосты", 7},
        {"Objects\\Stone_bridge_small_120", "Objects\\Stone_bridge_small_120", 216, u"Мосты", 7},
        {"Objects\\Stone_bridge_small_135", "Objects\\Stone_bridge_small_135", 217, u"Мосты", 7},
        {"Objects\\Stone_bridge_small_150", "Objects\\Stone_bridge_small_150", 218, u"Мосты", 7},
        {"Objects\\Floor_0", "Objects\\Floor_0", 21, u"Мосты", 7},
        {"Objects\\Floor_30", "Objects\\Floor_30", 22, u"Мосты", 7},
        {"Objects\\Floor_45", "Objects\\Floor_45", 23, u"Мосты", 7},
        {"Objects\\Floor_60", "Objects\\Floor_60", 24, u"Мосты", 7},
        {"Objects\\Floor_90", "Objects\\Floor_90", 25, u"Мосты", 7},
        {"Objects\\Floor_120", "Objects\\Floor_120", 26, u"Мосты", 7},
        {"Objects\\Floor_135", "Objects\\Floor_135", 27, u"Мосты", 7},
        {"Objects\\Floor_150", "Objects\\Floor_150", 28, u"Мосты", 7},
        {"Objects\\Stair_0", "Objects\\Stair_0", 31, u"Мосты", 7},
        {"Objects\\Stair_30", "Objects\\Stair_30", 32, u"Мосты", 7},
        {"Objects\\Stair_45", "Objects\\Stair_45", 33, u"Мосты", 7},
        {"Objects\\Stair_60", "Objects\\Stair_60", 34, u"Мосты", 7},
        {"Objects\\Stair_90", "Objects\\Stair_90", 35, u"Мосты", 7},
        {"Objects\\Stair_120", "Objects\\Stair_120", 36, u"Мосты", 7},
        {"Objects\\Stair_135", "Objects\\Stair_135", 37, u"Мосты", 7},
        {"Objects\\Stair_150", "Objects\\Stair_150", 38, u"Мосты", 7},
        {"Objects\\Stair_180", "Objects\\Stair_180", 39, u"Мосты", 7},
        {"Objects\\Fence\\Fence_0", "Objects\\Fence\\Fence_0", 100, u"Дороги", 7},
        {"Objects\\Fence\\Fence_30", "Objects\\Fence\\Fence_30", 101, u"Дороги", 7},
        {"Objects\\Fence\\Fence_45", "Objects\\Fence\\Fence_45", 102, u"Дороги", 7},
        {"Objects\\Fence\\Fence_60", "Objects\\Fence\\Fence_60", 103, u"Дороги", 7},
        {"Objects\\Fence\\Fence_90", "Objects\\Fence\\Fence_90", 104, u"Дороги", 7},
        {"Objects\\Fence\\Fence_120", "Objects\\Fence\\Fence_120", 105, u"Дороги", 7},
        {"Objects\\Fence\\Fence_135", "Objects\\Fence\\Fence_135", 106, u"Дороги", 7},
        {"Objects\\Fence\\Fence_150", "Objects\\Fence\\Fence_150", 107, u"Дороги", 7},
        {"Objects\\Fence\\Fence_0_down", "Objects\\Fence\\Fence_0_down", 108, u"Дороги", 7},
        {"Objects\\Fence\\Fence_90_right", "Objects\\Fence\\Fence_90_right", 109, u"Дороги", 7},
        {"Objects\\Fence\\Fence2_0", "Objects\\Fence\\Fence2_0", 110, u"Дороги", 7},
        {"Objects\\Fence\\Fence2_30", "Objects\\Fence\\Fence2_30", 111, u"Дороги", 7},
        {"Objects\\Fence\\Fence2_45", "Objects\\Fence\\Fence2_45", 112, u"Дороги", 7},
        {"Objects\\Fence\\Fence2_60", "Objects\\Fence\\Fence2_60", 113, u"Дороги", 7},
        {"Objects\\Fence\\Fence2_90", "Objects\\Fence\\Fence2_90", 114, u"Дороги", 7},
        {"Objects\\Fence\\Fence2_120", "Objects\\Fence\\Fence2_120", 115, u"Дороги", 7},
        {"Objects\\Fence\\Fence2_135", "Objects\\Fence\\Fence2_135", 116, u"Дороги", 7},
        {"Objects\\Fence\\Fence2_150", "Objects\\Fence\\Fence2_150", 117, u"Дороги", 7},
        {"Objects\\Fence\\Stone_fence_0", "Objects\\Fence\\Stone_fence_0", 118, u"Дороги", 7},
        {"Objects\\Fence\\Stone_fence_1", "Objects\\Fence\\Stone_fence_1", 119, u"Дороги", 7},
        {"Objects\\Fence\\Stone_fence_2", "Objects\\Fence\\Stone_fence_2", 120, u"Дороги", 7},
        {"Objects\\ship_place_45", "Objects\\ship_place_45", 250, u"Мосты", 7},
        {"Objects\\ship_place_45_2", "Objects\\ship_place_45_2", 251, u"Мосты", 7},
        {"Objects\\Pontoon_30_r", "Objects\\Pontoon_30_r", -1, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_30_r_b", "Objects\\Pontoon_30_r_b", -1, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_30_r_c", "Objects\\Pontoon_30_r_c", -1, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_45_r", "Objects\\Pontoon_45_r", -2, u"Мосты", 88},
        {"Objects\\Pontoon_45_r_b", "Objects\\Pontoon_45_r_b", -2, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_45_r_c", "Objects\\Pontoon_45_r_c", -2, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_60_r", "Objects\\Pontoon_60_r", -3, u"Мосты", 88},
        {"Objects\\Pontoon_60_r_b", "Objects\\Pontoon_60_r_b", -3, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_60_r_c", "Objects\\Pontoon_60_r_c", -3, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_120_r", "Objects\\Pontoon_120_r", -4, u"Мосты", 88},
        {"Objects\\Pontoon_120_r_b", "Objects\\Pontoon_120_r_b", -4, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_120_r_c", "Objects\\Pontoon_120_r_c", -4, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_135_r", "Objects\\Pontoon_135_r", -5, u"Мосты", 88},
        {"Objects\\Pontoon_135_r_b", "Objects\\Pontoon_135_r_b", -5, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_135_r_c", "Objects\\Pontoon_135_r_c", -5, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_150_r", "Objects\\Pontoon_150_r", -6, u"Мосты", 88},
        {"Objects\\Pontoon_150_r_b", "Objects\\Pontoon_150_r_b", -6, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_150_r_c", "Objects\\Pontoon_150_r_c", -6, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_30", "Objects\\Pontoon_30", 1, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_30_b", "Objects\\Pontoon_30_b", 1, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_30_c", "Objects\\Pontoon_30_c", 1, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_45", "Objects\\Pontoon_45", 2, u"Мосты", 88},
        {"Objects\\Pontoon_45_b", "Objects\\Pontoon_45_b", 2, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_45_c", "Objects\\Pontoon_45_c", 2, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_60", "Objects\\Pontoon_60", 3, u"Мосты", 88},
        {"Objects\\Pontoon_60_b", "Objects\\Pontoon_60_b", 3, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_60_c", "Objects\\Pontoon_60_c", 3, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_120", "Objects\\Pontoon_120", 4, u"Мосты", 88},
        {"Objects\\Pontoon_120_b", "Objects\\Pontoon_120_b", 4, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_120_c", "Objects\\Pontoon_120_c", 4, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_135", "Objects\\Pontoon_135", 5, u"Мосты", 88},
        {"Objects\\Pontoon_135_b", "Objects\\Pontoon_135_b", 5, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_135_c", "Objects\\Pontoon_135_c", 5, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_150", "Objects\\Pontoon_150", 6, u"Мосты", 88},
        {"Objects\\Pontoon_150_b", "Objects\\Pontoon_150_b", 6, u"Понтонная переправа", 88},
        {"Objects\\Pontoon_150_c", "Objects\\Pontoon_150_c", 6, u"Понтонная переправа", 88},
        {"Objects\\RopeBridge_0", "Objects\\RopeBridge_0", 0, u"Мосты", 91},
        {"Objects\\RopeBridge_0_b", "Objects\\RopeBridge_0_b", 0, u"Мосты", 91},
        {"Objects\\RopeBridge_0_c", "Objects\\RopeBridge_0_c", 0, u"Мосты", 91},
        {"Objects\\RopeBridge_30", "Objects\\RopeBridge_30", 1, u"Мосты", 91},
        {"Objects\\RopeBridge_30_b", "Objects\\RopeBridge_30_b", 1, u"Мосты", 91},
        {"Objects\\RopeBridge_30_c", "Objects\\RopeBridge_30_c", 1, u"Мосты", 91},
        {"Objects\\RopeBridge_150", "Objects\\RopeBridge_150", 2, u"Мосты", 91},
        {"Objects\\RopeBridge_150_b", "Objects\\RopeBridge_150_b", 2, u"Мосты", 91},
        {"Objects\\RopeBridge_150_c", "Objects\\RopeBridge_150_c", 2, u"Мосты", 91},
        {"Objects\\RopeBridge_210", "Objects\\RopeBridge_210", 3, u"Мосты", 91},
        {"Objects\\RopeBridge_210_b", "Objects\\RopeBridge_210_b", 3, u"Мосты", 91},
        {"Objects\\RopeBridge_210_c", "Objects\\RopeBridge_210_c", 3, u"Мосты", 91},
        {"Objects\\RopeBridge_60", "Objects\\RopeBridge_60", 4, u"Мосты", 91},
        {"Objects\\RopeBridge_60_b", "Objects\\RopeBridge_60_b", 4, u"Мосты", 91},
        {"Objects\\RopeBridge_60_c", "Objects\\RopeBridge_60_c", 4, u"Мосты", 91},
        {"Objects\\ShuttleStation", "Objects\\ShuttleStation", 1, u"Мосты", 26},
        {"Objects\\ShuttleStation_revert", "Objects\\ShuttleStation_revert", -1, u"Мосты", 26},
        {"Objects\\ShuttleStation_150", "Objects\\ShuttleStation_150", 2, u"Мосты", 26},
        {"Objects\\ShuttleStation_150_revert", "Objects\\ShuttleStation_150_revert", -2, u"Мосты", 26},
        {"Objects\\mushroom", "Objects\\level_30\\Greeb_0", 0, u"Мосты", 178},
        {"Objects\\mushroom2", "Objects\\level_30\\Greeb_1", 0, u"Мосты", 178},
        {"Objects\\mushroom3", "Objects\\level_30\\Greeb_2", 0, u"Мосты", 178},
        {"Objects\\mushroom4", "Objects\\level_30\\Greeb_3", 0, u"Мосты", 178},
        {"Objects\\mushroom5", "Objects\\level_30\\Greeb_4", 0, u"Мосты", 178},
        {"Objects\\mushroom6", "Objects\\level_30\\Greeb_5", 0, u"Мосты", 178},
        {"Objects\\iceFloe1", "Objects\\iceFloe1", 2, u"Препядствия", 180},
        {"Objects\\iceFloe2", "Objects\\iceFloe2", 3, u"Препядствия", 180},
        {"Objects\\iceFloe3", "Objects\\iceFloe3", 4, u"Препядствия", 180},
        {"Objects\\shipPathPoint", "Objects\\shipPathPoint", 5, u"Квестовые предметы", 180},
        {"Objects\\iceFloe4", "Objects\\iceFloe_for_33", 6, u"Препядствия", 180},
        {"Objects\\iceFloe_for_36", "Objects\\iceFloe_for_36", 7, u"Препядствия", 180},
        {"Objects\\iceFloe_for_37_1", "Objects\\iceFloe_for_37_1", 8, u"Препядствия", 180},
        {"Objects\\iceFloe_for_37_2", "Objects\\iceFloe_for_37_2", 9, u"Препядствия", 180},
        {"Objects\\iceFloe_for_38_1", "Objects\\iceFloe_for_38_1", 10, u"Препядствия", 180},
        {"Objects\\iceFloe_for_38_2", "Objects\\iceFloe_for_38_2", 11, u"Препядствия", 180},
        {"Objects\\iceFloe_for_38_3", "Objects\\iceFloe_for_38_3", 12, u"Препядствия", 180},
        {"Objects\\iceFloe_for_38_4", "Objects\\iceFloe_for_38_4", 13, u"Препядствия", 180},
        {"Objects\\Iceberg", "Objects\\Iceberg", 0, u"Препядствия", 183},
        {"Objects\\RoadWoods", "Objects\\road_woods", 0, u"Препядствия", 8},
        {"Objects\\RoadWoodsBig", "Objects\\road_woods_big", 1, u"Препядствия", 8},
        {"Objects\\cave_roots_0", "Objects\\cave_roots_0", 10, u"Растительность", 8},
        {"Objects\\cave_roots_1", "Objects\\cave_roots_1", 11, u"Растительность", 8},
        {"Objects\\cave_roots_2", "Objects\\cave_roots_2", 12, u"Растительность", 8},
        {"Objects\\cave_roots_3", "Objects\\cave_roots_3", 13, u"Растительность", 8},
        {"Objects\\cave_roots_4", "Objects\\cave_roots_4", 14, u"Растительность", 8},
        {"Objects\\trash_1", "Objects\\trash_1", 21, u"Растительность", 8},
        {"Objects\\trash_2", "Objects\\trash_2", 22, u"Растительность", 8},
        {"Objects\\trash_3", "Objects\\trash_3", 23, u"Растительность", 8},
        {"Objects\\trash_4", "Objects\\trash_4", 24, u"Растительность", 8},
        {"Objects\\trash_5", "Objects\\trash_5", 25, u"Растительность", 8},
        {"Objects\\trash_6", "Objects\\trash_6", 26, u"Растительность", 8},
        {"Objects\\trash_7", "Objects\\trash_7", 27, u"Растительность", 8},
        {"Objects\\trash_8", "Objects\\trash_8", 28, u"Растительность", 8},
        {"Objects\\trash_9", "Objects\\trash_9", 29, u"Растительность", 8},
        {"Objects\\trash_10", "Objects\\trash_10", 30, u"Растительность", 8},
        {"Objects\\sands_obstacle", "Objects\\sands_obstacle", 31, u"Препядствия", 8},
        {"Objects\\ob_0", "Objects\\ob_0", 40, u"Препядствия", 8},
        {"Objects\\ob_1", "Objects\\ob_1", 41, u"Препядствия", 8},
        {"Objects\\obstacles_lvl_23", "Objects\\obstacles_lvl_23", 42, u"Препядствия", 8},
        {"Objects\\Facture_1", "Objects\\Facture_1", 51, u"Препядствия", 8},
        {"Objects\\Facture_2", "Objects\\Facture_2", 52, u"Препядствия", 8},
        {"Objects\\trash_field", "Objects\\trash_field", 53, u"Препядствия", 8},
        {"Objects\\RoadSnowSmall", "Objects\\snow_0", 0, u"Препядствия", 53},
        {"Objects\\RoadSnow", "Objects\\snow_1", 1, u"Препядствия", 53},
        {"Objects\\RoadSnowBig", "Objects\\snow_2", 2, u"Препядствия", 53},
        {"Objects\\earth", "Objects\\earth", 3, u"Препядствия", 53},
        {"Objects\\dynamic_superRoadSnow", "Objects\\dynamic_superRoadSnow", 200, u"Препядствия", 53},
        {"Objects\\dynamic_superRoadStone", "Objects\\dynamic_superRoadStone", 300, u"Препядствия", 53},
        {"Objects\\dynamic_superRoadStone_stage_1", "Objects\\dynamic_superRoadStone_stage_1", 0, u"Препядствия", 53},
        {"Objects\\dynamic_superRoadStone_stage_2", "Objects\\dynamic_superRoadStone_stage_2", 0, u"Препядствия", 53},
        {"Objects\\dynamic_superRoadStone_stage_3", "Objects\\dynamic_superRoadStone_stage_3", 0, u"Препядствия", 53},
        {"Objects\\RoadIce", "Objects\\road_ice", 0, u"Препядствия", 77},
        {"Objects\\Bear_nw", "Objects\\Bear_nw", 0, u"Препядствия", 52},
        {"Objects\\Bear_se", "Objects\\Bear_se", 1, u"Препядствия", 52},
        {"Objects\\Bear_sw", "Objects\\Bear_sw", 2, u"Препядствия", 52},
        {"Objects\\road_thorns", "Objects\\road_thorns", 0, u"Препядствия", 30},
        {"Objects\\RoadPitBig", "Objects\\road_pit_big", 0, u"Препядствия", 20},
        {"Objects\\RoadPit", "Objects\\road_pit", 1, u"Препядствия", 20},
        {"Objects\\RoadPitSmall", "Objects\\road_pit_small", 2, u"Препядствия", 20},
        {"Objects\\RoadStoneBig", "Objects\\road_stone_big", 2, u"Препядствия", 86},
        {"Objects\\RoadStone", "Objects\\road_stone", 1, u"Препядствия", 86},
        {"Objects\\RoadStoneSmall", "Objects\\road_stone_small", 0, u"Препядствия", 86},
        {"Objects\\TrolRoadStone", "Objects\\TrolRoadStone", 6, u"Препядствия", 86},
        {"Objects\\RoadStoneBigSands", "Objects\\road_stone_big_sands", 5, u"Препядствия", 86},
        {"Objects\\RoadStoneSands", "Objects\\road_stone_sands", 4, u"Препядствия", 86},
        {"Objects\\RoadStoneSmallSands", "Objects\\road_stone_small_sands", 3, u"Препядствия", 86},
        {"Objects\\RoadPuddle", "Objects\\road_puddle", 0, u"Препядствия", 21},
        {"Objects\\web_36_0", "Objects\\web_36_0", 0, u"Препядствия", 137},
        {"Objects\\web_36_1", "Objects\\web_36_1", 1, u"Препядствия", 137},
        {"Objects\\web_37_0", "Objects\\web_37_0", 2, u"Препядствия", 137},
        {"Objects\\web_37_1", "Objects\\web_37_1", 3, u"Препядствия", 137},
        {"Objects\\web_37_2", "Objects\\web_37_2", 4, u"Препядствия", 137},
        {"Objects\\web_37_3", "Objects\\web_37_3", 5, u"Препядствия", 137},
        {"Objects\\web_37_4", "Objects\\web_37_4", 6, u"Препядствия", 137},
        {"Objects\\bigweb_36_0", "Objects\\bigweb_36_0", 7, u"Препядствия", 137},
        {"Objects\\bigweb_37_0", "Objects\\bigweb_37_0", 8, u"Препядствия", 137},
        {"Objects\\bigweb_39_0", "Objects\\bigweb_39_0", 9, u"Препядствия", 137},
        {"Objects\\SpiderObstacle\\spider_sw", "Objects\\Spider_sw", 0, u"Препядствия", 104},
        {"Objects\\SpiderObstacle\\spider_ne", "Objects\\Spider_ne", 1, u"Препядствия", 104},
        {"Objects\\super_spider_ne", "Objects\\super_spider_ne", 0, u"Препядствия", 139},
        {"Objects\\super_spider_sw", "Objects\\super_spider_sw", 1, u"Препядствия", 139},
        {"Objects\\super_spider_nest", "Objects\\super_spider_nest", 0, u"Препядствия", 140},
        {"Objects\\StoneFall_0", "Objects\\StoneFall_0", 0, u"Препядствия", 112},
        {"Objects\\StoneFall_1", "Objects\\StoneFall_1", 1, u"Препядствия", 112},
        {"Objects\\StoneFall_2", "Objects\\StoneFall_2", 2, u"Препядствия", 112},
        {"Objects\\Canine1", "Objects\\Canine1", 0, u"Препядствия", 177},
        {"Objects\\Canine2", "Objects\\Canine2", 1, u"Препядствия", 177},
        {"Objects\\Canine3", "Objects\\Canine3", 2, u"Препядствия", 177},
        {"Objects\\Canine_4", "Objects\\Canine_4", 3, u"Препядствия", 177},
        {"Objects\\TreeObstacle", "Objects\\TreeObstacle", 0, u"Препядствия", 166},
        {"Objects\\Lian_down_whole", "Objects\\Lian_down_whole", 0, u"Препядствия", 144},
        {"Objects\\Lian_top_whole", "Objects\\Lian_top_whole", 1, u"Препядствия", 144},
        {"Objects\\type_2_close", "Objects\\type_2_close", 2, u"Препядствия", 144},
        {"Objects\\type_3_close", "Objects\\type_3_close", 3, u"Препядствия", 144},
        {"Objects\\Liana_0", "Objects\\Liana_0", 4, u"Препядствия", 144},
        {"Objects\\Liana_1", "Objects\\Liana_1", 5, u"Препядствия", 144},
        {"Objects\\Hyiena", "Objects\\Hyiena", 0, u"Препядствия", 167},
        {"Objects\\Brown", "Objects\\Brown", 1, u"Препядствия", 167},
        {"Objects\\HyienaWaypoint", "Objects\\HyienaWaypoint", 0, u"Препядствия", 168},
        {"Objects\\DecorationComix", "Objects\\DecorationComix", 1000, u"Новая группа", 168},
        {"Objects\\Yeti", "Objects\\Yeti", 0, u"Препядствия", 185},
        {"Objects\\YetiWaypoint", "Objects\\YetiWaypoint", 0, u"Препядствия", 186},
        {"Objects\\YetiCaveObstacle", "Objects\\cave_obstacle", 0, u"Препядствия", 187},
        {"Objects\\YetiCave", "Objects\\YetiCave", 0, u"Препядствия", 188},
        {"Objects\\TrolDruid", "Objects\\TrolDruid", 0, u"Препядствия", 190},
        {"Objects\\Trees\\BlueFir", "Objects\\trees\\fir", 0, u"Растительность", 9},
        {"Objects\\Trees\\Oak", "Objects\\trees\\tree_1", 1, u"Растительность", 9},
        {"Objects\\Trees\\Pine", "Objects\\trees\\tree_2", 2, u"Растительность", 9},
        {"Objects\\Trees\\Poplar", "Objects\\trees\\tree_3", 3, u"Растительность", 9},
        {"Objects\\Trees\\Tree4", "Objects\\trees\\tree_4", 4, u"Растительность", 9},
        {"Objects\\Trees\\BlueFirWinter", "Objects\\trees\\fir_winter", 10, u"Растительность", 9},
        {"Objects\\Trees\\OakWinter", "Objects\\trees\\tree_1_winter", 11, u"Растительность", 9},
        {"Objects\\Trees\\PineWinter", "Objects\\trees\\tree_2_winter", 12, u"Растительность", 9},
        {"Objects\\Trees\\PoplarWinter", "Objects\\trees\\tree_3_winter", 13, u"Растительность", 9},
        {"Objects\\Trees\\Tree4Winter", "Objects\\trees\\tree_4_winter", 14, u"Растительность", 9},
        {"Objects\\NewTrees\\Tree1Sands", "Objects\\newtrees\\1_sands", 51, u"РастительностьV2", 9},
        {"Objects\\NewTrees\\Tree2Sands", "Objects\\newtrees\\2_sands", 52, u"РастительностьV2", 9},
        {"Objects\\NewTrees\\Tree3Sands", "Objects\\newtrees\\3_sands", 53, u"РастительностьV2", 9},
        {"Objects\\NewTrees\\Tree4Sands", "Objects\\newtrees\\4_sands", 54, u"РастительностьV2", 9},
        {"Objects\\NewTrees\\Tree5Sands", "Objects\\newtrees\\5_sands", 55, u"РастительностьV2", 9},
        {"Objects\\NewTrees\\Tree6Sands", "Objects\\newtrees\\6_sands", 56, u"РастительностьV2", 9},
        {"Objects\\NewTrees\\Tree7Sands", "Objects\\newtrees\\7_sands", 57, u"РастительностьV2", 9},
        {"Objects\\Trees\\TreeDubAutumn", "Objects\\trees\\tree_dub_autumn", 15, u"Растительность", 9},
        {"Objects\\Trees\\TreeDubSummer", "Objects\\trees\\tree_dub_summer", 16, u"Растительность", 9},
        {"Objects\\Trees\\TreeManstera", "Objects\\trees\\tree_manstera", 17, u"Растительность", 9},
        {"Objects\\Trees\\TreeSakura1", "Objects\\trees\\tree_sakura_1", 18, u"Растительность", 9},
        {"Objects\\Trees\\TreeSakura2", "Objects\\trees\\tree_sakura_2", 19, u"Растительность", 9},
        {"Objects\\Trees\\TreePalm", "Objects\\trees\\tree_palm", 20, u"Растительность", 9},
        {"Objects\\Trees\\TreeDerevo", "Objects\\trees\\tree_derevo", 21, u"Растительность", 9},
        {"Objects\\Trees\\Palm1", "Objects\\trees\\palm1", 22, u"Растительность", 9},
        {"Objects\\Trees\\Palm2", "Objects\\trees\\palm2", 23, u"Растительность", 9},
        {"Objects\\Trees\\Palm3", "Objects\\trees\\palm3", 24, u"Растительность", 9},
        {"Objects\\Trees\\New_palm", "Objects\\trees\\new_palm", 25, u"Растительность", 9},
        {"Objects\\Trees\\Ell", "Objects\\trees\\ell", 80, u"Растительность", 9},
        {"Objects\\FDecor1", "Objects\\FDecor1", 70, u"Квестовые предметы", 9},
        {"Objects\\FDecor2", "Objects\\FDecor2", 71, u"Квестовые предметы", 9},
        {"Objects\\FDecor3", "Objects\\FDecor3", 72, u"Квестовые предметы", 9},
        {"Objects\\FDecor4", "Objects\\FDecor4", 73, u"Квестовые предметы", 9},
        {"Objects\\FDecor5", "Objects\\FDecor5", 74, u"Квестовые предметы", 9},
        {"Objects\\bush", "Objects\\trees\\bush", 0, u"Растительность", 10},
        {"Objects\\mushrooms", "Objects\\trees\\mushrooms", 0, u"Растительность", 100},
        {"Objects\\nest", "Objects\\nest_bird", 0, u"Растительность", 18},
        {"Objects\\FishingNet_0", "Objects\\fishing_net_0", 0, u"Растительность", 28},
        {"Objects\\FishingNet_1", "Objects\\fishing_net_1", 1, u"Растительность", 28},
        {"Objects\\FishingNet_2", "Objects\\fishing_net_2", 2, u"Растительность", 28},
        {"Objects\\FishingNet_3", "Objects\\fishing_net_3", 3, u"Растительность", 28},
        {"Objects\\FishingNet_0_winter", "Objects\\fishing_net_0_winter", 10, u"Растительность", 28},
        {"Objects\\FishingNet_1_winter", "Objects\\fishing_net_1_winter", 11, u"Растительность", 28},
        {"Objects\\FishingNet_2_winter", "Objects\\fishing_net_2_winter", 12, u"Растительность", 28},
        {"Objects\\FishingNet_3_winter", "Objects\\fishing_net_3_winter", 13, u"Растительность", 28},
    };
    // Empty directory tree, so no particle records join the row records.
    const DataTree tree{DirectoryInfo()};
    // No editors file is loaded first, so every record comes from a row.
    BuildPrototypeCatalogue();
    // std::size gives size_t, and the cast matches Count()'s int32_t so both sides have one signed
    // type. An equal count, together with every name being found below, means the registry holds
    // exactly these names.
    EXPECT_EQ(Registry().editors.Count(), int32_t(std::size(kTable)));
    // One pass per expected entry. Each lookup is independent, so entries can be added anywhere in
    // the table.
    for (const Expected& e : kTable)
    {
        // Each failure message carries the entry's name, because this one loop covers every entry.
        SCOPED_TRACE(e.name);
        // Exact-name lookup narrowed to ObjectEditor. Both a missing record and a record of an
        // unrelated type give nullptr.
        auto* prototype = dynamic_cast<ObjectEditor*>(Find(e.name));
        // ASSERT ends the whole test at the first missing record, so the checks below never
        // dereference nullptr.
        ASSERT_NE(prototype, nullptr);
        // The type id ties the record to its row's kind, which catches a row pointing at the wrong
        // get-or-create function.
        EXPECT_EQ(prototype->GetTypeId(), e.typeId);
        // Text on the narrow asset gives std::string, compared with the C string from the table.
        EXPECT_EQ(Text(prototype->assetName), e.asset);
        // For rows without a variant the table lists 0, the value such records end with.
        EXPECT_EQ(prototype->variant, e.variant);
        // Wrapping in std::u16string gives both sides the same type. For u"" this checks that the
        // caption is empty.
        EXPECT_EQ(Text(prototype->caption), std::u16string(e.group));
    }
}

// Particle records come from .pyro files in the global tree: one per distinct file title,
// whichever folder the file sits in.
TEST_F(PrototypeCatalogueTest, OneParticlePrototypePerFileTitle)
{
    // smoke.PYRO has an uppercase extension and should add nothing.
    DirectoryInfo fire = Folder({"fire.pyro", "smoke.PYRO"});
    // fire.pyro appears again here in a second folder. rain.pyro is new, and notes.txt has another
    // extension.
    DirectoryInfo more = Folder({"fire.pyro", "rain.pyro", "notes.txt"});
    // Root has no files of its own. Both folders are its children and are walked depth-first, as
    // in the walk test.
    const DataTree tree{Folder({}, {&fire, &more})};

    // Builds the row records and then the particle records from the tree installed above.
    BuildPrototypeCatalogue();
    // 769 row records plus fire and rain: 769 + 2 = 771. Counting fire twice, or accepting
    // smoke.PYRO, would each raise the total by one.
    EXPECT_EQ(Registry().editors.Count(), 771);
    // Both titles are checked the same way. fire occurs in two folders but must give one record.
    for (const char* title : {"fire", "rain"})
    {
        auto* particles =
            dynamic_cast<EditParticlesObjectEditor*>(Find(std::string("Objects\\Particles\\Edit\\") + title));
        // The record must exist and be of the particle kind, which the first test shows no row
        // uses.
        ASSERT_NE(particles, nullptr) << title;
        // The asset is the bare title, with no folder path and no extension.
        EXPECT_EQ(Text(particles->assetName), title);
        // The same caption as the single row in the kParticles group, so these records share that
        // row's group.
        EXPECT_EQ(Text(particles->caption), u"Частицы");
        // Particle records always end with variant 0 here, whatever the file.
        EXPECT_EQ(particles->variant, 0);
    }
    // The uppercase extension keeps smoke out, matching the exact-extension rule shown in the walk
    // test.
    EXPECT_EQ(Find("Objects\\Particles\\Edit\\smoke"), nullptr);
}
