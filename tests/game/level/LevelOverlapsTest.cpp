/*
 * Checks Level's three overlap passes: CheckQuestFlowerOverlaps, CheckRoadPitOverlaps and
 * CheckBuildPlaceOverlaps, each of which decides whether a tested object is covered by others on
 * the level. Put builds an object of a type id through its factory, places it through
 * testkit::LevelObjects, and can then force a state with the cover's callback. EnabledAfterPass
 * starts a fresh level, puts the tested object at kTested and then the covers in order, runs the
 * pass that fits the tested type and reads the result. The later tests check the visual side:
 * covered objects drop to half opacity, and freed objects blink once on channel A.
 */
#include "game/level/Level.h"

#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/Tree.h"
#include "game/obstacles/RoadPit.h"
#include "game/obstacles/RoadSnow.h"
#include "game/obstacles/RoadWoods.h"
#include "game/quests/Fragment.h"
#include "game/quests/QuestFlowers.h"
#include "game/quests/SuperSpiderNest.h"
#include "testkit/GameFixture.h"
#include "testkit/LevelFixture.h"
#include "testkit/StartEffects.h"

#include "engine/particles/Pyro.h"
#include "game/presentation/ParticleFileCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// Spans x 100 to 140 and y 100 to 140; the covers below are placed against these edges.
constexpr FloatRect kTested{100, 100, 40, 40};

// One possible cover of the tested object.
struct Cover
{
    // Picks the factory in Put; ids without a case there, such as 21 and 30, become plain
    // GameObjects.
    int32_t typeId;
    FloatRect rect;
    int32_t variant = 0;
    // Passed to objects.Kind along with the variant; a zero rectangle is the default.
    FloatRect touch{};
    // Puts the object in the state under test (a felled tree, a removed heap...).
    std::function<void(GameObject&)> state = nullptr;
};

class LevelOverlapsTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        EditorRegistry::Create();
        testkit::PutLevelAnimations();
        // Flowers start their sparkles as they are made.
        pyroInit();
        // The cache is installed through a global, and TearDown unhooks it before destroying it
        // and shutting the particle system down.
        particleCache = std::make_unique<ParticleFileCache>(gPyroLibrary);
        gParticleFileCache = particleCache.get();
        testkit::PutStartEffects(folder);
    }
    void TearDown() override
    {
        game->levelScreen = Handle<>();
        level = Handle<Level>();
        particleCache->ReleaseUnused();
        gParticleFileCache = nullptr;
        particleCache.reset();
        pyroDone();
        ClearAnimationTable();
        EditorRegistry::Destroy();
        GameFixture::TearDown();
    }

    void NewLevel(int32_t number)
    {
        // The old level is unhooked from the screen before the new one is made and hooked in.
        game->levelScreen = Handle<>();
        level = CreateLevel(number);
        game->levelScreen = level;
    }

    std::unique_ptr<ParticleFileCache> particleCache;

    GameObject& Put(const Cover& c)
    {
        ObjectEditor* kind = objects.Kind(c.typeId, c.variant, c.touch);
        Handle<GameObject> o;
        switch (c.typeId)
        {
        case 8:
            o = CreateRoadWoods(level, kind);
            break;
        case 9:
            o = CreateTree(kind, nullptr);
            break;
        case 14:
            o = CreateBuildPlace(kind, nullptr);
            break;
        case 20:
            o = CreateRoadPit(kind);
            break;
        case 34:
            o = CreateQuestFlowers(kind);
            break;
        case 53:
            o = CreateRoadSnow(kind);
            break;
        case 140:
            o = CreateSuperSpiderNest();
            break;
        case 158:
            o = CreateFragment(kind);
            break;
        default:
            o = CreateObject<GameObject>();
        }
        GameObject& placed = objects.Place(*level.Get(), o, kind, c.rect);
        // Runs after placement, so the forced state overrides whatever placement set.
        if (c.state)
            c.state(placed);
        return placed;
    }

    // Whether the tested object of the type ends enabled after its pass, over the covers in order.
    bool EnabledAfterPass(int32_t testedType, const std::vector<Cover>& covers, int32_t number = 5,
                          FloatRect testedTouch = {})
    {
        // A fresh level for each call keeps the objects of one case out of the next.
        NewLevel(number);
        GameObject& tested = Put({testedType, kTested, 0, testedTouch});
        for (const Cover& c : covers)
            Put(c);
        // Type 34 reads the flower's uncovered flag after the flower pass, 20 reads the pit's
        // enabled flag after the pit pass, and any other type is taken as a build place.
        switch (testedType)
        {
        case 34:
            level->CheckQuestFlowerOverlaps();
            return dynamic_cast<QuestFlowers&>(tested).uncovered;
        case 20:
            level->CheckRoadPitOverlaps();
            return dynamic_cast<RoadObstacle&>(tested).enabled;
        default:
            level->CheckBuildPlaceOverlaps();
            return dynamic_cast<BuildPlace&>(tested).enabled;
        }
    }

    testkit::LevelObjects objects;
    Handle<Level> level;
};

