#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;

// An invisible marker a level designer lays over an object: its order names the tip whose object
// conditions test the object under it.
class InfoZone : public GameObject
{
public:
    explicit InfoZone(GameObjectEditor* placement);

    // The position again from the placement record; the size stays.
    void UpdateBounds() override;
    // The map or bonus object nearest by anchor points among those the zone overlaps.
    void FindCoveredObject();

    // The index of the tip the zone belongs to.
    int32_t order = 0;
    Handle<> coveredObject;
};

// Among the level screen's map objects and bonuses that the zone overlaps by a positive width and
// height, the one whose anchor point lies nearest the zone's, or its top-left corner when asked
// (the earlier one on a tie); none when no object qualifies.
Handle<> FindNearestCoveredObject(const GameObject& zone, bool fromCorner = false);
} // namespace Game

Handle<Game::InfoZone> CreateInfoZone(Game::GameObjectEditor* placement);
// The handle with a new reference when the object is a zone, else none.
Handle<Game::InfoZone> CastToInfoZone(const Handle<>& object);
