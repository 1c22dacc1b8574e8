#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A cave door.
class CaveDoor : public GameObject
{
public:
    explicit CaveDoor(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::CaveDoor> CreateCaveDoor(Game::ObjectEditor* editorRecord);
