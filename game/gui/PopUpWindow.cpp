/*
 * Builds a framed pop-up from nine frame images, sizes it around its content and places it next to
 * an anchor object. Layout measures the visible row items and the shown controls, then sets
 * targets on four animated frame values and places the controls and close button against those
 * targets. Update advances the frame values and copies them into x, y, width and height on every
 * call, so drawing and hit tests follow the glide. The fade value drives both the pop-in scale and
 * the frame alpha; a close finishes when fade reaches 0, and a lifetime other than -99 counts down
 * and then clears shown. A press is captured by the control it hits, and only that control
 * receives the matching release.
 */
#include "game/gui/PopUpWindow.h"

#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/app/VideoMode.h"
#include "game/gui/Control.h"
#include "game/gui/ControlDraw.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
// Puts a frame value into the "never set" state: -1000 lies below the -100 threshold that
// SetFrameTarget checks, so the first Layout jumps straight to its result instead of gliding in
// from far off-screen.
void ResetFrameValue(AnimatedFloat& value)
{
    value.target = -1000.0f;
    value.start = -1000.0f;
    value.t = 1.0f;
    value.duration = 0.25f;
    value.mode = 2;
}

// A jump the first time, a glide from where it stands on a change, nothing when unchanged.
void SetFrameTarget(AnimatedFloat& value, float to)
{
    // Any target under -100 counts as unset. Example: on the first Layout with fx 445, target and
    // start both become 445 with t at 1, which is the value Update treats as settled.
    if (value.target < -100.0f)
    {
        value.target = to;
        value.start = to;
        value.t = 1.0f;
    }
    else if (to != value.target)
    {
        RetargetAnimated(value, to);
    }
}

bool ItemVisible(const TextInfo& item)
{
    // An item that is fading out still has non-zero alpha, so Layout keeps its room until the fade
    // has ended.
    return item.alpha.Value() != 0.0f || item.shown;
}

// The size an item takes: its image frame, else its laid-out text.
FloatPoint ContentSize(const TextInfo& item)
{
    // When an item has both an icon and text, the icon alone decides its size.
    if (item.icon.Get() != nullptr)
        return FloatPoint(FrameW(item.icon), FrameH(item.icon));
    if (item.text.Get() != nullptr)
        return FloatPoint(float(item.text->width), float(item.text->height));
    return FloatPoint(0.0f, 0.0f);
}

// Half-open on the right and bottom. With x 100 and width 50, a point at 149.9 is inside and a
// point at 150 is outside.
bool Holds(const GameObject& object, const FloatPoint& p)
{
    return object.x <= p.x && p.x < object.x + object.width && object.y <= p.y && p.y < object.y + object.height;
}

bool ShownFlag(const GameObject* object)
{
    // Objects that are not Controls have no shown flag, so they always count as shown.
    const auto* control = dynamic_cast<const Control*>(object);
    return control == nullptr || control->shown;
}

void DrawMirrored(const Handle<Animation>& image, RenderQueue& queue, FloatPoint p, Color colour)
{
    // mirrorX is cleared again after the draw because the image is shared, and later draws of it
    // must not come out flipped. The frame uses one image for both its left and right pieces.
    image->mirrorX = 1;
    image->Draw(queue, p, colour);
    image->mirrorX = 0;
}
} // namespace

PopUpWindow::PopUpWindow(float lifetime, uint8_t closeButton)
{
    Init(lifetime, closeButton);
}

void PopUpWindow::Init(float life, uint8_t withCloseButton)
{
    const auto make = [](const char* name) { return CreateNamedAnimation(PoolString(name)); };
    cornerTop = make("data\\images\\gui\\pop_up\\corner_top");
    cornerBottom = make("data\\images\\gui\\pop_up\\corner_bot");
    borderTop = make("data\\images\\gui\\pop_up\\border_top");
    borderBottom = make("data\\images\\gui\\pop_up\\border_bot");
    side = make("data\\images\\gui\\pop_up\\side");
    background = make("data\\images\\gui\\pop_up\\background");
    shadowBackground = make("data\\images\\gui\\pop_up\\shadow_background");
    shadowCorner = make("data\\images\\gui\\pop_up\\shadow_corner");
    shadowFrame = make("data\\images\\gui\\pop_up\\shadow_frame");
    closing = false;
    shown = false;
    fade = 0.0f;
    lifetime = life;
    // The close button exists only when the flag is non-zero; every later use checks for an empty
    // handle.
    if (withCloseButton != 0)
        closeButton = CreateCloseButton();
    // Placeholder geometry only: Update overwrites x, y, width and height from the frame values on
    // every call.
    x = 100.0f;
    y = 100.0f;
    width = 200.0f;
    height = 100.0f;
    layer = 502;
    paddingX = 15;
    paddingY = 5;
    ResetFrameValue(frameX);
    ResetFrameValue(frameY);
    ResetFrameValue(frameWidth);
    ResetFrameValue(frameHeight);
    captured = Handle<GameObject>();
    // Only pop-ups with a close button take the pointer.
    hittable = withCloseButton != 0;
}

