#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/level/MapObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A shuttle station.
class ShuttleStation : public MapObject
{
public:
    ShuttleStation(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    int32_t value1 = 0;
    int32_t value2 = 0;
    Handle<> handle9;
    PoolString name1;
    PoolString name2;
    SoundRef sound;
    ChannelRef channel;
};
} // namespace Game

Handle<Game::ShuttleStation> CreateShuttleStation(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
