#include "game/hud/ShopItemDescriptionWindow.h"

#include "core/Maths.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
ShopItemDescriptionWindow::ShopItemDescriptionWindow(const char16_t* text)
{
    Init(text);
}

void ShopItemDescriptionWindow::Init(const char16_t* description)
{
    // Without the game's font there is no text, only the frame.
    if (const FontRef font = DefaultFont(); font.Get())
        text = CreateFormattedTextFromHandle(font, PoolWString(description), 250, true);
    x = 0.0f;
    y = 0.0f;
    width = float((text.Get() ? text->width : 0) + 20);
    height = float((text.Get() ? text->height : 0) + 20);
    arrowImage = CreateNamedAnimation(PoolString("data\\images\\gui\\shop\\help_arrow"));
    backgroundImage = CreateNamedAnimation(PoolString("data\\images\\gui\\shop\\help_background"));
    borderImage = CreateNamedAnimation(PoolString("data\\images\\gui\\shop\\help_border"));
    cornerImage = CreateNamedAnimation(PoolString("data\\images\\gui\\shop\\help_corner"));
    // A short text still gets a whole frame.
    const float minWidth = (FrameW(borderImage) + FrameW(cornerImage)) * 2.0f + FrameW(arrowImage);
    if (minWidth > width)
        width = minWidth;
    const float minHeight = FrameH(cornerImage) * 2.0f + FrameW(borderImage);
    if (minHeight > height)
        height = minHeight;
    layer = 513;
}

void ShopItemDescriptionWindow::Draw(RenderQueue& queue)
{
    if (opacity < 0.0f)
        return;
    const Color saved = queue.tint;
    queue.tint.bytes[3] = uint8_t(int32_t(opacity * 255.0f) * saved.bytes[3] / 255);
    const auto R = [](float v) { return RoundHalfDown(v); };
    const auto rect = [&](float rx, float ry, float rw, float rh) { return FloatRect{R(rx), R(ry), R(rw), R(rh)}; };
    const FloatPoint centre{0.5f, 0.5f};
    const float cw = FrameW(cornerImage), ch = FrameH(cornerImage);
    const float bh = FrameH(borderImage);
    const float aw = FrameW(arrowImage);
    const float W = width, H = height;

    backgroundImage->DrawScaled(queue, rect(x + cw, y, W - 2 * cw, H), 0.0f, centre, kWhite);
    backgroundImage->DrawScaled(queue, rect(x, y + ch, cw, H - 2 * ch), 0.0f, centre, kWhite);
    backgroundImage->DrawScaled(queue, rect(x + W - cw, y + ch, cw, H - 2 * ch), 0.0f, centre, kWhite);

    cornerImage->Draw(queue, FloatPoint{x, y}, kWhite);
    cornerImage->DrawScaled(queue, rect(x, y + H - ch, cw, ch), -kHalfPi, centre, kWhite);
    cornerImage->DrawScaled(queue, rect(x + W - cw, y + H - ch, cw, ch), kPi, centre, kWhite);
    cornerImage->DrawScaled(queue, rect(x + W - cw, y, cw, ch), kHalfPi, centre, kWhite);

    borderImage->DrawScaled(queue, rect(x + cw, y, W - 2 * cw, bh), 0.0f, centre, kWhite);
    borderImage->DrawScaled(queue, rect(x + W, y + ch, bh, H - 2 * cw), -kPi, centre, kWhite);
    borderImage->DrawScaled(queue, rect(x, y + ch, bh, H - 2 * cw), kPi, centre, kWhite);
    // The bottom edge leaves the arrow's width free in the middle.
    const float piece = (W - 2 * cw - aw) / 2;
    borderImage->DrawScaled(queue, rect(x + cw, y + H, piece, bh), kPi, centre, kWhite);
    borderImage->DrawScaled(queue, rect(x + (W - aw) / 2 + aw, y + H, piece, bh), kPi, centre, kWhite);
    arrowImage->Draw(queue, FloatPoint{R(x + (W - aw) / 2), R(y + H)}, kWhite);

    if (text.Get())
        queue.DrawTextAt(text, IntPoint{int32_t(x + 10), int32_t(y + 10)}, kBlack);
    queue.tint = saved;
}
} // namespace Game

Handle<Game::ShopItemDescriptionWindow> CreateShopDescriptionWindow(const char16_t* text)
{
    return CreateObject<Game::ShopItemDescriptionWindow>(text);
}
