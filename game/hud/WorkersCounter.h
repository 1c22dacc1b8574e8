#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// The main building's strip of worker icons, one per worker, the free ones overlaid with a second
// image. The main building places it and adds it to the screen.
class WorkersCounter : public GameObject
{
public:
    WorkersCounter();

    // The constructor body.
    void Init();

    void Draw(RenderQueue& queue) override;

    ObjectEditor record;
    Handle<Animation> busyIcon;
    Handle<Animation> freeIcon;
};
} // namespace Game

Handle<Game::WorkersCounter> CreateWorkersCounter();
