// Crossings and repairs built in stages, made by the level's creation switch and worked by real
// workers: pontoons, rope bridges, the dam halves with their river, and the stone pillars.
#include "game/buildings/BuildingLevelFixture.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/hud/GoalItem.h"
#include "game/hud/TimePanel.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Damb.h"
#include "game/obstacles/DambWater.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RopeBridge.h"
#include "game/obstacles/StonePillar.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/TreasureChest.h"
#include "core/MemoryManager.h"
#include "core/Random.h"
#include "testkit/LevelFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// Each picture name the objects load is this folder plus a stage or angle part. SetUp registers
// the pictures under these names, and Picture looks them up again, so a test can check which
// resource an object took without knowing where it was loaded from.
constexpr const char* kPontoonFolder = "data\\images\\objects\\bridges\\pontoon\\";
constexpr const char* kRopeFolder = "data\\images\\objects\\bridges\\ropebridge\\";
constexpr const char* kPillarFolder = "data\\images\\objects\\questitems\\StonePillar\\";
constexpr const char* kDamFolder = "data\\images\\objects\\questitems\\damb\\";
// The river patch picture. SetUp registers it both under this name and with "(tmp)" added.
constexpr const char* kRiver = "data\\images\\levels\\level_05\\patches_05l_04";

// One quad a draw put on the screen.
struct CrossingQuad
{
    // x and y are the smallest vertex coordinates of the quad's six vertices, that is, its
    // top-left corner on the screen.
    float x;
    float y;
    // The right edge minus the left edge. The pictures are given widths that differ from stage to
    // stage, so the width alone tells which picture was drawn.
    float width;
    // The top byte of the first vertex's diffuse colour, which holds the alpha.
    uint32_t alpha;
};

// Gives null for an empty handle, so a check on an image that was never set compares null with
// null instead of dereferencing nothing.
const AnimationResource* ResourceOf(const Handle<Animation>& image)
{
    // Compares the shared resource, not the Animation object, because each object wraps the
    // registered resource in its own Animation.
    return image.Get() != nullptr ? image->resource.Get() : nullptr;
}

// The name is pooled and lowercased before the lookup. A name that SetUp never registered fails
// the check with the name attached, then returns null so the caller's comparison fails too.
const AnimationResource* Picture(const std::string& name)
{
    const AnimationResource* picture = GetAnimation(PoolString(name.c_str()).ToLower()).Get();
    EXPECT_NE(picture, nullptr) << name;
    return picture;
}

// A null editor gives an empty string, so a cleared editorRecord compares as "" and does not
// crash.
std::string EditorName(const ObjectEditor* editor)
{
    return editor != nullptr ? std::string(editor->name.CStr()) : std::string();
}

