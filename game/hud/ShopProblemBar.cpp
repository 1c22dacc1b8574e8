#include "game/hud/ShopProblemBar.h"

#include "game/presentation/RenderQueue.h"
#include "game/presentation/TextInfo.h"

namespace Game
{
ShopProblemBar::ShopProblemBar(const PoolArray<PoolArray<Handle<>>>& rows, const FloatRect& rect, float displayTime)
{
    this->rows = rows;
    x = rect.x;
    y = rect.y;
    width = rect.width;
    height = rect.height;
    this->displayTime = displayTime;
    timeLeft = displayTime;
    layer = 512;
    updateWhenPaused = false;
}

void ShopProblemBar::Update(float dt)
{
    ShopInfoWindow::Update(dt);
    // The time runs only while the bar is drawn.
    if (opacity >= 0.0f && timeLeft >= 0.0f)
    {
        timeLeft -= dt;
        if (timeLeft <= 0.0f)
        {
            shown = false;
            timeLeft = -1.0f;
        }
    }
}

void ShopProblemBar::Draw(RenderQueue& queue)
{
    if (opacity < 0.0f)
        return;
    const Color saved = queue.tint;
    queue.tint.bytes[3] = uint8_t(int32_t(opacity * 255.0f) * saved.bytes[3] / 255);
    queue.DrawImageRect(nullptr, FloatRect{x, y, width, height}, FloatRect{0.0f, 0.0f, 1.0f, 1.0f},
                        Color{{0, 0, 0, 25}});
    const FloatPoint origin{RoundHalfDown(x), RoundHalfDown(y)};
    for (int32_t r = 0; r < rows.Count(); ++r)
    {
        const PoolArray<Handle<>>& row = rows.ItemAt(r);
        for (int32_t i = 0; i < row.Count(); ++i)
            if (auto* entry = dynamic_cast<TextInfo*>(row.ItemAt(i).Get()); entry && entry->shown)
                entry->Draw(queue, origin);
    }
    queue.tint = saved;
}
} // namespace Game

Handle<Game::ShopProblemBar> CreateShopProblemBar(const PoolArray<PoolArray<Handle<>>>& rows, const FloatRect& rect,
                                                  float displayTime)
{
    return CreateObject<Game::ShopProblemBar>(rows, rect, displayTime);
}
