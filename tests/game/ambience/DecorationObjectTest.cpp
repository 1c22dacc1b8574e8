// Decorations, image layers and placed emitters, the geyser and the wrecked boat, as a level loaded
// from its files makes them: the placements come from the level's editors file, their kinds from
// the registry; the level's own update and draw run them, the draws are recorded.

#include "game/ambience/DecorationObject.h"
#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/ambience/AdditionObves.h"
#include "game/ambience/Blizzard.h"
#include "game/ambience/EditParticlesObject.h"
#include "game/buildings/Tree.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/presentation/AnimationObject.h"
#include "game/quests/Altar.h"
#include "game/quests/BrokenBoat.h"
#include "game/quests/Geyser.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"
#include "testkit/LevelFileWriter.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// One placed record of the level file.
struct DecorPlaced
{
    // Registered editor kind name; Open writes it as the record's element name, so it must match a
    // name given to Decoration or GetOrCreateEditor beforehand.
    std::string kind;
    int32_t x = 0;
    int32_t y = 0;
    // Extra attributes, written after x and y in the order listed. The patch tests use them for
    // srcpath and layer.
    std::vector<std::pair<std::string, std::string>> attrs = {};
};

// Each test registers kinds and pictures first, then calls Open once. Open writes the level's
// editors file, loads the level and leaves the fixture's level pointing at it, so the helpers
// below read the loaded level.
class DecorationLevelTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // The fallback picture is registered before any level loads. Its width of 7 is how the
        // tests pick its quads out of a recording. Its offsets show in the expected corners: a
        // record at 600,500 is drawn near 602,503.
        fallback = PutFramedAnimation(DecorationObject::kFallbackImage, {1, 7.0f, 9.0f, 2.0f, 3.0f});
    }

    // A decoration kind of the variant (and the asset name), registered under the name.
    ObjectEditor* Decoration(const std::string& name, int32_t variant, const std::string& asset = "")
    {
        // Fields are assigned on every call, so calling again with the same name overwrites the
        // variant and asset of that kind.
        auto* kind = GetOrCreateEditor<DecorationEditor>(PoolString(name.c_str()));
        kind->variant = variant;
        kind->assetName = PoolString(asset.c_str());
        return kind;
    }

    // Writes the level's editors file with the placements and loads the level.
    Level& Open(int32_t number, const std::vector<DecorPlaced>& placed)
    {
        // One element per placement, in placement order; the tests rely on the loaded objects
        // keeping this order.
        std::vector<testkit::EditorsNode> records;
        for (const DecorPlaced& p : placed)
        {
            testkit::EditorsNode record = testkit::EditorElement(p.kind, 3);
            // x and y always come first, so an attribute in attrs with the same name is appended
            // after them, not in their place.
            record.Attr("x", std::to_string(p.x)).Attr("y", std::to_string(p.y));
            for (const auto& [name, value] : p.attrs)
                record.Attr(name, value);
            records.push_back(record);
        }
        // The whole editors file is rewritten on each call, so only the placements of this call
        // are in it.
        folder.Put(testkit::LevelEditorsPath(number), testkit::LevelEditorsFile(number, {}, records));
        // Called between writing the file and loading the level, so the load works from the folder
        // as just written.
        fileForgetListings();
        LoadLevel(number);
        // The level clock stands still: the time panel's stars stay out of this.
        level->timeStopped = true;
        // The reference stays valid only while the fixture's level handle holds this level. The
        // reset at the end of the reveal test's loop invalidates it.
        return *level.Get();
    }

    // Objects are visited in the level's index order and filtered by dynamic type. The tests that
    // index the result against their own case lists therefore depend on the level keeping
    // placement order.
    template <class T> std::vector<T*> All()
    {
        std::vector<T*> found;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* object = dynamic_cast<T*>(level->ObjectAt(i)))
                found.push_back(object);
        return found;
    }

    // True when the handle is still in the level's object list. IndexOf gives a negative index
    // when it is not.
    bool OnLevel(const Handle<>& object) { return level->objects.IndexOf(object) >= 0; }

    // The quads of a frame as wide as the picture of the width: the pictures of a test have widths
    // of their own. Batched draws hold several quads, six vertices each.
    std::vector<host::RecordedDraw> DrawsOfWidth(const std::vector<host::RecordedDraw>& draws, float width)
    {
        // Only plain triangle-list draws are split, where the primitive count equals vertices
        // divided by three. Others are skipped whole. Each run of six vertices is taken as one
        // quad, and trailing vertices short of six are ignored. For example, 12 vertices with 4
        // primitives give two quads.
        std::vector<host::RecordedDraw> found;
        for (const host::RecordedDraw& d : draws)
            for (size_t k = 0; d.primitiveCount == int(d.vertices.size() / 3) && k + 6 <= d.vertices.size();
                 k += 6)
            {
                host::RecordedDraw quad;
                quad.vertices.assign(d.vertices.begin() + long(k), d.vertices.begin() + long(k + 6));
                // The width is matched within 0.01, so each picture in a test needs a width no
                // other drawn picture has.
                if (std::fabs(Width(quad) - width) < 0.01f)
                    found.push_back(quad);
            }
        return found;
    }
    // Horizontal span of the vertices. An empty draw gives -2e9, since lo and hi keep their
    // starting values.
    static float Width(const host::RecordedDraw& d)
    {
        float lo = 1e9f, hi = -1e9f;
        for (const host::RecordedVertex& v : d.vertices)
        {
            lo = std::fmin(lo, v.x);
            hi = std::fmax(hi, v.x);
        }
        return hi - lo;
    }
    // What the object's draw puts on the recording device.
    std::vector<host::RecordedDraw> DrawOf(GameObject& object)
    {
        // Records one object's draw in a frame of its own. The flush sends batched quads to the
        // recording device before the recording ends.
        return DrawsOfFrame(
            [&]
            {
                object.Draw(*queue);
                queue->Flush();
            });
    }
    // The minimum x and the minimum y are taken independently, so the point is the bounding box
    // corner and need not be a vertex.
    static FloatPoint TopLeft(const host::RecordedDraw& d)
    {
        FloatPoint p{1e9f, 1e9f};
        for (const host::RecordedVertex& v : d.vertices)
        {
            p.x = std::fmin(p.x, v.x);
            p.y = std::fmin(p.y, v.y);
        }
        return p;
    }

    // Resource registered under the fallback image name in SetUp.
    AnimationResource* fallback = nullptr;
};

