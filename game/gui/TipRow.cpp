/*
 * Lays out pop-up rows whose items carry animated x, y and alpha. Jump sets a value at once, while
 * Glide starts an animation only when the target changes, so repeated layout calls do not restart
 * motion. Layout places shown items along a middle line and fades hidden ones, LayoutPair spreads
 * items across a 200-px row, and HideAll marks every item hidden for the next layout.
 */
#include "game/gui/TipRow.h"

#include "core/Maths.h"
#include "game/gui/ControlDraw.h"

namespace Game::TipRow
{
namespace
{
constexpr float kRowWidth = 200.0f;

// With start equal to target and t at 1, the value reads as the target immediately.
void Jump(AnimatedFloat& value, float to)
{
    value.target = to;
    value.start = to;
    value.t = 1.0f;
}

void Glide(AnimatedFloat& value, float to)
{
    if (value.target != to)
        RetargetAnimated(value, to);
}

// The content width plus the left and right margins.
float Room(const TextInfo& item)
{
    return ItemSize(item).x + float(item.margins.left) + float(item.margins.right);
}
} // namespace

FloatPoint ItemSize(const TextInfo& item)
{
    if (item.icon.Get() != nullptr)
        return FloatPoint(FrameW(item.icon), FrameH(item.icon));
    if (item.text.Get() != nullptr)
        return FloatPoint(float(item.text->width), float(item.text->height));
    return FloatPoint(0.0f, 0.0f);
}

void Layout(PopUpRow& row, float middle, bool snap)
{
    float runningX = 0.0f;
    for (int32_t i = 0; i < row.Count(); ++i)
    {
        TextInfo& item = *row.At(i).Get();
        if (!item.shown)
        {
            if (snap)
                Jump(item.alpha, 0.0f);
            else
                Glide(item.alpha, 0.0f);
            continue;
        }
        const Thickness& m = item.margins;
        // Centres the item and its margins on the middle line. Example: middle 50, height 20 and
        // margins 5 and 5 give top 35.
        const float top = RoundHalfDown(middle - (ItemSize(item).y + float(m.top) + float(m.bottom)) / 2.0f);
        // A fully clear item jumps into place instead of visibly sliding in while it fades up.
        if (snap || item.alpha.Value() == 0.0f)
        {
            Jump(item.offsetX, runningX);
            Jump(item.offsetY, top);
        }
        else
        {
            Glide(item.offsetX, runningX);
            Glide(item.offsetY, top);
        }
        if (snap)
            Jump(item.alpha, 1.0f);
        else
            Glide(item.alpha, 1.0f);
        runningX += Room(item);
    }
}

void LayoutPair(PopUpRow& row)
{
    const int32_t count = row.Count();
    if (count == 0)
        return;
    if (count == 2)
    {
        TextInfo& first = *row.At(0).Get();
        TextInfo& second = *row.At(1).Get();
        // Example: rooms 60 and 40 put the first item at 50 and the second at 110.
        const float x = RoundHalfDown((kRowWidth - Room(first) - Room(second)) / 2.0f);
        Jump(first.offsetX, x);
        Jump(second.offsetX, x + Room(first));
        return;
    }
    float x = 0.0f;
    // Every item except the last is packed from 0; with a single item, that item alone sits at the
    // right end.
    for (int32_t i = 0; i + 1 < count; ++i)
    {
        TextInfo& item = *row.At(i).Get();
        Jump(item.offsetX, x);
        x += Room(item);
    }
    TextInfo& last = *row.At(count - 1).Get();
    Jump(last.offsetX, kRowWidth - Room(last));
}

void HideAll(PopUpRow& row)
{
    for (int32_t i = 0; i < row.Count(); ++i)
        row.At(i)->shown = false;
}
} // namespace Game::TipRow
