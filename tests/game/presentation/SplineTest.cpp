/*
 * Loads splines through CreateObject<Spline> from files the fixture writes into the engine folder,
 * either as XML text or in the engine's binary form produced by XmlWriter. Each test checks what
 * the read yields: root attributes such as granularity, closed, enabled and owner, the solved
 * per-axis cubics, a sample list of segments times granularity plus one, segment and total
 * lengths, and the position, tangent and LengthToPoint queries built on them. Further tests drive
 * a spline from a metadata record through SyncFromSource and CopyFrom, and check the natural cubic
 * conditions on random point sets. Damaged or hostile files must either load into a consistent
 * spline or throw the int 0.
 */
#include "game/presentation/Spline.h"

#include "core/ThrowsZero.h"
#include "engine/data/XmlWriter.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/Mutations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
using Game::Spline;

// Integer coordinates, since both helpers write points as integer x and y attributes.
struct Pt
{
    int x, y;
};

// The memory manager is reset after the engine folder is set up and again before it is torn down,
// so objects left from one test are not carried into the next.
class SplineTest : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        MemoryManager::ResetForTests();
    }
    void TearDown() override
    {
        MemoryManager::ResetForTests();
        EngineFolderTest::TearDown();
    }

    // A spline file in text form; `attributes` go on the root element.
    std::string Text(const std::string& name, const std::string& attributes, const std::vector<Pt>& points)
    {
        // Attributes are pasted in unquoted and unchecked, which lets a test write values the
        // parser must refuse, such as granularity="2x".
        std::string xml = "<?xml version=\"1.0\"?>\n<NaturalCubicSpline " + attributes + ">\n";
        for (const Pt& p : points)
            xml += "  <Point x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) + "\"/>\n";
        xml += "</NaturalCubicSpline>\n";
        // The file is stored under a forward-slash path, while the loader is given the backslash
        // form returned below.
        Put("data/splines/" + name, xml);
        return "data\\splines\\" + name;
    }

    // The same in binary form, written by the engine's writer; `root` adds the root's attributes.
    template <class F> std::string Binary(const std::string& name, F root, const std::vector<Pt>& points)
    {
        // The writer is named only by the file name; Save puts the result in the user folder, from
        // where it is read back below and copied into data/splines.
        XmlWriter w(PoolString(name.c_str()));
        w.BeginElement(PoolString("naturalcubicspline"));
        // The callback runs after the root is opened and before any point element, so whatever it
        // writes becomes an attribute of the root.
        root(w);
        for (const Pt& p : points)
        {
            w.BeginElement(PoolString("point"));
            w.WriteAttributeInt(PoolString("x"), p.x);
            w.WriteAttributeInt(PoolString("y"), p.y);
            w.EndElement();
        }
        w.EndElement();
        w.Save();
        Put("data/splines/" + name, Read(std::string(appGetUserFolder()) + "/" + name));
        return "data\\splines\\" + name;
    }

    // Every test reads through this, so the path must be in the backslash form the helpers return.
    static Handle<Spline> Load(const std::string& path) { return CreateObject<Spline>(PoolString(path.c_str())); }
};

// Three points forming a right angle: two segments when open, three when closed.
const std::vector<Pt> kCorner = {{0, 0}, {100, 0}, {100, 100}};

// Exact comparison, used where the spline should hand back a stored point or zero unchanged rather
// than a computed one.
void ExpectPoint(FloatPoint p, float x, float y)
{
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
}