// The rows of the table as the decorations must give them: first and last variant, the image name
// without its number, the number's base (-1: no number), shadow, layer (0: the object's own).
struct Row
{
    // First and last variant, both inclusive.
    int32_t first;
    int32_t last;
    const char* prefix;
    // Subtracted from the variant to give the number in the name.
    int32_t base;
    bool shadow;
    // Expected value of DecorationObject::layer.
    int32_t layer;
};
// The tests place each row's first and last variant. Rows can share a prefix with different bases:
// variants 10 to 22 give stone_0 to stone_12, and variants 23 to 27 give stone_20 to stone_24.
const Row kVariantRows[] = {
    {0, 5, "data\\images\\objects\\decorations\\bushes\\bush_", 0, true, 0},
    {10, 22, "data\\images\\objects\\decorations\\stones\\stone_", 10, true, 0},
    {23, 27, "data\\images\\objects\\decorations\\stones\\stone_", 3, false, 0},
    {30, 30, "data\\images\\objects\\decorations\\sheep", -1, false, 0},
    {31, 31, "data\\images\\objects\\decorations\\sheep", -1, false, 0},
    {40, 50, "data\\images\\objects\\decorations\\brooks\\brook_", 40, false, -9},
    {60, 68, "data\\images\\objects\\decorations\\grass\\grass_", 60, true, 0},
    {70, 78, "data\\images\\objects\\decorations\\roads\\road_", 70, false, -9},
    {100, 123, "data\\images\\objects\\decorations\\flowers\\flowers_", 100, false, 0},
    {124, 126, "data\\images\\objects\\decorations\\flowers\\cactus_", 123, false, 0},
    {200, 200, "data\\images\\levels\\level_05\\stone_bridge", -1, false, -1},
    {300, 308, "data\\images\\objects\\decorations\\stones\\stonehenge_", 300, false, 0},
    {400, 414, "data\\images\\objects\\decorations\\vilagestuff\\stuff_", 400, false, 0},
    {500, 500, "data\\images\\objects\\questitems\\fragmentsofstatue\\sword", -1, false, 0},
    {540, 550, "data\\images\\objects\\decorations\\brooks\\brook_", 529, false, -9},
    {4055, 4061, "data\\images\\objects\\decorations\\stones\\cave_stone_", 4055, false, 0},
    {5001, 5010, "data\\images\\objects\\decorations\\morlan2\\pitcher_", 5000, true, 0},
    {5011, 5011, "data\\images\\objects\\decorations\\morlan2\\shack_", 5011, false, 0},
    {5012, 5014, "data\\images\\objects\\decorations\\morlan2\\shack_", 5011, true, 0},
    {5015, 5017, "data\\images\\objects\\decorations\\morlan2\\stone_", 5014, true, 0},
    {5018, 5018, "data\\images\\objects\\decorations\\morlan2\\stuff_0", -1, true, 0},
    {5019, 5021, "data\\images\\objects\\decorations\\morlan2\\cactus_", 5018, true, 0},
    {5022, 5022, "data\\images\\objects\\decorations\\morlan2\\ananas", -1, true, 0},
    {5023, 5023, "data\\images\\objects\\decorations\\morlan2\\red_hren", -1, true, 0},
    {5024, 5029, "data\\images\\objects\\decorations\\morlan2\\bush_", 5023, true, 0},
    {5030, 5031, "data\\images\\objects\\decorations\\morlan2\\shack_", 5026, false, 0},
    {5050, 5072, "data\\images\\objects\\decorations\\Sainds\\flowers_", 5026, false, 0},
    {5101, 5102, "data\\images\\objects\\decorations\\morlan2\\flowerbed_", 5100, false, 0},
    {70005, 70005, "data\\images\\objects\\Decorations\\morlan2\\kitai_1", -1, false, 0},
    {70006, 70006, "data\\images\\objects\\Decorations\\morlan2\\kitai_2", -1, false, 0},
    {70007, 70007, "data\\images\\objects\\Decorations\\VilageStuff\\barrel", -1, false, 0},
    {70008, 70008, "data\\images\\objects\\Decorations\\VilageStuff\\venicle", -1, false, 0},
    {70009, 70009, "data\\images\\objects\\Decorations\\VilageStuff\\\xD1\x83\xD0\xB5\xD1\x83", -1, false, 0},
    {70010, 70010, "data\\images\\levels\\level_36\\table", -1, false, 0},
};

// Builds the expected image name. Variant 5012 with base 5011 gives shack_1. A negative base gives
// the prefix alone.
std::string NameOf(const Row& row, int32_t variant)
{
    return row.base < 0 ? row.prefix : row.prefix + std::to_string(variant - row.base);
}

