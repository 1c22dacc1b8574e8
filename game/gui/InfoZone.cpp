/*
 * Places info zones and finds the object a zone points at. A zone is a 20 by 20 box at its
 * placement's position. FindNearestCoveredObject scans the level screen's objects and keeps the
 * map objects and bonuses whose boxes overlap the zone's. From these it picks the one whose anchor
 * is nearest the zone's anchor, or the zone's top-left corner when fromCorner is set.
 */
#include "game/gui/InfoZone.h"

#include "game/app/Game.h"
#include "game/level/MapObject.h"
#include "game/objects/GameScreen.h"
#include "game/quests/Bonuses.h"
#include "game/types/Editor.h"

#include <algorithm>

namespace Game
{
namespace
{
FloatPoint Anchor(const GameObject& o)
{
    // The anchor is the hot spot scaled into the box, or the top-left when there is no editor
    // record. A 40 by 60 object at 100,200 with hot spot 0.5,1 anchors at 120,260.
    const float ax = o.editorRecord != nullptr ? o.editorRecord->hotSpotX : 0.0f;
    const float ay = o.editorRecord != nullptr ? o.editorRecord->hotSpotY : 0.0f;
    return FloatPoint{o.x + o.width * ax, o.y + o.height * ay};
}
} // namespace

InfoZone::InfoZone(GameObjectEditor* placement)
{
    x = static_cast<float>(placement->x);
    y = static_cast<float>(placement->y);
    width = 20.0f;
    height = 20.0f;
    layer = 1000;
    order = placement->order;
}

void InfoZone::UpdateBounds()
{
    // Without a placement record the zone keeps its current position.
    if (placementRecord == nullptr)
        return;
    x = float(placementRecord->x);
    y = float(placementRecord->y);
}

void InfoZone::FindCoveredObject()
{
    coveredObject = FindNearestCoveredObject(*this);
}

Handle<> FindNearestCoveredObject(const GameObject& zone, bool fromCorner)
{
    Handle<> found;
    auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->levelScreen.Get()) : nullptr;
    if (screen == nullptr)
        return found;
    float best = 9999999.0f;
    const FloatPoint mine = fromCorner ? FloatPoint{zone.x, zone.y} : Anchor(zone);
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
    {
        GameObject* o = screen->ObjectAt(i);
        // Overlap is strict: boxes that only touch at an edge give 0 and are skipped.
        const float overlapX = std::min(zone.x + zone.width, o->x + o->width) - std::max(zone.x, o->x);
        const float overlapY = std::min(zone.y + zone.height, o->y + o->height) - std::max(zone.y, o->y);
        if (overlapX <= 0.0f || overlapY <= 0.0f)
            continue;
        // Zones of either kind are neither, so they are never taken.
        if (dynamic_cast<MapObject*>(o) == nullptr && dynamic_cast<Bonus*>(o) == nullptr)
            continue;
        const FloatPoint other = Anchor(*o);
        const float dx = other.x - mine.x;
        const float dy = other.y - mine.y;
        // Squared distance is enough to compare. A tie keeps the earlier object, and since best
        // starts at 9999999, nothing about 3162 or more away is taken.
        const float distance = dx * dx + dy * dy;
        if (distance < best)
        {
            best = distance;
            found = screen->objects.ItemAt(i);
        }
    }
    return found;
}
} // namespace Game

Handle<Game::InfoZone> CreateInfoZone(Game::GameObjectEditor* placement)
{
    return CreateObject<Game::InfoZone>(placement);
}

Handle<Game::InfoZone> CastToInfoZone(const Handle<>& object)
{
    // A handle to anything but a zone gives an empty handle; otherwise the typed handle uses the
    // same slot.
    if (dynamic_cast<Game::InfoZone*>(object.Get()) == nullptr)
        return Handle<Game::InfoZone>();
    return Handle<Game::InfoZone>::FromIndex(object.Slot());
}
