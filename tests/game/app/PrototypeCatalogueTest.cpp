#include "game/app/PrototypeCatalogue.h"

#include "engine/data/Directories.h"
#include "game/app/DataFileWalks.h"
#include "game/types/EditorsFileTest.h"
#include "game/types/KindEditors.h"

#include <map>
#include <set>
#include <string>

using namespace Game;
using testkit::EditorElement;
using testkit::EditorsNode;

namespace
{
std::string Text(const PoolString& s)
{
    return std::string(s.CStr(), size_t(s.Length()));
}

std::u16string Text(const PoolWString& s)
{
    return std::u16string(s.CStr(), size_t(s.Length()));
}

// A directory node with its own files and children.
DirectoryInfo Folder(std::initializer_list<const char*> files,
                     std::initializer_list<DirectoryInfo*> children = {})
{
    DirectoryInfo node;
    for (const char* f : files)
        node.files.Append(PoolString(f));
    for (DirectoryInfo* child : children)
        node.children.Append(*child);
    return node;
}

// The data directory tree for one test, emptied again afterwards.
struct DataTree
{
    explicit DataTree(const DirectoryInfo& tree) { DirectoryInfo::GetInstance() = tree; }
    ~DataTree() { DirectoryInfo::GetInstance() = DirectoryInfo(); }
};

std::string Collected(void (*collect)(const DirectoryInfo&, PoolArray<PoolString>&),
                      const DirectoryInfo& root)
{
    PoolArray<PoolString> files;
    collect(root, files);
    std::string s;
    for (int32_t i = 0; i < files.Count(); ++i)
        s += Text(files.At(i)) + ";";
    return s;
}
} // namespace

TEST(PrototypeCatalogue, TableTotals)
{
    ASSERT_EQ(kPrototypeRowCount, 772);
    std::set<std::string> names;
    std::set<ObjectEditor* (*)(const PoolString&)> kinds;
    int assetIsName = 0, withVariant = 0, zeroVariant = 0, withGroup = 0, obejcts = 0;
    std::map<PaletteGroup, int> perGroup;
    for (int32_t i = 0; i < kPrototypeRowCount; ++i)
    {
        const PrototypeRow& row = kPrototypeRows[i];
        names.insert(row.name);
        kinds.insert(row.kind);
        assetIsName += !row.asset || std::string(row.asset) == row.name;
        withVariant += row.variant.has_value();
        zeroVariant += row.variant == 0;
        withGroup += row.group != kNoGroup;
        ++perGroup[row.group];
        obejcts += std::string(row.name).starts_with("Obejcts\\");
    }
    EXPECT_EQ(names.size(), 769u);
    // With the kind of the particle-file rows, 120.
    EXPECT_EQ(kinds.count(&GetOrCreateKind<EditParticlesObjectEditor>), 0u);
    EXPECT_EQ(kinds.size(), 119u);
    EXPECT_EQ(assetIsName, 375);
    EXPECT_EQ(withVariant, 705);
    EXPECT_EQ(zeroVariant, 68);
    EXPECT_EQ(withGroup, 740);
    EXPECT_EQ(obejcts, 39);
    const std::map<PaletteGroup, int> expected = {
        {kBuildings, 27},     {kQuestItems, 101},       {kCharacters, 14}, {kHiddenPaths, 8},
        {kSpecialPlaces, 21}, {kDecorations, 212},      {kRoads, 32},      {kBridges, 86},
        {kObstacles, 85},     {kPontoonCrossing, 26},   {kVegetation, 48}, {kVegetationV2, 7},
        {kParticles, 1},      {kDecorationsSainds, 25}, {kPatches, 46},    {kNewGroup, 1},
        {kNoGroup, 32},
    };
    EXPECT_EQ(perGroup, expected);
    EXPECT_EQ(PaletteGroupCaption(kObstacles), std::u16string(u"Препядствия"));
    // The particle-file rows go right after the lilies.
    EXPECT_EQ(std::string(kPrototypeRows[kParticleRowsAt - 1].name), "Obejcts\\Lily2");
}

TEST(PrototypeCatalogue, FolderWalksGoDepthFirstWithExactExtensions)
{
    DirectoryInfo inner = Folder({"e.anm2", "e.pyro"});
    DirectoryInfo x = Folder({"d.anm2"}, {&inner});
    DirectoryInfo y = Folder({"f.anm2", "g.Anm2"});
    const DirectoryInfo root = Folder({"a.anm2", "b.txt", "c.ANM2", "a.anm2.bak", "h.pyro"}, {&x, &y});
    EXPECT_EQ(Collected(CollectAnm2Files, root), "a.anm2;d.anm2;e.anm2;f.anm2;");
    EXPECT_EQ(Collected(CollectParticleFiles, root), "h.pyro;e.pyro;");
}