// Fixture for the staged objects. Each object is built through the level's own creation path and
// worked either by a real press and real workers or by direct calls of its callbacks with StepAt.
class StagedCrossingTest : public buildingtest::BuildingLevelTest
{
protected:
    // Everything the objects look up when they are created is registered before any level starts,
    // because Put creates them straight away.
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        for (const char* sound : {"bridge_ready", "river_shoaled"})
            PutSound(sound, 2.0f);
        // Cells 40 wide, ghosts 30, both with their box 5 left of and 3 above the cell's point.
        for (const char* angle : {"pontoon_30", "pontoon_45", "pontoon_60"})
        {
            // Each of the three angle folders holds the built cell and two ghost pictures, the
            // normal and the reversed one. The variants mirror these folders for the angles 120 to
            // 150.
            const std::string folder = std::string(kPontoonFolder) + angle + "\\";
            // With the box 5 left of and 3 above the cell's point, a cell placed at x 300 with
            // offset 60 draws from x 355.
            PutFramedAnimation(folder + "cell", {1, 40.0f, 20.0f, -5.0f, -3.0f});
            PutFramedAnimation(folder + "cell_broken", {1, 30.0f, 20.0f, -5.0f, -3.0f});
            PutFramedAnimation(folder + "cell_reversed", {1, 30.0f, 20.0f, -5.0f, -3.0f});
        }
        // The stages told apart by their widths.
        for (const char* angle : {"0", "30", "150"})
        {
            const std::string folder = std::string(kRopeFolder) + angle + "\\";
            // Widths 50, 52, 54 and 56 stand for broken, first, second and repaired, so a drawn
            // quad's width names its stage.
            PutFramedAnimation(folder + "broken", {1, 50.0f, 30.0f, 0.0f, 0.0f});
            PutFramedAnimation(folder + "first", {1, 52.0f, 30.0f, 0.0f, 0.0f});
            PutFramedAnimation(folder + "second", {1, 54.0f, 30.0f, 0.0f, 0.0f});
            PutFramedAnimation(folder + "repaired", {1, 56.0f, 30.0f, 0.0f, 0.0f});
        }
        for (const char* name : {"pillar_first_broken_0", "pillar_first_broken_1", "pillar_first_broken_2",
                                 "pillar_second_broken_0", "pillar_second_broken_1", "pillar_second_broken_2"})
            PutFramedAnimation(std::string(kPillarFolder) + name, {1, 20.0f, 60.0f, 0.0f, 0.0f});
        // The two repaired pictures have different boxes, which makes the pillar's bounds a true
        // union. The first covers x -10 to 10 and y -50 to 10. The second covers 30 to 54 and -20
        // to 20. Together that is 64 by 70 from (-10, -50).
        PutFramedAnimation(std::string(kPillarFolder) + "pillar_first", {1, 20.0f, 60.0f, -10.0f, -50.0f});
        PutFramedAnimation(std::string(kPillarFolder) + "pillar_second", {1, 24.0f, 40.0f, 30.0f, -20.0f});
        for (const char* name : {"dam_left_0", "dam_left_1", "dam_right_0", "dam_right_1"})
            PutFramedAnimation(std::string(kDamFolder) + name, {1, 40.0f, 40.0f, 0.0f, 0.0f});
        // The box offset (10, 20) moves the patch placed at (250, 380) to (260, 400), which
        // DamTest checks.
        PutFramedAnimation(kRiver, {1, 300.0f, 100.0f, 10.0f, 20.0f});
        PutFramedAnimation(std::string(kRiver) + "(tmp)", {1, 300.0f, 100.0f, 10.0f, 20.0f});
        PutFramedAnimation("data\\images\\objects\\bridges\\bridge\\bridge_0", {1, 40.0f, 30.0f, 0.0f, 0.0f});
        PutFramedAnimation("data\\images\\objects\\bridges\\bridge\\bridge_0_broken", {1, 40.0f, 30.0f, 0.0f, 0.0f});
        PutFramedAnimation("data\\images\\objects\\Chests\\normal_chest", {1, 30.0f, 30.0f, 0.0f, 0.0f});
        PutEffect("treasure_spark.pyro");
        // The price window a hovered object shows.
        for (const char* icon : {"food", "wood", "stone", "silver", "water", "peoples", "druid"})
            PutFramedAnimation(std::string("data\\images\\gui\\resource_icons\\") + icon, {1, 8.0f, 8.0f});
        // Only the settings for 30 and 45_r get offsets. These are the records of variants 1 and
        // -2, the two the draw-order test uses. Its offset tables (0,0), (60,10) and (120,20) copy
        // these values.
        MetadataNative::PontoonSettings& settings = MetadataNative::gMetadata.Objects.OtherSettings.PontoonSettings_45_r;
        for (MetadataNative::PontoonSettings* record :
             {&MetadataNative::gMetadata.Objects.OtherSettings.PontoonSettings_30, &settings})
        {
            // The three offsets place cells one, two and three, each 60 right of and 10 below the
            // one before.
            record->FirstOffset = {0, 0};
            record->SecondOffset = {60, 10};
            record->ThirdOffset = {120, 20};
        }
    }
    // gMetadata is global and outlives the fixture, so the pontoon offsets written in SetUp are
    // zeroed again. Otherwise a later test would inherit them.
    void TearDown() override
    {
        // The game's reference to the ambient manager is dropped before the fixture's own handle,
        // so no object still holds it when the level goes away.
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        for (MetadataNative::PontoonSettings* record : {&MetadataNative::gMetadata.Objects.OtherSettings.PontoonSettings_30,
                                                        &MetadataNative::gMetadata.Objects.OtherSettings.PontoonSettings_45_r})
            record->FirstOffset = record->SecondOffset = record->ThirdOffset = {};
        BuildingLevelTest::TearDown();
    }

    // The level with counters, workers, the goals these objects count for, and a quiet ambience.
    void Begin(int32_t number)
    {
        // Starts the level, brings up the people counter and puts a goals panel on the screen
        // before the goals are added.
        Start(number);
        People(3.0f);
        PutEffect("goal_completed.pyro");
        GoalsPanel& panel = PutGoalsPanel();
        // Both time limits are pushed far out, so the long StepUntil loops never reach a time
        // limit and end the level in the middle of a test.
        if (auto* time = dynamic_cast<TimePanel*>(panel.timePanel.Get()))
            time->limit3 = time->limit2 = 1.0e6f;
        // The goal types the objects link to, as the tests check: 5 for rope bridges, 64 for
        // pontoons and 87 for the dam and its river. Each needs 5 credits, so a single finished
        // object moves its goal to 1 without completing it.
        for (int32_t type : {5, 64, 87})
            Goal(type, 5);
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        // Each row is reset and then set to one worker, half a second and one wood. Any job is
        // then affordable with the 20 given below and ends after a short run of frames.
        for (const char* key : {"pontoon", "rope bridge", "Damb", "stone pillar"})
        {
            ObjectInfo& row = BalanceRow(key);
            row.ResetData();
            row.peopleCost = 1;
            row.timeCost = 0.5f;
            row.woodCost = 1;
        }
        Give(20);
        // A few frames let the level settle its workers and counters before a test places
        // anything.
        Step(5);
    }

    // A prototype of the catalogue: the work point below its corner and one footprint per list, each
    // list blocking the given cells (pixel offsets from the placement).
    template <class E>
    ObjectEditor* Prototype(const std::string& name, int32_t variant, const std::vector<std::vector<CellOffset>>& lists)
    {
        // GetOrCreate returns the same prototype for the same name, so calling this again in a
        // loop changes the existing entry instead of adding a second one.
        ObjectEditor* kind = E::GetOrCreate(PoolString(name.c_str()));
        kind->variant = variant;
        // The work and enter points are appended only the first time. A repeated call would
        // otherwise give the prototype duplicate points.
        if (kind->workerPoints.Count() == 0)
        {
            kind->workerPoints.Append({20, 70, 4, false});
            kind->enterPoints.Append({20, 70, 4, false});
        }
        // The footprints are rebuilt on every call. List i is the one the object blocks while its
        // footprintState is i, as the mending tests check after each job.
        kind->usedCells.Clear();
        for (const std::vector<CellOffset>& list : lists)
        {
            kind->usedCells.Append(PoolArray<CellOffset>());
            for (const CellOffset& cell : list)
                kind->usedCells.At(kind->usedCells.Count() - 1).Append(cell);
        }
        return kind;
    }

    // An object of the prototype made by the level's creation switch at the point.
    template <class T>
    T& Put(ObjectEditor* kind, int32_t x, int32_t y, const std::function<void(GameObjectEditor&)>& more = {})
    {
        // The placement comes from the fixture's object set. The optional callback can set a tag
        // or a flag before the object is created, because creation reads the placement.
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = x;
        placement->y = y;
        if (more)
            more(*placement);
        // The object is created, added and registered, and then the map is refreshed. Blocks can
        // then see the first footprint at once, without a frame being stepped.
        Handle<GameObject> made = level->CreateObject(kind, placement);
        level->AddObject(made);
        level->RegisterObject(made);
        CurrentLevelMap()->Refresh(true, false);
        // A prototype that makes some other type fails the check here, naming the wrong type
        // instead of failing in a later field access.
        T* object = dynamic_cast<T*>(made.Get());
        EXPECT_NE(object, nullptr);
        return *object;
    }

    // Whether the cell under the footprint offset of the object is blocked.
    bool Blocks(const GameObject& object, CellOffset offset)
    {
        // FootprintCell turns the pixel offset into a map cell and is false outside the map, where
        // nothing counts as blocked. Bit 0 of the cell's flags marks it as blocked, in a row-major
        // array kColumns wide.
        LevelMap* map = CurrentLevelMap();
        IntPoint cell;
        return map->FootprintCell(object, offset, cell) && (map->cellFlags.At(cell.y * kColumns + cell.x) & 1) != 0;
    }

    // True while the handle is in the level's object list. It shows that an object made alongside
    // another one left together with it.
    bool OnLevel(const Handle<>& object) { return level->objects.IndexOf(object) >= 0; }

    GoalItem& LevelGoal(int32_t type) { return *dynamic_cast<GoalItem*>(LevelGoalItem(type).Get()); }

    // Records one frame's draws. Every six vertices (two triangles) form one quad, and a trailing
    // group of fewer than six is skipped by the loop's bound.
    std::vector<CrossingQuad> Quads(const std::function<void()>& draw)
    {
        std::vector<CrossingQuad> quads;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     draw();
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 6 <= d.vertices.size(); v += 6)
            {
                // The corner starts far out and shrinks to the smallest vertex coordinates. The
                // alpha is read once from the first vertex, as the quad's vertices share one
                // colour.
                CrossingQuad q{1e9f, 1e9f, 0.0f, d.vertices[v].diffuse >> 24};
                float right = -1e9f;
                for (size_t k = v; k < v + 6; ++k)
                {
                    q.x = std::min(q.x, d.vertices[k].x);
                    q.y = std::min(q.y, d.vertices[k].y);
                    right = std::max(right, d.vertices[k].x);
                }
                q.width = right - q.x;
                quads.push_back(q);
            }
        return quads;
    }
    // The alphas in draw order. An object that draws nothing, or only at zero alpha, gives an
    // empty vector.
    std::vector<uint32_t> Alphas(GameObject& object)
    {
        std::vector<uint32_t> alphas;
        for (const CrossingQuad& q : Quads([&] { object.Draw(*queue); }))
            alphas.push_back(q.alpha);
        return alphas;
    }

    // Steps until the condition holds or the limit runs out, and returns the frames stepped.
    // Callers assert on the condition afterwards, because running out is not reported here.
    template <class F> int32_t StepUntil(F done, int32_t limit = 1500)
    {
        int32_t frames = 0;
        while (!done() && frames < limit)
        {
            Step();
            ++frames;
        }
        return frames;
    }

    // The player presses the object where the level's hit test finds it.
    void Press(MapObject& object)
    {
        // Three frames first, so the object has set its reachable and hittable flags for the
        // current state before the checks.
        Step(3);
        ASSERT_TRUE(object.reachable);
        ASSERT_TRUE(object.hittable);
        // The click goes to the centre of the object's bounds and passes through the level's
        // hover, down and up handlers, as a player's click would.
        const FloatPoint at{object.x + object.width / 2.0f, object.y + object.height / 2.0f};
        level->OnMouseHover(at);
        level->OnMouseDown(at, 0);
        level->OnMouseUp(at, 0);
        // Right after the press the job is ordered but not yet begun, and the timer reads 0. It
        // turns positive once the workers start and -1 when they finish.
        ASSERT_EQ(object.WorkTimer, 0.0f);
    }

    // One job by the workers from the press to its end.
    void Job(MapObject& object)
    {
        // Waits for both ends of the work: the timer rising above 0 when it starts, then dropping
        // below 0. It must end at exactly -1, the value a finished job leaves.
        Press(object);
        StepUntil([&] { return object.WorkTimer > 0.0f; });
        ASSERT_GT(object.WorkTimer, 0.0f);
        StepUntil([&] { return object.WorkTimer < 0.0f; });
        ASSERT_EQ(object.WorkTimer, -1.0f);
    }

    // A ten-second build step whose elapsed time stands at the fraction. For example, 0.5 gives
    // elapsed 5 and so a progress of one half in the callbacks.
    static Handle<Task> StepAt(float fraction)
    {
        Handle<Task> step = MakeTask4(Handle<>(), PoolString("build"), 10.0f, 1);
        step->elapsed = fraction * 10.0f;
        return step;
    }

    // Held so TearDown can release the manager that Begin gave the game.
    Handle<AmbientSoundManager> ambience;
};

// ---------------------------------------------------------------------------------------------
// Pontoon

TEST_F(StagedCrossingTest, EachPontoonVariantTakesItsPicturesSettingsLabelAndDust)
{
    // One row per pontoon variant. The positive variants 1 to 3 take their own folders, and 4 to 6
    // take the same folders mirrored. Negative variants are the reversed pontoons, which draw the
    // reversed ghost.
    struct Case
    {
        int32_t variant;
        const char* folder;
        bool mirrored;
        // A member pointer into OtherSettings. The check compares the pontoon's settings with that
        // exact global record.
        MetadataNative::PontoonSettings MetadataNative::OtherSettings::*record;
        const char* label;
        bool reversed;
    };
    using O = MetadataNative::OtherSettings;
    const Case cases[] = {
        {1, "pontoon_30", false, &O::PontoonSettings_30, "30", false},
        {2, "pontoon_45", false, &O::PontoonSettings_45, "45", false},
        {3, "pontoon_60", false, &O::PontoonSettings_60, "60", false},
        {4, "pontoon_30", true, &O::PontoonSettings_120, "120", false},
        {5, "pontoon_45", true, &O::PontoonSettings_135, "135", false},
        {6, "pontoon_60", true, &O::PontoonSettings_150, "150", false},
        {-1, "pontoon_30", false, &O::PontoonSettings_30_r, "30", true},
        {-2, "pontoon_45", false, &O::PontoonSettings_45_r, "30_r", true},
        {-3, "pontoon_60", false, &O::PontoonSettings_60_r, "60_r", true},
        {-4, "pontoon_30", true, &O::PontoonSettings_120_r, "120_r", true},
        {-5, "pontoon_45", true, &O::PontoonSettings_135_r, "135_r", true},
        {-6, "pontoon_60", true, &O::PontoonSettings_150_r, "150_r", true},
    };
    // Each variant gets its own prototype name, is placed at the same point, checked and removed.
    // The next case then starts from an empty spot.
    Begin(5);
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.variant);
        ObjectEditor* kind = Prototype<PontoonEditor>("Objects\\Pontoon " + what, c.variant, {{}, {}, {}, {}});
        Pontoon& p = Put<Pontoon>(kind, 300, 300);
        const std::string folder = std::string(kPontoonFolder) + c.folder + "\\";
        EXPECT_EQ(ResourceOf(p.cellImage), Picture(folder + "cell")) << what;
        EXPECT_EQ(ResourceOf(p.ghostImage), Picture(folder + (c.reversed ? "cell_reversed" : "cell_broken"))) << what;
        EXPECT_EQ(p.cellImage->mirrorX, c.mirrored ? 1 : 0) << what;
        EXPECT_EQ(p.ghostImage->mirrorX, c.mirrored ? 1 : 0) << what;
        ASSERT_NE(p.settings.Get(), nullptr) << what;
        EXPECT_EQ(p.settings->native, &(MetadataNative::gMetadata.Objects.OtherSettings.*c.record)) << what;
        EXPECT_EQ(std::string(p.angleLabel.CStr()), c.label) << what;
        EXPECT_EQ(p.reversed, c.reversed) << what;
        // The dust's prototype name is built from the variant's label, as
        // "Objects\\Pontoon_<label>\\BuildDustSmall".
        EXPECT_EQ(p.dust->placementSource,
                  GetGameObjectEditor(PoolString((std::string("Objects\\Pontoon_") + c.label + "\\BuildDustSmall").c_str())))
            << what;
        EXPECT_EQ(p.Info, &BalanceRow("pontoon")) << what;
        EXPECT_EQ(std::string(p.InfoKey.CStr()), "pontoon info") << what;
        // Every variant links to goal 64 and starts on its first footprint.
        EXPECT_EQ(p.goalLink.Get(), LevelGoalItem(64).Get()) << what;
        EXPECT_EQ(p.footprintState, 0) << what;
        // Removing the object by its own handle's index leaves the level as it was before the
        // case.
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(p.ownHandle)));
    }
}