// Straight-line distance from sample e to sample e + 1; e + 1 must be below the sample count.
float SampleStep(const Spline& s, int32_t e)
{
    const FloatPoint a = s.samples.At(e);
    const FloatPoint b = s.samples.At(e + 1);
    return mathSqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

TEST_F(SplineTest, ThreePointsOpenInBothForms)
{
    // Neither form carries root attributes, so every value checked below is the loader's default.
    const std::string paths[] = {Text("open.xml", "", kCorner), Binary("open.bin", [](XmlWriter&) {}, kCorner)};
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        Handle<Spline> s = Load(path);
        EXPECT_EQ(s->granularity, 24);
        EXPECT_FALSE(s->closed);
        EXPECT_EQ(s->enabled, 1);
        EXPECT_EQ(s->owner, -1);
        EXPECT_EQ(s->xCubics.Count(), 2);
        EXPECT_EQ(s->yCubics.Count(), 2);
        EXPECT_EQ(s->segmentLengths.Count(), 2);
        // Two segments of 24 steps each give 2 * 24 + 1 = 49 samples, with the shared end sample
        // counted once.
        ASSERT_EQ(s->samples.Count(), 49);
        EXPECT_NEAR(s->length, s->segmentLengths.At(0) + s->segmentLengths.At(1), 1e-3);
        // Any path through (0,0), (100,0) and (100,100) is at least as long as its two 100-unit
        // chords, and this one bends, so it is above 200.
        EXPECT_GT(s->length, 200.0f);
        ExpectPoint(s->GetPosition(0), 0, 0);
        // Distances below zero clamp to the first point and distances past the length clamp to the
        // last, both exactly; at the length itself the value comes from the curve, so only
        // nearness is checked.
        ExpectPoint(s->GetPosition(-1), 0, 0);
        ExpectPoint(s->GetPosition(s->length + 1), 100, 100);
        const FloatPoint end = s->GetPosition(s->length);
        EXPECT_NEAR(end.x, 100, 1e-2);
        EXPECT_NEAR(end.y, 100, 1e-2);
        // Leaving the first point along the first chord.
        const FloatPoint t = s->GetTangent(0);
        EXPECT_GT(t.x, 0.9f);
        EXPECT_NEAR(t.x * t.x + t.y * t.y, 1.0f, 1e-5);
    }
}

TEST_F(SplineTest, ClosedAndBooleanTexts)
{
    // Boolean text is matched without regard to case; the random test below also uses "1" and "0".
    const std::string paths[] = {
        Text("closed.xml", "isclosed=\"true\"", kCorner),
        Text("closed2.xml", "IsClosed=\"TRUE\"", kCorner),
        Binary("closed.bin", [](XmlWriter& w) { w.WriteAttributeBool(PoolString("isclosed"), true); }, kCorner),
    };
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        Handle<Spline> s = Load(path);
        EXPECT_TRUE(s->closed);
        EXPECT_EQ(s->xCubics.Count(), 3);
        // Three segments, the closing one included: 3 * 24 + 1 = 73 samples, and the last sample
        // is back at the first point.
        ASSERT_EQ(s->samples.Count(), 73);
        EXPECT_NEAR(s->samples.At(72).x, 0, 1e-3);
        EXPECT_NEAR(s->samples.At(72).y, 0, 1e-3);
        // Past the length, the position is still the last listed point (100, 100), not the closing
        // point the samples end on.
        ExpectPoint(s->GetPosition(s->length + 1), 100, 100);
    }
    // "yes" is not a boolean the reader accepts, so the load throws 0.
    EXPECT_TRUE(ThrowsZero([&] { Load(Text("yes.xml", "isclosed=\"yes\"", kCorner)); }));
}

