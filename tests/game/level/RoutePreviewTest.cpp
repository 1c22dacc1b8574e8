/*
 * Tests the route preview path object and the selection ring's fades. CreatePathObject lays dots
 * every 40 pixels along a route of straight segments or a spline, and marks as red the dots from
 * the one nearest a split point. Update blinks the dots in along an envelope, then fades the trail
 * until removal is requested. ObjectSelection::UpdateFades eases the ring's state fades and hover
 * glow. The fixture builds the start curves before each test, and its helpers wrap a point list as
 * a route and read dots back.
 */
#include "MapObjectTestSupport.h"

#include "game/app/StartTables.h"
#include "game/level/ObjectSelection.h"
#include "game/level/PathObject.h"
#include "game/level/PathPoint.h"
#include "game/presentation/Spline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace mapobjtest;

class RoutePreviewTest : public MapObjectFixture
{
protected:
    void SetUp() override
    {
        MapObjectFixture::SetUp();
        // Runs after the base set-up, so the start curves exist before any test creates a path
        // object.
        BuildStartCurves();
    }

    // Appends the points in order; an empty list gives an empty route, which CreatePathObject
    // rejects by throwing an int.
    static PoolArray<RoutePoint> Route(std::vector<RoutePoint> points)
    {
        PoolArray<RoutePoint> route;
        for (const RoutePoint& p : points)
            route.Append(p);
        return route;
    }

    // Casts every item of the path's points list to PathPoint and keeps only its x and y, in dot
    // order.
    static std::vector<std::pair<float, float>> Dots(PathObject& path)
    {
        std::vector<std::pair<float, float>> dots;
        for (int32_t i = 0; i < path.points.Count(); ++i)
        {
            auto* dot = static_cast<PathPoint*>(path.points.ItemAt(i).Get());
            dots.emplace_back(dot->x, dot->y);
        }
        return dots;
    }

    // No bounds check here, so callers assert the dot count first when it matters.
    static PathPoint& Dot(PathObject& path, int32_t i) { return *static_cast<PathPoint*>(path.points.ItemAt(i).Get()); }
};

using DotList = std::vector<std::pair<float, float>>;

TEST_F(RoutePreviewTest, DotsEveryFortyPixelsAlongStraightSegments)
{
    struct Case
    {
        const char* what;
        std::vector<RoutePoint> route;
        DotList dots;
    };
    // A segment's end gets a dot only when it falls on a 40-pixel step: "100 across" stops at 80
    // because 120 would pass the end, while "exactly 40" reaches its end point.
    const Case cases[] = {
        {"one point", {{5, 6, 1, -1}}, {{5, 6}}},
        {"shorter than 40", {{0, 0, 1, -1}, {30, 0, 1, -1}}, {{0, 0}}},
        {"exactly 40", {{0, 0, 1, -1}, {40, 0, 1, -1}}, {{0, 0}, {40, 0}}},
        {"100 across", {{0, 0, 1, -1}, {100, 0, 1, -1}}, {{0, 0}, {40, 0}, {80, 0}}},
        // The remainder of one segment carries into the next: 30 + 10.
        {"around a corner", {{0, 0, 1, -1}, {30, 0, 1, -1}, {30, 50, 1, -1}}, {{0, 0}, {30, 10}, {30, 50}}},
        // Offsets truncate toward zero: 40 / sqrt(2) = 28.28.
        {"diagonal", {{0, 0, 1, -1}, {-50, -50, 1, -1}}, {{0, 0}, {-28, -28}}},
    };
    for (const Case& c : cases)
    {
        const PoolArray<RoutePoint> route = Route(c.route);
        // The split point at (5000, 5000) is over 1000 from every dot, so no dot is split off.
        Handle<PathObject> path = CreatePathObject(&route, FloatPoint{5000.0f, 5000.0f});
        EXPECT_EQ(Dots(*path.Get()), c.dots) << c.what;
        // The caller's route is left as it was.
        for (size_t i = 0; i < c.route.size(); ++i)
            EXPECT_EQ(route.ItemAt(int32_t(i)).x, c.route[i].x) << c.what;
        // A new path is not fading (fade -1) and has not finished its cascade; fading starts only
        // when fade is set to 1.
        EXPECT_EQ(path->fade, -1.0f);
        EXPECT_FALSE(path->cascadeDone);
    }
    const PoolArray<RoutePoint> empty;
    EXPECT_THROW(CreatePathObject(&empty, FloatPoint{}), int);
}

