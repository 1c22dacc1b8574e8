#include "game/gui/Dialog.h"

#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/gui/Button.h"
#include "game/gui/ControlDraw.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
const char* const kFramePath = "data\\images\\gui\\dialog_window\\";

float R(float v)
{
    return RoundHalfDown(v);
}

Handle<Animation> FrameImage(const char* name)
{
    return MakeAnimation((std::string(kFramePath) + name).c_str());
}

void SetChildButtonsClickable(Control& dialog, bool clickable)
{
    for (int32_t i = 0; i < dialog.children.items.Count(); ++i)
        if (auto* button = dynamic_cast<Button*>(dialog.children.items.ItemAt(i).Get()))
            button->clickable = clickable;
}

GameScreen* CurrentScreen()
{
    return gGame ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

void Stretched(Animation& image, RenderQueue& queue, const FloatRect& rect, FloatPoint pivot, float angle,
               Color colour)
{
    image.DrawScaled(queue, rect, angle, pivot, colour);
}

void Natural(Animation& image, RenderQueue& queue, float x, float y, uint8_t mirror, Color colour)
{
    // The flag stays as set on the shared animation until the next mirrored or plain draw.
    image.mirrorX = mirror;
    image.Draw(queue, FloatPoint(x, y), colour);
}
} // namespace

void ModulateColor(Color& colour, const Color& other)
{
    colour = MultiplyColors(colour, other);
}

Dialog::Dialog()
{
    Init();
}

void Dialog::Init()
{
    shadowCorner = FrameImage("dialog_background_shadow_corner");
    shadow = FrameImage("dialog_background_shadow");
    background = FrameImage("dialog_background");
    cornerTop = FrameImage("dialog_corner_top");
    cornerBottom = FrameImage("dialog_corner_bot");
    borderTop = FrameImage("dialog_border_top");
    borderBottom = FrameImage("dialog_border_bot");
    sideTop = FrameImage("dialog_side_top");
    sideBottom = FrameImage("dialog_side_bot");
    sideWeave = FrameImage("dialog_side_weave");
    cornerLight = FrameImage("dialog_corner_light");
    borderLight = FrameImage("dialog_border_light");
    x = 0.0f;
    y = 0.0f;
    width = std::max(1024.0f, 2.0f * FrameW(cornerTop) + FrameW(borderTop));
    height = std::max(768.0f, FrameH(cornerTop) + FrameH(cornerBottom) + FrameH(sideWeave));
    hittable = false;
    takesFocus = true;
    isOpen = false;
    layer = 600;
    openValue = 0.0f;
    lightAlpha = 1.0f;
    escapeLatch = false;
}

void Dialog::OnKeyDown(int32_t key, int32_t)
{
    if (!escapeLatch && key == 27)
    {
        if (isOpen)
            Close();
        else
            Open();
    }
    escapeLatch = true;
}

void Dialog::OnKeyUp(int32_t, int32_t)
{
    escapeLatch = false;
}

void Dialog::StepOpenValue(float dt)
{
    openValue = std::clamp(openValue + (isOpen ? 3.0f * dt : -3.0f * dt), 0.0f, 1.0f);
}

void Dialog::Update(float dt)
{
    Control::Update(dt);
    StepOpenValue(dt);
}

void Dialog::Open()
{
    if (isOpen)
        return;
    isOpen = true;
    hittable = true;
    if (!modal)
        return;
    Handle<> self = Handle<>::FromIndex(ownHandle);
    if (GameScreen* screen = CurrentScreen())
        screen->modalStack.Append(self);
    if (gGame)
        gGame->focusObject = self;
    SetChildButtonsClickable(*this, true);
}

void Dialog::Close()
{
    if (!isOpen)
        return;
    isOpen = false;
    hittable = false;
    if (!modal)
        return;
    if (GameScreen* screen = CurrentScreen())
    {
        const int32_t at = screen->modalStack.IndexOf(Handle<>::FromIndex(ownHandle));
        if (at >= 0)
            screen->modalStack.RemoveAt(at);
        if (gGame)
            gGame->focusObject = screen->modalStack.Count() > 0
                                     ? screen->modalStack.ItemAt(screen->modalStack.Count() - 1)
                                     : Handle<>();
    }
    SetChildButtonsClickable(*this, false);
}

void Dialog::DrawOverlay(RenderQueue&) {}

void Dialog::DrawContent(RenderQueue&) {}

