#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A field.
class FieldObj : public MapObject
{
public:
    FieldObj(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    PoolArray<Handle<>> list1;
    PoolArray<Handle<>> list2;
    PoolArray<Handle<>> list3;
    PoolArray<Handle<>> list4;
};
} // namespace Game

Handle<Game::FieldObj> CreateFieldObj(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
