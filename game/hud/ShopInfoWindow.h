#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// A window of rows of shop information.
class ShopInfoWindow : public GameObject
{
public:
    ShopInfoWindow();

    PoolArray<PoolArray<Handle<>>> rows;
    int32_t paddingX = 15;
    int32_t paddingY = 5;
    bool flag = false;
    float value = -1.0f;
};
} // namespace Game

Handle<Game::ShopInfoWindow> CreateShopInfoWindow();
