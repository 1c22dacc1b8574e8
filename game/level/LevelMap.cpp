#include "game/level/LevelMap.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/level/PassGridSearch.h"
#include "game/objects/GameObject.h"
#include "game/buildings/BuildingObject.h"
#include "game/level/Level.h"
#include "game/level/Task.h"
#include "game/objects/GameScreen.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace
{
// The flood's two frontiers, shared by every walk map and kept between floods.
PoolArray<PassCell*> gFrontier;
PoolArray<PassCell*> gNextFrontier;

constexpr int32_t kFlagCount = PassGrid::kColumns * PassGrid::kRows;

// Set while a refresh rebuilds the reach bits: no search runs meanwhile, so the flags are recorded
// once, when it ends.
int32_t gQuietFlags = 0;

// The object held in a slot, without taking a reference; null for a free slot or plain data.
__BaseClass__* ObjectInSlot(int32_t slot)
{
    if (!IsBlockSlot(slot))
        return nullptr;
    const BlockEntry& entry = MemoryManager::Entry(slot);
    if (entry.data == nullptr || (entry.flags & kBlockConstructed) == 0)
        return nullptr;
    return static_cast<__BaseClass__*>(entry.data);
}

// The first work point of an object's kind; a kind without one is an error of the level data.
Game::IntPoint FirstWorkPoint(const Game::GameObject& object)
{
    const Game::ObjectEditor* kind = object.editorRecord;
    if (!kind || kind->workerPoints.Count() == 0)
    {
        appLog("Object of kind %s has no work point", kind ? kind->name.CStr() : "(none)");
        throw 0;
    }
    return {kind->workerPoints.ItemAt(0).x, kind->workerPoints.ItemAt(0).y};
}

// A point moved by an object's placement position.
Game::IntPoint Offset(Game::IntPoint point, const Game::GameObject& object)
{
    if (const Game::GameObjectEditor* placement = object.placementRecord)
        return {point.x + placement->x, point.y + placement->y};
    return point;
}

bool SameName(const PoolString& a, const PoolString& b)
{
    return a.Length() == b.Length() && PoolString::Compare(a, b) == 0;
}
} // namespace

namespace Game
{
// Answers of FindPath kept while nothing they depend on changes. The cell flags are kept as
// numbered contents, compared before every use, so that flags written by hand are seen and a
// refresh that brings back an earlier content (an object blocking and then freeing its cells)
// finds the answers given for it again. The grid's terrain is read at load only; terrain written
// later must be followed by ForgetRoutes.
struct RouteMemo
{
    struct Key
    {
        // Whole words only: keys are compared and hashed as bytes.
        int32_t flagsVersion;
        int32_t unit;
        int32_t startX;
        int32_t startY;
        int32_t spline;
        int32_t splineCode;
        uint32_t splineDistance;
        int32_t splineTerrain;
        int32_t targetX;
        int32_t targetY;
        int32_t fallback;

        bool operator==(const Key& other) const { return std::memcmp(this, &other, sizeof(Key)) == 0; }
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            uint32_t words[sizeof(Key) / 4];
            std::memcpy(words, &key, sizeof words);
            uint64_t h = 0;
            for (const uint32_t w : words)
                h = (h ^ w) * 0x9E3779B97F4A7C15ull;
            return size_t(h ^ (h >> 29));
        }
    };
    struct Answer
    {
        bool found;
        Route route;
    };
    // What a linked spline gives the search.
    struct SplineState
    {
        const Spline* spline;
        uint8_t enabled;
        int32_t owner;
        float length;

        bool operator==(const SplineState& other) const
        {
            return spline == other.spline && enabled == other.enabled && owner == other.owner &&
                   std::memcmp(&length, &other.length, sizeof(float)) == 0;
        }
    };

    static constexpr size_t kMaxAnswers = 4096;
    static constexpr size_t kMaxVersions = 64;

    const PassGrid* grid = nullptr;
    // Renewed whenever the numbering of flag contents restarts or links or spline states change;
    // drawn from one program-wide count, so that no two walk maps share one.
    static inline uint32_t lastGeneration = 0;
    uint32_t generation = ++lastGeneration;
    std::vector<Handle<Spline>> linked;
    std::vector<SplineState> splineStates;
    std::vector<std::vector<uint8_t>> versions;
    int32_t flagsVersion = -1;
    std::unordered_map<Key, Answer, KeyHash> answers;