TEST_F(DecorationLevelTest, EveryRowAtBothEndsGivesItsPictureShadowAndLayer)
{
    // Everything the test expects of one placed variant, collected while its kind and pictures are
    // registered.
    struct Expect
    {
        int32_t variant;
        std::string name;
        bool shadow;
        int32_t layer;
        AnimationResource* picture;
        AnimationResource* shadowPicture;
    };
    std::vector<Expect> expected;
    std::vector<DecorPlaced> placed;
    // Pre-incremented on each registration, so the pictures get widths 11, 12, 13 and so on, all
    // different.
    float width = 10.0f;
    for (const Row& row : kVariantRows)
        for (int32_t variant : {row.first, row.last})
        {
            // A row with one variant would visit it twice, as first and as last. The second visit
            // is skipped so each variant is placed once.
            if (variant == row.last && row.first == row.last && !expected.empty() &&
                expected.back().variant == variant)
                continue;
            const std::string name = NameOf(row, variant);
            // One kind per variant, so every record maps to exactly one row.
            const std::string kind = "Objects\\Decorations\\d" + std::to_string(variant);
            Decoration(kind, variant);
            // Two rows may share a picture (the sheep): the first registration stands.
            AnimationResource* picture = PutFramedAnimation(name, {1, width += 1.0f, 12.0f, 1.0f, 2.0f});
            // Shadow pictures are registered only for rows with a shadow, under the image name
            // plus _shadow. The decoration must find them by that name.
            AnimationResource* shadow =
                row.shadow ? PutFramedAnimation(name + "_shadow", {1, 30.0f, 5.0f, 0.0f, 20.0f}) : nullptr;
            expected.push_back({variant, name, row.shadow, row.layer, picture, shadow});
            // Positions derive from the count so far: the third record stands at 29,103. No two
            // records coincide.
            placed.push_back({kind, 20 + int32_t(expected.size()) * 3, 100 + int32_t(expected.size())});
        }
    // Outside the table: the stand-in picture.
    Decoration("Objects\\Decorations\\none", 7);
    // Variant 7 is in no row.
    placed.push_back({"Objects\\Decorations\\none", 600, 500});
    Open(3, placed);

    std::vector<DecorationObject*> decorations = All<DecorationObject>();
    // One decoration per record, including the unmatched one, which comes last.
    ASSERT_EQ(decorations.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const Expect& e = expected[i];
        const DecorationObject& d = *decorations[i];
        SCOPED_TRACE("variant " + std::to_string(e.variant));
        ASSERT_NE(d.image.Get(), nullptr);
        // The decoration must hold exactly the resource registered for its row's name.
        EXPECT_EQ(d.image->resource.Get(), e.picture);
        EXPECT_EQ(d.imageName, e.name);
        EXPECT_EQ(d.layer, e.layer);
        // Of all the variants, only 31 is drawn mirrored. It shares its picture name with 30.
        EXPECT_EQ(d.image->mirrorX, e.variant == 31 ? 1 : 0);
        EXPECT_EQ(d.shadow.Get() != nullptr, e.shadow);
        if (!e.shadow)
            continue;
        const AnimationObject& shadow = *d.shadow.Get();
        // The shadow is a separate level object on layer -2. It cannot be hit, and its placement
        // is the decoration's own shadowPlacement copy at the decoration's record position.
        EXPECT_TRUE(OnLevel(d.shadow));
        EXPECT_EQ(shadow.GetAnimation()->resource.Get(), e.shadowPicture);
        EXPECT_EQ(shadow.layer, -2);
        EXPECT_FALSE(shadow.hittable);
        EXPECT_EQ(shadow.placementRecord, &d.shadowPlacement);
        EXPECT_EQ(d.shadowPlacement.x, d.placementRecord->x);
        EXPECT_EQ(d.shadowPlacement.y, d.placementRecord->y);
    }

    // The stand-in is drawn at the record position plus its frame offset.
    DecorationObject& none = *decorations.back();
    // With no row for its variant, the decoration holds no picture and draws the fallback one.
    EXPECT_EQ(none.image.Get(), nullptr);
    const std::vector<host::RecordedDraw> standIn = DrawsOfWidth(DrawOf(*decorations.back()), 7.0f);
    ASSERT_EQ(standIn.size(), 1u);
    // 600 plus the fallback x offset of 2, and below 500 plus 3, each within a pixel.
    EXPECT_NEAR(TopLeft(standIn[0]).x, 602.0f, 1.0f);
    EXPECT_NEAR(TopLeft(standIn[0]).y, 503.0f, 1.0f);

    // A shadow follows its decoration when the record moves, and leaves the level with it.
    DecorationObject& bush = *decorations[0];
    // The record is moved directly, and UpdateBounds then carries the new x into the shadow's
    // placement.
    bush.placementRecord->x = 333;
    bush.UpdateBounds();
    EXPECT_EQ(bush.shadowPlacement.x, 333);
    const Handle<> shadow = bush.shadow;
    // The decoration is removed through its own handle index; its shadow must go with it.
    level->RemoveObject(Handle<>::FromIndex(bush.ownHandle));
    EXPECT_FALSE(OnLevel(shadow));
}

TEST_F(DecorationLevelTest, AnImageTheTablesLackLeavesTheStandInAndTheLevelLoads)
{
    // Variant 70009's picture is named in Cyrillic; without it in the tables, and a bush without its
    // picture, the level still loads.
    Decoration("Objects\\Decorations\\bush", 0);
    // Neither the bush_0 picture nor any picture for this variant is registered here, so both
    // decorations lack a picture.
    Decoration("Objects\\Decorations\\yey", 70009);
    Open(4, {{"Objects\\Decorations\\bush", 100, 100}, {"Objects\\Decorations\\yey", 200, 100}});
    for (DecorationObject* d : All<DecorationObject>())
    {
        EXPECT_EQ(d->image.Get(), nullptr);
        EXPECT_EQ(d->shadow.Get(), nullptr);
    }
    // The level's frame shows its objects once its opening has run.
    Step(60);
    // The level's own frame shows the stand-in twice, where the records stand.
    queue->BeginFrame();
    // Both quads are found by the fallback picture's width of 7. They appear in record order.
    const std::vector<host::RecordedDraw> standIns = DrawsOfWidth(DrawFrame(), 7.0f);
    ASSERT_EQ(standIns.size(), 2u);
    // Record x plus the fallback offset: 100 gives 102 and 200 gives 202. Below it, 100 plus 3
    // gives 103.
    EXPECT_NEAR(TopLeft(standIns[0]).x, 102.0f, 1.0f);
    EXPECT_NEAR(TopLeft(standIns[1]).x, 202.0f, 1.0f);
    EXPECT_NEAR(TopLeft(standIns[1]).y, 103.0f, 1.0f);
}