// Builds the content box in the pop-up's local space from the items' offset targets. left and top
// start at 0, so the origin is always included, and negative offsets grow the box.
void PopUpWindow::Layout(float dx, float dy, Handle<GameObject> anchor)
{
    GameObject* a = anchor.Get();
    // The throw happens before any field is touched.
    if (a == nullptr)
        throw 0;
    const float closeW = closeButton.Get() != nullptr ? closeButton->width : 0.0f;
    const float closeH = closeButton.Get() != nullptr ? closeButton->height : 0.0f;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    for (int32_t r = 0; r < rows.Count(); ++r)
    {
        const PopUpRow& row = rows.ItemAt(r);
        for (int32_t i = 0; i < row.Count(); ++i)
        {
            const TextInfo& item = *row.ItemAt(i).Get();
            if (!ItemVisible(item))
                continue;
            const FloatPoint size = ContentSize(item);
            const Thickness& m = item.margins;
            // Example: a text of 80 by 20 with no margins, paddingX 15, paddingY 5 and zero
            // offsets gives w 95, h 27, ix 15 and iy 5. That makes right 110 and bottom 32, so rw
            // is 110 and rh is 32.
            const float h = RoundHalfDown(size.y + float(m.top) + float(m.bottom) + 2.0f + float(paddingY));
            const float w = RoundHalfDown(size.x + float(m.left) + float(m.right) + float(paddingX));
            const float iy = RoundHalfDown(item.offsetY.target + float(paddingY));
            const float ix = RoundHalfDown(item.offsetX.target + float(paddingX));
            left = std::min(left, ix);
            top = std::min(top, iy);
            right = std::max(right, ix + w);
            bottom = std::max(bottom, iy + h);
        }
    }
    float rw = right - left;
    float rh = bottom - top;
    // Leaves the close button's height plus 20 at the top for the button.
    if (closeButton.Get() != nullptr)
        rh += closeH + 20.0f;
    // cursor is the first control's position below base: 10 above the content's bottom. It is
    // taken before the controls' heights are added.
    float cursor = rh - 10.0f;
    const float corners = std::max(FrameW(cornerTop), FrameW(cornerBottom));
    for (int32_t i = 0; i < controls.Count(); ++i)
    {
        const GameObject* control = ControlAt(i);
        if (!ShownFlag(control))
            continue;
        // Each shown control adds its height plus a 10 gap. The width must also fit the control
        // beside the close button, plus 20 and the wider corner.
        rh += control->height + 10.0f;
        rw = std::max(rw, closeW + 20.0f + control->width + corners);
    }
    if (closeButton.Get() != nullptr)
        rh += closeH;

    float anchorTop = a->y;
    float anchorHeight = a->height;
    float ax = a->x + a->width * 0.5f;
    // An editor record moves the horizontal centre to its hot spot. When both touch dimensions are
    // non-zero, the touch rect replaces the anchor's top and height.
    if (a->editorRecord != nullptr)
    {
        if (a->editorRecord->touchWidth != 0.0f && a->editorRecord->touchHeight != 0.0f)
        {
            anchorTop = a->y + a->editorRecord->touchY;
            anchorHeight = a->editorRecord->touchHeight;
        }
        ax = a->x + a->width * a->editorRecord->hotSpotX;
    }
    // Centres the frame on ax with its bottom edge on the anchor's top. Example: ax 500, rw 110,
    // anchorTop 300 and rh 32, with no offsets, give fx 445 and fy 268.
    float fx = ax - rw * 0.5f + dx;
    float fy = anchorTop - rh + dy;
    const float o = float(WideScreenOffset);
    // Keeps the frame within -o to o+1024 horizontally. Example: o 0, fx 950 and rw 110 give a
    // right edge of 1060, so fx becomes 914.
    if (fx < -o)
        fx = -o;
    else if (float(int32_t(fx + rw)) > o + 1024.0f)
        fx = RoundHalfDown(o + 1024.0f - rw);
    // A frame whose top would sit above y 40 flips below the anchor, and dy is then subtracted.
    // Example: anchorTop 50, rh 32 and dy 0 give fy 18, so with anchorHeight 40 fy becomes 90.
    if (fy < 40.0f)
        fy = RoundHalfDown(anchorTop + anchorHeight - dy);

    // Only targets are set here; Update glides toward them. The controls below are placed against
    // the target frame at once, not against the frame as it is currently drawn.
    SetFrameTarget(frameX, fx);
    SetFrameTarget(frameY, fy);
    SetFrameTarget(frameWidth, rw);
    SetFrameTarget(frameHeight, rh);

    const float base = fy + 10.0f;
    for (int32_t i = 0; i < controls.Count(); ++i)
    {
        GameObject* control = ControlAt(i);
        // Centres each control in the frame width and stacks it from base plus cursor, advancing
        // by its height plus 10.
        control->x = RoundHalfDown((rw - control->width) * 0.5f + fx);
        control->y = RoundHalfDown(base + cursor);
        cursor += RoundHalfDown(control->height + 10.0f);
    }
    if (closeButton.Get() != nullptr)
    {
        // Puts the close button in the top-right corner, inset by the top corner image's size.
        closeButton->y = RoundHalfDown(fy + FrameH(cornerTop));
        closeButton->x = RoundHalfDown(fx + rw - FrameW(cornerTop) - closeButton->width);
    }
}

