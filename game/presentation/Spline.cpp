#include "game/presentation/Spline.h"

#include <algorithm>

namespace Game
{
Spline::Spline(const MetadataNative::Spline* source) : source_(source)
{
    SyncFromSource();
}

void Spline::SyncFromSource()
{
    const int32_t revision = std::max(source_->revision, source_->Points.revision);
    if (revision == seenRevision_)
        return;
    seenRevision_ = revision;
    closed_ = source_->Closed;
    points_.Clear();
    for (int32_t i = 0; i < source_->Points.Count(); ++i)
        points_.Append(source_->Points.ItemAt(i)->value);
}
} // namespace Game
