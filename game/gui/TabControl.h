#pragma once

#include "core/Handle.h"
#include "game/gui/Control.h"

#include <cstdint>

namespace Game
{
// A row of tabs.
class TabControl : public Control
{
public:
    TabControl() = default;

    Handle<> handle;
};
} // namespace Game

Handle<Game::TabControl> CreateTabControl();