TEST_F(StagedCrossingTest, APontoonDrawsItsClockAndWavesFromSevenSeededDrawsInOrder)
{
    Begin(5);
    ObjectEditor* kind = Prototype<PontoonEditor>("Objects\\Pontoon_30", 1, {{}, {}, {}, {}});
    // The seed is fixed before the pontoon is created, so the draws it takes at creation can be
    // replayed.
    gMemoryManager->randomSeed = 777;
    Pontoon& p = Put<Pontoon>(kind, 300, 300);
    const uint32_t after = gMemoryManager->randomSeed;

    // The same seed again, and the seven draws in the pontoon's order: the clock, then a phase and
    // an amplitude for each of the three waves. The second and third phases are computed from the
    // values named here, so the expected numbers follow the pontoon's arithmetic exactly.
    gMemoryManager->randomSeed = 777;
    const float pi = 3.14159265f;
    const float clock = RandomFloat(0.0f, pi);
    const float phase1 = RandomFloat(-pi / 3.0f, pi / 3.0f);
    const float amplitude1 = RandomFloat(1.0f, 1.5f);
    const float phase2 = amplitude1 + RandomFloat(-pi / 3.0f, pi / 3.0f);
    const float amplitude2 = RandomFloat(1.0f, 1.5f);
    const float phase3 = phase2 + RandomFloat(-pi / 3.0f, pi / 3.0f);
    const float amplitude3 = RandomFloat(1.0f, 1.5f);
    // The same seed after the replay shows that the pontoon took exactly these seven draws and no
    // others.
    EXPECT_EQ(gMemoryManager->randomSeed, after);
    EXPECT_EQ(p.bobClock, clock);
    EXPECT_EQ(p.phase[0], phase1);
    EXPECT_EQ(p.amplitude[0], amplitude1);
    EXPECT_EQ(p.phase[1], phase2);
    EXPECT_EQ(p.amplitude[1], amplitude2);
    EXPECT_EQ(p.phase[2], phase3);
    EXPECT_EQ(p.amplitude[2], amplitude3);

    // The clock runs at two radians a second.
    const float before = p.bobClock;
    Step(10);
    // Ten frames of kStep seconds at two radians a second.
    EXPECT_NEAR(p.bobClock - before, 2.0f * 10 * kStep, 1e-4f);
    // The bounds are the union of the three cells.
    EXPECT_EQ(p.x, 295.0f);
    EXPECT_EQ(p.y, 297.0f);
    EXPECT_EQ(p.width, 160.0f);
    EXPECT_EQ(p.height, 40.0f);
}

TEST_F(StagedCrossingTest, PontoonCellsAreDrawnInTheOrderOfTheirStageForNormalAndReversedPontoons)
{
    // Per stage, back to front: B built / G ghost, the cell whose offset it takes, the cell whose
    // wave it bobs with, and f when it fades in with the work.
    struct Cell
    {
        // 'B' for the built picture (40 wide) and 'G' for the ghost (30 wide).
        char image;
        // 1 to 3: the cell whose settings offset sets the quad's position.
        int32_t offset;
        // 1 to 3: which of the three phase and amplitude pairs gives the cell its bob.
        int32_t wave;
        bool faded;
    };
    using Cells = std::vector<Cell>;
    // For the normal pontoon, the ghost of the next cell is drawn behind the built ones, and only
    // the two cells of the current job fade. When finished, the outer cells swap waves: cell 3
    // bobs with wave 1 and cell 1 with wave 3.
    const Cells normal[4] = {
        {{'G', 2, 2, true}, {'G', 1, 1, false}, {'B', 1, 1, true}},
        {{'G', 3, 3, true}, {'G', 2, 2, false}, {'B', 2, 2, true}, {'B', 1, 1, false}},
        {{'G', 3, 3, false}, {'B', 3, 3, true}, {'B', 2, 2, false}, {'B', 1, 1, false}},
        {{'B', 3, 1, false}, {'B', 2, 2, false}, {'B', 1, 3, false}},
    };
    // The reversed pontoon draws the same cells front to back in the opposite order, with the
    // faded ghost and the faded built cell still the ones of the current job.
    const Cells reversed[4] = {
        {{'G', 1, 1, false}, {'G', 2, 2, true}, {'B', 1, 1, true}},
        {{'G', 2, 2, false}, {'G', 3, 3, true}, {'B', 1, 1, false}, {'B', 2, 2, true}},
        {{'G', 3, 3, false}, {'B', 1, 1, false}, {'B', 2, 2, false}, {'B', 3, 3, true}},
        {{'B', 1, 3, false}, {'B', 2, 2, false}, {'B', 3, 1, false}},
    };
    Begin(5);
    // Copies of the offsets SetUp writes into the settings of variants 1 and -2.
    const float offsetX[3] = {0.0f, 60.0f, 120.0f};
    const float offsetY[3] = {0.0f, 10.0f, 20.0f};
    for (int32_t variant : {1, -2})
    {
        ObjectEditor* kind = Prototype<PontoonEditor>("Objects\\Pontoon " + std::to_string(variant), variant,
                                                      {{}, {}, {}, {}});
        Pontoon& p = Put<Pontoon>(kind, 300, 300);
        // Waves told apart by the height they give the cell.
        p.bobClock = 0.3f;
        p.phase[0] = 0.0f;
        p.phase[1] = 1.0f;
        p.phase[2] = 2.0f;
        p.amplitude[0] = 1.0f;
        p.amplitude[1] = 1.5f;
        p.amplitude[2] = 1.25f;
        // At half progress a fading cell draws at 0.5 * 255 = 127.5, kept as 127. The others draw
        // at 255.
        p.stageProgress = 0.5f;
        for (int32_t stage = 0; stage < 4; ++stage)
        {
            p.stage = stage;
            const std::string what = std::to_string(variant) + " stage " + std::to_string(stage);
            const Cells& expected = (variant < 0 ? reversed : normal)[stage];
            const std::vector<CrossingQuad> quads = Quads([&] { p.Draw(*queue); });
            ASSERT_EQ(quads.size(), expected.size()) << what;
            for (size_t i = 0; i < quads.size(); ++i)
            {
                const Cell& e = expected[i];
                const int32_t k = e.wave - 1;
                // The bob the expected wave would give. A cell drawn with a different wave misses
                // by far more than the 0.01 allowed.
                const float bob = std::sin(p.phase[k] + p.bobClock) * p.amplitude[k];
                EXPECT_NEAR(quads[i].width, e.image == 'B' ? 40.0f : 30.0f, 0.01f) << what << " #" << i;
                EXPECT_NEAR(quads[i].x, 300.0f + offsetX[e.offset - 1] - 5.0f, 0.01f) << what << " #" << i;
                EXPECT_NEAR(quads[i].y, 300.0f + offsetY[e.offset - 1] + bob - 3.0f, 0.01f) << what << " #" << i;
                EXPECT_EQ(quads[i].alpha, e.faded ? 127u : 255u) << what << " #" << i;
            }
            // The highlight pass: only the ghost of the cell to build, unfaded; a finished one whole.
            queue->SetBlendPreset(&BlendAdditive);
            const std::vector<CrossingQuad> highlight = Quads([&] { p.Draw(*queue); });
            queue->SetBlendPreset(nullptr);
            if (stage < 3)
            {
                ASSERT_EQ(highlight.size(), 1u) << what;
                EXPECT_NEAR(highlight[0].width, 30.0f, 0.01f) << what;
                EXPECT_NEAR(highlight[0].x, 300.0f + offsetX[stage] - 5.0f, 0.01f) << what;
            }
            else
                EXPECT_EQ(highlight.size(), 3u) << what;
        }
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(p.ownHandle)));
    }
}