void Dialog::DrawFrame(RenderQueue& queue, const FloatRect& frame, Color light)
{
    const float X = frame.x, Y = frame.y, W = frame.width, H = frame.height;

    // The glow, added to what lies below.
    queue.SetBlendPreset(&BlendAdditive);
    const float clw = FrameW(cornerLight), clh = FrameH(cornerLight), blh = FrameH(borderLight);
    const float a = R(clw / 2.0f), b = R(clh / 2.0f);
    const FloatPoint corner(0.0f, 1.0f), origin(0.0f, 0.0f);
    Animation& cl = *cornerLight.Get();
    Animation& bl = *borderLight.Get();
    Stretched(cl, queue, {X + a, Y - b, clw, clh}, corner, -kHalfPi, light);
    Stretched(cl, queue, {X + a, Y + H - b - clh, clw, clh}, corner, kPi, light);
    Stretched(cl, queue, {X + W - a, Y - b, clw, clh}, corner, 0.0f, light);
    Stretched(cl, queue, {X + W - a, Y + H - b - clh, clw, clh}, corner, kHalfPi, light);
    Stretched(bl, queue, {X + a, Y - b, W - clw, blh}, origin, 0.0f, light);
    Stretched(bl, queue, {X + W - a, Y + H + b, W - clw, blh}, origin, kPi, light);
    Stretched(bl, queue, {X + W + a, Y + b + 1.0f, H - clh, blh}, origin, kHalfPi, light);
    Stretched(bl, queue, {X - a, Y + H - b, H - clh, blh}, origin, -kHalfPi, light);
    queue.Flush();
    queue.SetBlendPreset(nullptr);

    // The shadow ring and the body.
    const float scw = FrameW(shadowCorner), sch = FrameH(shadowCorner), sh = FrameH(shadow);
    const FloatPoint centre(0.5f, 0.5f);
    Animation& sc = *shadowCorner.Get();
    Animation& sd = *shadow.Get();
    auto rect = [](float rx, float ry, float rw, float rh) { return FloatRect{R(rx), R(ry), R(rw), R(rh)}; };
    Stretched(sc, queue, rect(X + 2.0f, Y + 2.0f, scw, sch), centre, -kHalfPi, kWhite);
    Stretched(sc, queue, rect(X + W - scw - 2.0f, Y + 2.0f, scw, sch), centre, 0.0f, kWhite);
    Stretched(sc, queue, rect(X + W - scw - 2.0f, Y + H - 2.0f - sch, scw, sch), centre, kHalfPi, kWhite);
    Stretched(sc, queue, rect(X + 2.0f, Y + H - 2.0f - sch, scw, sch), centre, kPi, kWhite);
    const float innerW = W - 2.0f * (scw + 2.0f), innerH = H - 2.0f * (sch + 2.0f);
    Stretched(sd, queue, rect(X + 2.0f + scw, Y + 2.0f, innerW, sh), centre, 0.0f, kWhite);
    Stretched(sd, queue, rect(X + W - 2.0f, Y + 2.0f + sch, innerH, sh), origin, kHalfPi, kWhite);
    Stretched(sd, queue, rect(X + 2.0f + scw, Y + H - 2.0f - sch, innerW, sh), centre, kPi, kWhite);
    Stretched(sd, queue, rect(X + 2.0f, Y + H - 2.0f - sch, innerH, sh), origin, -kHalfPi, kWhite);
    Stretched(*background.Get(), queue, rect(X + 2.0f + scw, Y + 2.0f + sch, innerW, innerH), origin, 0.0f,
              kWhite);

    // The frame.
    Animation& ct = *cornerTop.Get();
    Animation& cb = *cornerBottom.Get();
    Animation& st = *sideTop.Get();
    Animation& sb = *sideBottom.Get();
    Animation& sw = *sideWeave.Get();
    const float ctw = FrameW(cornerTop), cth = FrameH(cornerTop);
    const float cbw = FrameW(cornerBottom), cbh = FrameH(cornerBottom);
    const float swh = FrameH(sideWeave);
    const float g = (H - cth - cbh - swh) / 2.0f;
    Natural(ct, queue, R(X), R(Y), 0, kWhite);
    Natural(ct, queue, R(X + W - ctw), R(Y), 1, kWhite);
    Natural(cb, queue, R(X), R(Y + H - cbh), 0, kWhite);
    Natural(cb, queue, R(X + W - cbw), R(Y + H - cbh), 1, kWhite);
    Stretched(*borderTop.Get(), queue, rect(X + ctw, Y, W - 2.0f * ctw, FrameH(borderTop)), origin, 0.0f,
              kWhite);
    Stretched(*borderBottom.Get(), queue,
              rect(X + cbw, Y + H - cbh + 4.0f, W - 2.0f * cbw, FrameH(borderBottom)), origin, 0.0f, kWhite);
    Natural(sw, queue, R(X - 8.0f), R(Y + (H - swh) / 2.0f), 0, kWhite);
    Natural(sw, queue, R(X + W - 13.0f), R(Y + (H - swh) / 2.0f), 1, kWhite);
    const float stw = FrameW(sideTop), sbw = FrameW(sideBottom);
    st.mirrorX = 0;
    Stretched(st, queue, rect(X, Y + cth, stw, g), origin, 0.0f, kWhite);
    st.mirrorX = 1;
    Stretched(st, queue, rect(X + W - stw, Y + cth, stw, g), origin, 0.0f, kWhite);
    sb.mirrorX = 0;
    Stretched(sb, queue, rect(X, Y + cbh + swh + g, sbw, g), origin, 0.0f, kWhite);
    sb.mirrorX = 1;
    Stretched(sb, queue, rect(X + W - sbw, Y + cbh + swh + g, sbw, g), origin, 0.0f, kWhite);
}

void Dialog::Draw(RenderQueue& queue)
{
    if (openValue == 0.0f)
        return;
    if (modal)
        FillRect(queue, FloatRect{-171.0f, 0.0f, 1366.0f, 768.0f},
                 Color::WithAlpha(kBlack, openValue * 0.5f));

    const Color savedTint = queue.tint;
    const float e = openValue == 1.0f ? 1.0f : (mathSin(openValue * kPi - kHalfPi) + 1.0f) / 2.0f;
    ModulateColor(queue.tint, Color::WithAlpha(kWhite, e));

    const Transform2D saved = queue.transform2D;
    const float s =
        isOpen ? DialogOpenScaleCurve.Evaluate(openValue) : DialogCloseScaleCurve.Evaluate(openValue);
    queue.transform2D = MultiplyTransform2D(
        Transform2D::AroundPoint(Transform2D::Scale(s), FloatPoint(x + width / 2.0f, y + height / 2.0f)),
        saved);

    DrawFrame(queue, FloatRect{x, y, width, height}, Color::WithAlpha(kWhite, lightAlpha));
    DrawContent(queue);
    Control::Draw(queue);
    DrawOverlay(queue);

    queue.transform2D = saved;
    queue.tint = savedTint;
}
} // namespace Game
