#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/hud/ShopInfoWindow.h"

#include <cstdint>

namespace Game
{
// The notice over a shop item that tells why it cannot be bought: rows of texts and icons on a faint
// dark band, shown for a display time that runs only while the bar is drawn.
class ShopProblemBar : public ShopInfoWindow
{
public:
    ShopProblemBar(const PoolArray<PoolArray<Handle<>>>& rows, const FloatRect& rect, float displayTime);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // Seconds the bar still stays shown; -1 once run out.
    float timeLeft = 0.0f;
    float displayTime = 0.0f;
};
} // namespace Game

Handle<Game::ShopProblemBar> CreateShopProblemBar(const PoolArray<PoolArray<Handle<>>>& rows, const FloatRect& rect,
                                                  float displayTime);
