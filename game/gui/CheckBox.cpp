/*
 * Builds and runs a two-state check box. Both constructors load the three template images and take
 * position and size from the "normal" frame; the captioned one also widens the control by the
 * spacing and the caption width. Both then reset the interaction state and the callbacks. A press
 * marks the box pressed and plays the click sound, and the release flips it and fires the
 * callbacks. Update eases the hover and check highlights toward their targets, and Draw stacks the
 * images (or plain rectangles under them) with the caption to the right of the box.
 */
#include "game/gui/CheckBox.h"

#include "game/gui/Button.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
CheckBox::CheckBox(const char* templatePath)
{
    Init(templatePath);
}

CheckBox::CheckBox(const char* templatePath, uint8_t checked, const char16_t* caption, float spacing)
{
    InitWithText(templatePath, checked, caption, spacing);
}

void CheckBox::LoadTemplate(const char* templatePath)
{
    // The ControlTemplate constructor throws before any field below is touched; a missing "over"
    // or "checked" picture falls back to "normal".
    const ControlTemplate images(templatePath);
    normalImage = images.Make("normal");
    overImage = images.Make("over");
    checkedImage = images.Make("checked");
    // Position and size both come from the normal image's frame rectangle, so the control starts
    // exactly over that picture.
    const FloatRect frame = FrameOf(normalImage);
    x = frame.x;
    y = frame.y;
    width = frame.width;
    height = frame.height;
}

void CheckBox::SetStartState()
{
    hovered = false;
    pressed = false;
    hittable = true;
    enabled = true;
    // Callbacks are cleared at the end of every constructor, so owners must assign onCheck and
    // onChange after the box is built.
    onCheck = Callback();
    onChange = Callback();
    clickSound = ButtonClickSound();
}

void CheckBox::Init(const char* templatePath)
{
    LoadTemplate(templatePath);
    checked = false;
    text = PoolWString();
    spacing = 4.0f;
    SetStartState();
}

void CheckBox::InitWithText(const char* templatePath, uint8_t isChecked, const char16_t* caption, float gap)
{
    LoadTemplate(templatePath);
    checked = isChecked != 0;
    text = PoolWString(caption != nullptr ? caption : u"");
    spacing = gap;
    // Example: a 20-wide box, spacing 4 and a 60-pixel caption give a width of 84. An empty
    // caption, or no font, adds only the spacing, since LineWidth then returns 0.
    width = width + spacing + float(LineWidth(text, DefaultFont()));
    SetStartState();
}

void CheckBox::SetText(const PoolWString& caption)
{
    const FontRef font = DefaultFont();
    // Only the text part of the width is swapped: at width 84 with a 60-pixel caption, a 30-pixel
    // caption leaves 54. It is measured with the same default font as the constructor.
    width = width - float(LineWidth(text, font)) + float(LineWidth(caption, font));
    text = caption;
}

void CheckBox::OnMouseDown(const FloatPoint&, int32_t)
{
    if (!enabled)
        return;
    pressed = true;
    if (clickSound)
        clickSound->Play(false);
}

void CheckBox::OnMouseUp(const FloatPoint&, int32_t)
{
    if (!enabled)
        return;
    // No inside test: the release flips the box wherever the pointer is.
    checked = !checked;
    // onCheck fires only when the box becomes checked, while onChange fires on every flip. Both
    // receive this box, and pressed is still true while they run.
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    if (checked)
        onCheck.Invoke(self);
    onChange.Invoke(self);
    pressed = false;
}

void CheckBox::OnMouseEnter()
{
    if (enabled)
        hovered = true;
}

void CheckBox::OnMouseLeave()
{
    if (enabled)
        hovered = false;
}

void CheckBox::Update(float dt)
{
    if (!enabled)
        return;
    // The hover highlight moves 6 per second (0 to 1 in about 1/6 s) and the check highlight 10
    // per second (0.1 s). While disabled, both stay where they were.
    hoverBlend = StepToward(hoverBlend, hovered || pressed, 6.0f * dt);
    checkBlend = StepToward(checkBlend, checked, 10.0f * dt);
}

void CheckBox::Draw(RenderQueue& queue)
{
    constexpr Color kPlainFill{{225, 225, 225, 255}};
    const FloatRect box{x, y, width, height};
    // A disabled box is drawn grey and skips the hover and check layers entirely.
    const Color imageColour = enabled ? kWhite : kGrey;
    if (normalImage.Get() != nullptr)
        normalImage->Draw(queue, FloatPoint(x, y), imageColour);
    else
        DrawPlainRect(queue, box, kPlainFill, kGrey);
    if (enabled)
    {
        if (overImage.Get() != nullptr)
            overImage->Draw(queue, FloatPoint(x, y), ScaleAlpha(kWhite, hoverBlend));
        else
            DrawPlainRect(queue, box, ScaleAlpha(kPlainFill, hoverBlend), ScaleAlpha(kGrey, hoverBlend));
        if (checkedImage.Get() != nullptr)
        {
            // The check mark is centred across the normal frame's width and down the control's
            // height. Example: x 10, box 20 and mark 12 wide put it at 14.
            const float px = RoundHalfDown(x + FrameW(normalImage) / 2.0f - FrameW(checkedImage) / 2.0f);
            const float py = RoundHalfDown(y + height / 2.0f - FrameH(checkedImage) / 2.0f);
            checkedImage->Draw(queue, FloatPoint(px, py), ScaleAlpha(kWhite, checkBlend));
        }
        else
        {
            DrawPlainRect(queue, box, kPlainFill, kGrey);
        }
    }
    Handle<FormattedText> layout = LayOutLine(text, DefaultFont());
    if (layout.Get() == nullptr)
        return;
    const float boxWidth = normalImage.Get() != nullptr ? FrameW(normalImage) : width;
    // The caption starts after the box picture's width, not the widened control width, plus the
    // spacing. It is centred vertically on the control's height.
    const int32_t tx = int32_t(RoundHalfDown(x + boxWidth + spacing));
    const int32_t ty = int32_t(RoundHalfDown(y + height / 2.0f - float(layout->height / 2)));
    queue.DrawTextAt(layout, IntPoint{tx, ty}, enabled ? kBlack : kGrey);
}
} // namespace Game

Handle<Game::CheckBox> CreateCheckBox(const char* templatePath)
{
    return CreateObject<Game::CheckBox>(templatePath);
}

Handle<Game::CheckBox> CreateCheckBox(const char* templatePath, uint8_t checked, const char16_t* caption,
                                      float spacing)
{
    return CreateObject<Game::CheckBox>(templatePath, checked, caption, spacing);
}