TEST_F(DecorationLevelTest, LevelPatchesComeFromTheLevelFolderOrFallBack)
{
    // Variant 100000 reads its picture from the srcpath attribute under the loaded level's own
    // folder, level_07 here, because Open(7) loads level 7.
    AnimationResource* ab = PutFramedAnimation("data\\images\\levels\\level_07\\a\\b", {1, 40.0f, 30.0f});
    // A picture as large as the level view, used to check the recentring case.
    AnimationResource* wide =
        PutFramedAnimation("data\\images\\levels\\level_07\\wide", {1, 1365.0f, 768.0f});
    AnimationResource* asset =
        PutFramedAnimation("data\\images\\levels\\level_27\\patches_27l_01", {1, 41.0f, 30.0f});
    // Pictures a refused name would reach.
    PutFramedAnimation("data\\images\\levels\\level_07\\..\\..\\secret", {1, 42.0f, 30.0f});
    // Registered so that if this second refused form of name were resolved, a picture would be
    // found and the test would fail.
    PutFramedAnimation("data\\images\\levels\\level_..\\secret", {1, 43.0f, 30.0f});
    Decoration("Objects\\Patch", 100000);
    // Variant 70000 takes its picture from the kind's asset name instead of a record attribute.
    Decoration("Objects\\Patches\\27", 70000, "levels\\level_27\\patches_27l_01");
    // Too short to be a level path; expected to give no picture.
    Decoration("Objects\\Patches\\short", 70000, "levels\\lev");
    Decoration("Objects\\Patches\\out", 70000, "levels\\level_..\\secret");
    struct Case
    {
        const char* kind;
        std::vector<std::pair<std::string, std::string>> attrs;
        AnimationResource* picture;
        int32_t layer;
        IntPoint position;
    };
    // Expected picture, layer and record position per placement. All are placed at 300,200. The
    // layer attribute sets the layer, and without it the patch variant has -1 while the
    // asset-named kinds have 0. A found picture of ordinary size keeps the record. The missing one
    // moves to 512,384. The wide one moves to -171,0, which matches 512 less half of 1365,
    // rounded, and 384 less half of 768.
    const Case cases[] = {
        {"Objects\\Patch", {{"srcpath", "a\\b"}, {"layer", "5"}}, ab, 5, {300, 200}},
        {"Objects\\Patch", {{"srcpath", "missing"}, {"layer", "3"}}, nullptr, 3, {512, 384}},
        {"Objects\\Patch", {{"srcpath", "wide"}, {"layer", "-4"}}, wide, -4, {-171, 0}},
        {"Objects\\Patch", {{"srcpath", "..\\..\\secret"}}, nullptr, -1, {512, 384}},
        {"Objects\\Patch", {{"srcpath", "\\secret"}}, nullptr, -1, {512, 384}},
        {"Objects\\Patches\\27", {}, asset, 0, {300, 200}},
        {"Objects\\Patches\\short", {}, nullptr, 0, {300, 200}},
        {"Objects\\Patches\\out", {}, nullptr, 0, {300, 200}},
    };
    std::vector<DecorPlaced> placed;
    for (const Case& c : cases)
        placed.push_back({c.kind, 300, 200, c.attrs});
    Open(7, placed);
    std::vector<DecorationObject*> decorations = All<DecorationObject>();
    // The refused and missing cases still create a decoration each.
    ASSERT_EQ(decorations.size(), std::size(cases));
    for (size_t i = 0; i < decorations.size(); ++i)
    {
        SCOPED_TRACE(i);
        const DecorationObject& d = *decorations[i];
        EXPECT_EQ(d.image.Get() != nullptr ? d.image->resource.Get() : nullptr, cases[i].picture);
        EXPECT_EQ(d.layer, cases[i].layer);
        EXPECT_EQ(d.placementRecord->x, cases[i].position.x);
        EXPECT_EQ(d.placementRecord->y, cases[i].position.y);
    }
    // The stored path is the level folder joined with the srcpath attribute.
    EXPECT_EQ(decorations[0]->patchPath, "data\\images\\levels\\level_07\\a\\b");
    // The missing patch shows the stand-in at the screen centre.
    const std::vector<host::RecordedDraw> standIn = DrawsOfWidth(DrawOf(*decorations[1]), 7.0f);
    ASSERT_EQ(standIn.size(), 1u);
    EXPECT_NEAR(TopLeft(standIn[0]).x, 514.0f, 1.0f);
    EXPECT_NEAR(TopLeft(standIn[0]).y, 387.0f, 1.0f);
}

TEST_F(DecorationLevelTest, OnlyAnimatedPicturesAreDesynchronisedAndAPatchTwice)
{
    // One frame: the sheep picture does not animate.
    PutFramedAnimation("data\\images\\objects\\decorations\\sheep", {1, 20.0f, 20.0f});
    // Three frames: bushes animate and are expected to be desynchronised.
    PutFramedAnimation("data\\images\\objects\\decorations\\bushes\\bush_0", {3, 21.0f, 20.0f});
    PutFramedAnimation("data\\images\\levels\\level_05\\anim", {2, 22.0f, 20.0f});
    Decoration("Objects\\Sheep", 30);
    Decoration("Objects\\Bush", 0);
    Decoration("Objects\\Patch", 100000);
    std::vector<DecorPlaced> placed;
    for (int32_t i = 0; i < 20; ++i)
        placed.push_back({i % 2 == 0 ? "Objects\\Sheep" : "Objects\\Bush", 10 * i, 100});
    Open(5, placed);
    // A single-frame picture keeps frame time 0.1 and elapsed 0. An animated one gets a frame time
    // between 0.075 and 0.1 and a start time between 0 and 4.
    for (DecorationObject* d : All<DecorationObject>())
    {
        const Animation& a = *d->image.Get();
        if (d->Variant() == 30)
        {
            EXPECT_EQ(a.frameTime, 0.1f);
            EXPECT_EQ(a.elapsed, 0.0f);
            continue;
        }
        EXPECT_GE(a.frameTime, 0.075f);
        EXPECT_LE(a.frameTime, 0.1f);
        EXPECT_GE(a.elapsed, 0.0f);
        EXPECT_LE(a.elapsed, 4.0f);
    }

    // Two draws for a picture of one pass, four for a patch: it passes through the step twice.
    struct Case
    {
        const char* kind;
        const char* srcpath;
        int32_t draws;
    };
    for (const Case& c :
         {Case{"Objects\\Sheep", "", 0}, Case{"Objects\\Bush", "", 2}, Case{"Objects\\Patch", "anim", 4}})
    {
        SCOPED_TRACE(c.kind);
        // A bare placement with only srcPath set. The patch case resolves anim under level_05,
        // since Open(5) loaded level 5.
        GameObjectEditor placement;
        placement.srcPath = PoolString(c.srcpath);
        // The seed is reset before creation, and the draws expected for the kind are replayed from
        // the same seed. Equal seeds afterwards show creation consumed exactly that many random
        // numbers: 0, 2 or 4.
        gMemoryManager->randomSeed = 777;
        Handle<DecorationObject> d = CreateDecorationObject(
            level, GetOrCreateEditor<DecorationEditor>(PoolString(c.kind)), &placement);
        const uint32_t after = gMemoryManager->randomSeed;
        gMemoryManager->randomSeed = 777;
        for (int32_t i = 0; i < c.draws; ++i)
            RandomFloat(0.0f, 1.0f);
        EXPECT_EQ(after, gMemoryManager->randomSeed);
    }
}