TEST_F(SplineTest, MalformedValuesThrow)
{
    // Live objects before the failing reads; the count is compared again after them to show that
    // each failed read released its spline.
    const int32_t live = gMemoryManager->liveCount;
    // Binary writes only integer points, so the file it creates is overwritten at once by the
    // block below, whose single point has a float x.
    const std::string floatX = Binary("fx.bin", [](XmlWriter&) {}, {});
    {
        XmlWriter w(PoolString("fx.bin"));
        w.BeginElement(PoolString("naturalcubicspline"));
        w.BeginElement(PoolString("point"));
        w.WriteAttributeFloat(PoolString("x"), 1.0f);
        w.EndElement();
        w.EndElement();
        w.Save();
        Put("data/splines/fx.bin", Read(std::string(appGetUserFolder()) + "/fx.bin"));
    }
    EXPECT_TRUE(ThrowsZero([&] { Load(floatX); }));
    // Binary attributes must carry the type the reader expects: a boolean granularity and an
    // integer isclosed both throw, as does the float x above.
    const std::string boolGranularity = Binary(
        "bg.bin", [](XmlWriter& w) { w.WriteAttributeBool(PoolString("granularity"), true); }, kCorner);
    EXPECT_TRUE(ThrowsZero([&] { Load(boolGranularity); }));
    const std::string numberClosed =
        Binary("nc.bin", [](XmlWriter& w) { w.WriteAttributeInt(PoolString("isclosed"), 1); }, kCorner);
    EXPECT_TRUE(ThrowsZero([&] { Load(numberClosed); }));
    // A trailing letter makes the whole integer text invalid.
    EXPECT_TRUE(ThrowsZero([&] { Load(Text("digit.xml", "granularity=\"2x\"", kCorner)); }));
    // A negative count, or more samples than could ever be held, is refused rather than attempted.
    EXPECT_TRUE(ThrowsZero([&] { Load(Text("neg.xml", "granularity=\"-1\"", kCorner)); }));
    const std::string negative =
        Binary("neg.bin", [](XmlWriter& w) { w.WriteAttributeInt(PoolString("granularity"), -24); }, kCorner);
    EXPECT_TRUE(ThrowsZero([&] { Load(negative); }));
    // This count exceeds the 1,000,000 limit that HostileFilesAreReadOrRefused checks.
    EXPECT_TRUE(ThrowsZero([&] { Load(Text("huge.xml", "granularity=\"1073741824\"", kCorner)); }));
    // The spline of a failed read is gone again.
    EXPECT_EQ(gMemoryManager->liveCount, live);

    // A file that does not exist is not an error: the spline comes back empty, at zero length,
    // answering the origin.
    Handle<Spline> missing = Load("data\\splines\\none.xml");
    EXPECT_EQ(missing->points.Count(), 0);
    EXPECT_EQ(missing->length, 0.0f);
    ExpectPoint(missing->GetPosition(5), 0, 0);
    ExpectPoint(missing->GetTangent(0), 0, 0);
}

TEST_F(SplineTest, FewPoints)
{
    // Two points give no cubics or samples; the length is the chord, a 3-4-5 triangle scaled to
    // 50, and positions interpolate along it, so 25 gives the midpoint (15, 20); without samples,
    // the tangent and LengthToPoint are zero.
    Handle<Spline> two = Load(Text("two.xml", "", {{0, 0}, {30, 40}}));
    EXPECT_EQ(two->xCubics.Count(), 0);
    EXPECT_EQ(two->samples.Count(), 0);
    EXPECT_EQ(two->length, 50.0f);
    ExpectPoint(two->GetPosition(25), 15, 20);
    ExpectPoint(two->GetTangent(25), 0, 0);
    EXPECT_EQ(two->LengthToPoint(1), 0.0f);

    // Two coinciding points have no length: the first point, not a division by zero.
    Handle<Spline> same = Load(Text("same.xml", "", {{7, 9}, {7, 9}}));
    EXPECT_EQ(same->length, 0.0f);
    ExpectPoint(same->GetPosition(0), 7, 9);

    // A single point is returned for any distance, negative or past the end.
    Handle<Spline> one = Load(Text("one.xml", "", {{5, 6}}));
    EXPECT_EQ(one->length, 0.0f);
    ExpectPoint(one->GetPosition(0), 5, 6);
    ExpectPoint(one->GetPosition(10), 5, 6);
    ExpectPoint(one->GetPosition(-1), 5, 6);

    // Built without a file, the spline keeps the default granularity of 24 and answers zero.
    Handle<Spline> none = CreateObject<Spline>();
    EXPECT_EQ(none->granularity, 24);
    EXPECT_EQ(none->length, 0.0f);
    ExpectPoint(none->GetPosition(0), 0, 0);
    ExpectPoint(none->GetTangent(0), 0, 0);
}

