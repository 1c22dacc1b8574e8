#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The frozen time panel.
class TimePanelIce : public GameObject
{
public:
    TimePanelIce();

    // The constructor body.
    void Init();

    Handle<> handle;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::TimePanelIce> CreateTimePanelIce();
