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
    CubicHelper(const CubicHelper&) = default;
    CubicHelper& operator=(const CubicHelper&) = default;
    ~CubicHelper() override = default;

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
    void Read(const PoolString& fileName);
    void CopyFrom(Handle<Spline> other);
    void Clear();
    void Solve();
    // Rebuilds from the record when the larger of the record's and its point list's revisions
    // differs from the one seen last.
    void SyncFromSource();

    const MetadataNative::Spline* Source() const { return source; }
    const PoolArray<IntPoint>& Points() const { return points; }
    bool Closed() const { return closed; }

    float length = 0.0f;
    uint8_t flag = 0;
    int32_t tag = 0;
    const MetadataNative::Spline* source = nullptr;
    uint32_t stamp = 0;
    PoolArray<CubicHelper> yCubics;
    PoolArray<CubicHelper> xCubics;
    PoolArray<float> xValues;
    PoolArray<float> yValues;
    PoolArray<IntPoint> points;
    PoolArray<FloatPoint> samples;
    PoolArray<float> segmentLengths;
    int32_t granularity = 0;
    bool closed = false;

private:
    void SetCommonMembers();
};
} // namespace Game
