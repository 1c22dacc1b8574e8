#include "game/level/ObjectSelection.h"

#include <memory>

namespace Game
{
ObjectSelection::ObjectSelection()
{
    Init();
}

ObjectSelection::~ObjectSelection()
{
    // The owner is not ours to release.
    std::construct_at(&owner);
}

void ObjectSelection::Init() {}
} // namespace Game

Handle<Game::ObjectSelection> CreateObjectSelection()
{
    return CreateObject<Game::ObjectSelection>();
}
