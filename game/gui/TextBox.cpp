/*
 * Provides a one-line text field. SetText stores text and relays it out into formattedText, which
 * both measuring and drawing use. Positions lie between characters: anchor is where a selection
 * began, caret is its moving end, and selectionLength is caret - anchor. OnChar, OnKeyDown and the
 * mouse handlers move these and edit text. Update advances the blink and scrolls to keep the caret
 * inside the box. Draw paints the frame, the selection, the glyphs and, when focused, the caret.
 */
#include "game/gui/TextBox.h"

#include "core/CharCaseTable.h"
#include "game/app/Game.h"
#include "game/app/GameInput.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>

namespace Game
{
namespace
{
// Letters and digits only, so punctuation and "_" count as neither space nor word in the word
// jumps.
bool IsWordChar(char16_t c)
{
    return CharCaseTable::IsLetter(c) || CharCaseTable::IsDigit(c);
}

// The text with one unit inserted before the position (0 to the length); another position throws
// the int 0.
PoolWString InsertAt(const PoolWString& text, int32_t position, char16_t unit)
{
    if (position < 0 || position > text.Length())
        throw 0;
    const char16_t one[2] = {unit, 0};
    PoolWString joined = text.Substring(0, position);
    joined.Append(PoolWString(one, 1));
    joined.Append(text.Mid(position));
    return joined;
}

// "_" always passes. Other codes must be ASCII letters or digits and also pass
// IsLetterOrDigitChar, so a code such as 233 is refused by the range test.
bool Accepted(int32_t code)
{
    if (code == '_')
        return true;
    const bool ascii =
        (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    return ascii && IsLetterOrDigitChar(char16_t(code));
}
} // namespace

TextBox::TextBox()
{
    Init();
}

// SetText on the empty text already builds a layout and calls onChange if it is set.
void TextBox::Init()
{
    hittable = true;
    takesFocus = true;
    maxLength = 13;
    blinkTime = 0.0f;
    anchor = 0;
    scroll = 0;
    selectionLength = 0;
    caret = 0;
    SetText(PoolWString());
    corner = CreateNamedAnimation(PoolString("data\\images\\gui\\textbox\\text_box_corner"));
    border = CreateNamedAnimation(PoolString("data\\images\\gui\\textbox\\text_box_border"));
    background = CreateNamedAnimation(PoolString("data\\images\\gui\\textbox\\text_box_background"));
}

void TextBox::SetText(const PoolWString& newText)
{
    text = newText;
    // Kept for an empty text too: the caret measures from its (empty) layout.
    const FontRef font = DefaultFont();
    // Without a default font the layout is empty, so GetCharX returns just scroll and GetIndexAtX
    // returns 0.
    formattedText = font ? CreateFormattedText(text, font) : Handle<FormattedText>();
    if (onChange.IsSet())
        onChange.Invoke(Handle<>::FromIndex(ownHandle));
}

PoolWString TextBox::GetText() const
{
    return text;
}

// Returns the glyph's x plus scroll. At or past the glyph count it returns the last glyph's right
// edge. Example: glyphs at x 0 (w 8) and 8 (w 6) make GetCharX(2) equal scroll + 14.
float TextBox::GetCharX(int32_t i) const
{
    const FormattedText* layout = formattedText.Get();
    const int32_t count = layout != nullptr ? layout->GlyphCount() : 0;
    if (count == 0)
        return float(scroll);
    if (i < count)
        return float(scroll + layout->glyphs.ItemAt(i).x);
    const FormattedGlyph& last = layout->glyphs.ItemAt(count - 1);
    return float(scroll + last.x + last.w);
}

int32_t TextBox::GetIndexAtX(const FloatPoint& point) const
{
    const FormattedText* layout = formattedText.Get();
    if (text.IsEmpty() || layout == nullptr)
        return 0;
    // m is the point measured from the text's left edge, which is centred in the box and shifted
    // by scroll. The loop counts glyphs whose midpoint lies left of m. Example: midpoints 4 and 11
    // with m 9 give 1.
    const float m = point.x - ((width - float(layout->width)) / 2.0f + x + float(scroll));
    int32_t counted = 0;
    for (int32_t i = 0; i < layout->GlyphCount(); ++i)
    {
        const FormattedGlyph& g = layout->glyphs.ItemAt(i);
        const float c = float(g.x) + float(g.w) / 2.0f;
        if (i == 0 && m < c)
            return 0;
        if (!(m > c))
            break;
        ++counted;
    }
    return counted;
}

// Returns the first word character that follows at least one space, else the length. In "ab cd",
// starting at 0 gives 3.
int32_t TextBox::NextWordStart(int32_t position) const
{
    bool seenSpace = false;
    for (int32_t i = position; i < text.Length(); ++i)
    {
        const char16_t c = *text.DataAt(i);
        if (CharCaseTable::IsSpace(c))
            seenSpace = true;
        else if (seenSpace && IsWordChar(c))
            return i;
    }
    return text.Length();
}

// Scans left until a word has been seen, then returns the index just after the next space to its
// left; 0 if none. In "ab cd", starting at 5 returns 3.
int32_t TextBox::PrevWordStart(int32_t position) const
{
    bool seenWord = false;
    for (int32_t i = position - 1; i >= 0; --i)
    {
        const char16_t c = *text.DataAt(i);
        const bool space = CharCaseTable::IsSpace(c);
        // From the end of the text the last character counts as part of a word.
        if (!seenWord && (IsWordChar(c) || (position == text.Length() && i == position - 1 && !space)))
            seenWord = true;
        else if (seenWord && space)
            return i + 1;
    }
    return 0;
}

void TextBox::DeleteSelection()
{
    if (selectionLength == 0)
        return;
    text.Erase(anchor, selectionLength);
    if (selectionLength < 0)
    {
        caret = std::min(caret, text.Length());
        anchor = std::min(caret, text.Length());
    }
    caret = anchor;
    selectionLength = 0;
}

// Code 8 and space are never typed here. A selection is removed first, even when the text is full;
// the character then goes in at anchor only below maxLength.
void TextBox::OnChar(int32_t code, int32_t)
{
    if (code == 8 || code == 32 || !Accepted(code))
        return;
    DeleteSelection();
    if (text.Length() < maxLength)
    {
        const PoolWString typed = InsertAt(text, anchor, char16_t(code));
        anchor += 1;
        caret = anchor;
        SetText(typed);
        blinkTime = 0.0f;
    }
}

// With key 16 held the anchor stays and the selection stretches to the caret; otherwise the
// selection collapses onto the caret.
void TextBox::Select()
{
    selectionLength = caret - anchor;
    if (KeyStateTable[16] == 0)
    {
        anchor = caret;
        selectionLength = 0;
    }
}

void TextBox::OnKeyDown(int32_t key, int32_t flags)
{
    const bool ctrl = KeyStateTable[17] != 0;
    switch (key)
    {
    // Removes the selection, or the character before the anchor while moving both ends back.
    // SetText then relays out and notifies onChange.
    case 8:
        if (!text.IsEmpty())
        {
            if (selectionLength != 0)
            {
                DeleteSelection();
            }
            else if (anchor > 0)
            {
                text.Erase(anchor - 1, 1);
                anchor -= 1;
                caret -= 1;
            }
            SetText(PoolWString(text));
        }
        // Resetting blinkTime shows the caret fully at once: (sin(0 + π/2) + 1) / 2 = 1.
        blinkTime = 0.0f;
        break;
    case 35:
        caret = text.Length();
        Select();
        blinkTime = 0.0f;
        break;
    case 36:
        caret = 0;
        Select();
        blinkTime = 0.0f;
        break;
    case 37:
        caret = ctrl ? PrevWordStart(caret) : std::max(caret - 1, 0);
        Select();
        blinkTime = 0.0f;
        break;
    case 39:
        caret = ctrl ? NextWordStart(caret) : std::min(caret + 1, text.Length());
        Select();
        blinkTime = 0.0f;
        break;
    case 46:
        if (!text.IsEmpty())
        {
            if (selectionLength != 0)
                DeleteSelection();
            else if (anchor < text.Length())
                text.Erase(anchor, 1);
            SetText(PoolWString(text));
        }
        blinkTime = 0.0f;
        break;
    default:
        break;
    }
    // keyCallback gets every key, handled or not.
    keyCallback.Invoke(key, flags);
}

void TextBox::OnMouseDown(const FloatPoint& point, int32_t)
{
    // A click puts both ends on the same position; OnMouseMove then moves only the caret,
    // stretching the selection from this anchor.
    caret = anchor = GetIndexAtX(point);
    selectionLength = 0;
    blinkTime = 0.0f;
}

void TextBox::OnMouseMove(const FloatPoint& point, int32_t)
{
    caret = GetIndexAtX(point);
    selectionLength = caret - anchor;
}

// Selects the word around the caret. Example: "ab cd" with both ends at 1 gives caret 3 - 1 = 2
// and anchor 0, selecting "ab".
void TextBox::OnDoubleClick(const FloatPoint&)
{
    caret = NextWordStart(caret);
    anchor = PrevWordStart(anchor);
    if (caret != text.Length())
        caret -= 1;
    selectionLength = caret - anchor;
}

// GetCharX ignores the centring offset. When the caret passes the width, scroll puts it at the
// right edge. Example: width 100, scroll 0 and caret x 130 give scroll -30.
void TextBox::Update(float dt)
{
    blinkTime += dt;
    float cx = GetCharX(caret);
    if (cx < 0.0f)
    {
        scroll = 0;
        cx = GetCharX(caret);
    }
    if (cx > width)
        scroll = int32_t(width - (cx - float(scroll)));
}

void TextBox::Draw(RenderQueue& queue)
{
    DrawFieldFrame(queue, corner, border, background, FloatRect{x, y, width, height});

    const FormattedText* layout = formattedText.Get();
    const float tw = layout != nullptr ? float(layout->width) : 0.0f;
    const float th = layout != nullptr ? float(layout->height) : 0.0f;
    // ox and oy centre the text; the selection fill is clipped to the box, and selected glyphs are
    // drawn white over the black fill.
    const float ox = RoundHalfDown((width - tw) / 2.0f), oy = RoundHalfDown((height - th) / 2.0f);
    const int32_t selStart = std::min(anchor, caret);
    const int32_t selCount = std::abs(selectionLength);
    if (selCount > 0)
    {
        const float left = std::max(x, x + ox + GetCharX(selStart));
        const float rightEdge = std::min(x + width, x + ox + GetCharX(selStart + selCount));
        const float topEdge = std::max(y, y + oy);
        const float bottom = std::min(y + height, y + oy + th);
        if (rightEdge >= left && bottom >= topEdge)
            FillRect(queue, FloatRect{left, topEdge, rightEdge - left, bottom - topEdge}, kBlack);
    }
    if (layout != nullptr)
        for (int32_t i = 0; i < layout->GlyphCount(); ++i)
        {
            const FormattedGlyph& g = layout->glyphs.ItemAt(i);
            const float gx = float(scroll) + ox + float(g.x);
            // Glyphs lying wholly outside 0 to width are skipped.
            if (gx + float(g.w) < 0.0f || gx > width)
                continue;
            const bool selected = i >= selStart && i < selStart + selCount;
            queue.DrawGlyphAtInt(formattedText, i,
                                 IntPoint{int32_t(x) + scroll + int32_t(ox), int32_t(y) + int32_t(oy)},
                                 selected ? kWhite : kBlack);
        }
    // The caret shows only while this box holds the focus. Its alpha follows (sin(5t + π/2) + 1) /
    // 2: full at 0, clear near 0.63 s, repeating about every 1.26 s.
    if (gGame != nullptr && gGame->focusObject.Slot() == ownHandle && ownHandle > 0)
    {
        const FontRef font = DefaultFont();
        const float lineHeight = font ? float(font->lineHeight) : 0.0f;
        const float blink = (mathSin(blinkTime * 5.0f + kHalfPi) + 1.0f) / 2.0f;
        FillRect(queue, FloatRect{x + GetCharX(caret) - 1.0f + ox, y + oy, 2.0f, lineHeight},
                 Color{{0, 0, 0, uint8_t(int32_t(blink * 255.0f))}});
    }
}
} // namespace Game

Handle<Game::TextBox> CreateTextBox()
{
    return CreateObject<Game::TextBox>();
}

Handle<Game::TextBox> CreateNameTextBox()
{
    return CreateTextBox();
}
