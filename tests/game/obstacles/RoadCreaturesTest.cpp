// The creatures on the roads and the druid's cocoon, on a level with walking workers and a druid:
// the polar bear and the spider rock out of step and answer a resting pointer once, the workers
// drive the bear off, a druid's cast drives the spider off, the cave rubble counts where bridges
// do, and the cocoon opens halfway through its work.
#include "tests/game/obstacles/RoadObstacleLevel.h"

#include "engine/render/BlendPreset.h"
#include "game/app/StartTables.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/buildings/DruidHut.h"
#include "game/level/ObjectSelection.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/Cocoon.h"
#include "game/obstacles/SpiderObstacle.h"
#include "game/obstacles/YetiCaveObstacle.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SplineEffect.h"
#include "game/quests/WorkCycle.h"
#include "game/units/Druid.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace roadtest;

constexpr int32_t kBearId = 52, kSpiderId = 104, kCaveId = 187, kCocoonId = 192;
// The answer animations are long enough to pass frame 14.
constexpr int32_t kSeatFrames = 4, kGrowlFrames = 20, kIdleFrames = 4, kActionFrames = 3, kCastFrames = 10;

// Where a quad lands and how opaque it is.
struct Quad
{
    float x, y, width, height;
    uint32_t alpha;
};

class RoadCreaturesTest : public RoadObstacleLevelTest
{
protected:
    void SetUp() override
    {
        RoadObstacleLevelTest::SetUp();
        // The info window of a hovered creature scales by the start tables' curves.
        BuildStartCurves();
        PutSound("animal_bear");
        PutSound("spider_idle");
        for (const BearObstacle::Look& look : BearObstacle::kLooks)
        {
            PutFramedAnimation(look.seat, {kSeatFrames, 36.0f, 28.0f, -6.0f, -20.0f});
            PutFramedAnimation(look.growl, {kGrowlFrames, 50.0f, 44.0f, -10.0f, -30.0f});
        }
        for (const SpiderObstacle::SpiderLook& look : SpiderObstacle::kLooks)
        {
            PutFramedAnimation(look.idle, {kIdleFrames, 30.0f, 26.0f, -4.0f, -12.0f});
            PutFramedAnimation(look.action, {kActionFrames, 46.0f, 40.0f, -8.0f, -20.0f});
        }
        PutFramedAnimation(YetiCaveObstacle::kLook.image, {1, kWidth, kHeight, 0.0f, 0.0f});
        PutFramedAnimation(Cocoon::kClosed, {1, 40.0f, 30.0f, -20.0f, -30.0f});
        PutFramedAnimation(Cocoon::kDruid, {1, 20.0f, 50.0f, -10.0f, -50.0f});
        PutFramedAnimation(Cocoon::kOpened, {1, 44.0f, 18.0f, -22.0f, -18.0f});
        PutOrientedAnimation("data\\images\\druid\\cast", {kCastFrames, 64.0f, 64.0f, 0.0f, 0.0f});
    }

    void TearDown() override
    {
        if (hut.Get() != nullptr)
        {
            // The hut and its druid name each other.
            hut->druid = Handle<>();
            level->druidHuts.Clear();
            hut = Handle<DruidHut>();
        }
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        RoadObstacleLevelTest::TearDown();
    }

    // The level with its workers, a quiet ambience and the creatures' goals; every row costs a
    // wood, takes one unit for the time and pays two stones.
    void Begin(float time = 1.0f)
    {
        RoadObstacleLevelTest::Begin(5, {"bear", "spider obstacle", "cave obstacle", "cocoon_open_price"}, nullptr,
                                     false, time);
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        for (int32_t type : {BearObstacle::kGoalType, SpiderObstacle::kSpiderGoalType,
                             YetiCaveObstacle::kCaveGoalType, Cocoon::kGoalType})
            Goal(type, 2);
    }

