#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// A small window of the shop that fades in and out by its shown flag and leaves the current screen
// once it has faded out: the description window and the notice bar.
class ShopInfoWindow : public GameObject
{
public:
    ShopInfoWindow();

    // Adds the window to the current screen when it is not there yet, then moves it to the point.
    // It does not show it: owners set shown (and opacity 0 to fade in from nothing).
    void ShowAt(const FloatPoint& point);
    // Fades 8 per second towards the shown flag; faded out and hidden, it leaves the screen and
    // goes idle (opacity -1).
    void Update(float dt) override;

    // What a notice bar shows, row by row (TextInfo handles); empty in a description window.
    PoolArray<PoolArray<Handle<>>> rows;
    bool shown = false;
    // 0..1, or -1 while idle.
    float opacity = -1.0f;
};
} // namespace Game

Handle<Game::ShopInfoWindow> CreateShopInfoWindow();
