#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// An altar.
class Altar : public MapObject
{
public:
    Altar(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    PoolArray<int32_t> values1;
    PoolArray<int32_t> values2;
    PoolArray<int32_t> values3;
    PoolArray<Handle<>> list1;
    PoolArray<int32_t> values4;
    PoolArray<int32_t> values5;
    int32_t value4 = 0;
    PoolArray<Handle<>> list2;
};
} // namespace Game

Handle<Game::Altar> CreateAltar(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