    // A druid hut at (600, 300) with its druid standing at its door.
    Druid& AddHutDruid()
    {
        ObjectEditor* hutKind = DruidHutEditor::GetOrCreate(PoolString("Objects\\Buildings\\DruidHut"));
        hut = CreateDruidHut();
        Place(hut, hutKind, {600.0f, 300.0f, 40.0f, 40.0f});
        Handle<Druid> druid = CreateDruid(hut);
        hut->druid = druid;
        level->druidHuts.Append(hut);
        Druid& unit = AddUnit(druid, {612.0f, 330.0f});
        unit.outside = true;
        CurrentLevelMap()->Refresh(true, false);
        return unit;
    }

    GlobalTaskManager& DruidQueue() { return *dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get()); }

    // The first unit's work step of the object's job in the druid queue.
    Task* DruidWorkStep(const GameObject& object)
    {
        GlobalTaskManager& queue = DruidQueue();
        for (PoolArray<Handle<>>* list : {&queue.jobs, &queue.inProgress})
            for (int32_t i = 0; i < list->Count(); ++i)
                if (auto* job = dynamic_cast<GlobalTask*>(list->ItemAt(i).Get());
                    job != nullptr && job->target.Slot() == object.ownHandle)
                    return FirstWorkStep(*job);
        return nullptr;
    }

    // The creature's footprint 0 covers the cells from its point rightwards, footprint 1 a cell
    // 60 px right of it; a build place lies under it.
    template <class T> T& PutCreature(int32_t typeId, int32_t variant, int32_t x, int32_t y)
    {
        T& made = PutAs<T>(typeId, variant, x, y, false, {{0, 10, 20}, {60}});
        made.UpdateBounds();
        return made;
    }

    std::vector<Quad> Quads(GameObject& object, bool highlightPass = false)
    {
        std::vector<Quad> quads;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     if (highlightPass)
                         queue->SetBlendPreset(&BlendAdditive);
                     object.Draw(*queue);
                     queue->Flush();
                     queue->SetBlendPreset(nullptr);
                 }))
            for (size_t v = 0; v + 6 <= d.vertices.size(); v += 6)
            {
                float x0 = d.vertices[v].x, y0 = d.vertices[v].y, x1 = x0, y1 = y0;
                for (size_t k = v; k < v + 6; ++k)
                {
                    x0 = std::min(x0, d.vertices[k].x);
                    y0 = std::min(y0, d.vertices[k].y);
                    x1 = std::max(x1, d.vertices[k].x);
                    y1 = std::max(y1, d.vertices[k].y);
                }
                quads.push_back({x0, y0, x1 - x0, y1 - y0, d.vertices[v].diffuse >> 24});
            }
        return quads;
    }

    // The cell under the point at the offset from the object's corner is blocked.
    bool Blocks(const GameObject& o, int32_t dx) { return CellBlocked(int32_t(o.x) + dx, int32_t(o.y) + 10); }

    void Remove(const GameObject& o)
    {
        const int32_t at = level->objects.IndexOf(Handle<>::FromIndex(o.ownHandle));
        ASSERT_GE(at, 0);
        level->RemoveObjectAt(at);
    }

    // The quads of the size in the level's drawing of a frame.
    int32_t QuadsSized(float width, float height)
    {
        int32_t count = 0;
        for (const host::RecordedDraw& d : DrawFrame())
            for (size_t v = 0; v + 6 <= d.vertices.size(); v += 6)
            {
                float x0 = d.vertices[v].x, y0 = d.vertices[v].y, x1 = x0, y1 = y0;
                for (size_t k = v; k < v + 6; ++k)
                {
                    x0 = std::min(x0, d.vertices[k].x);
                    y0 = std::min(y0, d.vertices[k].y);
                    x1 = std::max(x1, d.vertices[k].x);
                    y1 = std::max(y1, d.vertices[k].y);
                }
                if (std::fabs(x1 - x0 - width) < 0.01f && std::fabs(y1 - y0 - height) < 0.01f)
                    ++count;
            }
        return count;
    }

    std::vector<GoalCompletedEffect*> Tokens()
    {
        std::vector<GoalCompletedEffect*> tokens;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* token = dynamic_cast<GoalCompletedEffect*>(level->ObjectAt(i)))
                tokens.push_back(token);
        return tokens;
    }

    // The one goal token on the level has just left the object's centre.
    bool TokenNear(const GameObject& source)
    {
        const std::vector<GoalCompletedEffect*> tokens = Tokens();
        return tokens.size() == 1 && std::hypot(tokens[0]->x - (source.x + source.width * 0.5f),
                                                tokens[0]->y - (source.y + source.height * 0.5f)) < 20.0f;
    }

    static const AnimationResource* ResourceOf(const Handle<Animation>& animation)
    {
        return animation.Get() != nullptr ? animation->resource.Get() : nullptr;
    }
    static const AnimationResource* Named(const char* name) { return GetAnimation(PoolString(name).ToLower()).Get(); }

    Handle<AmbientSoundManager> ambience;
    Handle<DruidHut> hut;
};

