#pragma once
// What a press on a level object would order now, as the click rules see it: the runs that press
// everything a level offers pick their presses with it.

#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/FoodSource.h"
#include "game/buildings/Tree.h"
#include "game/level/MapObject.h"

namespace testkit
{
// Sources gather resources and buildings and free places are the shop's; everything else a press
// orders costs or does something for the village.
inline bool GatheredOrBought(const Game::MapObject& object)
{
    return dynamic_cast<const Game::FoodSource*>(&object) != nullptr ||
           dynamic_cast<const Game::Tree*>(&object) != nullptr ||
           dynamic_cast<const Game::BuildingObject*>(&object) != nullptr ||
           dynamic_cast<const Game::BuildPlace*>(&object) != nullptr;
}

// What the click rules ask before a press starts the object's action.
inline bool Ready(const Game::MapObject& object)
{
    return object.reachable && object.Affordable && object.UnitsAvailable && object.QuestMet;
}

// Something to order: a press now starts its action.
inline bool Orderable(const Game::MapObject& object)
{
    return !GatheredOrBought(object) && object.hittable && !object.removeRequested &&
           object.NormalSelectable && object.WorkTimer < 0.0f && Ready(object);
}
} // namespace testkit
