#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;

// A ship at anchor.
class Ship : public MapObject
{
public:
    explicit Ship(GameObjectEditor* placement);

    // The constructor body.
    void Init(GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    PoolArray<Handle<>> list;
    Handle<> handle3;
    Handle<> handle4;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;
    int32_t value10 = 0;
    int32_t value11 = 0;
    int32_t value12 = 0;
    int32_t value13 = 0;
    int32_t value14 = 0;
    Handle<> handle5;
    Handle<> handle6;
    int32_t value15 = 0;
    int32_t value16 = 0;
    int32_t value17 = 0;
    int32_t value18 = 0;
    int32_t value19 = 0;
    Handle<> handle7;
    Handle<> handle8;
    PoolArray<PoolArray<int32_t>> valueRows;
    int32_t value20 = 0;
    Handle<> handle9;
};
} // namespace Game

Handle<Game::Ship> CreateShip(Game::GameObjectEditor* placement);
