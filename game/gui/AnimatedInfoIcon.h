#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/gui/InfoIcon.h"

#include <cstdint>

namespace Game
{
// An info icon with an animation of its own.
class AnimatedInfoIcon : public InfoIcon
{
public:
    AnimatedInfoIcon() = default;
    explicit AnimatedInfoIcon(const char* imageName);

    float scale = 1.0f;
    float secondValue = 0.0f;
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::AnimatedInfoIcon> CreateAnimatedInfoIcon();
Handle<Game::AnimatedInfoIcon> CreateAnimatedInfoIcon(const char* imageName);
