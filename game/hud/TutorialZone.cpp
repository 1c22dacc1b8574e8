/*
 * Marks a point of the level for tutorial tips: a fixed 20-by-20 object at its placement record's
 * position, whose id is the record's order. Attach and Detach add and remove its handle in the
 * current tutorial manager's zone list. FindTarget hands the nearest covered object to the tip.
 */
#include "game/hud/TutorialZone.h"

#include "game/gui/InfoZone.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/types/Editor.h"

namespace Game
{
TutorialZone::TutorialZone(GameObjectEditor* placement)
{
    x = static_cast<float>(placement->x);
    y = static_cast<float>(placement->y);
    width = 20.0f;
    height = 20.0f;
    layer = 1000;
    // Presses are never caught by the zone itself.
    hittable = false;
    zoneId = placement->order;
}

void TutorialZone::Attach(Handle<>)
{
    if (TutorialManager* manager = CurrentTutorialManager())
        manager->zones.Append(Handle<>::FromIndex(ownHandle));
}

void TutorialZone::Detach(Handle<>)
{
    TutorialManager* manager = CurrentTutorialManager();
    if (manager == nullptr)
        return;
    // Only the first entry with this slot is removed, so a zone attached twice keeps one entry.
    for (int32_t i = 0; i < manager->zones.Count(); ++i)
        if (manager->zones.ItemAt(i).Slot() == ownHandle)
        {
            manager->zones.RemoveAt(i);
            return;
        }
}

void TutorialZone::UpdateBounds()
{
    if (placementRecord == nullptr)
        return;
    x = float(placementRecord->x);
    y = float(placementRecord->y);
}

Handle<> TutorialZone::FindTarget() const
{
    // Measured from the zone's top-left corner, whatever anchor its kind record gives it.
    return FindNearestCoveredObject(*this, true);
}
} // namespace Game

Handle<Game::TutorialZone> CreateTutorialZone(Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TutorialZone>(placement);
}

Handle<Game::TutorialZone> CastToTutorialZone(const Handle<>& object)
{
    // Anything that is not a zone gives an empty handle; a zone gives a typed handle on the same
    // slot.
    if (dynamic_cast<Game::TutorialZone*>(object.Get()) == nullptr)
        return Handle<Game::TutorialZone>();
    return Handle<Game::TutorialZone>(object.Slot(), true);
}