// What the bear and the spider share: a resting pose played out of step, an answer to a pointer.
struct CreatureCase
{
    const char* what;
    int32_t typeId;
    int32_t unknownVariant;
    const char* sound;
    std::function<Animation*(MapObject&)> rest;
    std::function<Animation*(MapObject&)> answer;
    std::function<Animation*(MapObject&)> shown;
};

std::vector<CreatureCase> Creatures()
{
    auto bear = [](MapObject& o) -> BearObstacle& { return dynamic_cast<BearObstacle&>(o); };
    auto spider = [](MapObject& o) -> SpiderObstacle& { return dynamic_cast<SpiderObstacle&>(o); };
    return {
        {"bear", kBearId, BearObstacle::kVariants, "animal_bear", [=](MapObject& o) { return bear(o).seat.Get(); },
         [=](MapObject& o) { return bear(o).growl.Get(); }, [=](MapObject& o) { return bear(o).current.Get(); }},
        {"spider", kSpiderId, SpiderObstacle::kVariants, "spider_idle",
         [=](MapObject& o) { return spider(o).idle.Get(); }, [=](MapObject& o) { return spider(o).action.Get(); },
         [=](MapObject& o) { return spider(o).current.Get(); }},
    };
}

TEST_F(RoadCreaturesTest, TwoCreaturesOfOneDirectionRestOutOfStepAndAnUnknownDirectionShowsNothing)
{
    Begin();
    for (const CreatureCase& c : Creatures())
    {
        auto& first = dynamic_cast<MapObject&>(Put(c.typeId, 1, 300, 300));
        auto& second = dynamic_cast<MapObject&>(Put(c.typeId, 1, 500, 300));
        for (MapObject* o : {&first, &second})
        {
            Animation* rest = c.rest(*o);
            ASSERT_NE(rest, nullptr) << c.what;
            EXPECT_EQ(c.shown(*o), rest) << c.what;
            // 75 to 100 % of the sheet's frame time, started up to 4 s in.
            EXPECT_GE(rest->frameTime, 0.075f) << c.what;
            EXPECT_LE(rest->frameTime, 0.1f) << c.what;
            EXPECT_GE(rest->elapsed, 0.0f) << c.what;
            EXPECT_LE(rest->elapsed, 4.0f) << c.what;
            EXPECT_EQ(c.answer(*o)->playMode, c.typeId == kBearId ? 0 : 3) << c.what;
            // The rectangle is the resting pose's box at the placement point.
            const AnimationResource* sheet = rest->resource.Get();
            EXPECT_EQ((std::vector<float>{o->x, o->y, o->width, o->height}),
                      (std::vector<float>{float(o->placementRecord->x) + sheet->box.x,
                                          float(o->placementRecord->y) + sheet->box.y, sheet->box.width,
                                          sheet->box.height}))
                << c.what;
        }
        EXPECT_EQ(c.rest(first)->playMode, c.typeId == kBearId ? 3 : 0) << c.what;
        EXPECT_NE(c.rest(first)->frameTime, c.rest(second)->frameTime) << c.what;
        EXPECT_NE(c.rest(first)->elapsed, c.rest(second)->elapsed) << c.what;

        // A direction outside the table: no pictures, nothing drawn, nothing advanced.
        auto& lost = dynamic_cast<MapObject&>(Put(c.typeId, c.unknownVariant, 700, 300));
        EXPECT_EQ(c.shown(lost), nullptr) << c.what;
        level->OnMouseHover(Inside(lost));
        Step(80);
        EXPECT_TRUE(Quads(lost).empty()) << c.what;
        EXPECT_TRUE(OnLevel(lost)) << c.what;
        for (MapObject* o : {&first, &second, &lost})
            Remove(*o);
    }
}