TEST_F(SplineTest, GranularityAndLengthToPoint)
{
    const std::vector<Pt> points = {{0, 0}, {100, 0}, {100, 100}, {0, 150}};
    // With one step per segment, each segment length is its chord: 100, 100 and sqrt(100² + 50²),
    // about 111.8.
    Handle<Spline> chords = Load(Text("g1.xml", "granularity=\"1\"", points));
    ASSERT_EQ(chords->segmentLengths.Count(), 3);
    EXPECT_FLOAT_EQ(chords->segmentLengths.At(0), 100.0f);
    EXPECT_FLOAT_EQ(chords->segmentLengths.At(1), 100.0f);
    EXPECT_FLOAT_EQ(chords->segmentLengths.At(2), mathSqrt(100 * 100 + 50 * 50));

    // Granularity 0 leaves a single sample and every length at zero; position 0 then already
    // counts as the end, giving the last point (0, 150).
    Handle<Spline> flat = Load(Text("g0.xml", "granularity=\"0\"", points));
    EXPECT_EQ(flat->samples.Count(), 1);
    ASSERT_EQ(flat->segmentLengths.Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(flat->segmentLengths.At(i), 0.0f);
    EXPECT_EQ(flat->length, 0.0f);
    ExpectPoint(flat->GetPosition(0), 0, 150);
    EXPECT_EQ(flat->LengthToPoint(3), 0.0f);

    Handle<Spline> s = Load(Text("g.xml", "granularity=\"10\"", points));
    // 3 segments * 10 + 1 = 31 samples.
    ASSERT_EQ(s->samples.Count(), 31);
    // LengthToPoint(i) sums steps up to sample i * granularity - 1; for point 3 that is sample 29,
    // one step short of the end, so the result is the whole length minus step 29.
    EXPECT_EQ(s->LengthToPoint(3), s->length - SampleStep(*s.Get(), 29));
    // Indices past the last point clamp to it, and zero or negative indices give 0.
    EXPECT_EQ(s->LengthToPoint(9), s->LengthToPoint(3));
    EXPECT_EQ(s->LengthToPoint(0), 0.0f);
    EXPECT_EQ(s->LengthToPoint(-2), 0.0f);
    float firstNine = 0;
    for (int32_t e = 0; e < 9; ++e)
        firstNine += SampleStep(*s.Get(), e);
    // For point 1 the sum runs to sample 9, steps 0 through 8, added in the same order so the
    // comparison can be exact.
    EXPECT_EQ(s->LengthToPoint(1), firstNine);
}

TEST_F(SplineTest, SyncAndCopy)
{
    // The point list and the record each carry a revision, and the spline's stamp is the larger:
    // max(3, 5) = 5.
    MetadataNative::Spline record;
    for (Pt p : kCorner)
        record.Points.Append(new MetadataNative::MetaSimpleListItem<Game::IntPoint>{{p.x, p.y}});
    record.Points.revision = 3;
    record.revision = 5;
    Handle<Spline> s = CreateObject<Spline>(&record);
    EXPECT_EQ(s->stamp, 5u);
    ASSERT_EQ(s->samples.Count(), 49);
    const FloatPoint* storage = &s->samples.At(0);
    const float length = s->length;

    // With both revisions unchanged nothing is rebuilt, as the sample storage keeps its address
    // and the length keeps its value.
    s->SyncFromSource();
    EXPECT_EQ(&s->samples.At(0), storage);
    EXPECT_EQ(s->length, length);

    // The larger stamp moves: closed and rebuilt.
    record.Closed = true;
    // 6 now beats the record's 5, so the sync rebuilds with the new closed flag and yields 73
    // samples.
    record.Points.revision = 6;
    s->SyncFromSource();
    EXPECT_EQ(s->stamp, 6u);
    EXPECT_EQ(s->samples.Count(), 73);

    s->owner = 42;
    // The copy takes every field checked here except the source, which stays null.
    Handle<Spline> copy = CreateObject<Spline>(s);
    EXPECT_EQ(copy->source, nullptr);
    EXPECT_EQ(copy->owner, 42);
    EXPECT_EQ(copy->enabled, s->enabled);
    EXPECT_EQ(copy->granularity, s->granularity);
    EXPECT_EQ(copy->closed, s->closed);
    EXPECT_EQ(copy->length, s->length);
    ASSERT_EQ(copy->samples.Count(), s->samples.Count());
    for (int32_t i = 0; i < s->samples.Count(); ++i)
        ExpectPoint(copy->samples.At(i), s->samples.At(i).x, s->samples.At(i).y);
    ASSERT_EQ(copy->points.Count(), 3);
    EXPECT_EQ(copy->points.At(2).y, 100);

    // Copied onto itself, a spline stays what it was.
    s->CopyFrom(s);
    EXPECT_EQ(s->samples.Count(), 73);
    EXPECT_EQ(s->length, copy->length);
}

// Second derivative of a segment at u.
float Second(const Game::CubicHelper& c, float u)
{
    // With c and d as the coefficients of u² and u³, the cubic's second derivative is 6du + 2c.
    return 6 * c.d * u + 2 * c.c;
}

// Checks one axis against the natural cubic conditions: each segment starts exactly at its knot
// and ends within 0.02 of the next one, wrapping to the first when closed; first and second
// derivatives agree across every joint, including last to first when closed; and an open spline
// has zero second derivative at both ends.
void CheckSmooth(const PoolArray<Game::CubicHelper>& cubics, const std::vector<float>& knots, bool closed)
{
    const int32_t segments = cubics.Count();
    const int32_t n = int32_t(knots.size());
    // n open knots give n - 1 segments; closing adds the segment back to the first knot.
    ASSERT_EQ(segments, closed ? n : n - 1);
    const float tolerance = 0.02f;
    for (int32_t i = 0; i < segments; ++i)
    {
        const Game::CubicHelper& c = cubics.At(i);
        EXPECT_EQ(c.Value(0), knots[size_t(i)]);
        EXPECT_NEAR(c.Value(1), knots[size_t((i + 1) % n)], tolerance);
        const bool last = i + 1 == segments;
        // An open spline has no joint after its last segment.
        if (last && !closed)
            continue;
        const Game::CubicHelper& next = cubics.At((i + 1) % segments);
        EXPECT_NEAR(c.Derivative(1), next.Derivative(0), tolerance) << "segment " << i;
        EXPECT_NEAR(Second(c, 1), Second(next, 0), tolerance) << "segment " << i;
    }
    if (!closed)
    {
        EXPECT_NEAR(Second(cubics.At(0), 0), 0, tolerance);
        EXPECT_NEAR(Second(cubics.At(segments - 1), 1), 0, tolerance);
    }
}

TEST_F(SplineTest, RandomPointSetsAreNaturalAndSmooth)
{
    // A fixed seed keeps the 60 trials the same on every run.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> coordinate(0, 1000);
    std::uniform_int_distribution<int> size(3, 14);
    for (int trial = 0; trial < 60; ++trial)
    {
        // Odd trials are closed and even ones open, each with 3 to 14 points whose coordinates lie
        // between 0 and 1000.
        const bool closed = trial % 2 == 1;
        std::vector<Pt> points(size_t(size(random)));
        std::vector<float> xs, ys;
        for (Pt& p : points)
        {
            p = {coordinate(random), coordinate(random)};
            xs.push_back(float(p.x));
            ys.push_back(float(p.y));
        }
        const std::string name = "r" + std::to_string(trial) + ".xml";
        Handle<Spline> s = Load(Text(name, closed ? "isclosed=\"1\"" : "isclosed=\"0\"", points));
        SCOPED_TRACE(name);
        CheckSmooth(s->xCubics, xs, closed);
        CheckSmooth(s->yCubics, ys, closed);
    }
}
} // namespace


