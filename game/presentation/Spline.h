#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "game/metadata/LevelMap.h"

#include <cstdint>

namespace Game
{
// One segment of one coordinate of a natural cubic spline.
class CubicHelper : public __BaseClass__
{
public:
    CubicHelper() = default;
    CubicHelper(float a, float b, float c, float d) : a(a), b(b), c(c), d(d) {}
    CubicHelper(const CubicHelper&) = default;
    CubicHelper& operator=(const CubicHelper&) = default;
    ~CubicHelper() override = default;

    // u runs from 0 at the segment's start to 1 at its end.
    float Value(float u) const { return ((d * u + c) * u + b) * u + a; }
    float Derivative(float u) const { return (3 * d * u + 2 * c) * u + b; }

    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

// A natural cubic spline through integer points, sampled for drawing and walking; it may follow
// a level spline record.
class Spline : public __BaseClass__
{
public:
    // An empty, solved spline.
    Spline();
    explicit Spline(const PoolString& fileName);
    explicit Spline(Handle<Spline> other);
    explicit Spline(const MetadataNative::Spline* source);
    ~Spline() override = default;

    // Constructor bodies.
    // A missing file gives an empty spline; a malformed value throws the int 0.
    void Read(const PoolString& fileName);
    void CopyFrom(Handle<Spline> other);
    void Clear();
    // Rebuilds cubics, samples and lengths from the point values.
    void Solve();
    // Rebuilds from the record when the larger of the record's and its point list's revisions
    // differs from the one seen last.
    void SyncFromSource();

    // The point at a distance along the curve; before the start the first point, beyond the
    // length the last listed point (also when closed).
    FloatPoint GetPosition(float distance) const;
    // Unit direction at a distance; (0, 0) without cubics or outside 0..length.
    FloatPoint GetTangent(float distance) const;
    // Sampled length up to point k, without the last sample step before it.
    float LengthToPoint(int32_t k) const;
    // Appends a point's values and the point, as the file reader does; the caller solves.
    void AppendPoint(const IntPoint& point);

    const MetadataNative::Spline* Source() const { return source; }
    const PoolArray<IntPoint>& Points() const { return points; }
    bool Closed() const { return closed; }

    float length = 0.0f;
    // Walking reads these two: whether units may use the spline at all, and the one unit allowed
    // on it (-1: any unit).
    uint8_t enabled = 0;
    int32_t owner = 0;
    const MetadataNative::Spline* source = nullptr;
    uint32_t stamp = 0;
    PoolArray<CubicHelper> yCubics;
    PoolArray<CubicHelper> xCubics;
    PoolArray<float> xValues;
    PoolArray<float> yValues;
    PoolArray<IntPoint> points;
    PoolArray<FloatPoint> samples;
    PoolArray<float> segmentLengths;
    // Samples per segment, read as unsigned.
    int32_t granularity = 0;
    bool closed = false;

private:
    void SetCommonMembers();
    // Segment index and the distance into it; -1 when the walk runs past the end.
    int32_t FindSegment(float& distance) const;
};

// Per-coordinate solvers: the cubics of the natural spline through the values, open (n - 1
// segments) or closed (n segments). Fewer than 3 values give no cubics.
void SolveNaturalCubicOpen(const PoolArray<float>& values, PoolArray<CubicHelper>& cubics);
void SolveNaturalCubicClosed(const PoolArray<float>& values, PoolArray<CubicHelper>& cubics);
} // namespace Game

// A spline read from its file; the handle holds the new block's one reference.
Handle<Game::Spline> CreateSpline(const PoolString& fileName);