void PopUpWindow::OnMouseDown(const FloatPoint& point, int32_t button)
{
    // The close button is tested first and takes the press alone when it is hit.
    if (closeButton.Get() != nullptr && Holds(*closeButton.Get(), point))
    {
        captured = closeButton;
        closeButton->OnMouseDown(point, button);
        return;
    }
    // Every control that contains the point receives the press, and captured ends on the last one
    // hit.
    for (int32_t i = 0; i < controls.Count(); ++i)
    {
        Handle<GameObject> control(controls.ItemAt(i).Slot(), true);
        if (!Holds(*control.Get(), point))
            continue;
        captured = control;
        control->OnMouseDown(point, button);
    }
}

void PopUpWindow::OnMouseUp(const FloatPoint& point, int32_t button)
{
    Handle<GameObject> target = captured;
    // Capture is cleared before delivery. The release goes only to the object that took the press,
    // wherever the pointer is now; a press that missed everything delivers nothing.
    captured = Handle<GameObject>();
    if (target.Get() != nullptr)
        target->OnMouseUp(point, button);
}

void PopUpWindow::OnMouseHover(const FloatPoint& point)
{
    const auto pass = [&](GameObject& object)
    {
        // Decided by the object's own hovered flag. Inside and already hovered gets a hover,
        // inside and not hovered gets an enter, outside but hovered gets a leave, and anything
        // else gets nothing.
        const bool inside = Holds(object, point);
        if (inside && object.hovered)
            object.OnMouseHover(point);
        else if (inside)
            object.OnMouseEnter();
        else if (object.hovered)
            object.OnMouseLeave();
    };
    if (closeButton.Get() != nullptr)
    {
        Handle<Button> button = closeButton;
        pass(*button.Get());
    }
    for (int32_t i = 0; i < controls.Count(); ++i)
    {
        Handle<GameObject> control(controls.ItemAt(i).Slot(), true);
        pass(*control.Get());
    }
}

