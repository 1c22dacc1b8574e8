/*
 * Keeps items and their laid-out rows in two parallel arrays, so index i names the same row in
 * both. Input never moves rows directly: the wheel, keys, strip clicks and thumb drags add to
 * pendingScroll. Update then eases part of it into scrollOffset each frame, clamped at the top and
 * where the last row meets the list's bottom. Draw clips to the list rectangle in screen pixels
 * and draws the visible rows centred, shading the selected one. Selection changes reach onSelect
 * through Notify.
 */
#include "game/gui/ListView.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>

namespace Game
{
namespace
{
// The test is half-open, so a point on the right or bottom edge is outside.
bool Holds(const FloatRect& r, float px, float py)
{
    return r.x <= px && px < r.x + r.width && r.y <= py && py < r.y + r.height;
}
} // namespace

ListView::ListView()
{
    Init();
}

void ListView::Init()
{
    hittable = true;
    takesFocus = true;
    x = 0.0f;
    y = 0.0f;
    width = 200.0f;
    height = 200.0f;
    listRect = FloatRect{0.0f, 0.0f, width, 200.0f};
    // With the list as wide as the control, the strip has zero width until listRect is narrowed.
    // It is inset 10 px at top and bottom, so it is 180 px high here.
    scrollStrip = FloatRect{listRect.x + listRect.width, listRect.y + 10.0f, width - listRect.width,
                            listRect.height - 20.0f};
    thumb = FloatRect{scrollStrip.x, scrollStrip.y, 0.0f, 0.0f};
    dragging = false;
    pendingScroll = 0.0f;
    scrollOffset = 0.0f;
    lastDragY = 0.0f;
    pageRows = 0;
    selectedIndex = 0;
    smoothScroll = true;
    rowsTop = 20.0f;
    corner = CreateNamedAnimation(PoolString("data\\images\\gui\\dialog_window\\text_field_corner"));
    border = CreateNamedAnimation(PoolString("data\\images\\gui\\dialog_window\\text_field_border"));
    background = CreateNamedAnimation(PoolString("data\\images\\gui\\dialog_window\\text_field_background"));
}

float ListView::LineHeight() const
{
    const FontRef font = DefaultFont();
    // With no default font every scroll step is 0, and the thumb fills the strip.
    return font ? float(font->lineHeight) : 0.0f;
}

void ListView::AddItem(const PoolWString& text)
{
    // A damaged profile file can hold an empty name: a row without glyphs is left out.
    if (text.IsEmpty())
    {
        appLog("ListView: an empty row is skipped");
        return;
    }
    items.Append(text);
    // The row is laid out once here, and RowAt, Draw and UpdatePageRows reuse that layout.
    rowTexts.Append(LayOutLine(text, DefaultFont()));
    UpdatePageRows();
    UpdateThumbHeight();
}

void ListView::RemoveItem(int32_t index)
{
    if (index < 0 || index >= items.Count())
        return;
    items.RemoveAt(index);
    rowTexts.RemoveAt(index);
    UpdateThumbHeight();
}

void ListView::UpdateThumbHeight()
{
    const float content = LineHeight() * float(items.Count());
    // Example: a 180-px strip, a 200-px list and 20 rows of 16 px (content 320) give a thumb of
    // 180*200/320 = 112.5. Content that fits the list makes the thumb fill the strip.
    const float h =
        listRect.height >= content ? scrollStrip.height : scrollStrip.height * listRect.height / content;
    // Update recomputes y from the offset each frame, so this shift lasts only until then.
    thumb.y -= thumb.height - h;
    thumb.height = h;
}

void ListView::UpdatePageRows()
{
    // pageRows spans from the first row whose first glyph ends below y zero to the first row
    // ending past the control's bottom, or to the last row if none does. Example: y 0, height 200,
    // rowsTop 20, rows 16 high with 12-px glyphs; row 11 ends at 12+20+176 = 208, so pageRows is
    // 11.
    float offset = rowsTop;
    int32_t first = -1;
    int32_t last = rowTexts.Count() - 1;
    for (int32_t i = 0; i < rowTexts.Count(); ++i)
    {
        const FormattedText* layout = rowTexts.ItemAt(i).Get();
        if (layout == nullptr)
            continue;
        const FormattedText& row = *layout;
        const float glyph = row.GlyphCount() > 0 ? float(row.glyphs.ItemAt(0).h) : 0.0f;
        const float bottom = y + listRect.y + glyph + offset + scrollOffset;
        if (first < 0 && bottom > 0.0f)
            first = i;
        if (bottom > y + height)
        {
            last = i;
            break;
        }
        offset += float(row.height);
    }
    pageRows = last - first;
}

bool ListView::SelectText(const PoolWString& text, uint8_t notify)
{
    int32_t index = -1;
    for (int32_t i = 0; i < items.Count() && index < 0; ++i)
        if (items.ItemAt(i) == text)
            index = i;
    if (index < 0)
        return false;
    // Rows scroll by whole line heights, so row 5 with 16-px lines targets -80. Update's clamp may
    // stop short of that near the end of the list.
    const float target = -LineHeight() * float(index);
    pendingScroll = target - scrollOffset;
    if (!smoothScroll)
    {
        // A jump: nothing is left to glide.
        scrollOffset = target;
        pendingScroll = 0.0f;
    }
    SetSelectedIndex(index, notify);
    return true;
}

void ListView::SetSelectedIndex(int32_t index, uint8_t notify)
{
    // -1 clears the selection; any other bad index is ignored and sends no notice.
    if (index != -1 && (index < 0 || index >= items.Count()))
        return;
    selectedIndex = index;
    if (notify)
        Notify();
}

void ListView::Notify()
{
    if (onSelect.IsSet())
        onSelect.Invoke(Handle<>::FromIndex(ownHandle));
}

PoolWString ListView::GetSelectedText() const
{
    if (selectedIndex < 0 || selectedIndex >= items.Count())
        return PoolWString();
    return items.ItemAt(selectedIndex);
}

int32_t ListView::RowAt(const FloatPoint& point) const
{
    float top = y + listRect.y + rowsTop + scrollOffset;
    const float left = listRect.x + x;
    for (int32_t i = 0; i < rowTexts.Count(); ++i)
    {
        const FormattedText* row = rowTexts.ItemAt(i).Get();
        const float h = row != nullptr ? float(row->height) : 0.0f;
        if (left <= point.x && point.x < left + listRect.width && top <= point.y && point.y < top + h)
            return i;
        top += h;
    }
    return -1;
}

void ListView::Update(float dt)
{
    Control::Update(dt);
    const float content = LineHeight() * float(items.Count());
    // The offset glides only while the content is taller than the list. When the list is taller,
    // it is pinned at the top and the pending distance is dropped.
    if (pendingScroll != 0.0f && content > listRect.height)
    {
        // Each frame takes dt*6 of what remains: at 60 frames a second, -100 pending moves -10 now
        // and -9 the next frame.
        const float step = pendingScroll * dt * 6.0f;
        if (scrollOffset + step > 0.0f)
        {
            scrollOffset = 0.0f;
            pendingScroll = 0.0f;
        }
        else
        {
            // If this step would lift the end of the last row above the list's bottom, the offset
            // is set so the two meet, and the glide stops.
            const float bottom = y + listRect.y + content + scrollOffset;
            const float limit = y + listRect.y + listRect.height;
            if (limit >= bottom + step)
            {
                scrollOffset += limit - bottom;
                pendingScroll = 0.0f;
            }
            else
            {
                scrollOffset += step;
                pendingScroll -= step;
            }
        }
    }
    else if (listRect.height > content)
    {
        scrollOffset = 0.0f;
        pendingScroll = 0.0f;
    }
    // The thumb sits along the strip as the rows stand in their content.
    thumb.x = scrollStrip.x;
    thumb.width = scrollStrip.width;
    // Example: a strip at 10 that is 180 high, content 320 and offset -64 put the thumb's top at
    // 10 + 180*64/320 = 46.
    thumb.y = content > 0.0f ? scrollStrip.y + scrollStrip.height * -scrollOffset / content : scrollStrip.y;
}

void ListView::OnMouseDown(const FloatPoint& point, int32_t button)
{
    Control::OnMouseDown(point, button);
    // A row hit selects that row and notifies, even when the row was already selected.
    const int32_t row = RowAt(point);
    if (row >= 0)
    {
        selectedIndex = row;
        Notify();
        return;
    }
    const FloatRect strip{x + scrollStrip.x, y + scrollStrip.y, scrollStrip.width, scrollStrip.height};
    if (!Holds(strip, point.x, point.y))
        return;
    const FloatRect knob{x + thumb.x, y + thumb.y, thumb.width, thumb.height};
    if (Holds(knob, point.x, point.y))
    {
        dragging = true;
        lastDragY = point.y;
    }
    else if (point.y < knob.y)
    {
        // A click above the thumb pages up by pageRows lines, and a click below it pages down.
        pendingScroll += LineHeight() * float(pageRows);
    }
    else
    {
        pendingScroll -= LineHeight() * float(pageRows);
    }
}

void ListView::OnMouseMove(const FloatPoint& point, int32_t button)
{
    Control::OnMouseMove(point, button);
    if (!dragging)
        return;
    // The pointer's move along the strip is scaled to the content: 9 px up on a 180-px strip over
    // 320 px of content adds 16.
    pendingScroll += (lastDragY - point.y) / scrollStrip.height * (LineHeight() * float(items.Count()));
    lastDragY = point.y;
}

void ListView::OnMouseUp(const FloatPoint& point, int32_t button)
{
    Control::OnMouseUp(point, button);
    dragging = false;
}

void ListView::OnMouseWheel(float steps)
{
    Control::OnMouseWheel(steps);
    pendingScroll += LineHeight() * steps;
}

void ListView::OnKeyDown(int32_t key, int32_t flags)
{
    // Down (and Up below) moves the selection one row and queues one line of scroll. At either end
    // only the scroll is queued, and Update's clamps stop it.
    if (key == 40)
    {
        if (selectedIndex < items.Count() - 1)
        {
            ++selectedIndex;
            Notify();
        }
        pendingScroll -= LineHeight();
    }
    else if (key == 38)
    {
        if (selectedIndex > 0)
        {
            --selectedIndex;
            Notify();
        }
        pendingScroll += LineHeight();
    }
    // Every key is also passed on to keyHandler.
    keyHandler.Invoke(key, flags);
}

void ListView::Draw(RenderQueue& queue)
{
    Control::Draw(queue);

    // The rows are clipped to their rectangle in screen pixels: moved by every parent's place.
    int32_t clipX = int32_t(RoundHalfDown(x + listRect.x));
    int32_t clipY = int32_t(RoundHalfDown(y + listRect.y));
    for (Handle<> up = GetParent(); up.Get() != nullptr;)
    {
        auto* object = dynamic_cast<GameObject*>(up.Get());
        if (object == nullptr)
            break;
        clipX += int32_t(object->x);
        clipY += int32_t(object->y);
        auto* control = dynamic_cast<Control*>(object);
        up = control != nullptr ? control->GetParent() : Handle<>();
    }
    const int32_t savedX = queue.viewportX, savedY = queue.viewportY;
    const int32_t savedW = queue.viewportW, savedH = queue.viewportH;
    queue.SetViewport(clipX, clipY, int32_t(listRect.width), int32_t(listRect.height));

    // The text-field frame around the rows, as the text box draws its own.
    const float fy = y + listRect.y;
    DrawFieldFrame(queue, corner, border, background,
                   FloatRect{x + listRect.x, fy, listRect.width, listRect.height});

    float rowY = RoundHalfDown(y + listRect.y + rowsTop + scrollOffset);
    const float rowX = RoundHalfDown(listRect.x + x);
    const float listBottom = y + listRect.y + listRect.height;
    for (int32_t i = 0; i < rowTexts.Count(); ++i)
    {
        const Handle<FormattedText>& row = rowTexts.ItemAt(i);
        if (row.Get() == nullptr)
            continue;
        const float h = float(row->height);
        const float top = rowY;
        rowY += h;
        // Rows outside the list still advance rowY, so later rows keep their places.
        if (top > listBottom || top + h < fy)
            continue;
        const bool selected = i == selectedIndex;
        if (selected)
            FillRect(queue, FloatRect{rowX, top, listRect.width, h}, Color{{0, 0, 0, 127}});
        // Rows are centred: a 120-px row in a 200-px list starts 40 px in. A glyph that would pass
        // the right edge ends the row.
        const float textX = rowX + (listRect.width - float(row->width)) / 2.0f;
        for (int32_t g = 0; g < row->GlyphCount(); ++g)
        {
            const FormattedGlyph& glyph = row->glyphs.ItemAt(g);
            if (textX + float(glyph.x + glyph.w) > rowX + listRect.width)
                break;
            queue.DrawGlyphAt(row, g, FloatPoint(textX, top), selected ? kWhite : kBlack);
        }
    }
    // The queue is flushed before the saved viewport is restored, which keeps the queued rows
    // under the list's clip.
    queue.Flush();
    queue.SetViewport(savedX, savedY, savedW, savedH);
}
} // namespace Game

Handle<Game::ListView> CreateListView()
{
    return CreateObject<Game::ListView>();
}
