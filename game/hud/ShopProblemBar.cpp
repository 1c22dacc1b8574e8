#include "game/hud/ShopProblemBar.h"

namespace Game
{
ShopProblemBar::ShopProblemBar(const PoolArray<PoolArray<Handle<>>>& rows, const FloatRect& rect, float value)
{
    this->rows = rows;
    x = rect.x;
    y = rect.y;
    width = rect.width;
    height = rect.height;
    value1 = value;
    value2 = value;
    layer = 512;
    updateWhenPaused = false;
}
} // namespace Game

Handle<Game::ShopProblemBar> CreateShopProblemBar(const PoolArray<PoolArray<Handle<>>>& rows, const FloatRect& rect, float value)
{
    return CreateObject<Game::ShopProblemBar>(rows, rect, value);
}
