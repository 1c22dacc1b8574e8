#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// The point of one level on the world map.
class MapPoint : public GameObject
{
public:
    explicit MapPoint(int32_t levelNumber);

    // The constructor body.
    void Init(int32_t levelNumber);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    SoundRef sound;
    Handle<> handle10;
    int32_t value4 = 0;
    Handle<> handle11;
    Handle<> handle12;
};
} // namespace Game

Handle<Game::MapPoint> CreateMapPoint(int32_t levelNumber);
