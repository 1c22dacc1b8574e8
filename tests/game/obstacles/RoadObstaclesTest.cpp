// The small road obstacles (ice, pits, puddles, drifts, thorns and webs) on a level, from the
// level's creation switch to the cleared road: their looks and orders, the dust of pits and
// puddles, the pit under a drift or fallen trees, the thorns' shadow and the web's torn remnant.
#include "tests/game/obstacles/RoadObstacleLevel.h"

#include "game/level/ObjectSelection.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadPit.h"
#include "game/obstacles/RoadPuddle.h"
#include "game/obstacles/RoadSnow.h"
#include "game/obstacles/RoadThorns.h"
#include "game/obstacles/RoadWeb.h"
#include "game/obstacles/RoadWoods.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/QuestFlowers.h"
#include "game/quests/WorkCycle.h"

#include <cmath>

namespace
{
using namespace roadtest;

constexpr int32_t kPitId = 20, kPuddleId = 21, kSnowId = 53, kThornsId = 30, kWebId = 137;

std::vector<const char*> SmallRows()
{
    return {"road ice",        "road_pit_big", "road_pit",      "road_pit_small", "road_puddle",
            "road snow small", "road snow",    "road snow big", "earth_obstacle", "road_thorns",
            "road web",        "big road web", "road_woods"};
}

std::vector<const char*> SmallPictures()
{
    std::vector<const char*> names = {RoadIce::kLook.image,       RoadPuddle::kLook.image,
                                      RoadThorns::kLook.image,    RoadThorns::kShadowImage,
                                      RoadWoods::kLooks[0].image, RoadWoods::kLooks[0].shadow};
    for (const RoadObstacle::Look& look : RoadPit::kLooks)
        names.push_back(look.image);
    for (const RoadObstacle::Look& look : RoadSnow::kLooks)
        names.push_back(look.image);
    for (const RoadWeb::WebLook& look : RoadWeb::kLooks)
    {
        names.push_back(look.whole);
        names.push_back(look.torn);
    }
    return names;
}

class RoadObstaclesTest : public RoadObstacleLevelTest
{
protected:
    // Pictures are registered before the base fixture starts the level, so each kind finds its
    // looks when the creation switch makes it; webGoalWaits is passed on unchanged to the base
    // Begin.
    void Begin(int32_t number = 5, bool webGoalWaits = false)
    {
        PutPictures(SmallPictures());
        RoadObstacleLevelTest::Begin(number, SmallRows(), nullptr, webGoalWaits);
    }

