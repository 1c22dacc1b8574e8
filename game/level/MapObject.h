#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

namespace Game
{
// Base of every level object.
class MapObject : public GameObject
{
public:
    MapObject() = default;
    ~MapObject() override = default;

    // The info window (a PopUpWindow) that the object shows, or none.
    Handle<> InfoWindow;
};
} // namespace Game