    // A flood's reached cells, kept per obstacle bits, start cell and the crossings it could take.
    struct Flood
    {
        int32_t obstacles;
        int32_t start;
        std::vector<int32_t> crossings;
        std::vector<int32_t> reached;
    };
    static constexpr size_t kMaxFloods = 64;
    // Distinct contents of the obstacle bit, one byte per cell.
    std::vector<std::vector<uint8_t>> obstacleContents;
    std::vector<Flood> floods;

    // Step fields toward sets of goal cells, kept per route state.
    struct StepField
    {
        uint64_t state;
        std::vector<int32_t> goals;
        std::vector<int32_t> steps;
    };
    static constexpr size_t kMaxStepFields = 8;
    std::vector<StepField> stepFields;

    void Forget()
    {
        stepFields.clear();
        floods.clear();
        obstacleContents.clear();
        answers.clear();
        versions.clear();
        flagsVersion = -1;
        generation = ++lastGeneration;
    }

    // Answers given under other spline states go.
    void CheckSplines()
    {
        if (SplinesUnchanged())
            return;
        answers.clear();
        stepFields.clear();
        splineStates = CurrentSplineStates();
        generation = ++lastGeneration;
    }

    std::vector<SplineState> CurrentSplineStates() const
    {
        std::vector<SplineState> states;
        states.reserve(linked.size());
        for (const Handle<Spline>& handle : linked)
            if (const Spline* spline = handle.Get())
                states.push_back({spline, spline->enabled, spline->owner, spline->length});
            else
                states.push_back({nullptr, 0, 0, 0.0f});
        return states;
    }

    // False when the spline states have changed since the answers were given.
    bool SplinesUnchanged() const
    {
        for (size_t i = 0; i < linked.size(); ++i)
        {
            const Spline* spline = linked[i].Get();
            const SplineState now = spline != nullptr ? SplineState{spline, spline->enabled, spline->owner, spline->length}
                                                      : SplineState{nullptr, 0, 0, 0.0f};
            if (!(now == splineStates[i]))
                return false;
        }
        return true;
    }

    // The number of the obstacle content of the flags, numbered anew when unknown.
    int32_t ObstacleContent(const CellFlags& flags)
    {
        std::vector<uint8_t> bits(size_t(flags.Count()));
        for (int32_t i = 0; i < flags.Count(); ++i)
            bits[size_t(i)] = flags.ItemAt(i) & 1;
        for (size_t i = 0; i < obstacleContents.size(); ++i)
            if (obstacleContents[i] == bits)
                return int32_t(i);
        if (obstacleContents.size() >= kMaxFloods)
        {
            obstacleContents.clear();
            floods.clear();
        }
        obstacleContents.push_back(std::move(bits));
        return int32_t(obstacleContents.size()) - 1;
    }

    void Note(const CellFlags& flags)
    {
        const int32_t n = flags.Count();
        const uint8_t* bytes = n > 0 ? &flags.ItemAt(0) : nullptr;
        const auto same = [&](const std::vector<uint8_t>& v) {
            return int32_t(v.size()) == n && (n == 0 || std::memcmp(v.data(), bytes, size_t(n)) == 0);
        };
        if (flagsVersion >= 0 && same(versions[size_t(flagsVersion)]))
            return;
        for (size_t i = 0; i < versions.size(); ++i)
            if (same(versions[i]))
            {
                flagsVersion = int32_t(i);
                return;
            }
        if (versions.size() >= kMaxVersions)
            Forget();
        versions.emplace_back(bytes, bytes + n);
        flagsVersion = int32_t(versions.size()) - 1;
    }
};

LevelMap::LevelMap(const PoolString& fileName, MetadataNative::LevelMap* record)
{
    Init(fileName, record);
}

void LevelMap::Init(const PoolString& fileName, MetadataNative::LevelMap* record)
{
    levelMapRecord = CreateMetadataLevelMap(record);
    mapFileName = fileName;
    grid = GetPassMap(fileName);
    cellFlags.Clear();
    scratchFlags.Clear();
    for (int32_t i = 0; i < kFlagCount; ++i)
    {
        cellFlags.Append(0);
        scratchFlags.Append(0);
    }
    splineStamp = 0;
    routeMemo = std::make_shared<RouteMemo>();
    SyncSplines();
    NoteFlags();
}