TEST_F(RoutePreviewTest, DotsAlongASplineTakeItsLayerAndRunBackwardForHighCodes)
{
    MetadataNative::LevelMap record;
    auto* spline = new MetadataNative::Spline();
    spline->parent = &record.Splines;
    spline->Name = PoolString("way");
    spline->Layer = 7;
    spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{{0, 0}});
    spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{{100, 0}});
    record.Splines.Append(spline);
    record.revision = 2;
    Handle<LevelMap> map = CreateObject<LevelMap>(PoolString("data\\none.map"), &record);
    level->levelMap = map;
    Handle<Spline> way = map->SplineAt(0);
    // A positive slot means the map built a spline from the record.
    ASSERT_GT(way.Slot(), 0);
    const float length = way->length;
    ASSERT_GT(length, 80.0f);

    // The second point's last field selects spline 0, so dots after the first follow the spline
    // and take its layer 7, while the first keeps the point's own layer -1.
    const PoolArray<RoutePoint> forward = Route({{0, 0, 1, -1}, {100, 0, 1, 0}});
    Handle<PathObject> ahead = CreatePathObject(&forward, FloatPoint{5000.0f, 5000.0f});
    // For example, a length of 100 gives 1 + 2 = 3 dots.
    ASSERT_EQ(ahead->points.Count(), 1 + int32_t(length / 40.0f));
    EXPECT_EQ(Dot(*ahead.Get(), 1).layer, 7);
    EXPECT_EQ(Dot(*ahead.Get(), 0).layer, -1);
    EXPECT_EQ(Dot(*ahead.Get(), 1).x, way->GetPosition(40.0f).x);

    // A code of 10000 walks the same spline from its far end, so dot 1 sits 40 short of the
    // length.
    const PoolArray<RoutePoint> backward = Route({{100, 0, 1, -1}, {0, 0, 1, 10000}});
    Handle<PathObject> back = CreatePathObject(&backward, FloatPoint{5000.0f, 5000.0f});
    EXPECT_EQ(Dot(*back.Get(), 1).x, way->GetPosition(length - 40.0f).x);
    level->levelMap = Handle<>();
}

TEST_F(RoutePreviewTest, TheSplitIndexIsTheNearestDotCloserThanAThousand)
{
    const PoolArray<RoutePoint> route = Route({{0, 0, 1, -1}, {120, 0, 1, -1}});
    struct Case
    {
        FloatPoint split;
        int32_t index;
    };
    // The 120-long route has dots at 0, 40, 80 and 120. (120, 999) is 999 away from dot 3 and
    // picks it, while (0, 1000) is exactly 1000 away, is not closer, and gets the 100000 result.
    const Case cases[] = {
        {{41.0f, 0.0f}, 1},
        // Halfway between dots 1 and 2: the first stays.
        {{60.0f, 0.0f}, 1},
        {{-5.0f, 0.0f}, 0},
        {{120.0f, 999.0f}, 3},
        {{0.0f, 1000.0f}, 100000},
        {{100000.0f, 100000.0f}, 100000},
    };
    for (const Case& c : cases)
    {
        Handle<PathObject> path = CreatePathObject(&route, c.split);
        EXPECT_EQ(path->splitIndex, c.index) << c.split.x << "," << c.split.y;
        // One update colours the dots: those at or past the split index turn red.
        path->Update(0.017f);
        for (int32_t i = 0; i < path->points.Count(); ++i)
            EXPECT_EQ(Dot(*path.Get(), i).red, i >= c.index ? 1 : 0);
    }
}

TEST_F(RoutePreviewTest, TheTrailBlinksInFromItsStartAndFinishes)
{
    const PoolArray<RoutePoint> route = Route({{0, 0, 1, -1}, {120, 0, 1, -1}});
    Handle<PathObject> path = CreatePathObject(&route, FloatPoint{5000.0f, 5000.0f});
    level->AddObject(path);
    // Adding the path to the level also adds its dots as level objects.
    EXPECT_EQ(level->objects.IndexOf(path->points.ItemAt(3)) >= 0, true);
    path->Update(0.1f);
    // Progress is half the seconds shown, so 0.1 seconds gives 0.05.
    EXPECT_EQ(Dot(*path.Get(), 0).progress, 0.05f);
    // Half way up the envelope's eased rise: sin(pi / 4) x 255.
    EXPECT_EQ(Dot(*path.Get(), 0).colour >> 24, 180u);
    EXPECT_FALSE(path->cascadeDone);
    path->Update(0.1f);
    // Every dot has reached 0.1: dot i of 4 gains (4 - i - 1) x 0.01, once.
    EXPECT_TRUE(path->cascadeDone);
    EXPECT_FLOAT_EQ(Dot(*path.Get(), 0).progress, 0.13f);
    EXPECT_FLOAT_EQ(Dot(*path.Get(), 3).progress, 0.1f);
    path->Update(0.1f);
    EXPECT_FLOAT_EQ(Dot(*path.Get(), 0).progress, 0.18f);
    int32_t updates = 0;
    // Capped at 1000 updates so a trail that never finishes fails instead of hanging.
    while (!path->removeRequested && updates < 1000)
    {
        path->Update(0.017f);
        ++updates;
    }
    EXPECT_TRUE(path->removeRequested);
    // Removal waits until the last dot has run its whole envelope.
    EXPECT_GE(Dot(*path.Get(), 3).progress, 1.0f);
    // Removing the preview takes its dots off the screen.
    const Handle<> dot = path->points.ItemAt(2);
    level->RemoveObject(path);
    EXPECT_LT(level->objects.IndexOf(dot), 0);
}

