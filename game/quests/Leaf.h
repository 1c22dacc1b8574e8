#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A leaf.
class Leaf : public MapObject
{
public:
    Leaf(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle;
};
} // namespace Game

Handle<Game::Leaf> CreateLeaf(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