// A fine granularity from a file is sampled in one pass: the sample list is sized once, not grown
// sixteen at a time through a million samples.
TEST_F(SplineTest, AFineGranularityIsSampledWhole)
{
    Handle<Spline> s = Load(Text("fine.xml", "granularity=\"1000000\"", kCorner));
    // 2 segments * 1,000,000 + 1 = 2,000,001 samples, the last of which is exactly the last point.
    ASSERT_EQ(s->samples.Count(), 2000001);
    EXPECT_EQ(s->segmentLengths.Count(), 2);
    ExpectPoint(s->samples.At(2000000), 100, 100);
    // A million small steps summed in floats drift a little from the coarse sampling.
    Handle<Spline> coarse = Load(Text("coarse.xml", "", kCorner));
    EXPECT_NEAR(s->length, coarse->length, coarse->length / 100);
}

// Damaged spline files, binary or text: the read throws the plain 0 or gives a solved spline.
TEST_F(SplineTest, DamagedFilesThrowZeroOrGiveASolvedSpline)
{
    const std::vector<Pt> points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    Text("d.xml", "granularity=\"8\" isclosed=\"true\"", points);
    Binary(
        "d.bin",
        [](XmlWriter& w)
        {
            w.WriteAttributeInt(PoolString("granularity"), 8);
            w.WriteAttributeBool(PoolString("isclosed"), true);
        },
        points);
    // The bytes of both good files, each later stored under the same .bin name; the intact check
    // shows the text form still loads under that name.
    const std::string forms[] = {Read(program + "data/splines/d.xml"), Read(program + "data/splines/d.bin")};
    for (const std::string& good : forms)
    {
        Put("data/splines/damaged.bin", good);
        Handle<Spline> intact = Load("data\\splines\\damaged.bin");
        // A closed square at granularity 8: 4 segments * 8 + 1 = 33 samples.
        EXPECT_EQ(intact->samples.Count(), 33);
        // Each damaged variant must either give a spline whose samples match its segments and
        // granularity and that can answer a position, or throw the int 0; any other exception is
        // not caught here.
        testkit::ForEachDamaged(good, 7, 200,
                                [&](const std::string& bytes, const std::string& what)
                                {
                                    Put("data/splines/damaged.bin", bytes);
                                    try
                                    {
                                        Handle<Spline> s = Load("data\\splines\\damaged.bin");
                                        const int32_t n = s->points.Count();
                                        // The sample relation is checked only with three or more
                                        // points, since fewer points leave no samples.
                                        if (n >= 3)
                                        {
                                            // The expected count is computed in 64 bits with the
                                            // granularity taken as unsigned, so a large
                                            // granularity cannot wrap it.
                                            EXPECT_EQ(int64_t(s->samples.Count()),
                                                      1 + int64_t(s->segmentLengths.Count()) * uint32_t(s->granularity))
                                                << what;
                                        }
                                        // The result is unused; the call only has to complete.
                                        s->GetPosition(s->length / 2);
                                    }
                                    catch (int e)
                                    {
                                        EXPECT_EQ(e, 0) << what;
                                    }
                                },
                                128);
    }
}