void LevelMap::NoteFlags()
{
    if (routeMemo && gQuietFlags == 0)
        routeMemo->Note(cellFlags);
}

void LevelMap::ForgetRoutes()
{
    if (!routeMemo)
        return;
    routeMemo->Forget();
    NoteFlags();
}

int32_t LevelMap::SplineCount() const
{
    return levelMapRecord->native->Splines.Count();
}

Handle<Spline> LevelMap::SplineAt(int32_t index)
{
    Metadata::LevelMap& view = *levelMapRecord.Get();
    return view.splines.Get(view.native->Splines, index);
}

void LevelMap::SyncSplines()
{
    MetadataNative::LevelMap& record = *levelMapRecord->native;
    if (record.revision == splineStamp)
        return;
    splineStamp = record.revision;
    PassGrid& g = *grid.Get();
    const auto toCell = [&g](const IntPoint& p) {
        int32_t x = int32_t(float(p.x) / g.cellWidth);
        int32_t y = int32_t(float(p.y) / g.cellHeight);
        x = x < 0 ? 0 : (x > g.columns - 1 ? g.columns - 1 : x);
        y = y < 0 ? 0 : (y > g.rows - 1 ? g.rows - 1 : y);
        return IntPoint{x, y};
    };
    PoolArray<SplineLink> links;
    for (int32_t i = 0; i < record.Splines.Count(); ++i)
    {
        Handle<Spline> spline = SplineAt(i);
        const PoolArray<IntPoint>& points = spline->Points();
        if (points.Count() < 2)
            continue;
        const IntPoint first = toCell(points.At(0));
        const IntPoint last = toCell(points.At(points.Count() - 1));
        links.Append({i, first.x, first.y, last.x, last.y, spline, uint8_t(record.Splines.At(i)->Directed ? 1 : 0)});
    }
    g.SetLinks(links);
    if (routeMemo)
    {
        // New links: every answer goes, and the splines now linked are watched.
        routeMemo->Forget();
        routeMemo->grid = &g;
        routeMemo->linked.clear();
        for (int32_t i = 0; i < links.Count(); ++i)
            routeMemo->linked.push_back(links.At(i).spline);
        routeMemo->splineStates = routeMemo->CurrentSplineStates();
        NoteFlags();
    }

    if (disabledSplines.Count() == 0)
        return;
    for (int32_t i = 0; i < disabledSplines.Count(); ++i)
    {
        Handle<Spline> spline = FindSpline(disabledSplines.EntryAt(i).key);
        if (spline.Slot() > 0)
            spline->enabled = 0;
    }
    Refresh(true, false);
}

void LevelMap::SetSplineEnabled(const PoolString& name, uint8_t enabled)
{
    Handle<Spline> spline = FindSpline(name);
    if (spline.Slot() <= 0)
        return;
    spline->enabled = enabled;
    const int32_t at = disabledSplines.Find(name);
    if (enabled == 0 && at < 0)
        disabledSplines.Insert(name, 1);
    else if (enabled != 0 && at >= 0)
        disabledSplines.RemoveAt(at);
    Refresh(true, false);
}

Handle<Spline> LevelMap::FindSpline(const PoolString& name)
{
    const auto& list = levelMapRecord->native->Splines;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (SameName(list.At(i)->Name, name))
            return SplineAt(i);
    return {};
}

void LevelMap::CollectNumberedSplines(const PoolString& prefix, PoolArray<Handle<>>& list)
{
    if (prefix.IsEmpty())
        return;
    for (int32_t n = 0;; ++n)
    {
        PoolString name = PoolString::Concat(prefix, PoolString("_"));
        name.Append(PoolString::FromInt(n, 0));
        Handle<Spline> spline = FindSpline(name);
        if (spline.Slot() <= 0)
            return;
        list.Append(spline);
    }
}

