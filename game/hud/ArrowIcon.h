#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// An arrow that points at an object.
class ArrowIcon : public GameObject
{
public:
    ArrowIcon();

    // The constructor body.
    void Init();

    Handle<> handle;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::ArrowIcon> CreateArrowIcon();