TEST_F(RoadCreaturesTest, ARestingPointerGetsOneAnswerAtTheEndOfARestingCycleAndAnotherOnlyAfterLeaving)
{
    Begin();
    for (const CreatureCase& c : Creatures())
    {
        auto& o = dynamic_cast<MapObject&>(Put(c.typeId, 0, 400, 300));
        const Handle<> self = Handle<>::FromIndex(o.ownHandle);
        const FloatPoint away{900.0f, 700.0f};
        const int32_t heard = Count(c.sound);
        for (int32_t hover = 1; hover <= 2; ++hover)
        {
            level->OnMouseHover(Inside(o));
            ASSERT_TRUE(o.hovered) << c.what;
            // The answer starts only as the resting cycle ends, from its first frame.
            Animation* rest = c.rest(o);
            Animation* answer = c.answer(o);
            int32_t restFrame = rest->frame, restPrevious = rest->previousFrame;
            StepUntil(
                [&]
                {
                    if (c.shown(o) == answer)
                        return true;
                    restFrame = rest->frame;
                    restPrevious = rest->previousFrame;
                    return false;
                },
                400);
            ASSERT_EQ(c.shown(o), answer) << c.what;
            EXPECT_EQ(restFrame, 0) << c.what;
            // Ping-pong (the bear's seat) ends back from frame 1, the spider's loop from its last.
            EXPECT_EQ(restPrevious, c.typeId == kBearId ? 1 : kIdleFrames - 1) << c.what;
            EXPECT_EQ(answer->frame, 0) << c.what;
            EXPECT_EQ(answer->elapsed, 0.0f) << c.what;
            // The rectangle stays the resting pose's.
            EXPECT_EQ(o.width, rest->resource->box.width) << c.what;
            StepUntil([&] { return c.shown(o) == rest; }, 400);
            ASSERT_EQ(c.shown(o), rest) << c.what;
            EXPECT_EQ(Count(c.sound), heard + hover) << c.what;
            // The pointer stays: no second answer.
            Step(300);
            EXPECT_EQ(c.shown(o), rest) << c.what;
            EXPECT_EQ(Count(c.sound), heard + hover) << c.what;
            level->OnMouseHover(away);
            EXPECT_FALSE(o.hovered) << c.what;
        }
        Remove(o);
        EXPECT_FALSE(OnLevel(self)) << c.what;
    }
}

TEST_F(RoadCreaturesTest, TheGrowlSoundStartsWhereFrameFourteenFollowsThirteenAndNotOnAJumpPastIt)
{
    Begin();
    BearObstacle& bear = PutCreature<BearObstacle>(kBearId, 2, 400, 300);
    struct Case
    {
        const char* what;
        std::vector<float> steps; // from the growl's start
        int32_t sounds;
    };
    const Case cases[] = {
        {"13, then 14", {1.35f, 0.1f, 0.1f, 0.1f}, 1},
        {"13, then 15", {1.35f, 0.2f, 0.1f, 0.1f}, 0},
        {"12, then 14", {1.25f, 0.2f, 0.1f, 0.1f}, 0},
    };
    for (const Case& c : cases)
    {
        level->OnMouseHover(Inside(bear));
        StepUntil([&] { return bear.current.Get() == bear.growl.Get(); }, 400);
        ASSERT_EQ(bear.current.Get(), bear.growl.Get()) << c.what;
        const int32_t heard = Count("animal_bear");
        for (float dt : c.steps)
            bear.Update(dt);
        Step();
        EXPECT_EQ(Count("animal_bear"), heard + c.sounds) << c.what;
        StepUntil([&] { return bear.current.Get() == bear.seat.Get(); }, 400);
        level->OnMouseHover({900.0f, 700.0f});
    }
}