    // Gives the resource behind an image handle, or nullptr when the handle holds no Animation, so
    // tests compare shared resources rather than per-object animations.
    const AnimationResource* ResourceOf(const Handle<>& image)
    {
        auto* animation = dynamic_cast<Animation*>(image.Get());
        return animation != nullptr ? animation->resource.Get() : nullptr;
    }
    // Looks the picture up under its lowercased name, the form the expectations below compare
    // against.
    const AnimationResource* Named(const char* name)
    {
        return GetAnimation(PoolString(name).ToLower()).Get();
    }
};

// One case per kind and variant: it checks picture, balance row, info key, goal link, selection
// ring and the steps the order makes, then that a right click cancels and refunds.
TEST_F(RoadObstaclesTest, EachKindShowsItsPictureAndOrdersItsWorkForItsRowAndGoal)
{
    struct Case
    {
        int32_t type;
        int32_t variant;
        const char* image;
        const char* row;
        const char* infoKey;
        int32_t goal;
        bool bigRing;
        std::vector<std::string> steps;
    };
    // The step list shared by the snow, earth and web cases.
    const std::vector<std::string> plain = {"", "action"};
    std::vector<Case> cases = {
        {kIceId, 0, RoadIce::kLook.image, "road ice", "road ice info", 9, false, {"", "pick"}},
        {kPitId,
         0,
         RoadPit::kLooks[0].image,
         "road_pit_big",
         "road pit big info",
         9,
         false,
         {"run", "action"}},
        {kPitId, 1, RoadPit::kLooks[1].image, "road_pit", "road pit info", 9, false, {"run", "action"}},
        {kPitId,
         2,
         RoadPit::kLooks[2].image,
         "road_pit_small",
         "road pit small info",
         9,
         false,
         {"run", "action"}},
        {kPuddleId,
         0,
         RoadPuddle::kLook.image,
         "road_puddle",
         "road puddle info",
         9,
         false,
         {"carry", "action"}},
        {kSnowId, 0, RoadSnow::kLooks[0].image, "road snow small", "road snow info", 9, false, plain},
        {kSnowId, 1, RoadSnow::kLooks[1].image, "road snow", "road snow info", 9, false, plain},
        {kSnowId, 2, RoadSnow::kLooks[2].image, "road snow big", "road snow info", 9, false, plain},
        {kSnowId, 3, RoadSnow::kLooks[3].image, "earth_obstacle", "road earth info", 9, true, plain},
        {kThornsId, 0, RoadThorns::kLook.image, "road_thorns", "road thorns info", 9, false, {"", "axe"}},
    };
    // Webs below variant 7 take the small row and info key, 7 and above the big ones; every web
    // links to goal 88 rather than goal 9. For example, v = 7 gives "big road web".
    for (int32_t v = 0; v < RoadWeb::kVariants; ++v)
        cases.push_back({kWebId, v, RoadWeb::kLooks[v].whole, v < 7 ? "road web" : "big road web",
                         v < 7 ? "road web info" : "big road web info", 88, false, plain});
    Begin();
    // Pins the torn picture name of web variant 9 to a literal path.
    EXPECT_EQ(std::string(RoadWeb::kLooks[9].torn), "data\\images\\Web\\bigweb39_0_null");
    int32_t at = 0;
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.type) + "/" + std::to_string(c.variant);
        // Obstacles sit on a grid of seven per row, 100 px apart and 120 px between rows, so each
        // stands clear of the earlier ones. For example, at = 8 gives x = 320, y = 380.
        auto& o =
            *dynamic_cast<RoadObstacle*>(&Put(c.type, c.variant, 220 + 100 * (at % 7), 260 + 120 * (at / 7)));
        ++at;
        EXPECT_EQ(ResourceOf(o.image), Named(c.image)) << what;
        ASSERT_NE(ResourceOf(o.image), nullptr) << what;
        EXPECT_EQ(o.Info, &BalanceRow(c.row)) << what;
        EXPECT_EQ(std::string(o.InfoKey.CStr()), c.infoKey) << what;
        EXPECT_EQ(o.goalLink.Get(), LevelGoalItem(c.goal).Get()) << what;
        // Only the earth variant (snow 3) expects the big selection ring.
        EXPECT_EQ(o.Selection->big, c.bigRing) << what;
        if (auto* web = dynamic_cast<RoadWeb*>(&o))
        {
            EXPECT_EQ(ResourceOf(web->tornImage), Named(RoadWeb::kLooks[c.variant].torn)) << what;
        }
        // The web's torn picture is not drawn yet.
        EXPECT_EQ(DrawnAlphas(o), std::vector<uint32_t>{255u}) << what;
        // The player's click orders the work; a right click calls it off and pays back.
        const std::vector<int32_t> stock = Stock();
        // The order takes exactly one unit from the second stock slot; Press with -1 is the right
        // click, which must put WorkTimer back to -1 and restore the whole stock.
        Order(o);
        EXPECT_EQ(StepsOfOrder(o), c.steps) << what;
        EXPECT_EQ(Stock()[1], stock[1] - 1) << what;
        Press(Inside(o), -1);
        EXPECT_EQ(o.WorkTimer, -1.0f) << what;
        EXPECT_EQ(Stock(), stock) << what;
    }
}

