/*
 * Fits a natural cubic spline through integer points, solving x and y as separate lists of one
 * cubic per segment. An open path of n+1 points has n segments; a closed one has an extra segment
 * back to the first point. Solve samples each segment at granularity steps, keeps each segment's
 * chord-summed length and the total length. GetPosition and GetTangent walk those lengths to pick
 * a segment and evaluate its cubics at a fraction of it. Points come from a binary XML file,
 * another spline or a metadata source, and every change to the points must be followed by Solve.
 */
#include "game/presentation/Spline.h"

#include "core/FixedArray.h"
#include "engine/data/XmlBinReader.h"

#include <algorithm>

namespace Game
{
namespace
{
float Distance(const FloatPoint& a, const FloatPoint& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return mathSqrt(dx * dx + dy * dy);
}

FloatPoint ToFloat(const IntPoint& p)
{
    return FloatPoint(float(p.x), float(p.y));
}

// The cubic from x0 to x1 with the derivatives d0 and d1 at its ends.
CubicHelper Segment(float x0, float x1, float d0, float d1)
{
    return CubicHelper(x0, d0, 3 * (x1 - x0) - 2 * d0 - d1, 2 * (x0 - x1) + d0 + d1);
}

bool IsName(const PoolString& name, const char* expected)
{
    return name == PoolString(expected);
}
} // namespace

void SolveNaturalCubicOpen(const PoolArray<float>& values, PoolArray<CubicHelper>& cubics)
{
    cubics.Clear();
    const int32_t count = values.Count();
    // With 0 to 2 values there are no cubics. Solve then uses a straight line for two points.
    if (count < 3)
        return;
    const int32_t n = count - 1;
    const float* x = &values.ItemAt(0);
    FloatList gammaList, deltaList, dList;
    gammaList.Resize(count);
    deltaList.Resize(count);
    dList.Resize(count);
    float* gamma = &gammaList.ItemAt(0);
    float* delta = &deltaList.ItemAt(0);
    float* D = &dList.ItemAt(0);

    // This is forward elimination of the tridiagonal system with rows 2,1 / 1,4,1 / 1,2, whose
    // right sides are 3·(neighbour differences); gamma holds the reciprocal pivots. For the values
    // 0, 1, 2 it gives gamma .5, 2/7, 7/12 and delta 1.5, 9/7, 1. Back substitution then gives the
    // slopes 1, 1, 1, which is a straight line.
    gamma[0] = 0.5f;
    for (int32_t i = 1; i < n; ++i)
        gamma[i] = 1 / (4 - gamma[i - 1]);
    gamma[n] = 1 / (2 - gamma[n - 1]);

    delta[0] = 3 * (x[1] - x[0]) * gamma[0];
    for (int32_t i = 1; i < n; ++i)
        delta[i] = (3 * (x[i + 1] - x[i - 1]) - delta[i - 1]) * gamma[i];
    delta[n] = (3 * (x[n] - x[n - 1]) - delta[n - 1]) * gamma[n];

    D[n] = delta[n];
    for (int32_t i = n - 1; i >= 0; --i)
        D[i] = delta[i] - gamma[i] * D[i + 1];

    cubics.Reserve(n);
    for (int32_t i = 0; i < n; ++i)
        cubics.Append(Segment(x[i], x[i + 1], D[i], D[i + 1]));
}

void SolveNaturalCubicClosed(const PoolArray<float>& values, PoolArray<CubicHelper>& cubics)
{
    cubics.Clear();
    const int32_t count = values.Count();
    if (count < 3)
        return;
    const int32_t n = count - 1;
    const float* x = &values.ItemAt(0);
    FloatList wList, vList, yList, dList;
    wList.Resize(count);
    vList.Resize(count);
    yList.Resize(count);
    dList.Resize(count);
    float* w = &wList.ItemAt(0);
    float* v = &vList.ItemAt(0);
    float* y = &yList.ItemAt(0);
    float* D = &dList.ItemAt(0);

    // Row k of the cyclic system reads D[k-1] + 4·D[k] + D[k+1] = 3·(x[k+1] − x[k-1]), with
    // indices wrapping round. In the elimination, v is the normalised coefficient of the next
    // unknown and w that of D[n]. G, H and F are the last row's running coefficient of the
    // eliminated unknown, its diagonal and its right side.
    float z = 0.25f;
    w[1] = v[1] = z;
    y[0] = 0.75f * (x[1] - x[n]);
    float H = 4;
    float F = 3 * (x[0] - x[n - 1]);
    float G = 1;
    for (int32_t k = 1; k < n; ++k)
    {
        z = 1 / (4 - v[k]);
        v[k + 1] = z;
        w[k + 1] = -z * w[k];
        y[k] = z * (3 * (x[k + 1] - x[k - 1]) - y[k - 1]);
        H = H - G * w[k];
        F = F - G * y[k - 1];
        G = -v[k] * G;
    }
    H = H - (G + 1) * (v[n] + w[n]);
    y[n] = F - (G + 1) * y[n - 1];

    D[n] = y[n] / H;
    D[n - 1] = y[n - 1] - (v[n] + w[n]) * D[n];
    for (int32_t k = n - 2; k >= 0; --k)
        D[k] = y[k] - v[k + 1] * D[k + 1] - w[k + 1] * D[n];

    cubics.Reserve(n + 1);
    for (int32_t k = 0; k < n; ++k)
        cubics.Append(Segment(x[k], x[k + 1], D[k], D[k + 1]));
    // This segment closes the loop, so a closed spline of n+1 points has n+1 segments.
    cubics.Append(Segment(x[n], x[0], D[n], D[0]));
}

// Only the fields that every constructor shares are set here. Granularity and closed come later,
// from Read, CopyFrom or the constructor itself.
void Spline::SetCommonMembers()
{
    length = 0.0f;
    enabled = 1;
    owner = -1;
    source = nullptr;
    stamp = 0;
}

Spline::Spline()
{
    SetCommonMembers();
    granularity = 24;
    closed = false;
    // Clear ends in Solve, so even an empty spline has consistent, empty derived lists.
    Clear();
}

Spline::Spline(const PoolString& fileName)
{
    SetCommonMembers();
    Read(fileName);
}

Spline::Spline(Handle<Spline> other)
{
    SetCommonMembers();
    CopyFrom(other);
}

Spline::Spline(const MetadataNative::Spline* source)
{
    SetCommonMembers();
    this->source = source;
    granularity = 24;
    closed = false;
    SyncFromSource();
}

void Spline::AppendPoint(const IntPoint& point)
{
    // All three lists get room before any is appended to, so the appends that follow need no
    // growth and the lists stay in step.
    points.ReserveForAppend();
    xValues.ReserveForAppend();
    yValues.ReserveForAppend();
    xValues.Append(float(point.x));
    yValues.Append(float(point.y));
    points.Append(point);
}

void Spline::Read(const PoolString& fileName)
{
    source = nullptr;
    granularity = 24;
    closed = false;
    XmlBinReader reader;
    reader.Open(fileName, false);
    // Clear solves with the current granularity and closed, so they are reset first.
    Clear();
    while (reader.Read())
    {
        if (reader.nodeType != XmlBinReader::NodeStart)
            continue;
        const PoolString element = reader.GetElementName();
        if (IsName(element, "naturalcubicspline"))
        {
            for (int32_t i = 0; i < reader.attributeCount; ++i)
            {
                const XmlBinAttribute& attribute = reader.GetAttribute(i);
                const PoolString name = attribute.GetName();
                if (IsName(name, "granularity"))
                {
                    const int32_t value = attribute.AsInt();
                    // Taken as unsigned, a negative count would ask for billions of samples.
                    if (value < 0)
                        throw 0;
                    granularity = value;
                }
                else if (IsName(name, "isclosed"))
                    closed = attribute.AsBool();
            }
        }
        else if (IsName(element, "point"))
        {
            // A missing x or y attribute leaves that coordinate at IntPoint's default.
            IntPoint point;
            for (int32_t i = 0; i < reader.attributeCount; ++i)
            {
                const XmlBinAttribute& attribute = reader.GetAttribute(i);
                const PoolString name = attribute.GetName();
                if (IsName(name, "x"))
                    point.x = attribute.AsInt();
                else if (IsName(name, "y"))
                    point.y = attribute.AsInt();
            }
            AppendPoint(point);
        }
    }
    // Solving once at the end gives what solving after every point would.
    Solve();
}

void Spline::CopyFrom(Handle<Spline> other)
{
    const Spline& from = *other.Get();
    // Taken aside first, so that a spline copied onto itself keeps its points.
    const PoolArray<IntPoint> otherPoints = from.points;
    const PoolArray<float> otherX = from.xValues;
    const PoolArray<float> otherY = from.yValues;
    length = from.length;
    enabled = from.enabled;
    owner = from.owner;
    granularity = from.granularity;
    closed = from.closed;
    // The copy does not follow the other spline's source and never resyncs.
    source = nullptr;
    Clear();
    // The derived lists follow from the values: solving rebuilds them all.
    for (int32_t i = 0; i < otherPoints.Count(); ++i)
    {
        points.Append(otherPoints.ItemAt(i));
        xValues.Append(otherX.ItemAt(i));
        yValues.Append(otherY.ItemAt(i));
    }
    Solve();
}

void Spline::SyncFromSource()
{
    const uint32_t seen = std::max(uint32_t(source->revision), uint32_t(source->Points.revision));
    if (seen == stamp)
        return;
    // Only closed and the points come from the source; granularity stays as the constructor set
    // it.
    closed = source->Closed;
    Clear();
    for (int32_t i = 0; i < source->Points.Count(); ++i)
        AppendPoint(source->Points.ItemAt(i)->value);
    // The stamp is stored only after Solve returns, so a Solve that throws leaves it unchanged and
    // the next call tries again.
    Solve();
    stamp = seen;
}

void Spline::Clear()
{
    points.Clear();
    xValues.Clear();
    yValues.Clear();
    length = 0.0f;
    Solve();
}

void Spline::Solve()
{
    if (closed)
    {
        SolveNaturalCubicClosed(xValues, xCubics);
        SolveNaturalCubicClosed(yValues, yCubics);
    }
    else
    {
        SolveNaturalCubicOpen(xValues, xCubics);
        SolveNaturalCubicOpen(yValues, yCubics);
    }
    samples.Clear();
    segmentLengths.Clear();

    // With two points the length is their straight distance; with zero or one point it is 0.
    if (xCubics.Count() == 0)
    {
        length = 0.0f;
        if (xValues.Count() >= 2)
            length = Distance(FloatPoint(xValues.At(0), yValues.At(0)), FloatPoint(xValues.At(1), yValues.At(1)));
        return;
    }
    if (yCubics.Count() == 0)
        throw 0;

    const int32_t segments = xCubics.Count();
    const uint32_t steps = uint32_t(granularity);
    // A path crosses the screen in a few dozen segments of a few dozen samples; 2^21 samples (16 MB)
    // is far past any real file yet still sampled in well under a second. A granularity asking for
    // more is a damaged file, refused as one, not an allocation of gigabytes.
    const uint64_t maxSamples = uint64_t(1) << 21;
    // For example, 10 segments at granularity 24 give 241 samples. Granularity 0 gives a single
    // sample and all segment lengths 0.
    const uint64_t sampleCount = 1 + uint64_t(segments) * steps;
    if (sampleCount > maxSamples)
        throw 0;

    // Sized once: grown by its step instead, a fine granularity from a file costs time that grows
    // with the square of the sample count.
    samples.Reserve(int32_t(sampleCount));
    segmentLengths.Reserve(segments);
    // Coefficient a is a segment's value at u = 0. Each segment then adds samples up to u = 1, so
    // the point two segments share is stored once.
    samples.Append(FloatPoint(xCubics.ItemAt(0).a, yCubics.ItemAt(0).a));
    for (int32_t i = 0; i < segments; ++i)
    {
        float& segmentLength = *segmentLengths.Append(0.0f);
        const CubicHelper& cx = xCubics.ItemAt(i);
        const CubicHelper& cy = yCubics.At(i);
        for (uint32_t j = 1; j <= steps; ++j)
        {
            const float u = float(j) / float(steps);
            const FloatPoint& previous = samples.ItemAt(samples.Count() - 1);
            const FloatPoint sample(cx.Value(u), cy.Value(u));
            // Each segment's length is the sum of its chords, an approximation of its arc length.
            segmentLength += Distance(previous, sample);
            samples.Append(sample);
        }
    }

    length = 0.0f;
    for (int32_t e = 0; e + 1 < samples.Count(); ++e)
        length += Distance(samples.ItemAt(e), samples.ItemAt(e + 1));
}

int32_t Spline::FindSegment(float& distance) const
{
    // The lengths are subtracted until the distance goes negative, and then the last one is added
    // back, leaving the offset within segment i. With lengths 10 and 20, a distance of 25 returns
    // 1 and leaves 15. A distance at or past the total returns −1.
    for (int32_t i = 0; i < segmentLengths.Count(); ++i)
    {
        const float segmentLength = segmentLengths.ItemAt(i);
        distance -= segmentLength;
        if (distance < 0)
        {
            distance += segmentLength;
            return i;
        }
    }
    return -1;
}

FloatPoint Spline::GetPosition(float distance) const
{
    const int32_t count = points.Count();
    if (count == 0)
        return FloatPoint(0, 0);
    if (distance < 0)
        return ToFloat(points.ItemAt(0));
    const FloatPoint last = ToFloat(points.ItemAt(count - 1));
    if (distance > length)
        return last;
    if (samples.Count() > 0)
    {
        const int32_t i = FindSegment(distance);
        if (i < 0)
            return last;
        // A zero-length segment is never chosen, since subtracting 0 cannot make a non-negative
        // distance negative. This division therefore never divides by zero. u is linear in
        // distance along the segment, not along the cubic's own parameter.
        const float u = distance / segmentLengths.ItemAt(i);
        return FloatPoint(xCubics.ItemAt(i).Value(u), yCubics.ItemAt(i).Value(u));
    }
    // With two points there are no samples, so the position is interpolated on the straight line
    // between them.
    if (count == 2)
    {
        const FloatPoint first(xValues.ItemAt(0), yValues.ItemAt(0));
        // Two coinciding points have no length to divide by.
        if (length == 0.0f)
            return first;
        const float u = distance / length;
        return FloatPoint(first.x + (xValues.ItemAt(1) - first.x) * u, first.y + (yValues.ItemAt(1) - first.y) * u);
    }
    // This is reached for a single point.
    return ToFloat(points.ItemAt(0));
}

FloatPoint Spline::GetTangent(float distance) const
{
    if (xCubics.Count() == 0 || samples.Count() == 0 || segmentLengths.Count() == 0)
        return FloatPoint(0, 0);
    // The negated test also turns away a NaN distance.
    if (!(distance >= 0 && distance <= length))
        return FloatPoint(0, 0);
    const int32_t i = FindSegment(distance);
    if (i < 0)
        return FloatPoint(0, 0);
    const float u = distance / segmentLengths.ItemAt(i);
    const float dx = xCubics.ItemAt(i).Derivative(u);
    const float dy = yCubics.ItemAt(i).Derivative(u);
    const float r = mathSqrt(dx * dx + dy * dy);
    return FloatPoint(dx / r, dy / r);
}

float Spline::LengthToPoint(int32_t k) const
{
    const int32_t m = std::min(k, segmentLengths.Count());
    // The product is formed in 64 bits, and a negative k counts as 0.
    const int64_t count = m < 0 ? 0 : int64_t(m) * uint32_t(granularity);
    if (count < 2)
        return 0.0f;
    float sum = 0.0f;
    for (int64_t e = 0; e + 1 < count; ++e)
        sum += Distance(samples.ItemAt(int32_t(e)), samples.ItemAt(int32_t(e + 1)));
    return sum;
}
} // namespace Game

Handle<Game::Spline> CreateSpline(const PoolString& fileName)
{
    // The spline is built by the file-reading constructor.
    return CreateObject<Game::Spline>(fileName);
}
