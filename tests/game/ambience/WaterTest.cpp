// Lilies and shore waves placed in a level file, and the boat wake on the level, seen through the
// level's own update and recorded draw.
#include "core/Matrix.h"
#include "core/MemoryManager.h"
#include "game/ambience/BoatWave.h"
#include "game/ambience/Lily.h"
#include "game/ambience/Wave.h"
#include "game/app/StartTables.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"
#include "testkit/LevelFileWriter.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace Game;

// Double-precision pi, used for the quarter turns and for the wake's heading-past-pi test.
constexpr double kPiD = 3.14159265358979323846;

// One quad of a recorded frame: its corners as drawn, their box and its alpha.
struct Quad
{
    // The distinct corners, which for a six-vertex quad are its four points.
    std::vector<FloatPoint> corners;
    // The box starts inverted so that the first point sets every bound.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Taken from the top byte of the group's first vertex's diffuse colour.
    uint32_t alpha = 0;
    uint32_t rgb = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};

// Splits each recorded draw into groups of six vertices (two triangles), one quad each.
std::vector<Quad> QuadsOf(const std::vector<host::RecordedDraw>& draws)
{
    std::vector<Quad> quads;
    for (const host::RecordedDraw& d : draws)
        for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
        {
            Quad q;
            q.alpha = d.vertices[v].diffuse >> 24;
            q.rgb = d.vertices[v].diffuse & 0xFFFFFFu;
            for (size_t k = v; k < v + 6; ++k)
            {
                const FloatPoint p{d.vertices[k].x, d.vertices[k].y};
                q.x0 = std::min(q.x0, p.x);
                q.y0 = std::min(q.y0, p.y);
                q.x1 = std::max(q.x1, p.x);
                q.y1 = std::max(q.y1, p.y);
                // Points within 1e-3 of a stored corner count as the same, so the shared vertices
                // of the two triangles collapse.
                const bool seen = std::any_of(q.corners.begin(), q.corners.end(), [&](const FloatPoint& c) {
                    return std::fabs(c.x - p.x) < 1e-3f && std::fabs(c.y - p.y) < 1e-3f;
                });
                if (!seen)
                    q.corners.push_back(p);
            }
            quads.push_back(q);
        }
    return quads;
}

// The quads of the frame whose size is the given one.
std::vector<Quad> Sized(const std::vector<Quad>& quads, float w, float h, float tolerance = 0.01f)
{
    std::vector<Quad> out;
    for (const Quad& q : quads)
        if (std::fabs(q.Width() - w) < tolerance && std::fabs(q.Height() - h) < tolerance)
            out.push_back(q);
    return out;
}

// One record of the level file: a prototype name, its position, and further attributes written as
// given.
struct WaterPlaced
{
    std::string kind;
    int32_t x = 0;
    int32_t y = 0;
    std::vector<std::pair<std::string, std::string>> more = {};
};

// The prototypes: (name, type id, variant).
struct KindRow
{
    const char* name;
    int32_t typeId;
    int32_t variant;
};
// Names are used as they stand. Type 12 gives lilies and type 6 waves; variant 5 is the kind the
// tests expect to draw nothing (lily) or to fall back to type 0's images (wave).
constexpr KindRow kWaterKinds[] = {
    {"Obejcts\\Lily1", 12, 0},    {"Obejcts\\Lily2", 12, 1},       {"Obejcts\\LilyOther", 12, 5},
    {"Obejcts\\Wave", 6, 0},      {"Obejcts\\wave_type1_1", 6, 1}, {"Obejcts\\wave_type2_1", 6, 2},
    {"Obejcts\\WaveOther", 6, 5},
};

class WaterTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // Fills the start tables' curves that the wake and RippleCorners evaluate.
        BuildStartCurves();
        // Sizes tell the pictures apart.
        PutFramedAnimation("data\\images\\objects\\water_lily\\leaf", {3, 30.0f, 20.0f, -5.0f, -4.0f});
        PutFramedAnimation("data\\images\\objects\\water_lily\\flower", {1, 34.0f, 22.0f});
        PutFramedAnimation("Data\\Images\\Objects\\wave", {1, 80.0f, 40.0f});
        PutFramedAnimation("Data\\Images\\Objects\\wave2", {1, 80.0f, 40.0f});
        PutFramedAnimation("Data\\Images\\Objects\\wave_type1_1", {1, 100.0f, 40.0f});
        PutFramedAnimation("Data\\Images\\Objects\\wave_type1_2", {1, 100.0f, 40.0f});
        PutFramedAnimation("Data\\Images\\Objects\\wave_type2_1", {1, 120.0f, 40.0f});
        PutFramedAnimation("Data\\Images\\Objects\\wave_type2_2", {1, 120.0f, 40.0f});
        // The two wake frames, 16 x 8 and 12 x 6; the wake draw test pairs type 1 with the first.
        PutFramedAnimation("data\\images\\objects\\boat_wave", {1, 16.0f, 8.0f});
        PutFramedAnimation("data\\images\\objects\\boat_wave_2", {1, 12.0f, 6.0f});
    }

    // Writes the level file with the records and loads the level.
    Level& Open(const std::vector<WaterPlaced>& placed, int32_t number = 4)
    {
        // Every call re-registers all the kinds and sets their variants before the level is
        // written.
        for (const KindRow& row : kWaterKinds)
        {
            // Both editor types are cast to ObjectEditor so the conditional has a single type.
            ObjectEditor* kind = row.typeId == 12
                                     ? static_cast<ObjectEditor*>(GetOrCreateEditor<LilyEditor>(PoolString(row.name)))
                                     : GetOrCreateEditor<WaveEditor>(PoolString(row.name));
            kind->variant = row.variant;
        }
        std::vector<testkit::EditorsNode> records;
        for (const WaterPlaced& p : placed)
        {
            testkit::EditorsNode record = testkit::EditorElement(p.kind, 3);
            record.Attr("x", std::to_string(p.x)).Attr("y", std::to_string(p.y));
            for (const auto& [name, value] : p.more)
                record.Attr(name, value);
            records.push_back(record);
        }
        folder.Put(testkit::LevelEditorsPath(number), testkit::LevelEditorsFile(number, {}, records));
        // Drops cached listings so that the newly written level file is found.
        fileForgetListings();
        return LoadLevel(number);
    }

    // Collects the level's objects of type T, in object order; the tests index the result in the
    // order the records were written.
    template <class T> std::vector<T*> All()
    {
        std::vector<T*> out;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* o = dynamic_cast<T*>(level->ObjectAt(i)))
                out.push_back(o);
        return out;
    }

    std::vector<Quad> Frame() { return QuadsOf(DrawFrame()); }

    // Records only this object's draw; the flush pushes its quads out into the recording.
    std::vector<Quad> DrawnAlone(GameObject& object)
    {
        return QuadsOf(DrawsOfFrame(
            [&]
            {
                object.Draw(*queue);
                queue->Flush();
            }));
    }
};