// A fixture for the reveal variants of level 19. It keeps the reveal picture and a blizzard whose
// strength the reveal drives.
class RevealLevelTest : public DecorationLevelTest
{
protected:
    void TearDown() override
    {
        // The storm's target goes before the device does.
        storm = Handle<Blizzard>();
        DecorationLevelTest::TearDown();
    }

    // Level 19 with the reveal picture of the variant, the trees at the points and a storm; the
    // goals panel counts the altar's goal.
    DecorationObject& OpenReveal(int32_t variant, const std::vector<IntPoint>& trees)
    {
        // The picture name depends on the variant. Both are 1365 by 768 with one frame.
        picture = PutFramedAnimation(variant == DecorationObject::kRevealIn
                                         ? "data\\images\\levels\\level_19\\images"
                                         : "data\\images\\levels\\level_19_2\\images2",
                                     {1, 1365.0f, 768.0f});
        Decoration("Objects\\Reveal", variant);
        auto* treeKind = GetOrCreateEditor<TreeEditor>(PoolString("Objects\\Trees\\fir"));
        // Fir trees share a hot spot setting that Distance reads back through GetHotSpot.
        treeKind->hotSpotX = 0.5f;
        treeKind->hotSpotY = 1.0f;
        // The reveal record comes first, so front() of the decoration list is the reveal.
        std::vector<DecorPlaced> placed = {{"Objects\\Reveal", 0, 0}};
        for (const IntPoint& p : trees)
            placed.push_back({"Objects\\Trees\\fir", p.x, p.y});
        Open(19, placed);
        // The goals panel and goal are added after the level loads, since AltarGoal reads them
        // from the loaded level's GUI.
        PutGoalsPanel();
        Goal(126, 5);
        // The storm is added last. The tests expect its strength to follow the reveal.
        storm = CreateBlizzard();
        level->AddObject(storm);
        return *All<DecorationObject>().front();
    }

    int32_t AltarGoal()
    {
        // Both casts assume the GUI panel and goals panel that OpenReveal set up.
        auto* panel = dynamic_cast<GoalsPanel*>(dynamic_cast<GUI*>(level->panel.Get())->goalsPanel.Get());
        return panel->GetGoalItem(126)->counter;
    }

    static float Distance(const Tree& tree)
    {
        // Distance is from the point 512,384 to the tree's position plus its hot spot.
        const FloatPoint pivot = tree.GetHotSpot();
        return std::hypot(512.0f - (tree.x + pivot.x), 384.0f - (tree.y + pivot.y));
    }

    AnimationResource* picture = nullptr;
    Handle<Blizzard> storm;
};

TEST_F(RevealLevelTest, TheAltarsCastUnveilsThePictureRestoresTreesInReachAndSendsTheGoalOnce)
{
    DecorationObject& reveal = OpenReveal(DecorationObject::kRevealIn, {{512, 384}, {1100, 384}, {700, 500}});
    std::vector<Tree*> trees = All<Tree>();
    ASSERT_EQ(trees.size(), 3u);
    // The first two were felled; the third stands and never needs the reveal.
    trees[0]->standing = trees[1]->standing = false;
    // The tree at 512,384 is within a pixel of the point, and the one at 1100,384 is more than 500
    // away.
    const float near = Distance(*trees[0]), far = Distance(*trees[1]);
    ASSERT_LT(near, 1.0f);
    ASSERT_GT(far, 500.0f);

    // Nothing moves before the altar's cast starts.
    Step(5);
    // Without an altar cast, stepping leaves the reveal at 0.
    EXPECT_EQ(reveal.reveal, 0.0f);
    // The druid's cast at the level's altar starts it.
    ObjectEditor* altarKind = Kind(160, {{10, 10, 4, false}});
    GameObjectEditor* altarPlace = objects.Placement(altarKind);
    Altar& altar = Place(CreateAltar(altarKind, altarPlace), altarKind, {300.0f, 200.0f, 1.0f, 1.0f});
    // The cast start with an empty handle is enough to set altarChange on the reveal.
    altar.OnCastStart(Handle<>());
    EXPECT_TRUE(reveal.altarChange);
    std::vector<float> restoredAt(2, -1.0f);
    int32_t goalStep = -1;
    for (int32_t step = 0; step < 1700; ++step)
    {
        const float before = reveal.reveal;
        Step();
        if (step == 0)
        {
            // After the first step the reveal equals 1.5e-5 divided by kStep.
            EXPECT_FLOAT_EQ(reveal.reveal, 1.5e-5f / kStep);
        }
        // Checked on every step: the storm weakens exactly as the reveal grows.
        EXPECT_FLOAT_EQ(storm->strength, 1.0f - reveal.reveal);
        for (size_t t = 0; t < 2; ++t)
            if (restoredAt[t] < 0.0f && trees[t]->standing)
            {
                const float d = t == 0 ? near : far;
                // A tree is restored in the step where reveal times 1500 minus 300 first passes
                // its distance. The near tree therefore needs a reveal above 0.2, and a tree 500
                // away one above about 0.53, which is why the far tree comes later.
                EXPECT_GT(reveal.reveal * 1500.0f - 300.0f, d);
                EXPECT_LE(before * 1500.0f - 300.0f, d);
                restoredAt[t] = reveal.reveal;
            }
        // The goal counter first reads 1 only when both reveal and hold have reached 1. Until then
        // the hold stays below 1.
        if (goalStep < 0 && AltarGoal() == 1)
        {
            goalStep = step;
            EXPECT_EQ(reveal.reveal, 1.0f);
            EXPECT_EQ(reveal.hold, 1.0f);
        }
        if (goalStep < 0)
        {
            EXPECT_LT(reveal.hold, 1.0f);
        }
    }
    EXPECT_GT(restoredAt[0], 0.2f);
    EXPECT_GT(restoredAt[1], restoredAt[0]);
    EXPECT_GT(goalStep, 0);
    EXPECT_EQ(AltarGoal(), 1);
    // goalSent is set once the goal has gone. The counter is still 1 after all 1700 steps, so the
    // goal is counted only once.
    EXPECT_TRUE(reveal.goalSent);
}