TEST_F(RoadCreaturesTest, InTheHighlightPassACreatureDrawsOnlyWhileOneBlinkChannelRuns)
{
    Begin();
    for (const CreatureCase& c : Creatures())
    {
        auto& o = dynamic_cast<MapObject&>(Put(c.typeId, 0, 400, 300));
        struct Blink
        {
            float a, b;
            size_t quads;
        };
        for (const Blink& b : {Blink{-1.0f, -1.0f, 0}, Blink{0.4f, -1.0f, 1}, Blink{-1.0f, 0.0f, 1},
                               Blink{0.4f, 0.3f, 0}, Blink{0.0f, 0.0f, 1}})
        {
            o.BlinkA = b.a;
            o.BlinkB = b.b;
            EXPECT_EQ(Quads(o, true).size(), b.quads) << c.what << " " << b.a << " " << b.b;
            // The plain pass draws whatever the blinks.
            EXPECT_EQ(Quads(o).size(), 1u) << c.what;
        }
        // Being removed does not keep the pointer's highlight off, as it does for other objects.
        Handle<MapObject> plain = CreateObject<MapObject>();
        for (MapObject* leaving : {&o, plain.Get()})
        {
            leaving->removeRequested = true;
            leaving->OnMouseEnter();
            leaving->removeRequested = false;
        }
        EXPECT_TRUE(o.hovered) << c.what;
        EXPECT_FALSE(plain->hovered);
        o.OnMouseLeave();

        // A pointer on the creature lights it; a blink started by the level shows in that pass.
        o.BlinkA = o.BlinkB = -1.0f;
        level->OnMouseHover(Inside(o));
        Step(60);
        ASSERT_GT(o.highlight, 0.0f);
        const Animation* shown = c.shown(o);
        const float w = shown->resource->box.width, h = shown->resource->box.height;
        EXPECT_EQ(QuadsSized(w, h), 1) << c.what;
        o.SetSelected(false);
        Step();
        EXPECT_EQ(QuadsSized(w, h), 2) << c.what;
        level->OnMouseHover({900.0f, 700.0f});
        Remove(o);
    }
}