void LevelMap::MarkObstacles(CellFlags& flags, const PoolArray<Handle<>>& objects)
{
    if (flags.Count() != kFlagCount)
        return;
    // Recorded also when a footprint throws half-way.
    struct Note
    {
        LevelMap& map;
        bool own;
        ~Note()
        {
            if (own)
                map.NoteFlags();
        }
    } note{*this, &flags == &cellFlags};
    for (int32_t i = 0; i < flags.Count(); ++i)
        flags.ItemAt(i) &= uint8_t(~1u);
    const int32_t columns = grid.Get()->columns;
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        auto* object = dynamic_cast<GameObject*>(objects.At(i).Get());
        if (!object)
            continue;
        const PoolArray<CellOffset>* cells = Footprint(*object);
        if (!cells)
            continue;
        IntPoint cell;
        for (int32_t p = 0; p < cells->Count(); ++p)
            if (FootprintCell(*object, cells->ItemAt(p), cell))
                flags.ItemAt(cell.y * columns + cell.x) |= 1;
    }
}

const PoolArray<CellOffset>* LevelMap::Footprint(const GameObject& object)
{
    if (!object.editorRecord)
        return nullptr;
    const ObjectEditor& kind = *object.editorRecord;
    const int32_t variant = object.footprintState;
    if (variant < 0)
    {
        appLog("Object of kind %s has the footprint variant %d", kind.name.CStr(), variant);
        throw 0;
    }
    if (variant >= kind.usedCells.Count())
        return nullptr;
    return &kind.usedCells.At(variant);
}

bool LevelMap::FootprintCell(const GameObject& object, const CellOffset& offset, IntPoint& cell) const
{
    const PassGrid& g = *grid.Get();
    cell.x = int32_t(float(offset.x + int32_t(object.x)) / g.cellWidth);
    cell.y = int32_t(float(offset.y + int32_t(object.y)) / g.cellHeight);
    return cell.x >= 0 && cell.y >= 0 && cell.x < g.columns && cell.y < g.rows;
}

IntPoint LevelMap::EntrancePoint(const GameObject& object)
{
    IntPoint point = Offset(FirstWorkPoint(object), object);
    if (auto* building = dynamic_cast<const BuildingObject*>(&object))
        if (auto* place = dynamic_cast<GameObject*>(building->place.Get()))
            point = Offset(point, *place);
    return point;
}

PassCell* LevelMap::FloodNeighbour(PassCell& cell, int32_t k, int32_t& cost, int32_t& code)
{
    PassGrid& g = *grid.Get();
    PassCell* next = g.Neighbour(cell, &cellFlags, k, cost, code, false, -1);
    if (next != nullptr || k < 8)
        return next;
    // A crossing booked by a unit still leads on while that unit is free to take it.
    const Spline* spline = cell.links.At(k - 8).spline.Get();
    if (spline == nullptr || spline->owner == -1)
        return nullptr;
    const auto* owner = dynamic_cast<const Human*>(ObjectInSlot(spline->owner));
    if (owner == nullptr || owner->busy)
        return nullptr;
    return g.Neighbour(cell, &cellFlags, k, cost, code, false, spline->owner);
}

void LevelMap::MarkReachable(IntPoint point, bool druid)
{
    // The search flags are shared: a flood inside a search would corrupt the search's.
    if (gPassSearchRunning)
    {
        appLog("A reach flood started inside a path search; it is refused");
        return;
    }
    gPassSearchRunning = true;
    struct End
    {
        LevelMap& map;
        ~End()
        {
            gFrontier.Clear();
            gNextFrontier.Clear();
            gPassSearchRunning = false;
            map.NoteFlags();
        }
    } end{*this};
    PassGrid& g = *grid.Get();
    const uint8_t bit = druid ? 4 : 2;
    PassCell& first = g.CellAt(g.PointToCell(point));

    // A flood from the same cell over the same obstacles and crossings reaches the same cells.
    RouteMemo* memo = routeMemo.get();
    const bool remember = memo != nullptr && memo->grid == &g && g.CellCount() <= cellFlags.Count();
    RouteMemo::Flood key;
    if (remember)
    {
        key.obstacles = memo->ObstacleContent(cellFlags);
        key.start = first.y * g.columns + first.x;
        for (const Handle<Spline>& handle : memo->linked)
        {
            const Spline* spline = handle.Get();
            if (spline == nullptr)
            {
                key.crossings.push_back(-1);
                continue;
            }
            key.crossings.push_back(spline->enabled);
            key.crossings.push_back(spline->owner);
            const auto* owner = spline->owner != -1 ? dynamic_cast<const Human*>(ObjectInSlot(spline->owner)) : nullptr;
            key.crossings.push_back(owner != nullptr && !owner->busy ? 1 : 0);
        }
        for (const RouteMemo::Flood& flood : memo->floods)
            if (flood.obstacles == key.obstacles && flood.start == key.start && flood.crossings == key.crossings)
            {
                for (const int32_t index : flood.reached)
                    cellFlags.ItemAt(index) |= bit;
                return;
            }
    }

    g.ClearSearchFlags();
    g.SearchFlags(first) |= PassCell::kClosed;
    gFrontier.Append(&first);
    while (gFrontier.Count() > 0)
    {
        for (int32_t i = 0; i < gFrontier.Count(); ++i)
        {
            PassCell& cell = *gFrontier.ItemAt(i);
            cellFlags.At(cell.y * g.columns + cell.x) |= bit;
            if (remember)
                key.reached.push_back(cell.y * g.columns + cell.x);
            const int32_t count = 8 + cell.links.Count();
            for (int32_t k = 0; k < count; ++k)
            {
                int32_t cost;
                int32_t code;
                PassCell* next = FloodNeighbour(cell, k, cost, code);
                if (!next)
                    continue;
                g.SearchFlags(*next) |= PassCell::kClosed;
                gNextFrontier.Append(next);
            }
        }
        gFrontier.Clear();
        std::swap(gFrontier, gNextFrontier);
    }
    if (remember)
    {
        if (memo->floods.size() >= RouteMemo::kMaxFloods)
            memo->floods.clear();
        memo->floods.push_back(std::move(key));
    }
}

