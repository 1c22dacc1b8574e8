/*
 * Loads and draws the twelve-piece dialog window. Load fills each piece handle from the window's
 * image folder. Draw lays the pieces around a rectangle in three passes: first the glow under the
 * additive preset, flushed before the preset is cleared; then the shadow ring and body inset by 2;
 * then the corners, borders, weaves and sides. Stretch and Place both skip an empty handle and set
 * the piece's mirror flag on every draw, because one piece is drawn both plain and mirrored.
 */
#include "game/gui/DialogFrame.h"

#include "game/gui/ControlDraw.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
namespace
{
// Stretched into the rectangle, snapped unless told otherwise, turned about the pivot.
void Stretch(RenderQueue& queue, const Handle<Animation>& piece, float x, float y, float w, float h, float angle,
             FloatPoint pivot, Color colour, bool mirrored = false, bool snap = true)
{
    // An empty handle draws nothing and queues nothing.
    if (!piece.Get())
        return;
    // The flag is written on every call, not only when it is true, so a mirrored copy drawn
    // earlier does not leave the next plain copy mirrored.
    piece->mirrorX = mirrored ? 1 : 0;
    // Position and size are rounded separately. For x 10.5 and w 20.5 the rect is 10 wide by 20
    // from 10, so its right edge is 30 rather than RoundHalfDown(31) = 31.
    const FloatRect rect =
        snap ? FloatRect{RoundHalfDown(x), RoundHalfDown(y), RoundHalfDown(w), RoundHalfDown(h)}
             : FloatRect{x, y, w, h};
    piece->DrawScaled(queue, rect, angle, pivot, colour);
}

// At its natural size, at the snapped point plus its frame's own offset.
void Place(RenderQueue& queue, const Handle<Animation>& piece, float x, float y, bool mirrored)
{
    if (!piece.Get())
        return;
    piece->mirrorX = mirrored ? 1 : 0;
    // Only the top-left point is snapped, and the colour is always white, so placed pieces take no
    // tint.
    piece->Draw(queue, FloatPoint{RoundHalfDown(x), RoundHalfDown(y)}, kWhite);
}
} // namespace

void DialogFrame::Load()
{
    // The folder, the pointer table and the name table line up index by index, and the loop bound
    // is the literal 12, so all three must keep twelve entries.
    static constexpr const char* kFolder = "data\\images\\gui\\dialog_window\\";
    Handle<Animation>* const pieces[] = {&shadowCorner, &shadow,     &background, &cornerTop,
                                         &cornerBottom, &borderTop,  &borderBottom, &sideTop,
                                         &sideBottom,   &sideWeave,  &cornerLight, &borderLight};
    static constexpr const char* kNames[] = {
        "dialog_background_shadow_corner", "dialog_background_shadow", "dialog_background", "dialog_corner_top",
        "dialog_corner_bot", "dialog_border_top", "dialog_border_bot", "dialog_side_top", "dialog_side_bot",
        "dialog_side_weave", "dialog_corner_light", "dialog_border_light"};
    // If MakeAnimation throws, the exception leaves Load with the pieces before it already
    // assigned and the rest unchanged.
    for (int i = 0; i < 12; ++i)
    {
        PoolString name(kFolder);
        name.Append(PoolString(kNames[i]));
        *pieces[i] = MakeAnimation(name.CStr());
    }
}