TEST_F(RoadCreaturesTest, WorkersDriveTheBearOffTheRoadAtOnceAndItFadesOutInAThirdOfASecond)
{
    Begin();
    Goal(BearObstacle::kGoalType, 1);
    BearObstacle& bear = PutCreature<BearObstacle>(kBearId, 0, 400, 300);
    BuildPlace& place = AddPlace(0, 400.0f, 290.0f);
    level->CheckBuildPlaceOverlaps();
    EXPECT_FALSE(place.enabled);
    EXPECT_EQ(bear.Info, &BalanceRow("bear"));
    EXPECT_EQ(std::string(bear.InfoKey.CStr()), "bear info");
    EXPECT_EQ(bear.goalLink.Get(), LevelGoalItem(BearObstacle::kGoalType).Get());
    EXPECT_TRUE(Blocks(bear, 5));
    EXPECT_FALSE(Blocks(bear, 60));

    Order(bear);
    StepUntil([&] { return bear.WorkTimer > 0.0f; });
    EXPECT_FALSE(bear.NormalSelectable);
    EXPECT_FALSE(bear.hittable);
    const std::vector<int32_t> stock = Stock();
    const int32_t points = game->expirienceManager->levelPoints;
    const int32_t finishes = Count("work_finish");
    StepUntil([&] { return !bear.present; });
    ASSERT_FALSE(bear.present);
    // The road follows footprint 1 at once, while the bear still shows.
    EXPECT_EQ(bear.footprintState, 1);
    EXPECT_FALSE(Blocks(bear, 5));
    EXPECT_TRUE(Blocks(bear, 60));
    EXPECT_EQ(bear.WorkTimer, -1.0f);
    EXPECT_EQ(LevelGoal(BearObstacle::kGoalType).GetProgress(), 1);
    EXPECT_TRUE(TokenNear(bear));
    EXPECT_EQ(bear.goalLink.Get(), nullptr);
    // Nothing is paid, booked or heard.
    EXPECT_EQ(Stock(), stock);
    EXPECT_EQ(game->expirienceManager->levelPoints, points);
    EXPECT_EQ(Count("work_finish"), finishes);
    EXPECT_FALSE(Quads(bear).empty());

    // 3 per second: gone on the step the fade reaches exactly 0.
    const Handle<> self = Handle<>::FromIndex(bear.ownHandle);
    float lastFade = bear.fade;
    const int32_t frames = StepUntil(
        [&]
        {
            if (!OnLevel(self))
                return true;
            lastFade = bear.fade;
            return false;
        },
        60);
    // Its own update of the finishing step may already have begun the fade.
    EXPECT_GE(frames, int32_t(1.0f / (3.0f * kStep)));
    EXPECT_LE(frames, int32_t(std::ceil(1.0f / (3.0f * kStep))));
    EXPECT_GT(lastFade, 0.0f);
    // Its place may be built on again.
    EXPECT_TRUE(place.enabled);
}

TEST_F(RoadCreaturesTest, ADruidsCastDrivesTheSpiderOffFadingItByTheRootOfTheWorkAndPayingNothing)
{
    Begin();
    Goal(SpiderObstacle::kSpiderGoalType, 1);
    SpiderObstacle& spider = PutCreature<SpiderObstacle>(kSpiderId, 1, 300, 420);
    EXPECT_TRUE(spider.druidJob);
    EXPECT_EQ(spider.Info, &BalanceRow("spider obstacle"));
    EXPECT_EQ(std::string(spider.InfoKey.CStr()), "spider obstacle info");
    EXPECT_EQ(spider.goalLink.Get(), LevelGoalItem(SpiderObstacle::kSpiderGoalType).Get());
    BuildPlace& place = AddPlace(0, 300.0f, 410.0f);
    level->CheckBuildPlaceOverlaps();
    EXPECT_FALSE(place.enabled);

    // No druid hut: refused before anything is paid.
    Step(5);
    const std::vector<int32_t> unpaid = Stock();
    Press(Inside(spider));
    EXPECT_EQ(spider.WorkTimer, -1.0f);
    EXPECT_EQ(Stock(), unpaid);
    EXPECT_EQ(DruidQueue().jobs.Count(), 0);

    Druid& druid = AddHutDruid();
    Order(spider);
    Task* cast = DruidWorkStep(spider);
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(NameOf(*cast), "cast");
    EXPECT_EQ(cast->workFlag, 0);
    float length = 0.0f;
    ASSERT_TRUE(UnitAnimationLength(hut->druid, "cast", length, 0));
    EXPECT_FLOAT_EQ(cast->duration, length);
    EXPECT_FLOAT_EQ(cast->duration, kCastFrames * druid.FindAnimation(PoolString("cast"))->Direction(0)->frameTime);

    StepUntil([&] { return spider.WorkTimer > 0.3f; });
    ASSERT_GT(spider.WorkTimer, 0.3f);
    EXPECT_EQ(spider.removal, spider.WorkTimer);
    EXPECT_FALSE(spider.hittable);
    // The fade factor leaves the picture alone.
    spider.fade = 0.5f;
    const std::vector<Quad> fading = Quads(spider);
    ASSERT_EQ(fading.size(), 1u);
    EXPECT_EQ(fading[0].alpha, uint32_t(int32_t(std::sqrt(1.0f - spider.removal) * 255.0f) & 255));

    const std::vector<int32_t> stock = Stock();
    const int32_t points = game->expirienceManager->levelPoints;
    const int32_t finishes = Count("work_finish");
    StepUntil([&] { return !spider.enabled; });
    ASSERT_FALSE(spider.enabled);
    EXPECT_EQ(spider.footprintState, 1);
    EXPECT_FALSE(Blocks(spider, 5));
    EXPECT_TRUE(Blocks(spider, 60));
    EXPECT_EQ(LevelGoal(SpiderObstacle::kSpiderGoalType).GetProgress(), 1);
    EXPECT_TRUE(TokenNear(spider));
    EXPECT_EQ(LevelGoal(RoadObstacle::kGoalType).GetProgress(), 0);
    EXPECT_EQ(spider.goalLink.Get(), nullptr);
    EXPECT_EQ(Stock(), stock);
    EXPECT_EQ(game->expirienceManager->levelPoints, points);
    EXPECT_EQ(Count("work_finish"), finishes);

    // Gone at the next update; its place may be built on again.
    const Handle<> self = Handle<>::FromIndex(spider.ownHandle);
    Step();
    EXPECT_FALSE(OnLevel(self));
    EXPECT_TRUE(place.enabled);
}