TEST_F(RevealLevelTest, WithoutTreesTheGoalComesWithFullHoldAndTheSecondPictureRunsBack)
{
    struct Case
    {
        int32_t variant;
        // Steps until the hold, then the reveal, first reach their far end.
        int32_t holdSteps;
        int32_t revealSteps;
    };
    // The step counts at which hold and reveal first reach their far end, each expected within 2
    // steps.
    for (const Case& c :
         {Case{DecorationObject::kRevealIn, 1512, 1134}, Case{DecorationObject::kRevealOut, 378, 1512}})
    {
        SCOPED_TRACE(c.variant);
        DecorationObject& reveal = OpenReveal(c.variant, {});
        // The first picture starts at 0 and runs up; the second starts at 1 and runs down.
        const float start = c.variant == DecorationObject::kRevealIn ? 0.0f : 1.0f;
        EXPECT_EQ(reveal.reveal, start);
        EXPECT_EQ(reveal.hold, start);
        // altarChange is set directly instead of casting at an altar.
        reveal.altarChange = true;
        int32_t holdDone = -1, revealDone = -1;
        for (int32_t step = 1; step <= 1600; ++step)
        {
            Step();
            // Exact float compares: each value must land on its end value, not just near it.
            if (holdDone < 0 && reveal.hold == 1.0f - start)
                holdDone = step;
            if (revealDone < 0 && reveal.reveal == 1.0f - start)
                revealDone = step;
            // The goal point comes in the very step the hold fills, and for the first picture only.
            if (c.variant == DecorationObject::kRevealIn)
            {
                // For the first picture the counter is 0 up to the step the hold fills and 1 from
                // then on.
                EXPECT_EQ(AltarGoal(), holdDone > 0 ? 1 : 0);
            }
            else if (holdDone < 0)
            {
                // The second picture's reveal stays at 1 until its hold finishes, and only then
                // runs back.
                EXPECT_EQ(reveal.reveal, 1.0f);
            }
        }
        EXPECT_NEAR(holdDone, c.holdSteps, 2);
        EXPECT_NEAR(revealDone, c.revealSteps, 2);
        EXPECT_EQ(AltarGoal(), c.variant == DecorationObject::kRevealIn ? 1 : 0);
        // The level and screen handles are dropped so that the next case's OpenReveal loads level
        // 19 anew; the storm handle is cleared with them.
        level->ReleaseObjectLinks();
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Level>();
        storm = Handle<Blizzard>();
    }
}

TEST_F(RevealLevelTest, TheFanShowsThePictureThroughASoftEllipse)
{
    // No trees, so only the picture's fan is drawn for the reveal.
    DecorationObject& reveal = OpenReveal(DecorationObject::kRevealIn, {});
    reveal.altarChange = true;
    // After 400 steps the reveal is past 0.2, so the rims are well away from the centre.
    Step(400);
    const float r = reveal.reveal;
    ASSERT_GT(r, 0.2f);
    // The fan in the level's own frame: the one draw of eight triangles.
    queue->BeginFrame();
    std::vector<host::RecordedDraw> fans;
    // The fan is the one draw with 8 primitives and 24 vertices, three per triangle.
    for (const host::RecordedDraw& d : DrawFrame())
        if (d.primitiveCount == 8 && d.vertices.size() == 24)
            fans.push_back(d);
    ASSERT_EQ(fans.size(), 1u);
    const host::RecordedDraw& fan = fans[0];
    ASSERT_EQ(fan.primitiveCount, 8);
    ASSERT_EQ(fan.vertices.size(), 24u);
    // The sheet is 8 pixels square; the picture 1365 x 768.
    const float tw = 8.0f, th = 8.0f, w = 1365.0f, h = 768.0f;
    for (int32_t i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        // Each triangle starts at the opaque centre, 512,384, which maps to the picture's centre.
        const host::RecordedVertex& centre = fan.vertices[size_t(3 * i)];
        EXPECT_NEAR(centre.x, 512.0f, 0.01f);
        EXPECT_NEAR(centre.y, 384.0f, 0.01f);
        EXPECT_EQ(centre.diffuse >> 24, 255u);
        EXPECT_NEAR(centre.u0, w / 2.0f / tw, 1e-3f);
        EXPECT_NEAR(centre.v0, h / 2.0f / th, 1e-3f);
        for (int32_t k = 1; k <= 2; ++k)
        {
            // Rim vertex k of triangle i lies at (i + k - 1) modulo 8 steps of 45 degrees. For
            // triangle 0 the rims are at 0 and 45 degrees, the first at 512, 384 - 960 r.
            const float a = float((i + k - 1) % 8) * 0.7853982f;
            const host::RecordedVertex& rim = fan.vertices[size_t(3 * i + k)];
            // The rims are fully transparent, so the picture fades out towards the ellipse. It is
            // 622.08 r wide and 960 r tall about its centre.
            EXPECT_EQ(rim.diffuse >> 24, 0u);
            EXPECT_NEAR(rim.x, 512.0f + 622.08f * r * std::sin(a), 0.01f);
            EXPECT_NEAR(rim.y, 384.0f - 960.0f * r * std::cos(a), 0.01f);
            // The rim texture offset scales by the picture's width over 1365 and height over 768.
            // Both ratios are 1 here.
            EXPECT_NEAR(rim.u0, (w / 2.0f + 622.08f * r * (w / 1365.0f) * std::sin(a)) / tw, 1e-3f);
            EXPECT_NEAR(rim.v0, (h / 2.0f - 960.0f * r * (h / 768.0f) * std::cos(a)) / th, 1e-3f);
        }
    }
    // After the level's frame no preset is left selected on the queue.
    EXPECT_EQ(queue->SelectedPreset(), nullptr);
}

