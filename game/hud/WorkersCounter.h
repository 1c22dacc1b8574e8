#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// The counter of free workers.
class WorkersCounter : public GameObject
{
public:
    WorkersCounter();

    // The constructor body.
    void Init();

    ObjectEditor record;
    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::WorkersCounter> CreateWorkersCounter();
