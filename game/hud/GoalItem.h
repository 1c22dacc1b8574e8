#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/gui/Control.h"
#include "game/presentation/AnimatedFloat.h"

#include <cstdint>

namespace Game
{
// One goal of the goals panel.
class GoalItem : public Control
{
public:
    explicit GoalItem(int32_t goalType);

    // The constructor body.
    void Init(int32_t goalType);

    int32_t goalType = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    AnimatedFloat animated1;
    AnimatedFloat animated2;
    Handle<> handle1;
    int32_t value4 = 0;
    PoolString name;
    int32_t value5 = 0;
    Handle<> handle2;
    int32_t value6 = 0;
};
} // namespace Game

Handle<Game::GoalItem> CreateGoalItem(int32_t goalType);
