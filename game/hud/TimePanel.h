#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// The time panel with its stars.
class TimePanel : public GameObject
{
public:
    TimePanel();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    int32_t value1 = 0;
    SoundRef sound1;
    SoundRef sound2;
    SoundRef sound3;
    int32_t value2 = 0;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    Handle<> handle11;
    int32_t value3 = 0;
    Handle<> handle12;
    int32_t value4 = 0;
    Handle<> handle13;
    Handle<> handle14;
    // The band's length in seconds of level time.
    float bandLength = 0.0f;
    // Seconds of level time still to give back; -1.0 while none was returned.
    float returnTime = -1.0f;
    // Where the sweep of returned time stands, pixels from the band's left edge.
    float greenX = 0.0f;
};
} // namespace Game

Handle<Game::TimePanel> CreateTimePanel();
