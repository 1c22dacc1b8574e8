#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/metadata/LevelMap.h"

namespace Game
{
// A level spline built from its native record. Only what the spline cache
// needs so far: the control points and the closed flag, kept in step with the
// record.
class Spline : public __BaseClass__
{
public:
    explicit Spline(const MetadataNative::Spline* source);

    // Rebuilds from the record when the larger of the record's and its point
    // list's revisions differs from the one seen last.
    void SyncFromSource();

    const MetadataNative::Spline* Source() const { return source_; }
    const PoolArray<IntPoint>& Points() const { return points_; }
    bool Closed() const { return closed_; }

private:
    const MetadataNative::Spline* source_;
    int32_t seenRevision_ = 0;
    bool closed_ = false;
    PoolArray<IntPoint> points_;
};
} // namespace Game