void LevelMap::Refresh(bool full, bool keepRoutes)
{
    MarkObstacles(cellFlags, obstacleObjects);
    if (!full)
        return;
    if (!keepRoutes)
    {
        // A plan may book a ferry, which refreshes again: the list is walked as it stands now.
        const PoolArray<Handle<>> planned = tasks;
        for (int32_t i = 0; i < planned.Count(); ++i)
            if (auto* task = dynamic_cast<Task*>(planned.ItemAt(i).Get()))
                task->PlanRoute();
    }
    auto* level = gGame ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    if (!level)
        return;
    auto* main = dynamic_cast<GameObject*>(level->mainBuilding.Get());
    if (!main)
        return;
    {
        // Recorded also when a flood throws.
        struct Quiet
        {
            LevelMap& map;
            explicit Quiet(LevelMap& owner) : map(owner) { ++gQuietFlags; }
            ~Quiet()
            {
                --gQuietFlags;
                map.NoteFlags();
            }
        } quiet(*this);
        for (int32_t i = 0; i < cellFlags.Count(); ++i)
            cellFlags.ItemAt(i) &= uint8_t(~6u);
        for (int32_t i = 0; i < level->druidHuts.Count(); ++i)
        {
            auto* hut = dynamic_cast<BuildingObject*>(level->druidHuts.At(i).Get());
            if (hut)
                MarkReachable(EntrancePoint(*hut), true);
        }
        MarkReachable(Offset(FirstWorkPoint(*main), *main), false);
    }

    const PassGrid& g = *grid.Get();
    for (int32_t i = 0; i < trackedObjects.Count(); ++i)
    {
        auto* object = dynamic_cast<GameObject*>(trackedObjects.At(i).Get());
        if (!object)
            continue;
        object->reachable = false;
        if (!object->editorRecord)
            continue;
        const uint8_t bit = object->druidJob ? 4 : 2;
        const PoolArray<WorkPoint>& points = object->editorRecord->workerPoints;
        for (int32_t p = 0; p < points.Count(); ++p)
        {
            const IntPoint cell = g.PointToCell(
                {points.ItemAt(p).x + int32_t(object->x), points.ItemAt(p).y + int32_t(object->y)});
            if (cellFlags.At(cell.y * g.columns + cell.x) & bit)
            {
                object->reachable = true;
                break;
            }
        }
    }
}