TEST_F(DecorationLevelTest, AnImageLayerWrapsItsAlphaAndKeepsItsClock)
{
    // Loaded directly. The layer is built by hand and added without any editors file.
    LoadLevel(42);
    PutFramedAnimation("data\\images\\levels\\level_42\\layer", {3, 23.0f, 10.0f, 4.0f, 6.0f});
    GameObjectEditor placement;
    placement.x = 100;
    placement.y = 50;
    // The layer is created from the full image path with a placement at 100,50.
    Handle<AdditionObves> layer =
        CreateAdditionObves("data\\images\\levels\\level_42\\layer", "level_42\\layer", &placement);
    layer->offsetX = 7;
    layer->offsetY = -5;
    level->AddObject(layer);
    // Thirty steps leave the layer's animation at elapsed 0.
    Step(30);
    EXPECT_EQ(layer->image->elapsed, 0.0f);
    // The x is placement plus offset plus frame offset, 100 + 7 + 4 = 111. The y is 50 - 5 + 6 =
    // 51.
    layer->UpdateBounds();
    EXPECT_EQ(layer->x, 111.0f);
    EXPECT_EQ(layer->y, 51.0f);
    EXPECT_EQ(layer->width, 23.0f);
    struct Case
    {
        float alpha;
        uint32_t drawn;
    };
    // The drawn alpha is alpha times 255, truncated and wrapped at 256. So 0.5 gives 127, 1.5
    // gives 382, which wraps to 126, and 2.0 gives 510, which wraps to 254. Alpha 0 draws nothing.
    for (const Case& c : {Case{0.0f, 0}, Case{0.5f, 127}, Case{1.0f, 255}, Case{1.5f, 126}, Case{2.0f, 254}})
    {
        SCOPED_TRACE(c.alpha);
        layer->alpha = c.alpha;
        const std::vector<host::RecordedDraw> quads = DrawsOfWidth(DrawOf(*layer.Get()), 23.0f);
        if (c.drawn == 0)
        {
            EXPECT_TRUE(quads.empty());
            continue;
        }
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].vertices[0].diffuse >> 24, c.drawn);
        // The drawn corner matches the bounds from UpdateBounds.
        EXPECT_NEAR(TopLeft(quads[0]).x, 111.0f, 0.01f);
        EXPECT_NEAR(TopLeft(quads[0]).y, 51.0f, 0.01f);
    }
}

TEST_F(DecorationLevelTest, APlacedEmitterStartsAtOnceUnlessItRepeats)
{
    PutEffect("campfire.pyro");
    auto* kind = GetOrCreateEditor<EditParticlesObjectEditor>(PoolString("Objects\\Particles\\campfire"));
    // The asset name becomes Data\particles plus the name plus .pyro.
    kind->assetName = PoolString("campfire");
    auto* outside = GetOrCreateEditor<EditParticlesObjectEditor>(PoolString("Objects\\Particles\\outside"));
    outside->assetName = PoolString("..\\..\\campfire");
    Open(8, {{"Objects\\Particles\\campfire", 40, 60}, {"Objects\\Particles\\outside", 40, 60}});
    std::vector<EditParticlesObject*> emitters = All<EditParticlesObject>();
    ASSERT_EQ(emitters.size(), 2u);
    EXPECT_STREQ(emitters[0]->fileName.CStr(), "Data\\particles\\campfire.pyro");
    EXPECT_EQ(emitters[0]->started, 1);
    // The emitter's placement is the level's first record itself. placementCopy holds its own x.
    EXPECT_EQ(emitters[0]->placementRecord, level->levelRecord->records.At(0));
    EXPECT_EQ(emitters[0]->placementCopy.x, 40);
    // A name reaching out of the game's folders is refused: nothing is loaded or emitted.
    EXPECT_EQ(emitters[1]->fileName.Length(), 0);
    EXPECT_EQ(emitters[1]->started, 0);
    // Ten steps on, the refused emitter still has no items.
    Step(10);
    EXPECT_EQ(emitters[1]->items.Count(), 0);

    struct Case
    {
        float refreshTime;
        bool withRecord;
        uint8_t started;
    };
    // A refresh time of 0 or below starts the emitter at creation, as does creating it with no
    // placement. A positive refresh time leaves it unstarted.
    for (const Case& c :
         {Case{0.0f, true, 1}, Case{-1.0f, true, 1}, Case{5.0f, true, 0}, Case{0.0f, false, 1}})
    {
        SCOPED_TRACE(c.refreshTime);
        GameObjectEditor placement;
        placement.refreshTime = c.refreshTime;
        Handle<EditParticlesObject> emitter =
            CreateEditParticlesObject(kind, c.withRecord ? &placement : nullptr);
        EXPECT_EQ(emitter->started, c.started);
    }
}

