#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// One figure of a queue of humans.
class ElementQueue : public MapObject
{
public:
    ElementQueue(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::ElementQueue> CreateElementQueue(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