bool LevelMap::FindPath(Handle<> unit, IntPoint target, Route& route, bool fallback)
{
    auto* walker = dynamic_cast<ActiveObject*>(unit.Get());
    RouteMemo* memo = routeMemo.get();
    // A search refused inside another, or a route that already holds points, is not remembered.
    if (!walker || !memo || gPassSearchRunning || route.Count() != 0 || memo->grid != grid.Get())
        return FindPathUncached(unit, target, route, fallback);
    // Flags written by hand since the last refresh are seen here.
    memo->Note(cellFlags);
    memo->CheckSplines();
    const FloatPoint anchor = walker->GetHotSpot();
    uint32_t distanceBits;
    std::memcpy(&distanceBits, &walker->splineDistance, sizeof distanceBits);
    const RouteMemo::Key key{memo->flagsVersion,
                             unit.Slot(),
                             int32_t(walker->x + anchor.x),
                             int32_t(walker->y + anchor.y),
                             walker->currentSpline.Slot(),
                             walker->splineCode,
                             distanceBits,
                             walker->splineTerrain,
                             target.x,
                             target.y,
                             fallback ? 1 : 0};
    if (auto it = memo->answers.find(key); it != memo->answers.end())
    {
        if (it->second.route.Count() > 0)
            route = it->second.route;
        return it->second.found;
    }
    const uint32_t generation = memo->generation;
    const bool found = FindPathUncached(unit, target, route, fallback);
    // The search may have refreshed the map (a booked crossing): the answer is kept only for the
    // state it was given in.
    if (memo == routeMemo.get() && generation == memo->generation && key.flagsVersion == memo->flagsVersion &&
        memo->SplinesUnchanged())
    {
        if (memo->answers.size() >= RouteMemo::kMaxAnswers)
            memo->answers.clear();
        memo->answers.emplace(key, RouteMemo::Answer{found, route});
    }
    return found;
}

uint64_t LevelMap::RouteState()
{
    RouteMemo* memo = routeMemo.get();
    if (!memo || memo->grid != grid.Get())
        return 0;
    memo->Note(cellFlags);
    memo->CheckSplines();
    return uint64_t(memo->generation) << 32 | uint32_t(memo->flagsVersion);
}

bool LevelMap::Reaches(IntPoint from, IntPoint to, int32_t unit)
{
    PassGrid& g = *grid.Get();
    RouteMemo* memo = routeMemo.get();
    if (!memo || gPassSearchRunning || memo->grid != &g)
    {
        Route route;
        return g.FindPath(from, to, &cellFlags, route, unit);
    }
    memo->Note(cellFlags);
    memo->CheckSplines();
    // Told apart from FindPath's keys by its mark in the fallback field.
    const RouteMemo::Key key{memo->flagsVersion, unit, from.x, from.y, -1, -1, 0, 0, to.x, to.y, 2};
    if (auto it = memo->answers.find(key); it != memo->answers.end())
        return it->second.found;
    Route route;
    const bool found = g.FindPath(from, to, &cellFlags, route, unit);
    if (memo->answers.size() >= RouteMemo::kMaxAnswers)
        memo->answers.clear();
    memo->answers.emplace(key, RouteMemo::Answer{found, Route()});
    return found;
}