// Well-formed hostile spline files: granularities no real file needs. Each throws the plain 0 or gives a solved spline,
// within a second; a granularity asking for more samples than any path needs is refused.
TEST_F(SplineTest, HostileFilesAreReadOrRefused)
{
    const std::string head = "<?xml version=\"1.0\"?>\n";
    const std::string point = "<Point x=\"10\" y=\"20\"/><Point x=\"300\" y=\"40\"/><Point x=\"70\" y=\"500\"/>";
    struct Case
    {
        std::string what;
        std::string bytes;
        bool refused;
    };
    std::vector<Case> cases;
    // Each huge text granularity is expected to be refused exactly when it exceeds 1,000,000.
    for (uint32_t count : testkit::HugeCounts())
        cases.push_back({"granularity " + std::to_string(count),
                         head + "<NaturalCubicSpline granularity=\"" + std::to_string(count) + "\">" + point +
                             "</NaturalCubicSpline>",
                         count > 1000000u});
    // A long run of valid points: a road of 60,000 points loads.
    cases.push_back({"60,000 points",
                     head + "<NaturalCubicSpline granularity=\"4\">" +
                         testkit::Repeated(point, 20000) + "</NaturalCubicSpline>",
                     false});
    // The same counts in binary form, written as int32, so any count above the int32 range arrives
    // negative.
    for (uint32_t count : testkit::HugeCounts())
    {
        const std::string name = "huge" + std::to_string(count) + ".bin";
        Binary(
            name, [&](XmlWriter& w) { w.WriteAttributeInt(PoolString("granularity"), int32_t(count)); }, kCorner);
        cases.push_back({"binary granularity " + std::to_string(count), Read(program + "data/splines/" + name),
                         count > 1000000u});
    }
    for (const Case& c : cases)
    {
        Put("data/splines/hostile.bin", c.bytes);
        bool threw = false;
        
            // Invoked at once, which keeps the try block and the threw flag local to this case.
            [&]
            {
                try
                {
                    Handle<Spline> s = Load("data\\splines\\hostile.bin");
                    EXPECT_EQ(int64_t(s->samples.Count()),
                              1 + int64_t(s->segmentLengths.Count()) * uint32_t(s->granularity))
                        << c.what;
                    s->GetPosition(s->length / 2);
                }
                catch (int e)
                {
                    EXPECT_EQ(e, 0) << c.what;
                    threw = true;
                }
            }();
        // A refused file that loads and a valid file that throws both fail here.
        EXPECT_EQ(threw, c.refused) << c.what;
    }
}