TEST_F(RoutePreviewTest, ADotBlinksInAndOutAlongItsEnvelope)
{
    // The envelope through (0, 0), (0.1, 1), (0.9, 1), (1, 0), each segment eased in by a quarter
    // sine as the start curves are: a dot's alpha at its progress (half the seconds it has been
    // shown), written out.
    const struct
    {
        float progress;
        uint32_t alpha;
    } kCases[] = {{0.025f, 97}, {0.05f, 180}, {0.075f, 235}, {0.2f, 255}, {0.5f, 255},
                  {0.85f, 255}, {0.925f, 157}, {0.95f, 74},  {0.975f, 19}};
    const PoolArray<RoutePoint> route = Route({{0, 0, 1, -1}});
    for (const auto& c : kCases)
    {
        // A fresh path for each case, so progress starts from zero every time.
        Handle<PathObject> path = CreatePathObject(&route, FloatPoint{5000.0f, 5000.0f});
        ASSERT_EQ(path->points.Count(), 1);
        // Progress counts half the seconds, so the update is twice the progress.
        path->Update(c.progress * 2.0f);
        EXPECT_NEAR(float(Dot(*path.Get(), 0).colour >> 24), float(c.alpha), 1.0f) << c.progress;
    }
}

TEST_F(RoutePreviewTest, AFadedOutTrailFinishesAtZero)
{
    const PoolArray<RoutePoint> route = Route({{0, 0, 1, -1}, {80, 0, 1, -1}});
    Handle<PathObject> path = CreatePathObject(&route, FloatPoint{5000.0f, 5000.0f});
    path->Update(0.5f);
    const uint32_t shown = Dot(*path.Get(), 0).colour >> 24;
    path->fade = 1.0f;
    // Fade falls by 3 a second: 1 - 0.1 x 3 = 0.7.
    path->Update(0.1f);
    EXPECT_FLOAT_EQ(path->fade, 0.7f);
    // The fade scales the envelope.
    EXPECT_LT(Dot(*path.Get(), 0).colour >> 24, shown);
    EXPECT_FALSE(path->removeRequested);
    // Another 0.25 seconds would take fade below zero; it stops at 0, and that requests removal.
    path->Update(0.25f);
    EXPECT_EQ(path->fade, 0.0f);
    EXPECT_TRUE(path->removeRequested);
}

TEST_F(RoutePreviewTest, TheRingFadesItsStatesAndGlowsOnlyOverAnInteractiveHoveredOwner)
{
    ProbeObject& owner = objects.Place(*level.Get(), CreateObject<ProbeObject>(), objects.Kind(8), {10, 10, 20, 20});
    ObjectSelection& ring = *owner.Selection.Get();
    ring.state = 2;
    // Fades move at 5 a second, so 0.1 seconds lifts the fade of state 2 (slot 0) to 0.5.
    ring.UpdateFades(0.1f);
    // Fades in the order of states 2, 3, 0, 1.
    EXPECT_FLOAT_EQ(ring.stateFades[0], 0.5f);
    EXPECT_EQ(ring.stateFades[2], 0.0f);
    EXPECT_EQ(ring.hoverFade, 0.0f);
    ring.state = 0;
    // Slot 0 drops back to 0 while slot 2, for state 0, rises to 0.5.
    ring.UpdateFades(0.1f);
    EXPECT_EQ(ring.stateFades[0], 0.0f);
    EXPECT_FLOAT_EQ(ring.stateFades[2], 0.5f);

    struct Case
    {
        bool hovered, interactive, enabled, hidden, glow;
    };
    // Only the first case meets every condition; each other case breaks exactly one and gets no
    // glow.
    const Case cases[] = {
        {true, true, true, false, true},   {false, true, true, false, false}, {true, false, true, false, false},
        {true, true, false, false, false}, {true, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        owner.hovered = c.hovered;
        owner.glowOnHover = c.interactive;
        ring.enabled = c.enabled;
        ring.hidden = c.hidden;
        // Starting at 0.5, one 0.1-second step reaches either end, showing the direction of the
        // hover fade.
        ring.hoverFade = 0.5f;
        EXPECT_EQ(ring.UpdateFades(0.1f), c.glow);
        EXPECT_FLOAT_EQ(ring.hoverFade, c.glow ? 1.0f : 0.0f);
    }
}
} // namespace
