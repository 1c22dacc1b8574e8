/*
 * An editor-placed map marker, 25 pixels square, whose order and tag come from its placement
 * record. A Hyiena collects the markers with its own tag into routes by order and blocks or opens
 * them through SetBlocked. The path grid sees the result after a refresh. The marker is hidden
 * except in one input mode, and selecting it selects its hyena.
 */
#include "game/units/HyienaWayPoint.h"

#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/units/Hyiena.h"

namespace Game
{
HyienaWayPoint::HyienaWayPoint()
{
    Init();
}

void HyienaWayPoint::Init()
{
    hittable = false;
    glowOnHover = false;
    NormalSelectable = false;
    // Every waypoint starts open.
    SetBlocked(false);
    x = y = 0.0f;
    width = height = 25.0f;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void HyienaWayPoint::SetBlocked(bool blocked)
{
    // Open waypoints get footprintState 1. IsBlocked needs both footprintState 0 and blocking.
    footprintState = blocked ? 0 : 1;
    blocking = blocked;
}

bool HyienaWayPoint::IsBlocked() const
{
    return footprintState == 0 && blocking;
}

int32_t HyienaWayPoint::Order() const
{
    // Without a placement record the order is 0, which puts the waypoint on route 0.
    return placementRecord != nullptr ? placementRecord->order : 0;
}

void HyienaWayPoint::UpdateBounds()
{
    if (placementRecord != nullptr)
    {
        x = float(placementRecord->x);
        y = float(placementRecord->y);
    }
    // The size stays fixed at 25 whatever the placement holds.
    width = height = 25.0f;
}

// Only the level editor's input mode shows the points: a red frame with a red disc inside.
void HyienaWayPoint::Draw(RenderQueue& queue)
{
    if (::Game::Game::inputMode != 2)
        return;
    // The red of the floating cost texts.
    const Color red{{255, 0, 0, 255}};
    const FloatRect bounds{x, y, width, height};
    queue.DrawRectFrame(bounds, red, 4.0f);
    queue.DrawEllipse(nullptr, bounds, red);
}

void HyienaWayPoint::StartAction() {}

void HyienaWayPoint::SetSelected(bool channel)
{
    Level* level = CurrentLevel();
    if (level == nullptr || placementRecord == nullptr)
        return;
    // Forwards the selection to the first hyena with the same tag; nothing happens when there is
    // none.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        auto* hyena = dynamic_cast<Hyiena*>(level->ObjectAt(i));
        if (hyena != nullptr && hyena->placementRecord != nullptr &&
            PoolString::Compare(hyena->placementRecord->tag, placementRecord->tag) == 0)
        {
            hyena->SetSelected(channel);
            return;
        }
    }
}
} // namespace Game

Handle<Game::HyienaWayPoint> CreateHyienaWayPoint()
{
    return CreateObject<Game::HyienaWayPoint>();
}

Handle<Game::HyienaWayPoint> CastToHyienaWayPoint(const Handle<>& object)
{
    // A new handle to the same slot when the object is a waypoint, else an empty one.
    if (dynamic_cast<Game::HyienaWayPoint*>(object.Get()) == nullptr)
        return Handle<Game::HyienaWayPoint>();
    return Handle<Game::HyienaWayPoint>::FromIndex(object.Slot());
}
