#pragma once

#include "core/FixedArray.h"
#include "core/Handle.h"
#include "game/gui/Control.h"

#include <cstdint>

namespace Game
{
// The panel of level goals.
class GoalsPanel : public Control
{
public:
    GoalsPanel();

    // The constructor body.
    void Init();

    Handle<> timePanel;
    Handle<> timePanelBonus;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    HandleList goalItems;
    FixedArray<int32_t> typeToItem;
    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::GoalsPanel> CreateGoalsPanel();