const auto kFelled = [](GameObject& o) { dynamic_cast<Tree&>(o).present = false; };
const auto kRemoved = [](GameObject& o) { dynamic_cast<RoadObstacle&>(o).enabled = false; };
// The level-23 heaps start hidden until the quake brings them down.
const auto kRevealed = [](GameObject& o) { dynamic_cast<RoadObstacle&>(o).enabled = true; };
const auto kNestGone = [](GameObject& o) { dynamic_cast<SuperSpiderNest&>(o).presence = 0.0f; };
const auto kBlocking = [](GameObject& o) { o.blocking = true; };
const auto kCollected = [](GameObject& o) { o.blocking = false; };

// Covers against the tested rectangle (100, 100, 40, 40).
const Cover kEdgeHeap{8, {140, 100, 20, 20}};
// Overlaps the tested rectangle over x and y 120 to 140.
const Cover kOverHeap{8, {120, 120, 40, 40}};
// Foot (105, 110, 30, 20) over the tested rectangle; the crown-only tree's foot ends at y = 80.
const Cover kFootTree{9, {90, 50, 60, 80}};
const Cover kCrownTree{9, {90, 0, 60, 80}};
// A cover of zero touch width reaching into the tested rectangle: (120, 100, 0, 40).
const Cover kThinHeap{8, {100, 100, 10, 10}, 0, {20, 0, 0, 40}};