void LevelMap::RouteLengthFloors(const PoolArray<Handle<>>& units, const std::vector<IntPoint>& goals,
                                 std::vector<float>& floors)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    floors.assign(size_t(units.Count()), -kInfinity);
    PassGrid& g = *grid.Get();
    if (g.CellCount() != g.columns * g.rows || cellFlags.Count() < g.CellCount())
        return;
    // The least distance between the centres a route takes of neighbouring columns or rows; a
    // centre that lands outside its own cell leaves nothing known.
    int32_t gap = INT32_MAX;
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        const int32_t count = axis == 0 ? g.columns : g.rows;
        const float size = axis == 0 ? g.cellWidth : g.cellHeight;
        int32_t previous = 0;
        for (int32_t c = 0; c < count; ++c)
        {
            const int32_t centre = int32_t((float(c) + 0.5f) * size);
            const IntPoint cell = g.PointToCell(axis == 0 ? IntPoint{centre, 0} : IntPoint{0, centre});
            if ((axis == 0 ? cell.x : cell.y) != c)
                return;
            if (c > 0)
                gap = std::min(gap, centre - previous);
            previous = centre;
        }
    }
    if (gap < 1 || gap == INT32_MAX)
        return;
    const float side = std::max(g.cellWidth, g.cellHeight);
    std::vector<int32_t> goalCells;
    for (const IntPoint& goal : goals)
    {
        const IntPoint cell = g.PointToCell(goal);
        goalCells.push_back(cell.y * g.columns + cell.x);
    }
    // The field depends on the flags and the links only: kept while the remembered answers are.
    std::vector<int32_t> fresh;
    const std::vector<int32_t>* steps = &fresh;
    const uint64_t state = RouteState();
    RouteMemo* memo = state != 0 ? routeMemo.get() : nullptr;
    if (memo != nullptr)
        for (const RouteMemo::StepField& field : memo->stepFields)
            if (field.state == state && field.goals == goalCells)
                steps = &field.steps;
    if (steps == &fresh)
    {
        g.StepsToGoals(goalCells, &cellFlags, fresh);
        if (memo != nullptr)
        {
            if (memo->stepFields.size() >= RouteMemo::kMaxStepFields)
                memo->stepFields.erase(memo->stepFields.begin());
            memo->stepFields.push_back({state, goalCells, std::move(fresh)});
            steps = &memo->stepFields.back().steps;
        }
    }

    // Why steps times the gap, less two cell sides and a few pixels, is a floor of PathLength. A
    // route's points are cell centres but for the anchor, a spline end the unit turns back to, and
    // the exact goal. Two centres n cells apart (the larger of column and row distance) lie at
    // least n gaps apart; any two points at least n - 1 sides. Each leg of a smoothed route is one
    // of: a grid step, or a run of them that SmoothRoute found in line (each step within 0.01 of
    // the run's direction, so the leg keeps more than 0.9999 of the steps' length); a line that
    // IsLineWalkable accepted, whose samples are passable and step by at most one cell, the one
    // before the far end being next to that end: a chain of n steps; or a link, counted as n steps
    // in the field. So no leg between centres is shorter than the gap times the drop of the field
    // along it; legs from the start point and to the goal lose at most a side and two pixels each, and
    // the anchor is within a pixel and a half of the start point. A blocked start cell is reached
    // in the field from a passable neighbour, as the search enters it. The field takes every link
    // either way, so it is never above the search's; a cell it cannot reach has no route at all.
    // 0.999 covers the runs and the rounding of the sums.
    const float stepLength = float(gap);
    for (int32_t i = 0; i < units.Count(); ++i)
    {
        auto* walker = dynamic_cast<ActiveObject*>(units.At(i).Get());
        if (walker == nullptr)
        {
            floors[size_t(i)] = kInfinity;
            continue;
        }
        // The cells FindPathUncached searches from.
        IntPoint starts[2];
        int32_t startCount = 0;
        auto* spline = dynamic_cast<Spline*>(walker->currentSpline.Get());
        if (spline && walker->splineCode >= 0 && spline->Points().Count() > 0)
        {
            const PoolArray<IntPoint>& points = spline->Points();
            starts[startCount++] = g.PointToCell(points.At(0));
            starts[startCount++] = g.PointToCell(points.At(points.Count() - 1));
        }
        else
        {
            const FloatPoint anchor = walker->GetHotSpot();
            starts[startCount++] =
                g.PointToCell({int32_t(walker->x + anchor.x), int32_t(walker->y + anchor.y)});
        }
        int32_t fewest = PassGrid::kNoSteps;
        for (int32_t s = 0; s < startCount; ++s)
            fewest = std::min(fewest, (*steps)[size_t(starts[s].y * g.columns + starts[s].x)]);
        floors[size_t(i)] = fewest == PassGrid::kNoSteps
                                ? kInfinity
                                : 0.999f * stepLength * float(fewest) - 2.0f * side - 8.0f;
    }
}