TEST_F(WaterTest, ALilyBobsByHalfAPixelOnItsLayerWithItsClockStill)
{
    struct Case
    {
        const char* kind;
        float w, h, ox, oy;
        bool drawn;
    };
    // The third kind draws nothing, so its size and position go unchecked.
    const Case cases[] = {{"Obejcts\\Lily1", 30.0f, 20.0f, -5.0f, -4.0f, true},
                          {"Obejcts\\Lily2", 34.0f, 22.0f, 0.0f, 0.0f, true},
                          {"Obejcts\\LilyOther", 0.0f, 0.0f, 0.0f, 0.0f, false}};
    std::vector<WaterPlaced> placed;
    for (int32_t i = 0; i < 3; ++i)
        placed.push_back({cases[i].kind, 100 + 200 * i, 300});
    Open(placed);
    const std::vector<Lily*> lilies = All<Lily>();
    ASSERT_EQ(lilies.size(), 3u);
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(cases[i].kind);
        const Lily& lily = *lilies[size_t(i)];
        EXPECT_EQ(lily.layer, -3);
        EXPECT_GE(lily.phase, 0.0f);
        EXPECT_LE(lily.phase, 10.0f);
        if (cases[i].drawn)
        {
            EXPECT_EQ(lily.x, float(100 + 200 * i) + cases[i].ox);
            EXPECT_EQ(lily.y, 300.0f + cases[i].oy);
            EXPECT_EQ(lily.width, cases[i].w);
            EXPECT_EQ(lily.height, cases[i].h);
        }
    }
    // Over a few periods of pi seconds each lily rises and sinks within half a pixel and never
    // moves sideways; the leaf's three frames never change.
    float low[2] = {1e9f, 1e9f};
    float high[2] = {-1e9f, -1e9f};
    // 600 steps of 17 ms make 10.2 s, a little over three periods of pi.
    for (int32_t frame = 0; frame < 600; ++frame)
    {
        Step();
        std::vector<Quad> quads;
        for (Lily* lily : lilies)
            for (const Quad& q : DrawnAlone(*lily))
                quads.push_back(q);
        for (int32_t i = 0; i < 2; ++i)
        {
            // The leaf's 30 x 20 and the flower's 34 x 22 let each lily's quad be found among all
            // of them.
            const std::vector<Quad> mine = Sized(quads, cases[i].w, cases[i].h);
            ASSERT_EQ(mine.size(), 1u) << frame;
            EXPECT_EQ(mine[0].x0, float(100 + 200 * i) + cases[i].ox);
            const float dy = mine[0].y0 - (300.0f + cases[i].oy);
            // The bob is 0.5 * sin(2 * phase), which repeats every pi of phase.
            EXPECT_NEAR(dy, 0.5f * std::sin(2.0f * lilies[size_t(i)]->phase), 1e-4f);
            low[i] = std::min(low[i], dy);
            high[i] = std::max(high[i], dy);
        }
        // The leaf's three frames never advance: its frame index stays 0.
        EXPECT_EQ(lilies[0]->animation->frame, 0);
    }
    for (int32_t i = 0; i < 2; ++i)
    {
        EXPECT_GE(low[i], -0.5f);
        EXPECT_LE(high[i], 0.5f);
        // Over the run the bob must come close to both extremes, not merely stay within them.
        EXPECT_LT(low[i], -0.49f);
        EXPECT_GT(high[i], 0.49f);
    }
    EXPECT_EQ(lilies[0]->animation->elapsed, 0.0f);
    // Neighbours do not bob in step.
    EXPECT_NE(lilies[0]->phase, lilies[1]->phase);
}

// One roll, sampled where the roll stands: a wave of period 10 at (200, 300), 80 x 40.
TEST_F(WaterTest, AWaveSwellsFadesInShowsItsFoamAndRests)
{
    struct Case
    {
        double t;
        float angle;
        // Expected box of the wave quad, its alpha and the foam's (-1: not drawn).
        float x0, y0, w, h;
        int32_t waveAlpha, foamAlpha;
    };
    const Case cases[] = {
        // At the start the wave is invisible.
        {0.0, 0.0f, 0, 0, 0, 0, -1, -1},
        // u = 1/3: pushed 7.5 up, 0.8125 of its size, half faded in, no foam yet.
        {1.0, 0.0f, 207.5f, 296.25f, 65.0f, 32.5f, 127, -1},
        // u = 2/3: full alpha, the foam a quarter in.
        {2.0, 0.0f, 202.5f, 288.2596f, 75.0f, 37.5f, 255, 63},
        // Turned a quarter: pushed right, the box turned about its centre.
        {2.0, float(kPiD / 2.0), 234.2404f, 282.5f, 37.5f, 75.0f, 255, 63},
        {2.5, 0.0f, 200.6699f, 285.8460f, 78.6603f, 39.3301f, 127, 95},
        // The end of the roll: full size, faded out with its foam.
        {3.0, 0.0f, 0, 0, 0, 0, -1, -1},
        // Resting.
        {3.5, 0.0f, 0, 0, 0, 0, -1, -1},
        {9.9, 0.0f, 0, 0, 0, 0, -1, -1},
    };
    std::vector<WaterPlaced> placed;
    for (const Case& c : cases)
        placed.push_back({"Obejcts\\Wave", 200, 300, {{"delay", "10"}, {"range", "0"}, {"rotation", std::to_string(c.angle)}}});
    Open(placed);
    const std::vector<Wave*> waves = All<Wave>();
    ASSERT_EQ(waves.size(), std::size(cases));
    for (size_t i = 0; i < waves.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.t);
        Wave& wave = *waves[i];
        EXPECT_EQ(wave.waveImage->elapsed, 0.0f);
        EXPECT_EQ(wave.x, 200.0f);
        EXPECT_EQ(wave.width, 80.0f);
        // The roll time is half the image clock, so time t is set as an elapsed of 2t.
        wave.waveImage->elapsed = float(2.0 * c.t);
        const std::vector<Quad> quads = DrawnAlone(wave);
        std::vector<int32_t> alphas;
        for (const Quad& q : quads)
            alphas.push_back(int32_t(q.alpha));
        std::vector<int32_t> expected;
        // The foam is drawn before the wave, so its alpha comes first.
        if (c.foamAlpha >= 0)
            expected.push_back(c.foamAlpha);
        if (c.waveAlpha >= 0)
            expected.push_back(c.waveAlpha);
        EXPECT_EQ(alphas, expected);
        for (const Quad& q : quads)
        {
            // Every drawn quad has the same box. At t = 1 the width is 0.8125 * 80 = 65, so x0 =
            // 200 + 7.5; y0 = 300 + 3.75 - 7.5 = 296.25.
            EXPECT_NEAR(q.x0, c.x0, 2e-3f);
            EXPECT_NEAR(q.y0, c.y0, 2e-3f);
            EXPECT_NEAR(q.Width(), c.w, 2e-3f);
            EXPECT_NEAR(q.Height(), c.h, 2e-3f);
        }
    }
}