TEST_F(StagedCrossingTest, WorkersBuildAPontoonCellByCellThroughItsStagePrototypes)
{
    Begin(5);
    // Each footprint lets one more cell through: the first blocks all three, the last none.
    const CellOffset a{5, 5}, b{65, 15}, c{125, 25};
    // The first footprint blocks all three cell points, and each later one lets one more through.
    // After job j, cells 0 to j are open.
    const std::vector<std::vector<CellOffset>> lists = {{a, b, c}, {b, c}, {c}, {}};
    ObjectEditor* kind = Prototype<PontoonEditor>("Objects\\Pontoon_45_r", -2, lists);
    // The stage prototypes must exist under the names the pontoon changes to, or the swap after a
    // job has no editor to take.
    Prototype<PontoonEditor>("Objects\\Pontoon_45_r_b", -2, lists);
    Prototype<PontoonEditor>("Objects\\Pontoon_45_r_c", -2, lists);
    Pontoon& p = Put<Pontoon>(kind, 300, 300);
    const auto blocked = [&]
    { return std::vector<bool>{Blocks(p, a), Blocks(p, b), Blocks(p, c)}; };
    EXPECT_EQ(blocked(), (std::vector<bool>{true, true, true}));

    // The base name gets "_b" after the first job and "_c" after the second. The third job keeps
    // "_c".
    const std::vector<std::string> names = {"Objects\\Pontoon_45_r_b", "Objects\\Pontoon_45_r_c", "Objects\\Pontoon_45_r_c"};
    // The dust prototypes come from the label "30_r" that variant -2 carries, with the same stage
    // suffix as the pontoon's own prototype.
    const std::vector<std::string> dusts = {"Objects\\Pontoon_30_r\\BuildDustSmall_b",
                                            "Objects\\Pontoon_30_r\\BuildDustSmall_c",
                                            "Objects\\Pontoon_30_r\\BuildDustSmall_c"};
    for (int32_t job = 0; job < 3; ++job)
    {
        const std::string what = "job " + std::to_string(job + 1);
        ParticlesObject* dust = p.dust.Get();
        // Counts the finish sound before the job. Only the third job, the one that completes the
        // pontoon, must add one.
        const int32_t finishes = Count("work_finish");
        Press(p);
        StepUntil([&] { return p.WorkTimer > 0.0f; });
        Step();
        // While the work runs: no click, the dust up, the cell fading in by the work.
        EXPECT_FALSE(p.NormalSelectable) << what;
        EXPECT_FALSE(p.hittable) << what;
        EXPECT_EQ(dust->started, 1) << what;
        // During the work the cell's fade follows the work timer one for one.
        EXPECT_EQ(p.stageProgress, p.WorkTimer) << what;
        StepUntil([&] { return p.WorkTimer < 0.0f; });
        EXPECT_EQ(p.stage, job + 1) << what;
        EXPECT_EQ(p.footprintState, job + 1) << what;
        EXPECT_EQ(p.stageProgress, 0.0f) << what;
        EXPECT_EQ(dust->started, 0) << what;
        EXPECT_EQ(EditorName(p.editorRecord), names[size_t(job)]) << what;
        EXPECT_EQ(Count("work_finish") - finishes, job == 2 ? 1 : 0) << what;
        if (job < 2)
        {
            // The first two jobs each swap in a new dust object for the next stage's prototype.
            // The pointer taken before the press then refers to the old one.
            EXPECT_NE(p.dust.Get(), dust) << what;
            EXPECT_EQ(p.dust->placementSource, GetGameObjectEditor(PoolString(dusts[size_t(job)].c_str()))) << what;
            EXPECT_TRUE(p.NormalSelectable) << what;
        }
        // Cells after the finished job's cell stay shut, and all before it are open.
        std::vector<bool> open(3, true);
        for (int32_t cell = job + 1; cell < 3; ++cell)
            open[size_t(cell)] = false;
        for (int32_t cell = 0; cell < 3; ++cell)
            EXPECT_EQ(blocked()[size_t(cell)], !open[size_t(cell)]) << what << " cell " << cell;
    }
    // The third cell: the pontoon goal once, no more clicks, the finish sound.
    EXPECT_EQ(LevelGoal(64).GetProgress(), 1);
    EXPECT_EQ(p.goalLink.Get(), nullptr);
    EXPECT_FALSE(p.NormalSelectable);
    EXPECT_FALSE(p.blocking);
    Step(5);
    EXPECT_FALSE(p.hittable);
    EXPECT_EQ(LevelGoal(64).GetProgress(), 1);
}

TEST_F(StagedCrossingTest, APontoonOutsideTheCatalogueDrawsNothingAndIsATenPixelBox)
{
    Begin(5);
    // Variants 0, 7 and -7 have no row in the catalogue. They get no settings and draw nothing,
    // and their bounds fall back to a 10 by 10 box at the placement point.
    for (int32_t variant : {0, 7, -7})
    {
        Pontoon& p = Put<Pontoon>(Prototype<PontoonEditor>("Objects\\Pontoon odd " + std::to_string(variant), variant,
                                                           {{}, {}, {}, {}}),
                                  200, 210);
        Step(2);
        EXPECT_EQ(p.settings.Get(), nullptr);
        EXPECT_TRUE(Quads([&] { p.Draw(*queue); }).empty());
        EXPECT_EQ(p.x, 200.0f);
        EXPECT_EQ(p.y, 210.0f);
        EXPECT_EQ(p.width, 10.0f);
        EXPECT_EQ(p.height, 10.0f);
        // The stage swap of a nameless prototype still goes through.
        p.editorRecord = nullptr;
        p.OnWorkDone(StepAt(1.0f));
        p.OnWorkDone(StepAt(1.0f));
        EXPECT_EQ(EditorName(p.editorRecord), "_c");
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(p.ownHandle)));
    }
    // A name with no stage suffix, such as "x", becomes just "_c". A name ending in "_b" has the
    // suffix replaced, giving "Objects\\Pontoon_45_c".
    EXPECT_EQ(std::string(StagePrototypeName(PoolString("x"), 2).CStr()), "_c");
    EXPECT_EQ(std::string(StagePrototypeName(PoolString("Objects\\Pontoon_45_b"), 2).CStr()), "Objects\\Pontoon_45_c");
}

// ---------------------------------------------------------------------------------------------
// Rope bridge

TEST_F(StagedCrossingTest, EachRopeBridgeVariantTakesItsAnglesPicturesAndLabel)
{
    struct Case
    {
        int32_t variant;
        const char* folder;
        const char* repaired;
        bool mirrored;
        const char* label;
    };
    // Variants 2 and 4 take the 150 folder for their stage pictures but the 30 folder for the
    // repaired one. Variants 3 and 4 are mirrored and carry the labels 210 and 60.
    const Case cases[] = {
        {0, "0", "0", false, "0"},       {1, "30", "30", false, "30"},  {2, "150", "30", false, "150"},
        {3, "30", "30", true, "210"},    {4, "150", "30", true, "60"},
    };
    Begin(5);
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.variant);
        RopeBridge& r =
            Put<RopeBridge>(Prototype<RopeBridgeEditor>("Objects\\RopeBridge " + what, c.variant, {{}, {}, {}, {}}), 300, 300);
        const std::string folder = std::string(kRopeFolder) + c.folder + "\\";
        EXPECT_EQ(ResourceOf(r.brokenImage), Picture(folder + "broken")) << what;
        EXPECT_EQ(ResourceOf(r.firstImage), Picture(folder + "first")) << what;
        EXPECT_EQ(ResourceOf(r.secondImage), Picture(folder + "second")) << what;
        EXPECT_EQ(ResourceOf(r.repairedImage), Picture(std::string(kRopeFolder) + c.repaired + "\\repaired")) << what;
        for (const Handle<Animation>* image : {&r.brokenImage, &r.firstImage, &r.secondImage, &r.repairedImage})
            EXPECT_EQ((*image)->mirrorX, c.mirrored ? 1 : 0) << what;
        EXPECT_EQ(std::string(r.angleLabel.CStr()), c.label) << what;
        EXPECT_EQ(r.dust->placementSource,
                  GetGameObjectEditor(PoolString((std::string("Objects\\RopeBridge_") + c.label + "\\BuildDustSmall").c_str())))
            << what;
        // The dust is drawn one layer above the bridge.
        EXPECT_EQ(r.dust->layer, r.layer + 1) << what;
        EXPECT_EQ(r.Info, &BalanceRow("rope bridge")) << what;
        EXPECT_EQ(std::string(r.InfoKey.CStr()), "rope bridge info") << what;
        EXPECT_EQ(r.goalLink.Get(), LevelGoalItem(5).Get()) << what;
        // Bounds of the repaired picture in every stage.
        EXPECT_EQ(r.width, 56.0f) << what;
        // Only a bridge tagged "shake" on level 22 gets quake dust.
        EXPECT_EQ(r.quakeDust.Get(), nullptr) << what;
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(r.ownHandle)));
    }
    // A variant no prototype carries: nothing drawn, nothing to order, no failure.
    RopeBridge& odd = Put<RopeBridge>(Prototype<RopeBridgeEditor>("Objects\\RopeBridge odd", 9, {{}, {}, {}, {}}), 300, 300);
    Step(3);
    EXPECT_FALSE(odd.hittable);
    EXPECT_TRUE(Quads([&] { odd.Draw(*queue); }).empty());
    odd.OnWorkDone(StepAt(1.0f));
    Step();
}

