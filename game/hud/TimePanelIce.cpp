/*
 * Draws the ice image over a time band. coverage, from 0 to 1, sets how much of the image shows,
 * taken from its right-hand side, and the image's right edge is placed from the object's width.
 * Nothing is drawn without a loaded image or with coverage at or below zero.
 */
#include "game/hud/TimePanelIce.h"

#include "game/hud/TimeBand.h"

#include "game/app/VideoMode.h"
#include "game/gui/ControlDraw.h"
#include "game/objects/GameShortcuts.h"

namespace Game
{
TimePanelIce::TimePanelIce()
{
    Init();
}

void TimePanelIce::Init()
{
    iceImage = MakeAnimation("data\\images\\gui\\menu_achieve\\time_band_ice");
    coverage = 0.0f;
    // One layer above the star icons' 102.
    layer = 103;
}

void TimePanelIce::Draw(RenderQueue& queue)
{
    if (iceImage.Get() == nullptr || !iceImage->resource || coverage <= 0.0f)
        return;
    const FloatRect frame = FrameOf(iceImage);
    // Example: width 200 and a 40-wide frame put the right edge at x + offset + 120, and coverage
    // 0.5 draws the last 20 pixels.
    const float right = x + float(WideScreenOffset) + (width + frame.width) / 2.0f;
    const float drawn = coverage * frame.width;
    // The texture's right-hand share, as wide as the drawn part.
    DrawImageShare(queue, iceImage, FloatRect{right - drawn, y, drawn, frame.height}, 1.0f - coverage, 1.0f, kWhite);
}
} // namespace Game

Handle<Game::TimePanelIce> CreateTimePanelIce()
{
    return CreateObject<Game::TimePanelIce>();
}