TEST_F(WaterTest, AWaveRestsOnlyWithAPeriodAboveThreeAndNoPeriodNeverRolls)
{
    struct Case
    {
        const char* period;
        // Frames of 17 ms out of 600 in which the wave rests.
        int32_t restMin, restMax;
    };
    // 0.75 roll units a second: a period of 5 rests 2 of its 5 units (157 frames of 600).
    const Case cases[] = {{"3", 0, 0}, {"2", 0, 0}, {"5", 150, 160}, {"0", 600, 600}, {"-2", 600, 600}};
    std::vector<WaterPlaced> placed;
    for (int32_t i = 0; i < int32_t(std::size(cases)); ++i)
        placed.push_back({"Obejcts\\Wave", 100 + 200 * i, 300, {{"delay", cases[i].period}, {"range", "0"}}});
    Open(placed);
    const std::vector<Wave*> waves = All<Wave>();
    ASSERT_EQ(waves.size(), std::size(cases));
    // Counts, for each wave, the frames in which it rests.
    int32_t rest[std::size(cases)] = {};
    for (int32_t frame = 0; frame < 600; ++frame)
    {
        Step();
        for (size_t i = 0; i < waves.size(); ++i)
        {
            const double period = std::atof(cases[i].period);
            // A period that is not positive gives -1, which counts as resting in every frame. In
            // the roll time, the wave rests beyond 3.
            const double t = period > 0.0 ? std::fmod(double(waves[i]->waveImage->elapsed) * 0.5, period) : -1.0;
            const std::vector<Quad> quads = DrawnAlone(*waves[i]);
            // With period 5 the 600 frames cover 7.65 roll units: the rest from 3 to 5 falls in
            // once, and 2.65 units into the next period does not reach it. That gives 2 / 7.65 of
            // 600, about 157 frames. Periods of 3 or 2 never exceed 3, so they never rest.
            if (t < 0.0 || t > 3.0)
            {
                ++rest[i];
                EXPECT_TRUE(quads.empty()) << frame;
            }
            else if (t > 0.1 && t < 2.9)
            {
                // Away from the ends of the roll, where the alpha rounds to nothing, the wave shows.
                EXPECT_FALSE(quads.empty()) << frame;
            }
        }
    }
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].period);
        EXPECT_GE(rest[i], cases[i].restMin);
        EXPECT_LE(rest[i], cases[i].restMax);
    }
    // The wave's clock runs at 1.5 times the level's; the foam's stands.
    EXPECT_NEAR(waves[0]->waveImage->elapsed, 600 * 0.017f * 1.5f, 1e-2f);
    EXPECT_EQ(waves[0]->foamImage->elapsed, 0.0f);
}

