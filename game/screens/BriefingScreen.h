#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/gui/ProgressBar.h"
#include "game/objects/GameScreen.h"

#include <cstdint>

namespace Game
{
// The briefing before a level.
class BriefingScreen : public GameScreen
{
public:
    explicit BriefingScreen(int32_t levelNumber);

    // The constructor body.
    void Init(int32_t levelNumber);

    // The level number.
    int32_t level = 0;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;
    int32_t value10 = 0;
    int32_t value11 = 0;
    PoolArray<int32_t> values;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    Handle<> handle11;
    Handle<> handle12;
    Handle<> handle13;
    Handle<> handle14;
    Handle<> handle15;
    Handle<> handle16;
    Handle<> handle17;
    Handle<> handle18;
    // The loading bar; a key or press on a full bar starts the level.
    Handle<ProgressBar> bar;
    int32_t value12 = 0;
};
} // namespace Game

Handle<Game::BriefingScreen> CreateBriefingScreen(int32_t levelNumber);
