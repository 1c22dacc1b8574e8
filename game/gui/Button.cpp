/*
 * Implements the game's push and toggle button. LoadTemplate takes the normal, over, pressed and
 * inactive images from a template and sizes the button to the normal image. The mouse handlers set
 * hovered and pressed and fire the callbacks. Update eases the over and pressed blends toward
 * those flags and runs the blink. Draw stacks the base look, the over and pressed layers faded by
 * their blends, the centred icon and the overlays; captions over the over and pressed layers use a
 * colour gradient that a scoped guard restores.
 */
#include "game/gui/Button.h"

#include "game/gui/ControlDraw.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <cstring>

namespace Game
{
namespace
{
constexpr Color kPlainFill{{225, 225, 225, 255}};
constexpr Color kPlainDisabled{{192, 192, 192, 255}};
constexpr Color kInactiveText{{90, 90, 90, 255}};
constexpr Color kOverTop{{99, 24, 17, 255}};
constexpr Color kOverBottom{{239, 31, 31, 255}};
constexpr Color kPressedTop{{152, 40, 26, 255}};
constexpr Color kPressedBottom{{228, 33, 29, 255}};

// Only an exact match of either menu template path selects the menu caption look.
bool UsesMenuLook(const char* path)
{
    return std::strcmp(path, "data\\images\\gui\\large_menu_button") == 0 ||
           std::strcmp(path, "data\\images\\gui\\extra_large_menu_button") == 0;
}

// Draws the caption with a gradient, putting the queue's gradient state back afterwards.
struct GradientScope
{
    // Saves the queue's gradient mode and colours so the destructor can restore them when the
    // scope ends.
    GradientScope(RenderQueue& queue, Color top, Color bottom)
        : queue(queue), mode(queue.gradientMode), a(queue.gradientA), b(queue.gradientB)
    {
        queue.gradientMode = 2;
        queue.gradientA = top;
        queue.gradientB = bottom;
    }
    ~GradientScope()
    {
        queue.gradientMode = mode;
        queue.gradientA = a;
        queue.gradientB = b;
    }
    RenderQueue& queue;
    int32_t mode;
    Color a;
    Color b;
};
} // namespace

Button::Button()
{
    Init();
}

Button::Button(const char* templatePath, uint8_t toggle)
{
    LoadTemplate(templatePath, toggle);
}

void Button::Init()
{
    hittable = true;
    hovered = false;
    enabled = true;
    pressed = 0;
    isToggle = false;
    overBlend = 0.0f;
    pressedBlend = 0.0f;
    textOffsetX = 0;
    textOffsetY = 0;
    takesFocus = false;
    font = DefaultFont();
    textColour = kBlack;
    clickSound = ButtonClickSound();
    blinkTime = 0.0f;
    blinking = false;
    clickable = true;
}

void Button::LoadTemplate(const char* templatePath, uint8_t toggle)
{
    const ControlTemplate images(templatePath);
    normalImage = images.Make("normal");
    overImage = images.Make("over");
    pressedImage = images.Make("pressed");
    inactiveImage = images.Make("innactive");
    // The button takes the normal image's frame as its position and size.
    const FloatRect frame = FrameOf(normalImage);
    x = frame.x;
    y = frame.y;
    width = frame.width;
    height = frame.height;
    isToggle = toggle != 0;
    hittable = true;
    hovered = false;
    toggledOn = false;
    enabled = true;
    takesFocus = false;
    overBlend = 0.0f;
    pressedBlend = 0.0f;
    textOffsetX = 0;
    font = DefaultFont();
    textColour = kBlack;
    // Compared as passed, before the backslash is added.
    if (UsesMenuLook(templatePath))
    {
        textOffsetY = -5;
        font = FontRef(GetFont(PoolString("Data\\Fonts\\myriadpro24regular05.font")).Get());
        textColour = Color{{78, 31, 3, 255}};
    }
    else
    {
        textOffsetY = 0;
    }
    clickSound = ButtonClickSound();
    clickable = true;
}

void Button::OnMouseDown(const FloatPoint&, int32_t)
{
    if (!enabled)
        return;
    // A latched toggle does not show pressed, but the click sound still plays.
    if (!(isToggle && toggledOn))
        pressed = 1;
    if (clickSound)
        clickSound->Play(false);
}

void Button::OnMouseMove(const FloatPoint& point, int32_t button)
{
    if (!enabled)
        return;
    const bool latched = isToggle && toggledOn;
    if (Inside(point))
    {
        // A captured child gets the point relative to the button's corner.
        if (capturedChild.Slot() > 0)
        {
            Handle<GameObject> child = capturedChild;
            child->OnMouseMove(FloatPoint(point.x - x, point.y - y), button);
        }
        hovered = true;
        // Pressed follows the pointer in and out, except on a latched toggle, which stays as it
        // is.
        if (!latched)
            pressed = 1;
    }
    else
    {
        hovered = false;
        if (!latched)
            pressed = 0;
    }
}

void Button::OnMouseUp(const FloatPoint& point, int32_t)
{
    if (!enabled)
        return;
    const bool inside = Inside(point);
    if (isToggle)
    {
        // An unlatched toggle latches on release if it was pressed; a latched one unlatches only
        // on a release inside the button.
        if (!toggledOn)
        {
            if (pressed == 1)
                toggledOn = true;
        }
        else if (inside)
        {
            toggledOn = false;
            pressed = 0;
        }
    }
    else
    {
        pressed = 0;
    }
    // The callback fires only on a release inside the button, and it receives the button's own
    // handle.
    if (clickable && onClick.IsSet() && inside)
        onClick.Invoke(Handle<>::FromIndex(ownHandle));
}

void Button::OnMouseEnter()
{
    hovered = true;
    onEnter.Invoke(Handle<>::FromIndex(ownHandle));
}

void Button::OnMouseLeave()
{
    hovered = false;
    onLeave.Invoke(Handle<>::FromIndex(ownHandle));
}

void Button::Update(float dt)
{
    // The blink sets hovered at 0 s, clears it from 0.5 to 0.7 s, and sets it again until past 1.4
    // s, when it clears hovered and ends. Between those marks, hovered keeps its last value.
    if (blinking)
    {
        if (blinkTime == 0.0f)
            hovered = true;
        if (0.5f <= blinkTime && blinkTime <= 0.7f)
            hovered = false;
        if (0.7f < blinkTime && blinkTime <= 1.2f)
            hovered = true;
        if (blinkTime > 1.4f)
        {
            hovered = false;
            blinking = false;
            // A blink started later runs its whole course again.
            blinkTime = 0.0f;
        }
        else
        {
            blinkTime += dt;
        }
    }
    // Both blends move at 6 per second, toward 1 while their flag is set and the button is
    // enabled, else toward 0. So a disabled button fades its over and pressed layers out.
    pressedBlend = StepToward(pressedBlend, enabled && pressed == 1, 6.0f * dt);
    overBlend = StepToward(overBlend, enabled && hovered, 6.0f * dt);
    if (enabled)
    {
        hittable = true;
        for (int32_t i = 0; i < overlays.Count(); ++i)
            overlays.ItemAt(i)->Update(dt);
    }
    else
    {
        // A disabled button cannot be hit and its overlays stop updating, though they are still
        // drawn.
        hittable = false;
    }
    Control::Update(dt);
}

void Button::Draw(RenderQueue& queue)
{
    // The inactive image is used only if it is a different resource from the normal one; otherwise
    // DrawNormal draws its greyed form.
    if (enabled)
        DrawNormal(queue);
    else if (inactiveImage.Get() != nullptr && normalImage.Get() != nullptr &&
             inactiveImage->resource.Get() != normalImage->resource.Get())
        DrawInactive(queue);
    else
        DrawNormal(queue);
    if (overBlend > 0.0f)
        DrawOver(queue);
    if (pressedBlend > 0.0f)
        DrawPressed(queue);
    if (icon.Get() != nullptr)
    {
        // Centres the icon's frame on the button. With the button at x 10 and width 100, and a
        // frame at x -20 with width 40, the origin lands at 60, so the frame spans 40 to 80.
        const FloatRect f = FrameOf(icon);
        icon->Draw(queue,
                   FloatPoint(x + width / 2.0f - (f.width / 2.0f + f.x), y + height / 2.0f - (f.height / 2.0f + f.y)),
                   kWhite);
    }
    for (int32_t i = 0; i < overlays.Count(); ++i)
        overlays.ItemAt(i)->Draw(queue, FloatPoint(x, y));
}

FloatPoint Button::ImagePosition() const
{
    const FloatRect f = FrameOf(normalImage);
    // Offsets by the frame's origin so the image's frame lands on the button's corner.
    return FloatPoint(x - f.x, y - f.y);
}

void Button::DrawCaption(RenderQueue& queue, Color colour, bool lightBacking)
{
    Handle<FormattedText> layout = LayOutLine(text, font);
    if (layout.Get() == nullptr)
        return;
    layout->glow = lightBacking;
    // The caption is centred by integer halving: a width of 100 and a text width of 37 give an
    // offset of 31, plus the text offset.
    const int32_t px = int32_t(x) + int32_t(width - float(layout->width)) / 2 + textOffsetX;
    const int32_t py = int32_t(y) + int32_t(height - float(layout->height)) / 2 + textOffsetY;
    queue.DrawTextAt(layout, IntPoint{px, py}, colour);
}

void Button::DrawNormal(RenderQueue& queue)
{
    if (enabled)
    {
        if (normalImage.Get() != nullptr)
            normalImage->Draw(queue, ImagePosition(), kWhite);
        else
            DrawPlainRect(queue, FloatRect{x, y, width, height}, kPlainFill, kGrey);
    }
    else
    {
        if (normalImage.Get() != nullptr)
        {
            const FloatPoint p = ImagePosition();
            // When disabled and an image exists, the image is stretched to the button's size and
            // tinted grey.
            normalImage->DrawScaled(queue, FloatRect{p.x, p.y, width, height}, 0.0f, FloatPoint(0.0f, 0.0f), kGrey);
        }
        else
        {
            DrawPlainRect(queue, FloatRect{x, y, width, height}, kPlainDisabled, kGrey);
        }
    }
    DrawCaption(queue, textColour, true);
}

void Button::DrawOver(RenderQueue& queue)
{
    if (overImage.Get() != nullptr)
        overImage->Draw(queue, ImagePosition(), ScaleAlpha(kWhite, overBlend));
    GradientScope gradient(queue, kOverTop, kOverBottom);
    DrawCaption(queue, ScaleAlpha(textColour, overBlend), false);
}

void Button::DrawPressed(RenderQueue& queue)
{
    if (pressedImage.Get() != nullptr)
        pressedImage->Draw(queue, ImagePosition(), ScaleAlpha(kWhite, pressedBlend));
    else
        FillRect(queue, FloatRect{x, y, width, height}, ScaleAlpha(Color{{96, 96, 96, 255}}, pressedBlend));
    GradientScope gradient(queue, kPressedTop, kPressedBottom);
    // The pressed caption fades with the hover blend, as it always has.
    DrawCaption(queue, ScaleAlpha(textColour, overBlend), false);
}

void Button::DrawInactive(RenderQueue& queue)
{
    if (inactiveImage.Get() != nullptr)
        inactiveImage->Draw(queue, ImagePosition(), kWhite);
    // The inactive caption uses the fixed grey, not the button's text colour.
    DrawCaption(queue, kInactiveText, true);
}
} // namespace Game

Handle<Game::Button> CreateButton()
{
    return CreateObject<Game::Button>();
}

Handle<Game::Button> CreateButton(const char* templatePath, uint8_t toggle)
{
    return CreateObject<Game::Button>(templatePath, toggle);
}

Handle<Game::Button> CreateDialogButton()
{
    return CreateButton("data\\images\\gui\\dialog_button", 0);
}

Handle<Game::Button> CastToButton(const Handle<>& object)
{
    return CheckedCast<Game::Button>(object);
}

SoundRef ButtonClickSound()
{
    // The sound is looked up by name each time this is called.
    return SoundRef(GetSound(PoolString("button_click")).Get());
}