TEST_F(WaterTest, TheWaveTypeChoosesItsImagesAndItsOutlineTurnsWithIt)
{
    struct Case
    {
        const char* kind;
        float width;
    };
    // Type 5 has no images of its own: type 0's.
    const Case cases[] = {{"Obejcts\\Wave", 80.0f}, {"Obejcts\\wave_type1_1", 100.0f},
                          {"Obejcts\\wave_type2_1", 120.0f}, {"Obejcts\\WaveOther", 80.0f}};
    std::vector<WaterPlaced> placed;
    for (const Case& c : cases)
        placed.push_back({c.kind, 200, 300, {{"size", "0.5"}, {"rotation", "1.5707964"}, {"range", "4"}}});
    Open(placed);
    const std::vector<Wave*> waves = All<Wave>();
    ASSERT_EQ(waves.size(), std::size(cases));
    for (size_t i = 0; i < waves.size(); ++i)
    {
        SCOPED_TRACE(cases[i].kind);
        Wave& wave = *waves[i];
        // Scaled about the picture's centre.
        EXPECT_EQ(wave.width, cases[i].width * 0.5f);
        EXPECT_EQ(wave.height, 20.0f);
        // A quarter of the width added keeps the centre: 200 + 20 + 20 = 240 = 200 + 80 / 2.
        // Likewise y = 300 + 10.
        EXPECT_EQ(wave.x, 200.0f + cases[i].width * 0.25f);
        EXPECT_EQ(wave.y, 310.0f);
        // Waves start at different points of their roll.
        EXPECT_GE(wave.waveImage->elapsed, 0.0f);
        // With range 4, the start falls between 0 and 4.
        EXPECT_LE(wave.waveImage->elapsed, 4.0f);
    }
    EXPECT_NE(waves[0]->waveImage->elapsed, waves[1]->waveImage->elapsed);
    // The outline turns about the centre: a quarter turn stands the box on end.
    Wave& wave = *waves[0];
    const std::vector<Quad> lines = QuadsOf(DrawsOfFrame(
        [&]
        {
            wave.DrawBounds(*queue, Color{{255, 0, 0, 255}}, 1.0f);
            queue->Flush();
        }));
    ASSERT_FALSE(lines.empty());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Quad& q : lines)
    {
        x0 = std::min(x0, q.x0);
        y0 = std::min(y0, q.y0);
        x1 = std::max(x1, q.x1);
        y1 = std::max(y1, q.y1);
    }
    const float cx = wave.x + wave.width / 2.0f;
    const float cy = wave.y + wave.height / 2.0f;
    // The 40 x 20 box, turned a quarter, is 20 wide and 40 tall about its centre; 1.01 allows for
    // the width of the 1-pixel outline.
    EXPECT_NEAR(x0, cx - 10.0f, 1.01f);
    EXPECT_NEAR(x1, cx + 10.0f, 1.01f);
    EXPECT_NEAR(y0, cy - 20.0f, 1.01f);
    EXPECT_NEAR(y1, cy + 20.0f, 1.01f);
}

// ---- The boat wake ----