TEST_F(RoadCreaturesTest, TheCaveRubbleCountsForTheBridgeGoalWithTheBigRingAndTwoFinishSoundsWithoutATroll)
{
    Begin();
    auto& rubble = PutAs<YetiCaveObstacle>(kCaveId, 0, 400, 300);
    ASSERT_NE(rubble.Selection.Get(), nullptr);
    EXPECT_TRUE(rubble.Selection->big);
    EXPECT_EQ(rubble.Info, &BalanceRow("cave obstacle"));
    EXPECT_EQ(std::string(rubble.InfoKey.CStr()), "cave obstacle info");
    EXPECT_EQ(ResourceOf(CheckedCast<Animation>(rubble.image)), Named(YetiCaveObstacle::kLook.image));

    Order(rubble);
    EXPECT_EQ(StepsOfOrder(rubble), (std::vector<std::string>{"", "pick", "carry"}));
    const std::vector<int32_t> stock = Stock();
    const int32_t finishes = Count("work_finish");
    StepUntil([&] { return !rubble.enabled; });
    ASSERT_FALSE(rubble.enabled);
    EXPECT_FALSE(CellBlocked(410, 310));
    EXPECT_EQ(LevelGoal(YetiCaveObstacle::kCaveGoalType).GetProgress(), 1);
    EXPECT_EQ(LevelGoal(RoadObstacle::kGoalType).GetProgress(), 0);
    EXPECT_EQ(Stock()[2], stock[2] + 2);
    // The common clearing's sound and its own, both on a quiet level.
    EXPECT_EQ(Count("work_finish"), finishes + 2);
    const Handle<> self = Handle<>::FromIndex(rubble.ownHandle);
    Step();
    EXPECT_FALSE(OnLevel(self));
}

