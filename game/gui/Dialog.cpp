/*
 * Implements a dialog that opens and closes by fading and scaling about its centre. Escape toggles
 * it. A modal dialog pushes itself on the current screen's modal stack, takes focus and enables
 * its child buttons. Closing removes it from the stack, hands focus to the new top of the stack
 * and disables its buttons. Draw dims the screen, then draws the frame, content, children and
 * overlay under a temporary tint and scale.
 */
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

namespace Game
{
namespace
{
void SetChildButtonsClickable(Control& dialog, bool clickable)
{
    // Only direct children that are buttons change; buttons nested deeper keep their flag.
    for (int32_t i = 0; i < dialog.children.items.Count(); ++i)
        if (auto* button = dynamic_cast<Button*>(dialog.children.items.ItemAt(i).Get()))
            button->clickable = clickable;
}

GameScreen* CurrentScreen()
{
    return gGame ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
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
    frame.Load();
    x = 0.0f;
    y = 0.0f;
    // The size is at least 1024 by 768, and larger when two corners plus the top border need more
    // width.
    width = std::max(1024.0f, 2.0f * FrameW(frame.cornerTop) + FrameW(frame.borderTop));
    height = std::max(768.0f, FrameH(frame.cornerTop) + FrameH(frame.cornerBottom) + FrameH(frame.sideWeave));
    // The dialog starts closed: not hittable, and with openValue 0 so Draw returns at once.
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
    // Any key press sets the latch and only a key release clears it. A held Escape, repeating its
    // presses, therefore toggles once, and Escape is ignored while another key is still down.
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
    // The open value moves 3 per second, so a full open or close takes a third of a second,
    // clamped to 0..1.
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
    // A non-modal dialog only changes its flags; the modal stack, focus and buttons stay as they
    // are.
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
        // The dialog's own entry is removed wherever it sits in the stack. Focus then goes to the
        // topmost remaining modal, or to nothing.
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

void Dialog::Draw(RenderQueue& queue)
{
    if (openValue == 0.0f)
        return;
    if (modal)
        FillRect(queue, FloatRect{-171.0f, 0.0f, 1366.0f, 768.0f},
                 Color::WithAlpha(kBlack, openValue * 0.5f));

    const Color savedTint = queue.tint;
    // The fade eases with a sine curve. Example: open value 0.5 gives (sin 0 + 1)/2 = 0.5, and
    // 0.25 gives about 0.146.
    const float e = openValue == 1.0f ? 1.0f : (mathSin(openValue * kPi - kHalfPi) + 1.0f) / 2.0f;
    ModulateColor(queue.tint, Color::WithAlpha(kWhite, e));

    const Transform2D saved = queue.transform2D;
    // Opening and closing read different scale curves at the same open value; the scale is applied
    // about the dialog's centre.
    const float s =
        isOpen ? DialogOpenScaleCurve.Evaluate(openValue) : DialogCloseScaleCurve.Evaluate(openValue);
    queue.transform2D = MultiplyTransform2D(
        Transform2D::AroundPoint(Transform2D::Scale(s), FloatPoint(x + width / 2.0f, y + height / 2.0f)),
        saved);

    // Frame, content, children and overlay are queued in this order under the same tint and scale.
    frame.Draw(queue, FloatRect{x, y, width, height}, lightAlpha, false);
    DrawContent(queue);
    Control::Draw(queue);
    DrawOverlay(queue);

    // Transform and tint are restored so objects drawn later are neither scaled nor faded.
    queue.transform2D = saved;
    queue.tint = savedTint;
}
} // namespace Game
