#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A boat station.
class BoatStation : public MapObject
{
public:
    explicit BoatStation(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    PoolArray<Handle<>> list;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
};
} // namespace Game

Handle<Game::BoatStation> CreateBoatStation(Game::ObjectEditor* editorRecord);
