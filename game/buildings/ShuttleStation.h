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

    // Books the unit as the ferry's passenger and reserves both splines for it; false, changing
    // nothing, while another is booked.
    bool TakePassenger(Handle<> unit);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    // The unit booked for the ferry; none while free.
    Handle<> passenger;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    int32_t value1 = 0;
    int32_t value2 = 0;
    Handle<> handle9;
    PoolString forwardSplineName;
    PoolString backSplineName;
    SoundRef sound;
    ChannelRef channel;
    // 0.0 until its repair starts.
    float repaired = 0.0f;
};
} // namespace Game

Handle<Game::ShuttleStation> CreateShuttleStation(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