// Out-of-range variants make no picture and no goal link. Pits and snow also keep no row, while a
// web still picks a row by the v < 7 split: 10 falls to the big row, -1 to the small one.
TEST_F(RoadObstaclesTest, AKindOfAnUnknownVariantStaysOutOfPlayAndDrawsNothing)
{
    Begin();
    struct Case
    {
        int32_t type;
        int32_t variant;
        const char* row; // the row it keeps, if any
    };
    for (const Case& c :
         {Case{kPitId, 3, nullptr}, Case{kPitId, -1, nullptr}, Case{kSnowId, 4, nullptr},
          Case{kSnowId, -2, nullptr}, Case{kWebId, 10, "big road web"}, Case{kWebId, -1, "road web"}})
    {
        const std::string what = std::to_string(c.type) + "/" + std::to_string(c.variant);
        auto& o = *dynamic_cast<RoadObstacle*>(&Put(c.type, c.variant, 400, 300));
        EXPECT_EQ(o.image.Get(), nullptr) << what;
        EXPECT_EQ(o.Info, c.row != nullptr ? &BalanceRow(c.row) : nullptr) << what;
        EXPECT_EQ(o.goalLink.Get(), nullptr) << what;
        // A few frames let the level take the object in before its selectability and hit state are
        // checked.
        Step(5);
        EXPECT_FALSE(o.NormalSelectable) << what;
        EXPECT_FALSE(o.hittable) << what;
        EXPECT_TRUE(DrawnAlphas(o).empty()) << what;
        const std::vector<int32_t> stock = Stock();
        // The press lands 10 px inside the obstacle placed at (400, 300).
        Press({410.0f, 310.0f});
        EXPECT_EQ(o.WorkTimer, -1.0f) << what;
        EXPECT_EQ(Stock(), stock) << what;
        // Each case is removed so the next one, placed at the same spot, is alone there.
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(o.ownHandle)));
    }
}

TEST_F(RoadObstaclesTest, TheBigPitAndThePuddleRaiseDustWhileWorkedTheOtherPitsNone)
{
    Begin();
    struct Case
    {
        int32_t type;
        int32_t variant;
        bool dust;
    };
    for (const Case& c :
         {Case{kPitId, 0, true}, Case{kPitId, 1, false}, Case{kPitId, 2, false}, Case{kPuddleId, 0, true}})
    {
        const std::string what = std::to_string(c.type) + "/" + std::to_string(c.variant);
        auto& o = *dynamic_cast<RoadObstacle*>(&Put(c.type, c.variant, 400, 300));
        // Pits and puddles sit on layer -4.
        EXPECT_EQ(o.layer, -4) << what;
        ParticlesObject* dust =
            c.type == kPitId ? dynamic_cast<RoadPit&>(o).dust.Get() : dynamic_cast<RoadPuddle&>(o).dust.Get();
        ASSERT_NE(dust, nullptr) << what;
        const Handle<> dustHandle = Handle<>::FromIndex(dust->ownHandle);
        // The dust object exists from creation but joins the level only when work starts.
        EXPECT_FALSE(OnLevel(dustHandle)) << what;
        Order(o);
        // The first frame with a positive timer is the work's start; one more Step lets the
        // obstacle react to it.
        StepUntil([&] { return o.WorkTimer > 0.0f; });
        ASSERT_GT(o.WorkTimer, 0.0f) << what;
        Step();
        EXPECT_FALSE(o.NormalSelectable) << what;
        // Of these cases, dust starts only for the big pit (variant 0) and the puddle.
        EXPECT_EQ(bool(dust->started), c.dust) << what;
        EXPECT_EQ(OnLevel(dustHandle), c.dust) << what;
        if (c.dust)
        {
            // Centred on the obstacle, sorted just in front of it.
            EXPECT_EQ(dust->offsetX, o.x + 0.5f * o.width) << what;
            EXPECT_EQ(dust->offsetY, o.y + 0.5f * o.height) << what;
            EXPECT_TRUE(dust->drawOffsetSet) << what;
        }
        StepUntil([&] { return !o.enabled; });
        ASSERT_FALSE(o.enabled) << what;
        // The work is done: the dust stops at once, without lingering.
        EXPECT_FALSE(dust->started) << what;
        EXPECT_FALSE(dust->lingering) << what;
        // Once disabled, the obstacle must leave the level within five frames.
        StepUntil([&] { return !OnLevel(o); }, 5);
        EXPECT_FALSE(OnLevel(o)) << what;
    }
}