bool LevelMap::FindPathUncached(Handle<> unit, IntPoint target, Route& route, bool fallback)
{
    auto* walker = dynamic_cast<ActiveObject*>(unit.Get());
    if (!walker)
        return false;
    PassGrid& g = *grid.Get();
    const int32_t unitSlot = unit.Slot();
    const FloatPoint anchor = walker->GetHotSpot();
    const IntPoint start{int32_t(walker->x + anchor.x), int32_t(walker->y + anchor.y)};

    auto* spline = dynamic_cast<Spline*>(walker->currentSpline.Get());
    const int32_t code = walker->splineCode;
    if (spline && code >= 0 && spline->Points().Count() > 0)
    {
        const PoolArray<IntPoint>& points = spline->Points();
        const IntPoint first = points.At(0);
        const IntPoint last = points.At(points.Count() - 1);
        const IntPoint back = code < 10000 ? first : last;
        const IntPoint front = code < 10000 ? last : first;
        const int32_t terrain = walker->splineTerrain;
        Route backRoute;
        Route frontRoute;
        const bool hasBack = g.FindRoute(back, target, &cellFlags, backRoute, unitSlot);
        if (hasBack)
        {
            g.SmoothRoute(&cellFlags, backRoute);
            backRoute.InsertAt(0, {back.x, back.y, terrain, code < 10000 ? code + 10000 : code - 10000});
        }
        const bool hasFront = g.FindRoute(front, target, &cellFlags, frontRoute, unitSlot);
        if (hasFront)
        {
            g.SmoothRoute(&cellFlags, frontRoute);
            frontRoute.InsertAt(0, {front.x, front.y, terrain, code});
        }
        if (hasBack && hasFront)
        {
            // Turning back wins only when strictly shorter.
            const float backLength = RouteLength(backRoute) + walker->splineDistance;
            const float frontLength = RouteLength(frontRoute) + spline->length - walker->splineDistance;
            route = backLength < frontLength ? backRoute : frontRoute;
            return true;
        }
        if (hasBack || hasFront)
        {
            route = hasBack ? backRoute : frontRoute;
            return true;
        }
    }
    else if (g.FindRoute(start, target, &cellFlags, route, unitSlot))
    {
        // The start point joins the smoothing, so that the first point goes when it can be walked past.
        const IntPoint cell = g.PointToCell(start);
        route.InsertAt(0, {start.x, start.y, g.CellAt(cell).terrain, -1});
        g.SmoothRoute(&cellFlags, route);
        route.RemoveAt(0);
        return true;
    }

    if (!fallback)
        return false;
    // The nearest cell reached from the main building, in square rings around the unit's own cell.
    const int32_t ux = int32_t(float(start.x) / g.cellWidth);
    const int32_t uy = int32_t(float(start.y) / g.cellHeight);
    const auto reached = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < g.columns && y < g.rows && (cellFlags.At(y * g.columns + x) & 2) != 0;
    };
    for (int32_t r = 1; r <= 99; ++r)
    {
        IntPoint found{-1, -1};
        for (int32_t x = ux - r; x <= ux + r && found.x < 0; ++x)
        {
            if (reached(x, uy - r))
                found = {x, uy - r};
            else if (reached(x, uy + r))
                found = {x, uy + r};
        }
        for (int32_t y = uy - r + 1; y <= uy + r - 1 && found.x < 0; ++y)
        {
            if (reached(ux - r, y))
                found = {ux - r, y};
            else if (reached(ux + r, y))
                found = {ux + r, y};
        }
        if (found.x >= 0)
        {
            const IntPoint from{int32_t(g.cellWidth) * found.x, int32_t(g.cellHeight) * found.y};
            g.FindRoute(from, target, &cellFlags, route, unitSlot);
            return false;
        }
    }
    return false;
}

void LevelMap::RemoveTask(Handle<> task)
{
    const int32_t at = tasks.IndexOf(task);
    if (at >= 0)
        tasks.RemoveAt(at);
    if (auto* t = dynamic_cast<Task*>(task.Get()))
        for (int32_t i = 0; i < t->subTasks.Count(); ++i)
            RemoveTask(t->subTasks.At(i));
}

void LevelMap::ReleaseGrid()
{
    grid = ResourceTableRef<PassGrid>();
}
LevelMap* CurrentLevelMap()
{
    if (!gGame)
        return nullptr;
    auto* screen = dynamic_cast<GameScreen*>(gGame->levelScreen.Get());
    return screen ? dynamic_cast<LevelMap*>(screen->levelMap.Get()) : nullptr;
}
} // namespace Game

float RouteLength(const Route& route)
{
    float length = 0.0f;
    if (route.Count() == 0)
        return length;
    Game::LevelMap* map = Game::CurrentLevelMap();
    for (int32_t i = 0; i + 1 < route.Count(); ++i)
    {
        const RoutePoint& a = route.ItemAt(i);
        const RoutePoint& b = route.ItemAt(i + 1);
        if (b.code >= 0 && map)
        {
            const int32_t index = b.code >= 10000 ? b.code - 10000 : b.code;
            length += map->SplineAt(index)->length;
            continue;
        }
        const float dx = float(b.x - a.x);
        const float dy = float(b.y - a.y);
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}
