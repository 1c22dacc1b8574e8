#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// One chapter of the world map.
class MapChapter : public GameObject
{
public:
    explicit MapChapter(int32_t chapter);

    // The constructor body.
    void Init(int32_t chapter);

    Handle<> image;
    Handle<> lightImage;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::MapChapter> CreateMapChapter(int32_t chapter);
