/*
 * Sets up the troll's stop points and answers for them. A stop's position comes from its placement
 * record, its size is fixed at 25 by 25, and it never takes hover or normal selection. Selecting a
 * stop selects the trolls of the level. The placement also supplies the stop's visiting order and
 * an optional facing digit.
 */
#include "game/units/YetiWaypoint.h"

#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/objects/CheckedCast.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/YetiMapObject.h"

namespace Game
{
YetiWaypoint::YetiWaypoint()
{
    Init();
}

void YetiWaypoint::Init()
{
    visited = false;
    footprintState = 0;
    blocking = true;
    hittable = glowOnHover = NormalSelectable = false;
    x = y = 0.0f;
    // Refreshes the current level map, when there is one, so the new blocking stop is taken into
    // account.
    width = height = 25.0f;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void YetiWaypoint::UpdateBounds()
{
    if (placementRecord != nullptr)
    {
        x = float(placementRecord->x);
        y = float(placementRecord->y);
    }
    width = height = 25.0f;
}

void YetiWaypoint::SetSelected(bool channel)
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // The call names MapObject::SetSelected directly, so any troll override is bypassed. Objects
    // of other types are skipped by the dynamic_cast.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* troll = dynamic_cast<YetiMapObject*>(level->ObjectAt(i)))
            troll->MapObject::SetSelected(channel);
}

int32_t YetiWaypoint::Order() const
{
    return placementRecord != nullptr ? placementRecord->order : 0;
}

int32_t YetiWaypoint::Facing() const
{
    if (placementRecord == nullptr || placementRecord->tag.Length() == 0)
        return -1;
    // Only the first byte of the tag counts. For example, "5a" gives 5, while "8" or "x" give -1.
    const int32_t digit = int32_t(uint8_t(placementRecord->tag.CStr()[0])) - '0';
    return digit >= 0 && digit <= 7 ? digit : -1;
}
} // namespace Game

Handle<Game::YetiWaypoint> CreateYetiWaypoint()
{
    return CreateObject<Game::YetiWaypoint>();
}

Handle<Game::YetiWaypoint> CastToYetiWaypoint(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::YetiWaypoint>(slot, object);
}