class PrototypeCatalogueTest : public EditorsFileTest
{
protected:
    ObjectEditor* Prototype(const char* name) { return dynamic_cast<ObjectEditor*>(Find(name)); }
};

TEST_F(PrototypeCatalogueTest, RowsKeepOrReplaceRecordsAndSetTheirValues)
{
    EditorsNode objects("editors");
    objects.Child(EditorElement("Objects\\MainBuilding", 11).Attr("hotspotx", "0.25"));
    objects.Child(EditorElement("Objects\\StonePillar_2", 2).Attr("hotspotx", "0.25"));
    objects.Child(EditorElement("Objects\\LevelCompletedWorkerZone", 98).Attr("depth", "7"));
    PutData("Data\\settings\\objects.bin", testkit::EditorsText(objects));
    Load("Data\\settings\\objects.bin");
    Editor* main = Find("Objects\\MainBuilding");
    const DataTree tree{DirectoryInfo()};

    BuildPrototypeCatalogue();
    EXPECT_EQ(Registry().editors.Count(), 769);

    // Same kind: the record stays with what the file gave it.
    auto* building = dynamic_cast<MainBuildingEditor*>(Find("Objects\\MainBuilding"));
    ASSERT_EQ(building, main);
    EXPECT_EQ(building->hotSpotX, 0.25f);
    EXPECT_EQ(Text(building->assetName), "Objects\\main");
    EXPECT_EQ(Text(building->caption), u"Здания");
    EXPECT_EQ(building->variant, 0);
    // Another kind: a new record of the row's kind with its defaults.
    auto* pillar = dynamic_cast<StonePillarEditor*>(Find("Objects\\StonePillar_2"));
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(pillar->hotSpotX, 0.5f);
    EXPECT_EQ(pillar->variant, 2);
    EXPECT_EQ(Text(pillar->caption), u"Квестовые предметы");
    // No group and no variant in the row.
    ObjectEditor* zone = Prototype("Objects\\LevelCompletedWorkerZone");
    EXPECT_EQ(zone->depth, 7.0f);
    EXPECT_EQ(zone->caption.Length(), 0);
    EXPECT_EQ(zone->variant, 0);
    EXPECT_EQ(Text(zone->assetName), "Objects\\LevelCompletedWorkerZone");
    // A name set twice keeps the later values.
    ObjectEditor* azteck = Prototype("Objects\\Azteck");
    EXPECT_EQ(Text(azteck->assetName), "Objects\\Azteck_2");
    EXPECT_EQ(azteck->variant, 25);
    EXPECT_EQ(Prototype("Objects\\Azteck_ill1")->variant, 22);
    EXPECT_EQ(Prototype("Objects\\Azteck_ill2")->variant, 23);
    EXPECT_EQ(Prototype("Objects\\Azteck_ill3")->variant, 24);
    // Names are exact keys.
    EXPECT_EQ(Find("Objects\\mainbuilding"), nullptr);
    EXPECT_EQ(Find("Objects\\Lily1"), nullptr);
    EXPECT_NE(dynamic_cast<LilyEditor*>(Find("Obejcts\\Lily1")), nullptr);
    EXPECT_NE(dynamic_cast<WorkerEditor*>(Find("Objects\\Human")), nullptr);
    // Every record is of its row's kind: its get-or-create finds it unchanged.
    for (int32_t i = 0; i < kPrototypeRowCount; ++i)
    {
        const PrototypeRow& row = kPrototypeRows[i];
        Editor* registered = Find(row.name);
        EXPECT_EQ(row.kind(PoolString(row.name)), registered) << row.name;
    }
}

TEST_F(PrototypeCatalogueTest, OneParticlePrototypePerFileTitle)
{
    DirectoryInfo fire = Folder({"fire.pyro", "smoke.PYRO"});
    DirectoryInfo more = Folder({"fire.pyro", "rain.pyro", "notes.txt"});
    const DataTree tree{Folder({}, {&fire, &more})};

    BuildPrototypeCatalogue();
    EXPECT_EQ(Registry().editors.Count(), 771);
    for (const char* title : {"fire", "rain"})
    {
        auto* particles =
            dynamic_cast<EditParticlesObjectEditor*>(Find(std::string("Objects\\Particles\\Edit\\") + title));
        ASSERT_NE(particles, nullptr) << title;
        EXPECT_EQ(Text(particles->assetName), title);
        EXPECT_EQ(Text(particles->caption), u"Частицы");
        EXPECT_EQ(particles->variant, 0);
    }
    EXPECT_EQ(Find("Objects\\Particles\\Edit\\smoke"), nullptr);
}