TEST_F(StagedCrossingTest, AropeBridgeCrossFadesStageByStage)
{
    Begin(5);
    RopeBridge& r = Put<RopeBridge>(Prototype<RopeBridgeEditor>("Objects\\RopeBridge_30", 1, {{}, {}, {}, {}}), 300, 300);
    const float widths[4] = {50.0f, 52.0f, 54.0f, 56.0f};
    for (int32_t stage = 0; stage < 4; ++stage)
    {
        // The stages are set directly. The draws alone show which pictures a stage uses.
        r.stage = stage;
        // Between jobs the finished stage alone, at full opacity.
        r.stageProgress = 0.0f;
        std::vector<CrossingQuad> quads = Quads([&] { r.Draw(*queue); });
        ASSERT_EQ(quads.size(), 1u) << stage;
        EXPECT_NEAR(quads[0].width, widths[stage], 0.01f) << stage;
        EXPECT_EQ(quads[0].alpha, 255u) << stage;
        if (stage == 3)
            break;
        // Half way: the shared progress hook moves the stage progress and the work timer.
        Pontoon::CallOnWorkProgress(&r, StepAt(0.5f));
        EXPECT_EQ(r.stageProgress, 0.5f);
        EXPECT_EQ(r.WorkTimer, 0.5f);
        quads = Quads([&] { r.Draw(*queue); });
        ASSERT_EQ(quads.size(), 2u) << stage;
        EXPECT_NEAR(quads[0].width, widths[stage], 0.01f) << stage;
        EXPECT_NEAR(quads[1].width, widths[stage + 1], 0.01f) << stage;
        // At half progress the stage's picture and the next one both draw at 127.
        EXPECT_EQ(quads[0].alpha, 127u) << stage;
        EXPECT_EQ(quads[1].alpha, 127u) << stage;
    }
    // A step without a duration: -1, which the alpha rule wraps.
    r.stage = 0;
    // A zero duration makes the progress -1. The current picture's (1 - p) * 255 = 510 and the
    // next one's p * 255 = -255 keep only their low byte, 254 and 1.
    Pontoon::CallOnWorkProgress(&r, MakeTask4(Handle<>(), PoolString("build"), 0.0f, 1));
    EXPECT_EQ(r.stageProgress, -1.0f);
    EXPECT_EQ(Alphas(r), (std::vector<uint32_t>{254u, 1u}));
}

TEST_F(StagedCrossingTest, WorkersMendARopeBridgeInThreeJobsAndItCountsAsABridge)
{
    Begin(5);
    // The three footprint points, with the same plan as the pontoon: each job opens one more.
    const CellOffset a{5, 5}, b{20, 15}, c{45, 25};
    const std::vector<std::vector<CellOffset>> lists = {{a, b, c}, {b, c}, {c}, {}};
    ObjectEditor* kind = Prototype<RopeBridgeEditor>("Objects\\RopeBridge_30", 1, lists);
    Prototype<RopeBridgeEditor>("Objects\\RopeBridge_30_b", 1, lists);
    Prototype<RopeBridgeEditor>("Objects\\RopeBridge_30_c", 1, lists);
    RopeBridge& r = Put<RopeBridge>(kind, 300, 300);
    const std::vector<std::string> names = {"Objects\\RopeBridge_30_b", "Objects\\RopeBridge_30_c", "Objects\\RopeBridge_30_c"};
    for (int32_t job = 0; job < 3; ++job)
    {
        const std::string what = "job " + std::to_string(job + 1);
        ParticlesObject* dust = r.dust.Get();
        // "bridge_ready" must sound only when the third job completes the bridge.
        const int32_t ready = Count("bridge_ready");
        Press(r);
        StepUntil([&] { return r.WorkTimer > 0.0f; });
        EXPECT_FALSE(r.NormalSelectable) << what;
        EXPECT_EQ(dust->started, 1) << what;
        StepUntil([&] { return r.WorkTimer < 0.0f; });
        EXPECT_EQ(r.stage, job + 1) << what;
        EXPECT_EQ(r.footprintState, job + 1) << what;
        EXPECT_EQ(EditorName(r.editorRecord), names[size_t(job)]) << what;
        // The first cell opens after the first job, the second after the second, and the third
        // after the last.
        EXPECT_FALSE(Blocks(r, a)) << what;
        EXPECT_EQ(Blocks(r, b), job < 1) << what;
        EXPECT_EQ(Blocks(r, c), job < 2) << what;
        EXPECT_EQ(Count("bridge_ready") - ready, job == 2 ? 1 : 0) << what;
        if (job < 2)
        {
            EXPECT_EQ(r.dust->placementSource,
                      GetGameObjectEditor(PoolString(job == 0 ? "Objects\\RopeBridge_30\\BuildDustSmall_b"
                                                              : "Objects\\RopeBridge_30\\BuildDustSmall_c")))
                << what;
        }
    }
    // The finished bridge counts once for the bridge goal, 5, and then stays closed to clicks and
    // open to walkers.
    EXPECT_EQ(LevelGoal(5).GetProgress(), 1);
    EXPECT_FALSE(r.NormalSelectable);
    EXPECT_FALSE(r.blocking);
    Step(3);
    EXPECT_FALSE(r.hittable);
    EXPECT_EQ(Alphas(r), std::vector<uint32_t>{255u});
}

TEST_F(StagedCrossingTest, OnLevelTwentyTwoAShakeRopeBridgeFallsAtTheFirstHarmfulQuakeOnly)
{
    Begin(22);
    const std::vector<std::vector<CellOffset>> lists = {{{5, 5}}, {{5, 5}}, {{5, 5}}, {}};
    ObjectEditor* kind = Prototype<RopeBridgeEditor>("Objects\\RopeBridge_30", 1, lists);
    for (const char* stage : {"Objects\\RopeBridge_30_b", "Objects\\RopeBridge_30_c"})
        Prototype<RopeBridgeEditor>(stage, 1, lists);
    // The tag "shake" on level 22 gives this bridge its quake dust. The untagged one beside it
    // gets none.
    RopeBridge& shaken = Put<RopeBridge>(kind, 300, 300, [](GameObjectEditor& p) { p.tag = PoolString("shake"); });
    RopeBridge& plain = Put<RopeBridge>(kind, 500, 300);
    ASSERT_NE(shaken.quakeDust.Get(), nullptr);
    EXPECT_EQ(shaken.quakeDust->placementSource, GetGameObjectEditor(PoolString("Objects\\RopeBridge_lvl_22")));
    EXPECT_EQ(plain.quakeDust.Get(), nullptr);
    // Mended whole first.
    for (int32_t job = 0; job < 3; ++job)
        shaken.OnWorkDone(StepAt(1.0f));
    Step();
    EXPECT_FALSE(Blocks(shaken, {5, 5}));

    // A harmless quake: dust at the middle, the bridge stands.
    level->quakeFlag = true;
    level->StartEarthquake(1.0f);
    Step(2);
    EXPECT_EQ(shaken.quakeDust->started, 1);
    EXPECT_EQ(shaken.quakeDust->offsetX, shaken.x + shaken.width / 2.0f);
    EXPECT_EQ(shaken.quakeDust->DrawOrderKey(), shaken.DrawOrderKey() + 1.0f);
    StepUntil([&] { return !level->quakeActive; });
    Step();
    EXPECT_EQ(shaken.quakeDust->started, 0);
    EXPECT_TRUE(shaken.visible);
    EXPECT_EQ(shaken.stage, 3);

    // The first harmful one: gone, blocking and unclickable, repaired or not; the others stand.
    level->quakeFlag = false;
    level->StartEarthquake(1.0f);
    Step();
    EXPECT_TRUE(shaken.brokenByQuake);
    EXPECT_FALSE(shaken.visible);
    EXPECT_EQ(shaken.stage, 0);
    EXPECT_EQ(shaken.footprintState, 0);
    EXPECT_TRUE(Blocks(shaken, {5, 5}));
    EXPECT_FALSE(shaken.NormalSelectable);
    EXPECT_TRUE(Quads([&] { shaken.Draw(*queue); }).empty());
    EXPECT_TRUE(plain.visible);
    // Once: a later stage change is not undone again.
    shaken.footprintState = 2;
    Step(3);
    EXPECT_EQ(shaken.footprintState, 2);
    Step(3);
    EXPECT_FALSE(shaken.hittable);
}

// A blow while the workers mend the bridge withdraws the repair: the bridge crumbles, stays shut
// and takes a press again, and the repair's price comes back.
TEST_F(StagedCrossingTest, ATrollBlowDuringARepairLeavesTheBridgeShutAndPressable)
{
    Begin(5);
    // One worker, two seconds and three wood, so the job runs long enough to break it part way
    // through.
    ObjectInfo& row = BalanceRow("bridge");
    row.ResetData();
    row.peopleCost = 1;
    row.timeCost = 2.0f;
    row.woodCost = 3;
    Bridge& bridge = Put<Bridge>(Prototype<BridgeEditor>("Objects\\Bridge_0", 1, {{{5, 5}}, {}}), 300, 300,
                                 [](GameObjectEditor& p) { p.tag = PoolString("drop"); });
    // The stock of wood before the press. The press takes the 3 at once, and the break must give
    // them back.
    const float wood = level->Counter(Level::WoodCounter).amount.target;
    Press(bridge);
    StepUntil([&] { return bridge.repairProgress > 0.3f; });
    ASSERT_GT(bridge.repairProgress, 0.3f);
    ASSERT_LT(bridge.repairProgress, 1.0f);
    EXPECT_EQ(level->Counter(Level::WoodCounter).amount.target, wood - 3.0f);
    // The break withdraws the job: the timer goes to -1 and no job stays queued for the bridge.
    bridge.Break();
    EXPECT_EQ(bridge.WorkTimer, -1.0f);
    EXPECT_EQ(QueuedJob(bridge), nullptr);
    EXPECT_EQ(level->Counter(Level::WoodCounter).amount.target, wood);
    // Well past the crumble and the time the repair would have taken.
    Step(int32_t(8.0f / kStep));
    EXPECT_FALSE(bridge.breaking);
    EXPECT_EQ(bridge.repairProgress, 0.0f);
    EXPECT_EQ(bridge.footprintState, 0);
    EXPECT_TRUE(bridge.blocking);
    EXPECT_TRUE(Blocks(bridge, {5, 5}));
    EXPECT_TRUE(bridge.NormalSelectable);
    // Mended again from the start.
    Job(bridge);
    EXPECT_EQ(bridge.footprintState, 1);
    EXPECT_FALSE(Blocks(bridge, {5, 5}));
}