// Where a ripple's corners go: the frame's box at the wake's corner, carried by the composition the
// wake is drawn with, written out step by step.
std::vector<FloatPoint> RippleCorners(const BoatWave& wake, bool left, bool second, FloatPoint frame,
                                      const Transform2D& q, bool shiftable = true)
{
    // Type 1 spreads its arms three times as far as the other types.
    const double armWidth = wake.imageType == 1 ? 30.0 : 10.0;
    // The second ripple of an arm runs half a cycle behind the first: at phase 0.7 it sits at 0.2.
    // The fmod also wraps a phase past 1, such as 1.9, to 0.9.
    const double u = std::fmod(double(wake.phase) + (second ? 0.5 : 0.0), 1.0);
    // The start tables' curves, as the wake reads them.
    const double spread = BoatWaveSpreadCurve.Evaluate(float(u));
    const double scale = BoatWaveScaleCurve.Evaluate(float(u));
    // The left arm pivots at three quarters of the width and the right arm at one quarter, both on
    // the wake's top edge.
    const double px = left ? wake.x + 0.75 * wake.width : wake.x + 0.25 * wake.width;
    const double py = wake.y;
    // With shiftable false, the left arm's corners are computed unshifted, which lets the test
    // check that no quad is drawn there.
    const bool shifted = shiftable && wake.heading > kPiD;
    const double ox = left ? spread * armWidth + 15.0 + (shifted ? 25.0 : 0.0) : 7.0 - spread * armWidth;
    const double oy = (spread - 1.0) * armWidth + (left && shifted ? -25.0 : 0.0);
    // Each arm is turned 0.25 rad away from the heading, to its own side.
    const double theta = left ? wake.heading - 0.25 : wake.heading + 0.25;
    std::vector<FloatPoint> out;
    // The frame's box placed at the wake's corner.
    for (const auto& [cx, cy] : std::vector<std::pair<double, double>>{
             {wake.x, wake.y}, {wake.x + frame.x, wake.y}, {wake.x, wake.y + frame.y}, {wake.x + frame.x, wake.y + frame.y}})
    {
        // Scaled about the pivot, offset, and doubled, then turned by theta and put back at the
        // pivot.
        double x = (cx - px) * scale + ox;
        double y = (cy - py) * scale + oy;
        x *= 2.0;
        y *= 2.0;
        const double rx = x * std::cos(theta) - y * std::sin(theta);
        const double ry = x * std::sin(theta) + y * std::cos(theta);
        x = rx + px;
        y = ry + py;
        // Applies q with the point as a row vector: x * m[0][0] + y * m[1][0] + m[2][0].
        out.push_back({float(x * q.m[0][0] + y * q.m[1][0] + q.m[2][0]), float(x * q.m[0][1] + y * q.m[1][1] + q.m[2][1])});
    }
    return out;
}

// The quad of the frame with these corners, if any.
const Quad* QuadWith(const std::vector<Quad>& quads, const std::vector<FloatPoint>& corners)
{
    for (const Quad& q : quads)
    {
        // A match needs the same number of corners, and every expected corner within 0.02 of one
        // of the quad's.
        bool all = q.corners.size() == corners.size();
        for (const FloatPoint& c : corners)
            all = all && std::any_of(q.corners.begin(), q.corners.end(), [&](const FloatPoint& p) {
                      return std::fabs(p.x - c.x) < 0.02f && std::fabs(p.y - c.y) < 0.02f;
                  });
        if (all)
            return &q;
    }
    return nullptr;
}

TEST_F(WaterTest, TheWakeFadesInAndOutOverItsTimeAndItsPhaseRestartsOnceGone)
{
    Open({});
    // The argument is the starting phase.
    Handle<BoatWave> wake = CreateBoatWave(0.3f);
    level->AddObject(wake);
    EXPECT_EQ(wake->layer, -3);
    EXPECT_EQ(wake->phase, 0.3f);
    struct Case
    {
        bool active;
        int32_t frames;
        float fade;
        float phase;
    };
    // 17 ms steps: the fade moves 0.0136 a step, the phase 0.0068.
    const Case cases[] = {
        {true, 10, 0.136f, 0.3f + 0.068f},
        {true, 62, 0.9792f, 0.7896f},
        // Full strength after 1.25 s, the phase running on.
        {true, 10, 1.0f, 0.8576f},
        {false, 36, 0.5104f, 1.1024f},
        // Gone: the phase is back to 0 and stays there.
        {false, 38, 0.0f, 0.0f},
        {false, 5, 0.0f, 0.0f},
        {true, 1, 0.0136f, 0.0068f},
    };
    for (const Case& c : cases)
    {
        wake->active = c.active;
        Step(c.frames);
        EXPECT_NEAR(wake->fade, c.fade, 1e-4f);
        EXPECT_NEAR(wake->phase, c.phase, 1e-4f);
    }
    // At no strength nothing shows.
    wake->active = false;
    Step(5);
    EXPECT_EQ(wake->fade, 0.0f);
    // With no fade, every quad the wake records has zero alpha.
    for (const Quad& q : DrawnAlone(*wake.Get()))
        EXPECT_EQ(q.alpha, 0u);
}