TEST_F(LevelOverlapsTest, EachPassDecidesFromItsOwnRectanglesAndCandidates)
{
    // testedTouch is the touch rectangle of the tested object; level picks the level number, with
    // 5 by default.
    struct Case
    {
        std::string name;
        int32_t tested;
        std::vector<Cover> covers;
        bool enabled;
        int32_t level = 5;
        FloatRect testedTouch{};
    };
    // The cases show that flowers and pits count a cover that only touches their edge while places
    // do not, and that each pass has its own set of cover types. On level 23, heap variant 42
    // covers only once revealed, while on level 22 it still covers after being removed. With
    // several covers, the last one placed sets the result.
    const std::vector<Case> cases = {
        {"nothing near a flower", 34, {}, true},
        {"a heap along a flower's edge", 34, {kEdgeHeap}, false},
        {"a heap along a pit's edge", 20, {kEdgeHeap}, false},
        {"a heap along a place's edge", 14, {kEdgeHeap}, true},
        {"a heap over a place", 14, {kOverHeap}, false},
        {"snow over a pit", 20, {{53, {90, 90, 20, 20}}}, false},
        {"thorns over a flower", 34, {{30, {90, 90, 20, 20}}}, false},
        {"puddle over a flower: not a flower cover", 34, {{21, {90, 90, 20, 20}}}, true},
        {"a tree's foot over a flower", 34, {kFootTree}, false},
        {"a tree's foot over a place", 14, {kFootTree}, false},
        {"a tree's crown over a flower", 34, {kCrownTree}, true},
        {"a tree's crown over a place", 14, {kCrownTree}, true},
        {"a tree over a pit: no pit cover", 20, {kFootTree}, true},
        {"a felled tree over a flower", 34, {{9, {90, 50, 60, 80}, 0, {}, kFelled}}, true},
        {"a felled tree over a place", 14, {{9, {90, 50, 60, 80}, 0, {}, kFelled}}, true},
        {"a standing nest over a place", 14, {{140, {90, 90, 20, 20}}}, false},
        {"a removed nest over a place", 14, {{140, {90, 90, 20, 20}, 0, {}, kNestGone}}, true},
        {"heap variant 51 over a place", 14, {{8, {90, 90, 20, 20}, 51}}, true},
        {"heap variant 52 over a place", 14, {{8, {90, 90, 20, 20}, 52}}, true},
        {"heap variant 42 brought down, level 23", 14, {{8, {90, 90, 20, 20}, 42, {}, kRevealed}}, false, 23},
        {"heap variant 42 still hidden, level 23", 14, {{8, {90, 90, 20, 20}, 42}}, true, 23},
        {"heap variant 42 removed, level 23", 14, {{8, {90, 90, 20, 20}, 42, {}, kRemoved}}, true, 23},
        {"heap variant 42 removed, level 22", 14, {{8, {90, 90, 20, 20}, 42, {}, kRemoved}}, false, 22},
        {"a blocking fragment over a place", 14, {{158, {90, 90, 20, 20}, 1, {}, kBlocking}}, false},
        {"a collected fragment over a place", 14, {{158, {90, 90, 20, 20}, 1, {}, kCollected}}, true},
        {"tree, then a collected fragment: the last decides",
         14,
         {kFootTree, {158, {90, 90, 20, 20}, 1, {}, kCollected}},
         true},
        {"a collected fragment, then a tree", 14, {{158, {90, 90, 20, 20}, 1, {}, kCollected}, kFootTree}, false},
        {"a cover of zero touch width over a flower", 34, {kThinHeap}, false},
        {"a cover of zero touch width over a pit", 20, {kThinHeap}, false},
        {"a cover of zero touch width over a place", 14, {kThinHeap}, true},
        // The tested touch rectangle (200, 100, 0, 10) has no width: the own rectangle is tested.
        {"a flower of zero touch width tests its own rectangle", 34, {kOverHeap}, false, 5, {100, 0, 0, 10}},
        {"a place's touch rectangle replaces its own", 14, {kOverHeap}, true, 5, {-50, -50, 20, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case builds its own level, so the order of the cases does not matter.
        EXPECT_EQ(EnabledAfterPass(c.tested, c.covers, c.level, c.testedTouch), c.enabled);
    }
}

TEST_F(LevelOverlapsTest, CoveredObjectsDropToHalfOpacityAndFreedOnesBlinkOnce)
{
    NewLevel(5);
    auto& covered = dynamic_cast<QuestFlowers&>(Put({34, kTested}));
    auto& freed = dynamic_cast<QuestFlowers&>(Put({34, {300, 300, 40, 40}}));
    auto& stays = dynamic_cast<QuestFlowers&>(Put({34, {500, 500, 40, 40}}));
    auto& pit = dynamic_cast<RoadPit&>(Put({20, {300, 400, 40, 40}}));
    Put(kOverHeap);
    // Starts out covered and partly faded, with nothing over it now.
    freed.uncovered = false;
    freed.fade = 0.7f;
    // A disabled pit with nothing over it is switched back on by its pass.
    pit.enabled = false;
    level->CheckQuestFlowerOverlaps();
    level->CheckRoadPitOverlaps();

    EXPECT_FALSE(covered.uncovered);
    // The pass sets the covered flower's fade straight to half.
    EXPECT_EQ(covered.fade, 0.5f);
    // A blink value of -1 means no blink is running.
    EXPECT_EQ(covered.BlinkA, -1.0f);
    // Freed: usable again, one blink on channel A; the fade climbs back by itself.
    for (MapObject* o : std::vector<MapObject*>{&freed, &pit})
    {
        EXPECT_EQ(o->BlinkA, 0.0f);
        EXPECT_TRUE(o->BlinkUpA);
        EXPECT_EQ(o->BlinkB, -1.0f);
    }
    EXPECT_TRUE(freed.uncovered);
    // The pass leaves the fade alone when it frees an object.
    EXPECT_EQ(freed.fade, 0.7f);
    EXPECT_TRUE(pit.enabled);
    EXPECT_TRUE(stays.uncovered);
    EXPECT_EQ(stays.BlinkA, -1.0f);
}

TEST_F(LevelOverlapsTest, PlacesWithAFinishedBuildingKeepTheirStateAndCoveredPlacesFadeToHalf)
{
    NewLevel(5);
    auto& built = dynamic_cast<BuildPlace&>(Put({14, kTested}));
    auto& pending = dynamic_cast<BuildPlace&>(Put({14, kTested}));
    auto& freed = dynamic_cast<BuildPlace&>(Put({14, {400, 400, 40, 40}}));
    // built holds a finished building; pending holds a broken one, and only pending is decided by
    // the pass.
    built.free = false;
    pending.free = false;
    pending.holdsBroken = true;
    // Switched off so the pass has something to free.
    freed.SetEnabled(false);
    // The two places cover nothing: only the heap does.
    Put(kOverHeap);
    level->CheckBuildPlaceOverlaps();
    EXPECT_TRUE(built.enabled);
    // Although the heap lies over it, a place with a finished building keeps its state and its
    // full fade.
    EXPECT_EQ(built.enableFade, 1.0f);
    EXPECT_FALSE(pending.enabled);
    EXPECT_EQ(pending.enableFade, 0.5f);
    // The fade and the enabled flag both drop, so IsEnabled turns false at once.
    EXPECT_FALSE(pending.IsEnabled());
    EXPECT_TRUE(freed.enabled);
    EXPECT_FALSE(freed.IsEnabled()); // fades back up in its own update
}
} // namespace