TEST_F(RoadObstaclesTest, APitUnderADriftOrFallenTreesWaitsHalfSeenAndComesToLightWhenTheyAreCleared)
{
    Begin();
    // The pit is checked once under a snow drift and once under fallen trees.
    for (int32_t coverType : {kSnowId, kWoodsId})
    {
        const std::string what = std::to_string(coverType);
        auto& pit = PutAs<RoadPit>(kPitId, 1, 400, 300);
        // The cover is placed 10 px down and right of the pit so the two overlap.
        auto& cover = *dynamic_cast<RoadObstacle*>(&Put(coverType, 0, 410, 310));
        // Three frames let the level find the overlap.
        Step(3);
        // Covered: half seen, no press reaches it.
        EXPECT_FALSE(pit.enabled) << what;
        EXPECT_EQ(pit.fade, 0.5f) << what;
        EXPECT_FALSE(pit.hittable) << what;
        // The half fade draws at int(0.5 * 255) = 127.
        EXPECT_EQ(DrawnAlphas(pit), std::vector<uint32_t>{127u}) << what;
        Order(cover);
        StepUntil([&] { return !OnLevel(cover); });
        ASSERT_FALSE(OnLevel(cover)) << what;
        // Uncovered: it fades in and takes presses.
        EXPECT_TRUE(pit.enabled) << what;
        // The fade climbs back to 1 within 60 frames.
        StepUntil([&] { return pit.fade == 1.0f; }, 60);
        EXPECT_EQ(pit.fade, 1.0f) << what;
        EXPECT_TRUE(pit.hittable) << what;
        // The pit is ordered and the order cancelled, so it is left with no work; it is then
        // removed so the next cover type meets a fresh pit.
        Order(pit);
        Press(Inside(pit), -1);
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(pit.ownHandle)));
    }
}

TEST_F(RoadObstaclesTest, TheThornsShadowLiesUnderThemFadesWithTheCutAndLeavesWithThem)
{
    Begin();
    auto& thorns = PutAs<RoadThorns>(kThornsId, 0, 400, 300);
    const Handle<> shadowHandle = Handle<>::FromIndex(thorns.shadow.Slot());
    AnimationObject* shadow = thorns.shadow.Get();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(OnLevel(shadowHandle));
    // The shadow sits on layer -2, above layer -4, and takes no hits.
    EXPECT_EQ(shadow->layer, -2);
    EXPECT_FALSE(shadow->hittable);
    // The shadow's placement is the thorns' own shadowPlacement record, set to the thorns'
    // position.
    EXPECT_EQ(shadow->placementRecord, &thorns.shadowPlacement);
    EXPECT_EQ(thorns.shadowPlacement.x, 400);
    EXPECT_EQ(thorns.shadowPlacement.y, 300);
    EXPECT_EQ(ResourceOf(shadow->animation), Named(RoadThorns::kShadowImage));
    // Quest flowers under the thorns, found covered as the level's load finds them.
    auto& flowers = PutAs<QuestFlowers>(34, 0, 410, 310, false, {{}}, {0.0f, 0.0f, 20.0f, 20.0f});
    // Where the flowers stand (their own bounds are not theirs yet).
    flowers.x = 410.0f;
    flowers.y = 310.0f;
    // Runs the same overlap check the level's load runs, which leaves the flowers marked covered.
    level->CheckQuestFlowerOverlaps();
    EXPECT_FALSE(flowers.uncovered);
    Order(thorns);
    StepUntil([&] { return thorns.removal > 0.3f; });
    ASSERT_GT(thorns.removal, 0.3f);
    // The shadow's alpha follows (1 - removal) * 255, masked to a byte. At removal 0.4 that is
    // int(0.6 * 255) = 153.
    EXPECT_EQ(shadow->colour.bytes[3], uint8_t(int32_t((1.0f - thorns.removal) * 255.0f) & 255));
    // Hovering the shadow finds the thorns, never the shadow.
    EXPECT_NE(Under({410.0f, 310.0f}), shadow);
    StepUntil([&] { return !OnLevel(thorns); });
    // The shadow leaves the level together with the thorns, and the flowers are then uncovered.
    EXPECT_FALSE(OnLevel(shadowHandle));
    EXPECT_TRUE(flowers.uncovered);
}

