#pragma once

#include "core/Handle.h"
#include "game/gui/AnimatedInfoIcon.h"

#include <cstdint>

namespace Game
{
// A star of the time panel, shown at once.
class TimeStarIcon : public AnimatedInfoIcon
{
public:
    explicit TimeStarIcon(const char* imageName);
};
} // namespace Game

Handle<Game::TimeStarIcon> CreateTimeStarIcon(const char* imageName);