void PopUpWindow::Update(float dt)
{
    // Fade moves toward 1 while the pop-up is shown and not closing, otherwise toward 0, at 20 per
    // second. With dt 0.01 it moves 0.2 per frame, so a full fade takes 0.05 s.
    fade = StepToward(fade, shown && !closing, 20.0f * dt);
    // A close completes only once fade has reached 0; both flags are then cleared for the next
    // open.
    if (fade == 0.0f && closing)
    {
        closing = false;
        shown = false;
    }
    // While a close is fading out, the item animations are frozen, so the content holds still.
    if (!(closing && fade > 0.0f))
    {
        const bool frameSettled = frameWidth.t == 1.0f && frameHeight.t == 1.0f;
        for (int32_t r = 0; r < rows.Count(); ++r)
        {
            PopUpRow& row = rows.ItemAt(r);
            for (int32_t i = 0; i < row.Count(); ++i)
            {
                TextInfo& item = *row.ItemAt(i).Get();
                const float wanted = item.shown ? 1.0f : 0.0f;
                // Retargets only on a change, so a running item fade is not restarted every frame.
                if (item.alpha.target != wanted)
                    RetargetAnimated(item.alpha, wanted);
                AdvanceAnimated(item.offsetX, dt);
                AdvanceAnimated(item.offsetY, dt);
                AdvanceAnimated(item.colour, dt);
                // New rows appear only once the frame has grown.
                if (!(item.alpha.Value() == 0.0f && item.alpha.target == 1.0f && !frameSettled))
                    AdvanceAnimated(item.alpha, dt);
            }
        }
    }
    AdvanceAnimated(frameX, dt);
    AdvanceAnimated(frameY, dt);
    AdvanceAnimated(frameWidth, dt);
    AdvanceAnimated(frameHeight, dt);
    // From here on, hit tests and Draw see the animated frame rather than the targets.
    x = frameX.Value();
    y = frameY.Value();
    width = frameWidth.Value();
    height = frameHeight.Value();
    // -99 means no limit. Any other lifetime counts down and then clears shown, which fades the
    // pop-up out without setting closing. A lifetime of 0 hides the pop-up on the first Update.
    if (lifetime != -99.0f)
    {
        if (lifetime > 0.0f)
            lifetime -= dt;
        if (lifetime <= 0.0f)
            shown = false;
    }
    for (int32_t i = 0; i < controls.Count(); ++i)
    {
        Handle<GameObject> control(controls.ItemAt(i).Slot(), true);
        control->Update(dt);
    }
    if (closeButton.Get() != nullptr)
    {
        Handle<Button> button = closeButton;
        button->Update(dt);
    }
}