// The first harmful quake brings a rope bridge down under its workers: the job is withdrawn, and
// the bridge stays gone, shut and without a click.
TEST_F(StagedCrossingTest, OnLevelTwentyTwoAShakeRopeBridgeCollapsingUnderAJobStaysGone)
{
    Begin(22);
    // Three seconds per job, so the quake lands in the middle of the first stage's work.
    BalanceRow("rope bridge").timeCost = 3.0f;
    const std::vector<std::vector<CellOffset>> lists = {{{5, 5}}, {{5, 5}}, {{5, 5}}, {}};
    ObjectEditor* kind = Prototype<RopeBridgeEditor>("Objects\\RopeBridge_30", 1, lists);
    for (const char* stage : {"Objects\\RopeBridge_30_b", "Objects\\RopeBridge_30_c"})
        Prototype<RopeBridgeEditor>(stage, 1, lists);
    RopeBridge& r = Put<RopeBridge>(kind, 300, 300, [](GameObjectEditor& p) { p.tag = PoolString("shake"); });
    // The wood before the press, which must be back after the collapse withdraws the job.
    const float wood = level->Counter(Level::WoodCounter).amount.target;
    Press(r);
    StepUntil([&] { return r.stageProgress > 0.2f; });
    ASSERT_GT(r.stageProgress, 0.2f);
    level->quakeFlag = false;
    level->StartEarthquake(1.0f);
    Step();
    ASSERT_TRUE(r.brokenByQuake);
    EXPECT_EQ(r.WorkTimer, -1.0f);
    EXPECT_EQ(QueuedJob(r), nullptr);
    EXPECT_EQ(level->Counter(Level::WoodCounter).amount.target, wood);
    Step(int32_t(6.0f / kStep));
    EXPECT_EQ(r.stage, 0);
    EXPECT_EQ(r.footprintState, 0);
    EXPECT_TRUE(Blocks(r, {5, 5}));
    EXPECT_FALSE(r.NormalSelectable);
    EXPECT_FALSE(r.hittable);
    EXPECT_TRUE(Quads([&] { r.Draw(*queue); }).empty());
    // A done callback that comes late mends nothing.
    r.OnWorkDone(StepAt(1.0f));
    EXPECT_EQ(r.stage, 0);
    EXPECT_EQ(r.footprintState, 0);
    EXPECT_FALSE(r.NormalSelectable);
    EXPECT_TRUE(Blocks(r, {5, 5}));
}

// ---------------------------------------------------------------------------------------------
// Dam and river

class DamTest : public StagedCrossingTest
{
protected:
    // Both halves, the river tagged "ford", and a bridge, fire place and chest of that tag and of none.
    void Lay()
    {
        // The halves stand at 200 and 600 on row 400. The river tagged "ford" lies between them
        // and blocks one cell through its second footprint.
        left = &Put<Damb>(Prototype<DambEditor>("Objects\\dam_left_0", 0, {{{5, 5}}, {}}), 200, 400);
        right = &Put<Damb>(Prototype<DambEditor>("Objects\\dam_right_0", 1, {{{5, 5}}, {}}), 600, 400);
        river = &Put<DambWater>(Prototype<DambWaterEditor>("Objects\\patches_05l_04", 0, {{}, {{60, 45}}}), 250, 380,
                                [](GameObjectEditor& p) { p.tag = PoolString("ford"); });
        for (const char* tag : {"ford", ""})
        {
            // An empty tag puts the untagged set on row 200, and "ford" puts the tagged set on row
            // 550. Index 0 of each vector is therefore the tagged object and index 1 the untagged
            // one.
            const int32_t y = tag[0] == 0 ? 200 : 550;
            ObjectEditor* bridgeKind = Prototype<BridgeEditor>("Objects\\Bridge_0", 1, {{}, {}});
            bridges.push_back(&Put<Bridge>(bridgeKind, 300, y, [&](GameObjectEditor& p) { p.tag = PoolString(tag); }));
            // Kinds 19 and 41 are the fire place and the chest.
            fires.push_back(&Put<Fire>(Kind(19), 400, y, [&](GameObjectEditor& p) { p.tag = PoolString(tag); }));
            chests.push_back(&Put<TreasureChest>(Kind(41), 500, y, [&](GameObjectEditor& p) { p.tag = PoolString(tag); }));
        }
    }

    // Filled by Lay. The vectors are appended to, so a second Lay in one test needs them cleared
    // first.
    Damb* left = nullptr;
    Damb* right = nullptr;
    DambWater* river = nullptr;
    std::vector<Bridge*> bridges;
    std::vector<Fire*> fires;
    std::vector<TreasureChest*> chests;
};

TEST_F(DamTest, TheRiverHidesItsTagUntilBothHalvesStandThenDriesAndGivesThemBack)
{
    Begin(5);
    Lay();
    // The river is drawn below the objects, on layer -1. Its position is the placement plus the
    // patch's box offset: (250 + 10, 380 + 20).
    EXPECT_EQ(river->layer, -1);
    EXPECT_EQ(river->x, 260.0f);
    EXPECT_EQ(river->y, 400.0f);
    EXPECT_EQ(river->width, 300.0f);
    EXPECT_EQ(river->goalLink.Get(), LevelGoalItem(87).Get());
    EXPECT_EQ(left->goalLink.Get(), LevelGoalItem(87).Get());
    EXPECT_EQ(std::string(left->InfoKey.CStr()), "left damb info");
    EXPECT_EQ(std::string(right->InfoKey.CStr()), "right damb info");
    EXPECT_EQ(left->Info, &BalanceRow("Damb"));
    EXPECT_EQ(ResourceOf(right->builtImage), Picture(std::string(kDamFolder) + "dam_right_1"));
    EXPECT_EQ(left->dust->placementSource, GetGameObjectEditor(PoolString("objects\\questitems\\damb\\dam_Particles_left")));
    EXPECT_TRUE(OnLevel(Handle<>::FromIndex(left->dust->ownHandle)));
    // The chest's hit and glow flags are set first, to show that the river hides the chest without
    // clearing them.
    chests[0]->hittable = chests[0]->glowOnHover = true;

    // From the first update: the tagged ones are out of play, the river blocks its second footprint.
    river->Update(kStep);
    EXPECT_FALSE(bridges[0]->visible);
    EXPECT_FALSE(bridges[0]->NormalSelectable);
    EXPECT_FALSE(bridges[0]->hittable);
    EXPECT_FALSE(bridges[0]->glowOnHover);
    EXPECT_FALSE(fires[0]->inPlay);
    EXPECT_FALSE(fires[0]->NormalSelectable);
    EXPECT_FALSE(fires[0]->hittable);
    EXPECT_FALSE(fires[0]->glowOnHover);
    EXPECT_FALSE(chests[0]->visible);
    EXPECT_FALSE(chests[0]->NormalSelectable);
    // The chest keeps its own hit and glow flags.
    EXPECT_TRUE(chests[0]->hittable);
    EXPECT_TRUE(chests[0]->glowOnHover);
    EXPECT_TRUE(bridges[1]->visible);
    EXPECT_TRUE(fires[1]->inPlay);
    EXPECT_TRUE(chests[1]->visible);
    EXPECT_EQ(river->footprintState, 1);
    EXPECT_TRUE(Blocks(*river, {60, 45}));
    // Full, the dry patch is drawn fully transparent: nothing reaches the screen.
    EXPECT_TRUE(Alphas(*river).empty());

    // Both halves by the workers, the right one first.
    const int32_t finishes = Count("work_finish");
    // One finished half alone does not shoal the river. The half only plays the finish sound,
    // keeps its picture at full progress and drops its goal link.
    Job(*right);
    EXPECT_EQ(Count("river_shoaled"), 0);
    EXPECT_EQ(Count("work_finish") - finishes, 1);
    EXPECT_EQ(right->footprintState, 1);
    EXPECT_EQ(right->stageProgress, 1.0f);
    EXPECT_FALSE(right->NormalSelectable);
    EXPECT_EQ(right->goalLink.Get(), nullptr);
    EXPECT_EQ(LevelGoal(87).GetProgress(), 0);
    EXPECT_FALSE(river->drying);
    // The second half shoals the river, credits goal 87 once and starts the drying.
    Job(*left);
    EXPECT_EQ(Count("river_shoaled"), 1);
    EXPECT_EQ(LevelGoal(87).GetProgress(), 1);
    EXPECT_TRUE(river->drying);
    EXPECT_EQ(river->goalLink.Get(), nullptr);

    // The dry patch comes in at a quarter a second; the tagged ones come back when it is opaque.
    const float before = river->dryFade;
    Step(10);
    // The dry patch fades in at 0.25 a second.
    EXPECT_NEAR(river->dryFade - before, 0.25f * 10 * kStep, 1e-4f);
    const float dry = river->dryFade;
    // The drawn alpha is the square root of the fade times 255, kept to its low byte. For example,
    // a fade of 0.04 gives 0.2 * 255 = 51.
    EXPECT_EQ(Alphas(*river), (std::vector<uint32_t>{uint32_t(int32_t(std::sqrt(dry) * 255.0f) & 255)}));
    // Once the fade reaches 1, the tagged bridge, fire place and chest come back into play and the
    // river counts as dried.
    StepUntil([&] { return river->dryFade >= 1.0f; });
    EXPECT_TRUE(bridges[0]->visible);
    EXPECT_TRUE(bridges[0]->NormalSelectable);
    EXPECT_TRUE(fires[0]->inPlay);
    EXPECT_TRUE(chests[0]->visible);
    EXPECT_TRUE(chests[0]->NormalSelectable);
    EXPECT_TRUE(river->dried);
    // Once: what the player does to them afterwards stays.
    bridges[0]->visible = false;
    Step(5);
    EXPECT_FALSE(bridges[0]->visible);
    EXPECT_EQ(LevelGoal(87).GetProgress(), 1);
    EXPECT_EQ(Count("river_shoaled"), 1);
}