TEST_F(DecorationLevelTest, GeysersTakeTheirPictureAndTheLargeOnesAShadow)
{
    struct Case
    {
        int32_t variant;
        const char* image;
        const char* shadow;
    };
    // Variants 20 to 22 reuse the shadows of 0 to 2. Variants 3 to 16 and 23 to 35 have no shadow.
    // Variants 17, 19 and 36 get no picture registered here, so those geysers have none.
    const Case cases[] = {
        {0, "geyser_0", "geyser_shadow_0"},
        {2, "geyser_2", "geyser_shadow_2"},
        {3, "geyser_3", nullptr},
        {16, "geyser_16", nullptr},
        {17, nullptr, nullptr},
        {19, nullptr, nullptr},
        {20, "geyser_20", "geyser_shadow_0"},
        {22, "geyser_22", "geyser_shadow_2"},
        {23, "geyser_23", nullptr},
        {35, "geyser_35", nullptr},
        {36, nullptr, nullptr},
    };
    std::vector<DecorPlaced> placed;
    std::vector<AnimationResource*> pictures, shadows;
    float width = 20.0f;
    for (const Case& c : cases)
    {
        const std::string kind = "Objects\\Geyser_" + std::to_string(c.variant);
        GetOrCreateEditor<GeyserEditor>(PoolString(kind.c_str()))->variant = c.variant;
        const std::string folder = "data\\images\\geyser\\";
        // Pictures are pre-incremented from a width of 20, so each geyser's quad is found by a
        // width of its own.
        pictures.push_back(
            c.image ? PutFramedAnimation(folder + c.image, {4, width += 1.0f, 30.0f, 3.0f, -5.0f}) : nullptr);
        shadows.push_back(c.shadow ? PutFramedAnimation(folder + c.shadow, {1, 60.0f, 10.0f, -4.0f, 20.0f})
                                   : nullptr);
        placed.push_back({kind, 100 + 10 * int32_t(placed.size()), 200});
    }
    Open(11, placed);
    std::vector<Geyser*> geysers = All<Geyser>();
    ASSERT_EQ(geysers.size(), std::size(cases));
    for (size_t i = 0; i < geysers.size(); ++i)
    {
        const Geyser& g = *geysers[i];
        SCOPED_TRACE(cases[i].variant);
        EXPECT_EQ(g.image.Get() != nullptr ? g.image->resource.Get() : nullptr, pictures[i]);
        EXPECT_EQ(g.shadow.Get() != nullptr, shadows[i] != nullptr);
        if (pictures[i] != nullptr)
        {
            // The bounds add the frame offset, 3 across and -5 down: a record at y 200 gives 195.
            EXPECT_EQ(g.x, float(g.placementRecord->x) + 3.0f);
            EXPECT_EQ(g.y, 195.0f);
            EXPECT_EQ(g.width, pictures[i]->box.width);
            const std::vector<host::RecordedDraw> quads = DrawsOfWidth(DrawOf(*geysers[i]), g.width);
            ASSERT_EQ(quads.size(), 1u);
            EXPECT_NEAR(TopLeft(quads[0]).x, g.x, 0.01f);
            // A geyser draws its picture fully opaque.
            EXPECT_EQ(quads[0].vertices[0].diffuse >> 24, 255u);
        }
        else
        {
            // No picture: nothing drawn, no size, no failure.
            EXPECT_EQ(g.width, 0.0f);
            EXPECT_TRUE(DrawOf(*geysers[i]).empty());
        }
        if (shadows[i] == nullptr)
            continue;
        const AnimationObject& shadow = *g.shadow.Get();
        EXPECT_TRUE(OnLevel(g.shadow));
        EXPECT_EQ(shadow.GetAnimation()->resource.Get(), shadows[i]);
        EXPECT_EQ(shadow.layer, -2);
        EXPECT_FALSE(shadow.hittable);
        // The shadow's placement copy is not pickable.
        EXPECT_FALSE(g.shadowPlacement.pickable);
        EXPECT_EQ(shadow.placementRecord, &g.shadowPlacement);
        // The shadow stands on the record, not on the picture's offset.
        EXPECT_EQ(g.shadowPlacement.x, g.placementRecord->x);
        EXPECT_EQ(g.shadowPlacement.y, g.placementRecord->y);
    }
    Geyser& first = *geysers[0];
    // Both coordinates are moved, and UpdateBounds must carry both into the shadow's placement.
    first.placementRecord->x = 400;
    first.placementRecord->y = 90;
    first.UpdateBounds();
    EXPECT_EQ(first.shadowPlacement.x, 400);
    EXPECT_EQ(first.shadowPlacement.y, 90);
}

TEST_F(DecorationLevelTest, TheWreckBobsWithItsDebrisInTheirOrder)
{
    // The wreck's pictures come from this folder even though the level loaded is 12.
    const std::string folder = "data\\images\\levels\\level_-3\\";
    AnimationResource* boat = PutFramedAnimation(folder + "boat", {1, 50.0f, 30.0f, 5.0f, 6.0f});
    for (int32_t i = 0; i < 4; ++i)
        PutFramedAnimation(folder + "stuff_" + std::to_string(i), {1, 11.0f + float(i), 8.0f, 1.0f, 2.0f});
    GetOrCreateEditor<BrokenBoatEditor>(PoolString("Objects\\BoatBroken"));
    Open(12, {{"Objects\\BoatBroken", 100, 200}});
    std::vector<BrokenBoat*> wrecks = All<BrokenBoat>();
    ASSERT_EQ(wrecks.size(), 1u);
    BrokenBoat& wreck = *wrecks[0];
    // The rectangle is the boat's alone.
    EXPECT_EQ(wreck.x, 105.0f);
    EXPECT_EQ(wreck.y, 206.0f);
    EXPECT_EQ(wreck.width, boat->box.width);

    // Step(0) leaves the clock at 0. The following Step(10) brings it to 10 kStep.
    for (int32_t steps : {0, 10})
    {
        SCOPED_TRACE(steps);
        Step(steps);
        const float clock = wreck.clock;
        EXPECT_NEAR(clock, 10.0f * kStep * float(steps != 0), 1e-4f);
        std::vector<float> widths, tops;
        for (const host::RecordedDraw& d : DrawOf(wreck))
            for (size_t k = 0; k + 6 <= d.vertices.size(); k += 6)
            {
                host::RecordedDraw quad;
                quad.vertices.assign(d.vertices.begin() + long(k), d.vertices.begin() + long(k + 6));
                widths.push_back(std::round(Width(quad)));
                tops.push_back(TopLeft(quad).y);
            }
        // Draw order: debris 0 and 1, then the boat, then debris 2 and 3.
        EXPECT_EQ(widths, (std::vector<float>{11.0f, 12.0f, 50.0f, 13.0f, 14.0f}));
        ASSERT_EQ(tops.size(), 5u);
        // Quad positions of the four debris pictures in the draw order, skipping the boat at
        // position 2.
        const int32_t debris[4] = {0, 1, 3, 4};
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_NEAR(tops[size_t(debris[i])],
                        202.0f + 1.5f * std::sin(float(i) * 1.0471976f + 2.0f * clock), 1e-3f);
        // The boat bobs a quarter pixel about 206, a quarter turn out of phase, so at clock 0 it
        // stands at 206.25.
        EXPECT_NEAR(tops[2], 206.0f + 0.25f * std::sin(2.0f * clock + 1.5707964f), 1e-3f);
    }
}
} // namespace
