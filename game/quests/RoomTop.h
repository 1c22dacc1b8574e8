#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// The top of a room.
class RoomTop : public GameObject
{
public:
    explicit RoomTop(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle;
};
} // namespace Game

Handle<Game::RoomTop> CreateRoomTop(Game::ObjectEditor* editorRecord);
