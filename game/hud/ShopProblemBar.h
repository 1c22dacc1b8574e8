#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/hud/ShopInfoWindow.h"

#include <cstdint>

namespace Game
{
// The bar that tells what a shop item lacks.
class ShopProblemBar : public ShopInfoWindow
{
public:
    ShopProblemBar(const PoolArray<PoolArray<Handle<>>>& rows, const FloatRect& rect, float value);

    float value1 = 0.0f;
    float value2 = 0.0f;
};
} // namespace Game

Handle<Game::ShopProblemBar> CreateShopProblemBar(const PoolArray<PoolArray<Handle<>>>& rows, const FloatRect& rect, float value);
