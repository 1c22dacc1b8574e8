#include "game/presentation/Spline.h"

#include <algorithm>

namespace Game
{
void Spline::SetCommonMembers()
{
    length = 0.0f;
    flag = 1;
    tag = -1;
    source = nullptr;
    stamp = 0;
}

Spline::Spline()
{
    SetCommonMembers();
    granularity = 24;
    closed = false;
    Clear();
    Solve();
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

void Spline::Read(const PoolString&) {}

void Spline::CopyFrom(Handle<Spline>) {}

void Spline::Clear() {}

void Spline::Solve() {}

void Spline::SyncFromSource()
{
    const uint32_t revision = static_cast<uint32_t>(std::max(source->revision, source->Points.revision));
    if (revision == stamp)
        return;
    stamp = revision;
    closed = source->Closed;
    points.Clear();
    for (int32_t i = 0; i < source->Points.Count(); ++i)
        points.Append(source->Points.ItemAt(i)->value);
}
} // namespace Game