TEST_F(DamTest, TheSecondFinishedHalfShoalsTheRiverInEitherOrder)
{
    for (bool leftFirst : {true, false})
    {
        // Each order starts a new level, and the halves' count starts from 0 again. The vectors
        // are cleared because Lay appends.
        Begin(5);
        bridges.clear();
        fires.clear();
        chests.clear();
        Lay();
        Step();
        EXPECT_EQ(Damb::finishedDams, 0) << leftFirst;
        const int32_t shoaled = Count("river_shoaled");
        Damb& first = leftFirst ? *left : *right;
        Damb& second = leftFirst ? *right : *left;
        // Direct done calls. Only the second, in either order, plays the shoal sound and credits
        // the goal.
        first.OnWorkDone(StepAt(1.0f));
        EXPECT_EQ(Count("river_shoaled") - shoaled, 0) << leftFirst;
        EXPECT_EQ(first.footprintState, 1) << leftFirst;
        second.OnWorkDone(StepAt(1.0f));
        EXPECT_EQ(Count("river_shoaled") - shoaled, 1) << leftFirst;
        EXPECT_EQ(LevelGoal(87).GetProgress(), 1) << leftFirst;
        EXPECT_EQ(second.footprintState, 1) << leftFirst;
    }
}

TEST_F(DamTest, LeavingTheLevelTakesTheRiversAndPillarsRingsWithThem)
{
    Begin(5);
    Lay();
    StonePillar& pillar = Put<StonePillar>(Prototype<StonePillarEditor>("Objects\\StonePillar_0", 0, {{}}), 700, 200);
    Step();
    for (MapObject* object : std::vector<MapObject*>{river, &pillar})
    {
        // The selection ring is a level object of its own, named by the slot in the object's
        // Selection handle.
        const Handle<> ring = Handle<>::FromIndex(object->Selection.Slot());
        ASSERT_TRUE(OnLevel(ring));
        // Removing the river or the pillar must take its ring off the level with it.
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(object->ownHandle)));
        EXPECT_FALSE(OnLevel(ring));
    }
}

TEST_F(DamTest, TheRiverLeavingTheLevelLooksAgainAtTheBuildPlaces)
{
    Begin(5);
    Lay();
    // A free place that nothing covers, left disabled: the river's leaving opens it again.
    BuildPlace& place = AddPlace(0, 800.0f, 600.0f);
    Step();
    place.SetEnabled(false);
    level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(river->ownHandle)));
    EXPECT_TRUE(place.enabled);
}

TEST_F(DamTest, ADamHalfOfAnUnknownVariantIsInertAndAHalfWithoutARiverOnlyCounts)
{
    Begin(5);
    // Variant 4 is neither half. It takes no clicks, has no dust and draws nothing.
    Damb& odd = Put<Damb>(Prototype<DambEditor>("Objects\\dam odd", 4, {{{5, 5}}, {}}), 200, 400);
    Step(3);
    EXPECT_FALSE(odd.hittable);
    EXPECT_EQ(odd.dust.Get(), nullptr);
    EXPECT_TRUE(Quads([&] { odd.Draw(*queue); }).empty());
    Damb& half = Put<Damb>(Prototype<DambEditor>("Objects\\dam_left_0", 0, {{{5, 5}}, {}}), 400, 400);
    // Both done calls count toward finishedDams, giving 2, but with no river on the level goal 87
    // stays at 0.
    half.OnWorkDone(StepAt(1.0f));
    odd.OnWorkDone(StepAt(1.0f));
    EXPECT_EQ(Damb::finishedDams, 2);
    EXPECT_EQ(half.footprintState, 1);
    EXPECT_EQ(LevelGoal(87).GetProgress(), 0);
}

// The dam's level read from its file, twice: each load's halves count from 0 again.
TEST_F(DamTest, TheDamLevelLoadedTwiceCountsItsHalvesAfresh)
{
    // The prototypes must exist before the level file is read, so the loader can resolve each
    // record's kind.
    Prototype<DambEditor>("Objects\\dam_left_0", 0, {{{5, 5}}, {}});
    Prototype<DambEditor>("Objects\\dam_right_0", 1, {{{5, 5}}, {}});
    Prototype<DambWaterEditor>("Objects\\patches_05l_04", 0, {{}, {}});
    Prototype<BridgeEditor>("Objects\\Bridge_0", 1, {{}, {}});
    std::vector<testkit::EditorsNode> records;
    const auto place = [&](const char* kind, int32_t x, int32_t y, const char* tag)
    {
        // Each record is a version 3 editor element with its position. The river and the bridge
        // carry the tag "ford".
        testkit::EditorsNode record = testkit::EditorElement(kind, 3);
        record.Attr("x", std::to_string(x)).Attr("y", std::to_string(y));
        if (tag != nullptr)
            record.Attr("tag", tag);
        records.push_back(record);
    };
    place("Objects\\dam_left_0", 200, 400, nullptr);
    place("Objects\\dam_right_0", 600, 400, nullptr);
    place("Objects\\patches_05l_04", 250, 380, "ford");
    place("Objects\\Bridge_0", 300, 550, "ford");
    folder.Put(testkit::LevelEditorsPath(5), testkit::LevelEditorsFile(5, {}, records));
    // The level file's listing is forgotten, so the next Begin reads the file just written.
    fileForgetListings();
    // The level is loaded twice. The first load finishes only one half, and the second must still
    // start its count from 0.
    for (int32_t load = 0; load < 2; ++load)
    {
        const std::string what = "load " + std::to_string(load + 1);
        Begin(5);
        std::vector<Damb*> halves;
        Bridge* bridge = nullptr;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            if (auto* half = dynamic_cast<Damb*>(level->ObjectAt(i)))
                halves.push_back(half);
            if (auto* b = dynamic_cast<Bridge*>(level->ObjectAt(i)))
                bridge = b;
        }
        ASSERT_EQ(halves.size(), 2u) << what;
        ASSERT_NE(bridge, nullptr) << what;
        EXPECT_EQ(Damb::finishedDams, 0) << what;
        // The loaded bridge shares the river's tag, so it is hidden from the start.
        EXPECT_FALSE(bridge->visible) << what;
        const int32_t shoaled = Count("river_shoaled");
        halves[0]->OnWorkDone(StepAt(1.0f));
        if (load == 0)
            continue; // the first load is left with one half built
        halves[1]->OnWorkDone(StepAt(1.0f));
        EXPECT_EQ(Count("river_shoaled") - shoaled, 1) << what;
        // Both halves built: the river shoals and dries until the tagged bridge shows again.
        StepUntil([&] { return bridge->visible; });
        EXPECT_TRUE(bridge->visible) << what;
    }
}