TEST_F(WaterTest, TheWakeDrawsItsFourRipplesAsComposedAndPutsTheTransformBack)
{
    Open({});
    Handle<BoatWave> wake = CreateBoatWave(0.0f);
    level->AddObject(wake);
    wake->x = 300.0f;
    wake->y = 200.0f;
    wake->fade = 1.0f;
    // The screen's own transform stays under the wake's.
    const Transform2D screen = Transform2D::Multiply(Transform2D::Scale(1.5f), Transform2D::Translation(-20.0f, 10.0f));
    struct Case
    {
        float phase, heading;
        int32_t type;
    };
    // Heading 4 is past pi and so shifts the left arm. Phase 1.9 checks the wrap, and type 2 uses
    // the 12 x 6 frame.
    const Case cases[] = {{0.2f, 1.0f, 1}, {0.7f, 4.0f, 1}, {0.45f, 4.0f, 0}, {1.9f, 0.0f, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.heading);
        wake->phase = c.phase;
        wake->heading = c.heading;
        wake->imageType = c.type;
        const FloatPoint frame = c.type == 1 ? FloatPoint{16.0f, 8.0f} : FloatPoint{12.0f, 6.0f};
        // The wake must compose its own transform onto this one and restore it exactly after
        // drawing.
        queue->transform2D = screen;
        const std::vector<Quad> quads = DrawnAlone(*wake.Get());
        const float saved[6] = {screen.m[0][0], screen.m[0][1], screen.m[1][0], screen.m[1][1], screen.m[2][0], screen.m[2][1]};
        const float now[6] = {queue->transform2D.m[0][0], queue->transform2D.m[0][1], queue->transform2D.m[1][0],
                              queue->transform2D.m[1][1], queue->transform2D.m[2][0], queue->transform2D.m[2][1]};
        EXPECT_TRUE(std::equal(std::begin(saved), std::end(saved), std::begin(now)));
        // Reset so that the next case starts from a known transform.
        queue->transform2D = Transform2D::Identity();
        // Two arms of two ripples each.
        ASSERT_EQ(quads.size(), 4u);
        const Quad* ripples[4] = {};
        int32_t k = 0;
        for (bool left : {true, false})
            for (bool second : {false, true})
            {
                ripples[k] = QuadWith(quads, RippleCorners(*wake.Get(), left, second, frame, screen));
                EXPECT_NE(ripples[k], nullptr) << "left " << left << " second " << second;
                ++k;
            }
        // The heading past pi shifts only the left arm, by (25, -25) before the doubling and turn.
        if (c.heading > 3.2f)
        {
            // When shifted, the unshifted left corners must match none of the drawn quads.
            EXPECT_EQ(QuadWith(quads, RippleCorners(*wake.Get(), true, false, frame, screen, false)), nullptr);
        }
    }
}

TEST_F(WaterTest, TheSecondRippleOfAnArmIsNeverBrighterThanHalfTheFirstsPeak)
{
    Open({});
    Handle<BoatWave> wake = CreateBoatWave(0.0f);
    level->AddObject(wake);
    wake->x = 300.0f;
    wake->y = 200.0f;
    wake->fade = 1.0f;
    // Heading 2 is below pi, so neither arm is shifted.
    wake->heading = 2.0f;
    uint32_t firstPeak = 0;
    uint32_t secondPeak = 0;
    for (int32_t i = 0; i < 40; ++i)
    {
        // 40 phases from 0 to 0.975 in steps of 0.025.
        wake->phase = float(i) * 0.025f;
        const std::vector<Quad> quads = DrawnAlone(*wake.Get());
        for (bool left : {true, false})
        {
            if (const Quad* first = QuadWith(quads, RippleCorners(*wake.Get(), left, false, {16.0f, 8.0f}, Transform2D::Identity())))
                firstPeak = std::max(firstPeak, first->alpha);
            if (const Quad* second = QuadWith(quads, RippleCorners(*wake.Get(), left, true, {16.0f, 8.0f}, Transform2D::Identity())))
            {
                secondPeak = std::max(secondPeak, second->alpha);
                EXPECT_LE(second->alpha, 127u) << wake->phase;
            }
        }
    }
    // The first ripple reaches full alpha while the second peaks near half of it.
    EXPECT_GE(firstPeak, 254u);
    EXPECT_GE(secondPeak, 126u);
}
} // namespace
