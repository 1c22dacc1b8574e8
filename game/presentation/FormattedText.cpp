/*
 * Lays a 16-bit text out with a font, adding one glyph per code unit, so glyph k belongs to text
 * unit k and the final count equals the text's length. The constructor picks the one-line or the
 * wrapped layout. Both walk a 64-bit pen through AppendGlyph and leave the text's width and
 * height. Page rectangles and the image are filled in only by GetGlyph, on each call.
 */
#include "game/presentation/FormattedText.h"

#include "core/Maths.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>

namespace
{
// Pens are summed in 64 bits so that absurd font metrics cannot overflow; results are stored
// saturated.
int32_t Saturate(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Glyph indices of one word recorded for justifying: start is its first glyph and end is the blank
// that closed it, so each range includes one trailing blank.
struct WordRange
{
    int32_t start;
    int32_t end;
};
} // namespace

namespace Game
{
FormattedText::FormattedText(const PoolWString& text, FontRef fontRef, int32_t limit, bool justify)
    // The array's growth step is one byte; the list is reserved once and never grows.
    : glyphs(uint8_t(std::clamp(text.Length(), 1, 255))), font(fontRef)
{
    glyphs.Reserve(text.Length());
    // Without a font (its file missing) the text lays out as nothing.
    if (!font)
        return;
    if (limit < 0)
        LayoutLine(text);
    else
        LayoutWrapped(text, limit, justify);
}

void FormattedText::AppendGlyph(const FontSymbol& symbol, int64_t pen, int32_t lineY)
{
    FormattedGlyph glyph;
    glyph.symbol = symbol;
    // The glyph's left edge sits offsetLeft before the pen: a pen of 40 with offsetLeft 3 gives x
    // 37.
    glyph.x = Saturate(pen - symbol.offsetLeft);
    glyph.y = lineY;
    glyph.w = symbol.width;
    glyph.h = symbol.height;
    glyphs.Append(glyph);
}

void FormattedText::LayoutLine(const PoolWString& text)
{
    int64_t pen = 0;
    for (int32_t i = 0; i < text.Length(); ++i)
    {
        const FontSymbol& s = font->GetSymbol(*text.DataAt(i));
        AppendGlyph(s, pen, 0);
        // The advance is width minus offsetRight: width 10 and offsetRight 2 move the pen by 8,
        // whatever offsetLeft is.
        pen += int64_t(s.width) - s.offsetRight;
    }
    width = Saturate(pen);
    height = font->lineHeight;
}

void FormattedText::LayoutWrapped(const PoolWString& text, int32_t limit, bool justify)
{
    const int32_t lineHeight = font->lineHeight;
    int64_t pen = 0;
    int64_t lineY = 0;
    int64_t maxWidth = 0;
    // wordStart is the current word's first unit, and blankRunStart is the first blank after it
    // (-1 while inside the word). lastMovedWord is the word already carried to a new line, so a
    // word wider than the limit moves once and is then split where it overflows.
    int32_t wordStart = -1;
    int32_t blankRunStart = -1;
    int32_t lastBlank = -1;
    int32_t lastMovedWord = -1;
    PoolArray<WordRange> words(16);

    for (int32_t i = 0; i < text.Length(); ++i)
    {
        const FontSymbol& s = font->GetSymbol(*text.DataAt(i));
        AppendGlyph(s, pen, Saturate(lineY));
        if (s.IsBlank())
        {
            lastBlank = i;
            if (wordStart >= 0 && blankRunStart < 0)
            {
                blankRunStart = i;
                if (justify)
                    words.Append(WordRange{wordStart, i});
            }
        }
        else if (lastBlank + 1 == i)
        {
            wordStart = i;
            blankRunStart = -1;
        }
        pen += int64_t(s.width) - s.offsetRight;

        // Reaching the limit is enough to break: with limit 100, a pen of 95 plus an advance of 5
        // breaks.
        if (pen >= limit)
        {
            // Only a word still being written is moved. A blank that overflows just ends the line,
            // and so does a second overflow of an already moved word.
            if (blankRunStart < 0 && wordStart >= 0 && wordStart != lastMovedWord)
            {
                // The word that overflows is laid out again from its start on the next line, once.
                for (int32_t k = i - wordStart + 1; k > 0; --k)
                    glyphs.RemoveAt(glyphs.Count() - 1);
                // Glyphs wordStart..i are dropped and the loop resumes at wordStart with the pen
                // reset below, so glyph and text indices stay equal.
                i = wordStart - 1;
                lastMovedWord = wordStart;
            }
            lineY += lineHeight;
            pen = 0;
            if (justify)
            {
                if (words.Count() > 1)
                {
                    // The space between the last recorded word's closing blank and the limit is
                    // shared out: with 16 spare and 3 words the step is 8, so word 1 moves by 8,
                    // word 2 by 16, and word 0 stays. Each shift is rounded by RoundHalfDown.
                    const FormattedGlyph& last = glyphs.At(words.At(words.Count() - 1).end);
                    const int64_t spare = int64_t(limit) - (int64_t(last.x) + last.w);
                    const float step = float(spare) / float(words.Count() - 1);
                    for (int32_t j = 1; j < words.Count(); ++j)
                    {
                        const WordRange range = words.At(j);
                        for (int32_t k = range.start; k <= range.end; ++k)
                        {
                            FormattedGlyph& g = glyphs.At(k);
                            g.x = Saturate(int64_t(RoundHalfDown(float(j) * step + float(g.x))));
                        }
                    }
                }
                // Cleared at each break, so a range never spans two lines; the words of the final
                // line are never spread.
                words.Clear();
            }
        }
        // A pen that reached the limit was reset above, so only pens below the limit count towards
        // the width.
        maxWidth = std::max(maxWidth, pen);
    }
    width = Saturate(maxWidth);
    height = Saturate(int64_t(lineHeight) + lineY);
}

GlyphRect FormattedText::GetGlyphRect(int32_t index) const
{
    const FormattedGlyph& glyph = glyphs.At(index);
    return GlyphRect{glyph.x, glyph.y, glyph.w, glyph.h};
}

FormattedGlyph& FormattedText::GetGlyph(int32_t index)
{
    FormattedGlyph& glyph = glyphs.At(index);
    // Drawing resolves glyphs through the frame atlas, which exists from then on.
    if (gRenderQueue)
        GetFrameAtlas();
    // Filled afresh on every call from the stored symbol and the font's current page; GetGlyphRect
    // never sets these.
    glyph.textureRect[0] = glyph.symbol.textureLeft;
    glyph.textureRect[1] = glyph.symbol.textureTop;
    glyph.textureRect[2] = glyph.symbol.textureWidth;
    glyph.textureRect[3] = glyph.symbol.textureHeight;
    glyph.image = font->image;
    return glyph;
}
} // namespace Game

Handle<Game::FormattedText> CreateFormattedText(const PoolWString& text, FontRef font)
{
    return CreateObject<Game::FormattedText>(text, font, -1, false);
}

Handle<Game::FormattedText> CreateWrappedFormattedText(const PoolWString& text, FontRef font, int32_t width)
{
    return CreateObject<Game::FormattedText>(text, font, width, false);
}

Handle<Game::FormattedText> CreateFormattedTextFromHandle(FontRef font, const PoolWString& text, int32_t width,
                                                          bool justify)
{
    return CreateObject<Game::FormattedText>(text, font, width, justify);
}