void DialogFrame::Draw(RenderQueue& queue, const FloatRect& rect, float lightAlpha, bool snapGlow) const
{
    const float X = rect.x, Y = rect.y, W = rect.width, H = rect.height;
    const float right = X + W, bottom = Y + H;

    // Glow, added to what lies below.
    queue.SetBlendPreset(&BlendAdditive);
    const Color glow = Color::WithAlpha(kWhite, lightAlpha);
    const float lw = FrameW(cornerLight), lh = FrameH(cornerLight), bl = FrameH(borderLight);
    // The corner glow hangs half outside the rectangle. For a 30 by 21 corner, a is 15 and b is
    // 10, because 10.5 rounds down.
    const float a = RoundHalfDown(lw / 2.0f), b = RoundHalfDown(lh / 2.0f);
    const FloatPoint bottomLeft{0.0f, 1.0f}, topLeft{0.0f, 0.0f}, centre{0.5f, 0.5f};
    // One corner image serves all four corners, turned by -90, 180, 0 and 90 degrees about its
    // bottom-left point.
    Stretch(queue, cornerLight, X + a, Y - b, lw, lh, -kHalfPi, bottomLeft, glow, false, snapGlow);
    Stretch(queue, cornerLight, X + a, bottom - b - lh, lw, lh, kPi, bottomLeft, glow, false, snapGlow);
    Stretch(queue, cornerLight, right - a, Y - b, lw, lh, 0.0f, bottomLeft, glow, false, snapGlow);
    Stretch(queue, cornerLight, right - a, bottom - b - lh, lw, lh, kHalfPi, bottomLeft, glow, false, snapGlow);
    // The border glows span W - lw, or H - lh on the sides, between the corner glows. The side
    // glows are given their length as width and turned a quarter turn about their top-left.
    Stretch(queue, borderLight, X + a, Y - b, W - lw, bl, 0.0f, topLeft, glow, false, snapGlow);
    Stretch(queue, borderLight, right - a, bottom + b, W - lw, bl, kPi, topLeft, glow, false, snapGlow);
    Stretch(queue, borderLight, right + a, Y + b + 1.0f, H - lh, bl, kHalfPi, topLeft, glow, false, snapGlow);
    Stretch(queue, borderLight, X - a, bottom - b, H - lh, bl, -kHalfPi, topLeft, glow, false, snapGlow);
    // The queued glow is flushed while the additive preset is still selected; only then is the
    // preset cleared for the rest of the frame.
    queue.Flush();
    queue.SetBlendPreset(nullptr);

    // Shadow ring and body.
    const float sw = FrameW(shadowCorner), sh = FrameH(shadowCorner), s = FrameH(shadow);
    // across and down are the body's inner span: the rectangle less two shadow corners and the 2
    // inset on each side. For W 400 and sw 30, across is 400 - 64 = 336.
    const float across = W - 2.0f * (sw + 2.0f), down = H - 2.0f * (sh + 2.0f);
    Stretch(queue, shadowCorner, X + 2.0f, Y + 2.0f, sw, sh, -kHalfPi, centre, kWhite);
    Stretch(queue, shadowCorner, right - sw - 2.0f, Y + 2.0f, sw, sh, 0.0f, centre, kWhite);
    Stretch(queue, shadowCorner, right - sw - 2.0f, bottom - 2.0f - sh, sw, sh, kHalfPi, centre, kWhite);
    Stretch(queue, shadowCorner, X + 2.0f, bottom - 2.0f - sh, sw, sh, kPi, centre, kWhite);
    Stretch(queue, shadow, X + 2.0f + sw, Y + 2.0f, across, s, 0.0f, centre, kWhite);
    // The vertical shadow strips take down as their width and turn a quarter turn about their
    // top-left, so their rect is given before the turn.
    Stretch(queue, shadow, right - 2.0f, Y + 2.0f + sh, down, s, kHalfPi, topLeft, kWhite);
    Stretch(queue, shadow, X + 2.0f + sw, bottom - 2.0f - sh, across, s, kPi, centre, kWhite);
    Stretch(queue, shadow, X + 2.0f, bottom - 2.0f - sh, down, s, -kHalfPi, topLeft, kWhite);
    // The background fills exactly the area inside the shadow ring.
    Stretch(queue, background, X + 2.0f + sw, Y + 2.0f + sh, across, down, 0.0f, topLeft, kWhite);

    // Frame, the left piece of each pair first.
    const float ctw = FrameW(cornerTop), cth = FrameH(cornerTop);
    const float cbw = FrameW(cornerBottom), cbh = FrameH(cornerBottom);
    const float wh = FrameH(sideWeave);
    // Corners keep their natural size. The right-hand ones are mirrored and placed by their own
    // width so that they end at the right edge.
    Place(queue, cornerTop, X, Y, false);
    Place(queue, cornerTop, right - ctw, Y, true);
    Place(queue, cornerBottom, X, bottom - cbh, false);
    Place(queue, cornerBottom, right - cbw, bottom - cbh, true);
    Stretch(queue, borderTop, X + ctw, Y, W - 2.0f * ctw, FrameH(borderTop), 0.0f, topLeft, kWhite);
    Stretch(queue, borderBottom, X + cbw, bottom - cbh + 4.0f, W - 2.0f * cbw, FrameH(borderBottom), 0.0f, topLeft,
            kWhite);
    // The weave is centred vertically: for H 300 and wh 40, weaveY is Y + 130.
    const float weaveY = Y + (H - wh) / 2.0f;
    Place(queue, sideWeave, X - 8.0f, weaveY, false);
    Place(queue, sideWeave, right - 13.0f, weaveY, true);
    // The sides' length is snapped; the lower ones start at the unsnapped half.
    const float g = (H - cth - cbh - wh) / 2.0f;
    const float upperY = Y + cth, lowerY = Y + cbh + wh + g;
    Stretch(queue, sideTop, X, upperY, FrameW(sideTop), g, 0.0f, topLeft, kWhite);
    // The right sides reuse the left images mirrored and are right-aligned by their own width.
    Stretch(queue, sideTop, right - FrameW(sideTop), upperY, FrameW(sideTop), g, 0.0f, topLeft, kWhite, true);
    Stretch(queue, sideBottom, X, lowerY, FrameW(sideBottom), g, 0.0f, topLeft, kWhite);
    Stretch(queue, sideBottom, right - FrameW(sideBottom), lowerY, FrameW(sideBottom), g, 0.0f, topLeft, kWhite,
            true);
}
} // namespace Game