TEST_F(RoadCreaturesTest, TheCocoonBurstsOnceHalfwayAndCountsFromTheMainBuilding)
{
    Begin();
    auto& cocoon = PutAs<Cocoon>(kCocoonId, 0, 300, 450, false, {});
    cocoon.UpdateBounds();
    const float px = 300.0f, py = 450.0f;
    EXPECT_EQ((std::vector<float>{cocoon.x, cocoon.y, cocoon.width, cocoon.height}),
              (std::vector<float>{px - 20.0f, py - 30.0f, 40.0f, 30.0f}));
    EXPECT_EQ(cocoon.Info, &BalanceRow("cocoon_open_price"));
    EXPECT_EQ(std::string(cocoon.InfoKey.CStr()), "cocoon info");
    // Closed: the druid behind, the cocoon over it 15 px lower right.
    std::vector<Quad> closed = Quads(cocoon);
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_NEAR(closed[0].x, px - 10.0f, 1.0f);
    EXPECT_NEAR(closed[0].height, 50.0f, 0.01f);
    EXPECT_NEAR(closed[1].x, px - 20.0f + 15.0f, 1.0f);
    EXPECT_NEAR(closed[1].y, py - 30.0f + 15.0f, 1.0f);

    Order(cocoon);
    EXPECT_EQ(StepsOfOrder(cocoon), (std::vector<std::string>{"run", "action"}));
    auto* dust = dynamic_cast<ParticlesObject*>(cocoon.dust.Get());
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->started, 0);
    float last = -1.0f;
    StepUntil(
        [&]
        {
            if (cocoon.opened)
                return true;
            last = cocoon.WorkTimer;
            return false;
        });
    ASSERT_TRUE(cocoon.opened);
    // The first report past one half swaps the pictures.
    EXPECT_LE(last, 0.5f);
    EXPECT_GT(cocoon.WorkTimer, 0.5f);
    EXPECT_EQ(dust->started, 1);
    EXPECT_EQ(ResourceOf(cocoon.front), Named(Cocoon::kDruid));
    EXPECT_EQ(ResourceOf(cocoon.back), Named(Cocoon::kOpened));
    // The dust rises from the middle, well in front.
    EXPECT_EQ(dust->offsetX, cocoon.x + cocoon.width / 2.0f);
    EXPECT_EQ(dust->offsetY, cocoon.y + cocoon.height / 2.0f);
    EXPECT_NEAR(dust->DrawOrderKey(), cocoon.DrawOrderKey() + Cocoon::kDustInFront, 0.01f);
    // The bounds follow the freed druid once the screen takes them anew.
    game->OnVideoModeChanged(0);
    EXPECT_EQ((std::vector<float>{cocoon.x, cocoon.y, cocoon.width, cocoon.height}),
              (std::vector<float>{px - 10.0f, py - 50.0f, 20.0f, 50.0f}));
    std::vector<Quad> open = Quads(cocoon);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_NEAR(open[0].x, px - 22.0f, 1.0f);
    EXPECT_NEAR(open[1].x, px - 10.0f, 1.0f);
    EXPECT_NEAR(open[1].y, py - 50.0f, 1.0f);
    const Animation* freed = cocoon.front.Get();
    Step(3);
    EXPECT_EQ(cocoon.front.Get(), freed);

    StepUntil([&] { return cocoon.WorkTimer == -1.0f; });
    ASSERT_EQ(cocoon.WorkTimer, -1.0f);
    EXPECT_EQ(dust->started, 0);
    EXPECT_FALSE(cocoon.NormalSelectable);
    EXPECT_EQ(LevelGoal(Cocoon::kGoalType).GetProgress(), 1);
    EXPECT_NE(cocoon.goalLink.Get(), nullptr);
    Step(5);
    EXPECT_FALSE(cocoon.hittable);
    EXPECT_TRUE(OnLevel(cocoon));

    // A job without duration never reports past one half: closed, yet counted, and the goal's
    // token flies from the main building.
    BalanceRow("cocoon_open_price").timeCost = 0.0f;
    auto& shut = PutAs<Cocoon>(kCocoonId, 0, 500, 450, false, {});
    shut.UpdateBounds();
    Order(shut);
    StepUntil([&] { return !shut.NormalSelectable && shut.WorkTimer == -1.0f; });
    EXPECT_FALSE(shut.opened);
    EXPECT_EQ(ResourceOf(shut.front), Named(Cocoon::kClosed));
    EXPECT_EQ(LevelGoal(Cocoon::kGoalType).GetProgress(), 2);
    EXPECT_TRUE(TokenNear(*main));
}
} // namespace