TEST_F(RoadObstaclesTest, AWebTurnsIntoItsTornPictureAndStaysOnTheRoadOutOfPlay)
{
    Begin();
    // Variant 7 is the first big web.
    auto& web = PutAs<RoadWeb>(kWebId, 7, 400, 300);
    Order(web);
    StepUntil([&] { return web.removal > 0.3f; });
    ASSERT_GT(web.removal, 0.3f);
    const float p = web.removal;
    // Two quads cross-fade: the whole web at sqrt(1 - p) and the torn one at sqrt(p), both scaled
    // by fade. With p = 0.36 and fade 1 they draw 204 and 153.
    EXPECT_EQ(DrawnAlphas(web),
              (std::vector<uint32_t>{uint32_t(int32_t(std::sqrt(1.0f - p) * web.fade * 255.0f) & 255),
                                     uint32_t(int32_t(std::sqrt(p) * web.fade * 255.0f) & 255)}));
    StepUntil([&] { return !web.enabled; });
    ASSERT_FALSE(web.enabled);
    // Only the web's goal 88 counts the clear; the stone and obstacle goal 9 stays at zero.
    EXPECT_EQ(LevelGoal(88).GetProgress(), 1);
    EXPECT_EQ(LevelGoal(9).GetProgress(), 0);
    Step(120);
    // The torn web stays, under the objects around it, half seen and never clickable.
    EXPECT_TRUE(OnLevel(web));
    EXPECT_EQ(web.layer, -2);
    EXPECT_EQ(web.fade, 0.5f);
    EXPECT_FALSE(web.hittable);
    EXPECT_NE(Under(Inside(web)), &web);
    // Only the torn picture is drawn.
    EXPECT_EQ(DrawnAlphas(web), std::vector<uint32_t>{127u});
    // The torn web no longer blocks its road cell.
    EXPECT_FALSE(CellBlocked(410, 310));
}

TEST_F(RoadObstaclesTest, OnLevelTwentySevenAWebClearedBeforeItsGoalCountsOnceTheGoalIsActive)
{
    // Level 27 with webGoalWaits, so goal 88 stays inactive until goal 103 progresses.
    Begin(27, true);
    auto& web = PutAs<RoadWeb>(kWebId, 0, 400, 300);
    Order(web);
    StepUntil([&] { return !web.enabled; });
    ASSERT_FALSE(web.enabled);
    // Cleared before its goal is active, the web keeps the count pending instead of losing it.
    EXPECT_TRUE(web.goalPending);
    Step(60);
    EXPECT_EQ(LevelGoal(88).GetProgress(), 0);
    // One progress on goal 103 activates goal 88; the next Step counts the web and drops its goal
    // link.
    LevelGoal(103).AddProgressFrom(1, Handle<>());
    ASSERT_TRUE(LevelGoal(88).IsActive());
    Step();
    EXPECT_EQ(LevelGoal(88).GetProgress(), 1);
    EXPECT_FALSE(web.goalPending);
    EXPECT_EQ(web.goalLink.Get(), nullptr);
    // Counted once, and the torn web stays all the same.
    Step(60);
    EXPECT_EQ(LevelGoal(88).GetProgress(), 1);
    EXPECT_TRUE(OnLevel(web));
}

TEST_F(RoadObstaclesTest, AStepWithoutDurationPutsMinusOneIntoTheTimerAndTheRemoval)
{
    Begin();
    int32_t at = 0;
    // One obstacle of each kind, placed 100 px apart along a row.
    for (const auto& [type, variant] : std::vector<std::pair<int32_t, int32_t>>{
             {kIceId, 0}, {kPitId, 1}, {kPuddleId, 0}, {kSnowId, 2}, {kThornsId, 0}, {kWebId, 3}})
    {
        auto& o = *dynamic_cast<RoadObstacle*>(&Put(type, variant, 220 + 100 * at, 300));
        ++at;
        for (float duration : {0.0f, -2.0f})
        {
            // A step of zero or negative duration with one second elapsed gives no usable
            // progress; both timer and removal must become -1.
            Handle<Task> step = MakeNamedTask(Handle<>(), PoolString("action"), duration);
            step->elapsed = 1.0f;
            // This one call is used on every kind, with the obstacle passed in.
            RoadIce::CallOnWorkProgress(&o, step);
            EXPECT_EQ(o.WorkTimer, -1.0f) << type;
            EXPECT_EQ(o.removal, -1.0f) << type;
        }
        // sqrt 2 wraps past 255; the torn web's root of -1 draws nothing.
        EXPECT_EQ(DrawnAlphas(o), std::vector<uint32_t>{104u}) << type;
        if (auto* thorns = dynamic_cast<RoadThorns*>(&o))
        {
            Step();
            // After one Step the shadow alpha follows (1 - (-1)) * 255 = 510, which masked to a
            // byte is 254.
            EXPECT_EQ(thorns->shadow->colour.bytes[3], 254u);
        }
    }
}
} // namespace