// The dried river gives the press back only to its broken working bridges: one that stands, or
// scenery, stays without a click, so no press orders a repair of it.
TEST_F(DamTest, TheDriedRiverGivesThePressOnlyToItsBrokenWorkingBridges)
{
    Prototype<DambEditor>("Objects\\dam_left_0", 0, {{{5, 5}}, {}});
    Prototype<DambEditor>("Objects\\dam_right_0", 1, {{{5, 5}}, {}});
    Prototype<DambWaterEditor>("Objects\\patches_05l_04", 0, {{}, {}});
    Prototype<BridgeEditor>("Objects\\Bridge_0", 1, {{}, {}});
    std::vector<testkit::EditorsNode> records;
    const auto place = [&](const char* kind, int32_t x, int32_t y, const char* flag)
    {
        testkit::EditorsNode record = testkit::EditorElement(kind, 3);
        // Every record is tagged "ford", so all three bridges are hidden until the river has
        // dried.
        record.Attr("x", std::to_string(x)).Attr("y", std::to_string(y)).Attr("tag", "ford");
        // "broken" is written as false, which makes a standing bridge, and "decor" as true, which
        // makes scenery. A record without the flag is a broken working bridge.
        if (flag != nullptr)
            record.Attr(flag, std::strcmp(flag, "broken") == 0 ? "false" : "true",
                        testkit::EditorsAttr::Bool);
        records.push_back(record);
    };
    place("Objects\\dam_left_0", 200, 400, nullptr);
    place("Objects\\dam_right_0", 600, 400, nullptr);
    place("Objects\\patches_05l_04", 250, 380, nullptr);
    // Broken, standing, broken scenery.
    place("Objects\\Bridge_0", 300, 550, nullptr);
    place("Objects\\Bridge_0", 400, 550, "broken");
    place("Objects\\Bridge_0", 500, 550, "decor");
    folder.Put(testkit::LevelEditorsPath(5), testkit::LevelEditorsFile(5, {}, records));
    fileForgetListings();
    Begin(5);
    // One worker per repair, so a press on the broken bridge can order a job.
    BalanceRow("bridge").peopleCost = 1;
    std::vector<Damb*> halves;
    std::vector<Bridge*> crossings;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        if (auto* half = dynamic_cast<Damb*>(level->ObjectAt(i)))
            halves.push_back(half);
        if (auto* b = dynamic_cast<Bridge*>(level->ObjectAt(i)))
            crossings.push_back(b);
    }
    ASSERT_EQ(halves.size(), 2u);
    ASSERT_EQ(crossings.size(), 3u);
    // Sorted by x, the bridges are 300 broken, 400 standing and 500 scenery, matching the names
    // below.
    std::sort(crossings.begin(), crossings.end(),
              [](const Bridge* a, const Bridge* b) { return a->x < b->x; });
    for (Damb* half : halves)
        Job(*half);
    // Both halves are mended by workers, and then the frames run until the dried river has shown
    // the bridges.
    StepUntil([&] { return crossings[0]->visible; });
    Step(3);
    const char* names[3] = {"broken", "standing", "scenery"};
    for (int32_t i = 0; i < 3; ++i)
    {
        Bridge& bridge = *crossings[size_t(i)];
        EXPECT_TRUE(bridge.visible) << names[i];
        const FloatPoint at{bridge.x + bridge.width / 2.0f, bridge.y + bridge.height / 2.0f};
        level->OnMouseHover(at);
        level->OnMouseDown(at, 0);
        level->OnMouseUp(at, 0);
        // Only the broken working bridge queues a repair when pressed, and only it became
        // selectable again.
        EXPECT_EQ(QueuedJob(bridge) != nullptr, i == 0) << names[i];
        EXPECT_EQ(bridge.NormalSelectable, i == 0) << names[i];
    }
    // The standing one stays whole and open.
    Step(60);
    EXPECT_EQ(crossings[1]->repairProgress, 1.0f);
    EXPECT_EQ(crossings[1]->footprintState, 1);
}

// ---------------------------------------------------------------------------------------------
// Stone pillar

TEST_F(StagedCrossingTest, EachStonePillarVariantTakesItsBrokenPictures)
{
    struct Case
    {
        int32_t variant;
        const char* first;
        const char* second;
    };
    // Variants 2 and 3 mix the broken pictures: 2 takes first_broken_1 with second_broken_2, and 3
    // takes first_broken_2 with second_broken_0.
    const Case cases[] = {{0, "pillar_first_broken_0", "pillar_second_broken_0"},
                          {1, "pillar_first_broken_1", "pillar_second_broken_1"},
                          {2, "pillar_first_broken_1", "pillar_second_broken_2"},
                          {3, "pillar_first_broken_2", "pillar_second_broken_0"}};
    Begin(5);
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.variant);
        StonePillar& s = Put<StonePillar>(Prototype<StonePillarEditor>("Objects\\StonePillar_" + what, c.variant, {{}}), 300, 300);
        ASSERT_NE(s.brokenFirst.Get(), nullptr) << what;
        // The first pictures are held through separate level objects, so their resource is reached
        // through GetAnimation. The second ones are plain animations.
        EXPECT_EQ(s.brokenFirst->GetAnimation()->resource.Get(), Picture(std::string(kPillarFolder) + c.first)) << what;
        EXPECT_EQ(ResourceOf(s.brokenSecond), Picture(std::string(kPillarFolder) + c.second)) << what;
        EXPECT_EQ(s.repairedFirst->GetAnimation()->resource.Get(), Picture(std::string(kPillarFolder) + "pillar_first"))
            << what;
        EXPECT_EQ(ResourceOf(s.repairedSecond), Picture(std::string(kPillarFolder) + "pillar_second")) << what;
        // Both first-picture objects sit on layer -1 as objects of the level. Removing the pillar
        // removes them too, as the check after the removal shows.
        EXPECT_EQ(s.repairedFirst->layer, -1) << what;
        EXPECT_EQ(s.brokenFirst->layer, -1) << what;
        EXPECT_TRUE(OnLevel(Handle<>::FromIndex(s.repairedFirst->ownHandle))) << what;
        EXPECT_TRUE(OnLevel(Handle<>::FromIndex(s.brokenFirst->ownHandle))) << what;
        EXPECT_EQ(s.Info, &BalanceRow("stone pillar")) << what;
        EXPECT_EQ(std::string(s.InfoKey.CStr()), "stone pillar info") << what;
        // Both repaired pictures: first (-10, -50, 20 x 60), second (30, -20, 24 x 40).
        EXPECT_EQ(s.x, 290.0f) << what;
        EXPECT_EQ(s.y, 250.0f) << what;
        EXPECT_EQ(s.width, 64.0f) << what;
        EXPECT_EQ(s.height, 70.0f) << what;
        const Handle<> first = Handle<>::FromIndex(s.brokenFirst->ownHandle);
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(s.ownHandle)));
        EXPECT_FALSE(OnLevel(first)) << what;
    }
    // Outside the catalogue: no broken pictures, never orderable, no failure.
    Goal(66, 1);
    StonePillar& odd = Put<StonePillar>(Prototype<StonePillarEditor>("Objects\\StonePillar odd", 8, {{}}), 300, 300);
    Step(3);
    EXPECT_FALSE(odd.NormalSelectable);
    odd.Draw(*queue);
}

TEST_F(StagedCrossingTest, AStonePillarWaitsForItsGoalThenIsMendedOnceByTheWorkers)
{
    Begin(5);
    // The pillar's goal opens once the bridge goal is complete.
    Goal(66, 1, 0, {5});
    Goal(5, 1);
    StonePillar& s = Put<StonePillar>(Prototype<StonePillarEditor>("Objects\\StonePillar_0", 0, {{}}), 300, 300);
    Step(10);
    EXPECT_FALSE(s.NormalSelectable);
    EXPECT_FALSE(s.hittable);
    EXPECT_EQ(s.brokenFirst->colour.bytes[3], 255);
    EXPECT_EQ(s.repairedFirst->colour.bytes[3], 0);
    EXPECT_EQ(s.repairedFirst->x, 300.0f);

    // Crediting the bridge goal opens the pillar's goal. Within the frame limit the pillar becomes
    // selectable.
    CreditLevelGoal(5, 1, Handle<>::FromIndex(main->ownHandle));
    StepUntil([&] { return s.NormalSelectable; }, 400);
    ASSERT_TRUE(s.NormalSelectable);

    // Half way, set by the progress callback: 127 and 128 for the first pillar's objects, both
    // second pictures half transparent.
    s.OnWorkProgress(StepAt(0.5f));
    Step();
    EXPECT_EQ(s.repairedFirst->colour.bytes[3], 127);
    EXPECT_EQ(s.brokenFirst->colour.bytes[3], 128);
    EXPECT_EQ(Alphas(s), (std::vector<uint32_t>{127u, 127u}));
    // Not clickable again while its progress is off 0.
    s.NormalSelectable = false;
    Step();
    EXPECT_FALSE(s.NormalSelectable);
    s.stageProgress = 0.0f;
    s.WorkTimer = -1.0f;
    Step();
    ASSERT_TRUE(s.NormalSelectable);

    // A full job by the workers must play the finish sound once, credit goal 66 and leave the
    // pillar repaired: the repaired first picture at 255, the broken one at 0, and one second
    // picture drawn whole.
    const int32_t finishes = Count("work_finish");
    Press(s);
    StepUntil([&] { return s.WorkTimer > 0.0f; });
    // The rope bridge's work start: no more clicks, the dust up.
    EXPECT_FALSE(s.NormalSelectable);
    EXPECT_EQ(s.dust->started, 1);
    EXPECT_EQ(s.stageProgress, s.WorkTimer);
    StepUntil([&] { return s.WorkTimer < 0.0f; });
    EXPECT_EQ(Count("work_finish") - finishes, 1);
    EXPECT_EQ(s.stageProgress, 1.0f);
    EXPECT_EQ(s.dust->started, 0);
    EXPECT_EQ(LevelGoal(66).GetProgress(), 1);
    EXPECT_EQ(s.goalLink.Get(), nullptr);
    Step(10);
    EXPECT_FALSE(s.NormalSelectable);
    EXPECT_FALSE(s.hittable);
    EXPECT_EQ(s.repairedFirst->colour.bytes[3], 255);
    EXPECT_EQ(s.brokenFirst->colour.bytes[3], 0);
    EXPECT_EQ(Alphas(s), std::vector<uint32_t>{255u});
}
} // namespace