void PopUpWindow::Draw(RenderQueue& queue)
{
    if (gGame != nullptr)
    {
        // Nothing is drawn while the current screen is a GameScreen with a quake active or input
        // restricted.
        if (const auto* screen = dynamic_cast<const GameScreen*>(gGame->currentScreen.Get()))
            if (screen->quakeActive || screen->inputRestricted)
                return;
    }
    if (fade == 0.0f)
        return;
    // The transform and tint are restored at the end. Everything between them is scaled about the
    // frame's centre by the open curve at the current fade.
    const Transform2D savedTransform = queue.transform2D;
    const Color savedTint = queue.tint;
    const float s = PopUpOpenScaleCurve.Evaluate(fade);
    queue.transform2D = MultiplyTransform2D(
        Transform2D::AroundPoint(Transform2D::Scale(s), FloatPoint(x + width / 2.0f, y + height / 2.0f)),
        savedTransform);
    // Eases the frame alpha with (sin(fade·π − π/2) + 1) / 2, which gives 0 at fade 0, 0.5 at 0.5
    // and 1 at 1. Exactly 1 skips the sine.
    const float a = fade == 1.0f ? 1.0f : (mathSin(fade * kPi - kHalfPi) + 1.0f) / 2.0f;
    const Color frame = Color::WithAlpha(kWhite, a);

    // Inset by 4 on every side so the background sits inside the border images.
    background->DrawScaled(queue, FloatRect{x + 4.0f, y + 4.0f, width - 8.0f, height - 8.0f}, 0.0f,
                           FloatPoint(0.0f, 0.0f), frame);
    const float ctw = FrameW(cornerTop), cth = FrameH(cornerTop);
    const float cbw = FrameW(cornerBottom), cbh = FrameH(cornerBottom);
    DrawMirrored(cornerTop, queue, FloatPoint(RoundHalfDown(x), RoundHalfDown(y)), frame);
    cornerTop->Draw(queue, FloatPoint(RoundHalfDown(x + width - ctw), RoundHalfDown(y)), frame);
    DrawMirrored(cornerBottom, queue, FloatPoint(RoundHalfDown(x), RoundHalfDown(y + height - cbh)), frame);
    cornerBottom->Draw(queue, FloatPoint(RoundHalfDown(x + width - cbw), RoundHalfDown(y + height - cbh)),
                       frame);
    // The borders stretch between the corners. The sides stretch vertically between the top and
    // bottom corners, and the left side is the right image mirrored.
    borderTop->DrawScaled(
        queue, FloatRect{RoundHalfDown(x + ctw), RoundHalfDown(y), width - 2.0f * ctw, FrameH(borderTop)},
        0.0f, FloatPoint(0.0f, 0.0f), frame);
    const float bbh = FrameH(borderBottom);
    borderBottom->DrawScaled(
        queue, FloatRect{RoundHalfDown(x + cbw), RoundHalfDown(y + height - bbh), width - 2.0f * cbw, bbh},
        0.0f, FloatPoint(0.0f, 0.0f), frame);
    const float sw = FrameW(side);
    const FloatRect leftSide{RoundHalfDown(x), RoundHalfDown(y + cth), RoundHalfDown(sw), height - cth - cbh};
    side->mirrorX = 1;
    side->DrawScaled(queue, leftSide, 0.0f, FloatPoint(0.0f, 0.0f), frame);
    side->mirrorX = 0;
    side->DrawScaled(queue,
                     FloatRect{RoundHalfDown(x + width - sw), leftSide.y, leftSide.width, leftSide.height},
                     0.0f, FloatPoint(0.0f, 0.0f), frame);

    // With a close button, text rows move down by its height plus the top corner's height. Only
    // text gets this shift; icons are placed without it.
    const float shiftY = closeButton.Get() != nullptr ? RoundHalfDown(closeButton->height + cth) : 0.0f;
    for (int32_t r = 0; r < rows.Count(); ++r)
    {
        const PopUpRow& row = rows.ItemAt(r);
        for (int32_t i = 0; i < row.Count(); ++i)
        {
            const TextInfo& item = *row.ItemAt(i).Get();
            // The item colour is multiplied by the frame colour, then the item's own alpha is set
            // on the result.
            const Color c = Color::WithAlpha(MultiplyColors(item.colour.Value(), frame), item.alpha.Value());
            const float ix = item.offsetX.Value();
            const float iy = item.offsetY.Value();
            if (item.text.Get() != nullptr)
            {
                // Text positions truncate x and y to whole numbers and round the offsets. Icons
                // use the unrounded sum.
                const float tx = float(int32_t(x)) + RoundHalfDown(ix + float(item.margins.left)) +
                                 RoundHalfDown(float(paddingX));
                const float ty = shiftY + float(int32_t(y)) + RoundHalfDown(iy + float(item.margins.top)) +
                                 RoundHalfDown(float(paddingY));
                queue.DrawText(item.text, FloatPoint(tx, ty), c);
            }
            if (item.icon.Get() != nullptr && item.icon->resource)
                item.icon->Draw(queue,
                                FloatPoint(x + ix + float(item.margins.left) + float(paddingX),
                                           y + iy + float(item.margins.top) + float(paddingY)),
                                c);
        }
    }
    // Controls and the close button are drawn with the frame colour as tint, so they fade with the
    // frame.
    queue.tint = frame;
    for (int32_t i = 0; i < controls.Count(); ++i)
    {
        Handle<GameObject> control(controls.ItemAt(i).Slot(), true);
        control->Draw(queue);
    }
    if (closeButton.Get() != nullptr)
    {
        Handle<Button> button = closeButton;
        button->Draw(queue);
    }
    queue.transform2D = savedTransform;
    queue.tint = savedTint;
}
} // namespace Game

Handle<Game::PopUpWindow> CreatePopUpWindow()
{
    // -99 is the lifetime Update treats as no limit.
    return CreateObject<Game::PopUpWindow>(-99.0f, uint8_t{0});
}

Handle<Game::PopUpWindow> CreateTimedPopUpWindow(float lifetime)
{
    return CreateObject<Game::PopUpWindow>(lifetime, uint8_t{0});
}

Handle<Game::PopUpWindow> CreateClosablePopUpWindow(float lifetime, uint8_t closeButton)
{
    return CreateObject<Game::PopUpWindow>(lifetime, closeButton);
}

Handle<Game::Button> AllocCloseButton()
{
    return CreateButton("data\\images\\gui\\tutorial\\close_button", 0);
}

Handle<Game::Button> CreateCloseButton()
{
    return AllocCloseButton();
}
