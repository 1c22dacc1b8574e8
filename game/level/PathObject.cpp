/*
 * Builds and animates a route preview as a row of separate dot objects. Init walks a copy of the
 * route and lays a PathPoint every kDotStep pixels. It then finds the dot nearest the split point;
 * from that dot on, the dots are red. Attach and Detach hand the dots to a screen, and Update
 * advances, staggers and fades them, then asks for removal.
 */
#include "game/level/PathObject.h"

#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/level/LevelMap.h"
#include "game/level/PathPoint.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Spline.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
// The spacing holds across segment joins, because leftover distance carries into the next segment.
constexpr float kDotStep = 40.0f;

// The level spline's "Layer", 0 without a record.
int32_t SplineLayer(const Spline& spline)
{
    return spline.Source() != nullptr ? spline.Source()->Layer : 0;
}

GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}
} // namespace

PathObject::PathObject(const PoolArray<RoutePoint>* route, const FloatPoint& splitPoint)
{
    Init(route, splitPoint);
}

void PathObject::Init(const PoolArray<RoutePoint>* source, const FloatPoint& splitPoint)
{
    // A null or empty route throws before any dot exists; otherwise the start point always gets a
    // dot.
    if (source == nullptr || source->Count() == 0)
        throw 0;
    // Walked on a copy: straight segments move their start point forward as dots are laid.
    PoolArray<RoutePoint> route = *source;
    LevelMap* map = CurrentLevelMap();
    const RoutePoint& start = route.ItemAt(0);
    points.Append(CreatePathPoint(FloatPoint{float(start.x), float(start.y)}));
    // Distance to the next dot. It stays above zero, so a zero-length segment always takes the
    // skip branch and the division below never sees 0.
    float next = kDotStep;
    for (int32_t i = 0; i + 1 < route.Count();)
    {
        const RoutePoint to = route.ItemAt(i + 1);
        Handle<Spline> spline;
        if (to.code >= 0 && map != nullptr)
            spline = map->SplineAt(to.code >= 10000 ? to.code - 10000 : to.code);
        if (spline.Slot() > 0)
        {
            const float length = spline->length;
            // Example: a spline 100 long entered with next 40 gets dots at 40 and 80. Next then
            // ends at 120 - 100 = 20, so the first dot of the following segment sits 20 pixels in.
            while (next <= length)
            {
                const float along = to.code >= 10000 ? length - next : next;
                points.Append(CreatePathPoint(spline->GetPosition(along), SplineLayer(*spline.Get())));
                next += kDotStep;
            }
            next -= length;
            ++i;
            continue;
        }
        // A reference into the copy: laying a dot moves this start point forward while i stays
        // put, so the segment is measured again from the new dot until the rest is shorter than
        // next.
        RoutePoint& from = route.ItemAt(i);
        const float dx = float(to.x - from.x);
        const float dy = float(to.y - from.y);
        const float length = std::sqrt(dx * dx + dy * dy);
        if (next > length)
        {
            next -= length;
            ++i;
            continue;
        }
        from.x += int32_t(dx / length * next);
        from.y += int32_t(dy / length * next);
        points.Append(CreatePathPoint(FloatPoint{float(from.x), float(from.y)}));
        next = kDotStep;
    }
    // If no dot lies within 1000 pixels, the index stays above any dot count, so all dots stay
    // green; on equal distances the earlier dot is kept.
    splitIndex = 100000;
    float nearest = 1000.0f;
    for (int32_t i = 0; i < points.Count(); ++i)
    {
        const auto* dot = static_cast<const PathPoint*>(points.ItemAt(i).Get());
        const float dx = dot->x - splitPoint.x;
        const float dy = dot->y - splitPoint.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < nearest)
        {
            nearest = distance;
            splitIndex = i;
        }
    }
    cascadeDone = false;
    fade = -1.0f;
}

void PathObject::Attach(Handle<> screen)
{
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner == nullptr)
        owner = CurrentScreen();
    if (owner == nullptr)
        return;
    for (int32_t i = 0; i < points.Count(); ++i)
        owner->AddObject(Handle<GameObject>::FromIndex(points.ItemAt(i).Slot()));
}

void PathObject::Detach(Handle<> screen)
{
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner == nullptr)
        owner = CurrentScreen();
    if (owner == nullptr)
        return;
    for (int32_t i = 0; i < points.Count(); ++i)
        owner->RemoveObject(points.ItemAt(i));
}

void PathObject::Update(float dt)
{
    // A fade the owner sets to 1 falls by 3 per second, reaching 0 after a third of a second, and
    // then stays there.
    if (fade > 0.0f)
    {
        fade = fade > 1.0f ? fade + 3.0f * dt : fade - 3.0f * dt;
        fade = std::clamp(fade, 0.0f, 1.0f);
    }
    bool finished = true;
    bool allStarted = true;
    for (int32_t i = 0; i < points.Count(); ++i)
    {
        auto* dot = static_cast<PathPoint*>(points.ItemAt(i).Get());
        // Progress rises by 0.5 per second, so each dot runs its curve in two seconds.
        dot->progress += 0.5f * dt;
        if (dot->progress < 1.0f)
            finished = false;
        if (dot->progress < 0.1f)
            allStarted = false;
        dot->red = i >= splitIndex ? 1 : 0;
        float alpha = RoutePointFadeCurve.Evaluate(dot->progress);
        // While the trail fades out the fade scales what the dots show.
        if (fade >= 0.0f)
            alpha *= fade;
        dot->colour = (dot->colour & 0x00FFFFFFu) | (uint32_t(uint8_t(alpha * 255.0f)) << 24);
    }
    // Once every dot has passed 0.1, earlier dots are pushed ahead a single time. With 4 dots the
    // first gains 0.03 and the last nothing, so they finish one after another.
    if (allStarted && !cascadeDone)
    {
        const int32_t n = points.Count();
        for (int32_t i = 0; i < n; ++i)
            static_cast<PathPoint*>(points.ItemAt(i).Get())->progress += float(n - i - 1) * 0.01f;
        cascadeDone = true;
    }
    // A fade that has reached 0 ends the preview before the dots finish.
    if (finished || fade == 0.0f)
        removeRequested = true;
}
} // namespace Game

Handle<Game::PathObject> CreatePathObject(const PoolArray<RoutePoint>* route, const FloatPoint& splitPoint)
{
    return CreateObject<Game::PathObject>(route, splitPoint);
}

Handle<Game::PathObject> CastToPathObject(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::PathObject>(slot, object);
}
