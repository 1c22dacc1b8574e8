/*
 * Fits text into a box drawn with a graph font. WrapText splits paragraphs at "<>". WrapParagraph
 * picks a line count, and FillBox fills that many lines from the words, lowering the scale passed
 * by reference. LayoutTextBox places the lines around the box centre and cuts them for a partial
 * reveal, and DrawTextBox draws them under a rotated, translated transform. The returned flag is 0
 * whenever the scale fell below 1.
 */
#include "game/presentation/GlobalTextDraw.h"

#include "core/Maths.h"
#include "core/Matrix.h"
#include "engine/font/GraphFont.h"
#include "engine/render/Transform.h"
#include "game/presentation/WideStrings.h"

#include <algorithm>
#include <climits>

namespace
{
// A float count into int without leaving its range (NaN counts as 0).
int32_t ToCount(double value)
{
    // !(value > INT_MIN) catches NaN as well as values at or below INT_MIN. In range, the cast
    // truncates toward zero, so -2.7 gives -2.
    if (!(value > double(INT_MIN)))
        return value != value ? 0 : INT_MIN;
    if (value >= double(INT_MAX))
        return INT_MAX;
    return int32_t(value);
}

float Width(CGraphFont* font, const std::u16string& text)
{
    return GlobalTextWidth(font, text.c_str());
}

// Words at blanks; a word that a blank follows keeps one, runs of blanks count as one.
std::vector<std::u16string> SplitWords(const char16_t* text)
{
    std::vector<std::u16string> words;
    const char16_t* rest = text;
    while (true)
    {
        const int32_t blank = WideStrFind(rest, u" ");
        if (blank < 0)
        {
            if (rest[0] != 0)
                words.emplace_back(rest);
            return words;
        }
        if (blank > 0)
            words.emplace_back(std::u16string(rest, size_t(blank)) + u" ");
        rest += blank + 1;
    }
}

// Fills `count` lines from the front of the words: each but the last takes words while their scaled
// widths stay within the target, and the next one as well when more than half of it fits.
void FillLines(std::vector<std::u16string>& words, int32_t count, float target, float scale, CGraphFont* font,
               std::vector<std::u16string>& lines)
{
    size_t next = 0;
    // Lines after the words run out would stay empty and are not added.
    for (int32_t n = 0; n < count && next < words.size(); ++n)
    {
        std::u16string line;
        if (n == count - 1)
        {
            for (; next < words.size(); ++next)
                line += words[next];
        }
        else
        {
            float sum = 0.0f;
            while (next < words.size())
            {
                const float width = Width(font, words[next]) * scale;
                if (sum + width <= target)
                {
                    sum += width;
                    line += words[next++];
                    continue;
                }
                // With target 100 and sum 70, a word of 50 is taken (30 > 25) and overflows the
                // line; a word of 70 is not (30 > 35 fails).
                if (target - sum > width * 0.5f)
                    line += words[next++];
                break;
            }
        }
        // A first word wider than twice the target leaves the line empty. That line is skipped but
        // still uses one of the count, which pushes the word towards the last line, where every
        // remaining word goes.
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    words.erase(words.begin(), words.begin() + std::ptrdiff_t(next));
}

// Scales down until the widest line fits the box width.
void ShrinkToWidth(const std::vector<std::u16string>& lines, CGraphFont* font, float w, float& scale)
{
    for (const std::u16string& line : lines)
    {
        const float width = Width(font, line);
        // The unscaled width times the scale is compared with w: with w 200, a line of 250 at
        // scale 1 sets the scale to 0.8.
        if (w < width * scale)
            scale = w / width;
    }
}

// The lines of `count`, scale limited by the box, filled and shrunk.
void FillBox(std::vector<std::u16string>& words, int32_t count, float textWidth, float fontHeight, float w, float h,
             float& scale, CGraphFont* font, std::vector<std::u16string>& lines)
{
    // With count 3, fontHeight 20, h 50, w 100 and textWidth 250, the cap is min(50 / 60, 300 /
    // 250) = min(0.833, 1.2) = 0.833.
    const float fitScale = std::min(h / (float(count) * fontHeight), float(count) * w / textWidth);
    scale = std::min(scale, fitScale);
    // Each line aims at its share of the text's width in scaled units, here 250 / 3 × 0.833 ≈
    // 69.4. Lines that still end wider are caught by ShrinkToWidth.
    const float target = std::min(textWidth / float(count), textWidth) * scale;
    std::vector<std::u16string> added;
    FillLines(words, count, target, scale, font, added);
    ShrinkToWidth(added, font, w, scale);
    lines.insert(lines.end(), added.begin(), added.end());
}

bool Usable(CGraphFont* font, const char16_t* text, float w, float h)
{
    return font && text && text[0] != 0 && w > 0.00001f && h > 0.00001f;
}
} // namespace

float GlobalTextWidth(CGraphFont* font, const char16_t* text)
{
    if (!font)
        return 0.0f;
    return float(fontGetTextWidth(font, text, INT_MAX));
}

float GlobalTextHeight(CGraphFont* font)
{
    if (!font)
        return 0.0f;
    return float(fontGetHeight(font));
}

int32_t WrapParagraph(const char16_t* text, std::vector<std::u16string>& lines, float& scale, CGraphFont* font,
                      float w, float h)
{
    if (!Usable(font, text, w, h))
        return 0;
    int32_t fits = 1;
    std::vector<std::u16string> words = SplitWords(text);
    const float textWidth = GlobalTextWidth(font, text);
    const float fontHeight = GlobalTextHeight(font);
    const int32_t maxLines = ToCount(mathFloor(h / fontHeight));
    // The count first assumes lines filled to 80% of w. If that needs more than maxLines - 1
    // lines, full lines are tried, and needing more than maxLines marks a misfit. With textWidth
    // 500, w 200, h 60 and fontHeight 20: maxLines is 3, ceil(3.125) = 4 > 2, then ceil(2.5) = 3
    // fits.
    int32_t count = ToCount(mathCeil(textWidth / (w * 0.8f)));
    if (count > maxLines - 1)
    {
        count = ToCount(mathCeil(textWidth / w));
        if (count > maxLines)
            fits = 0;
    }
    count = std::max(count, 1);
    FillBox(words, count, textWidth, fontHeight, w, h, scale, font, lines);
    // Even a fitting count returns 0 once the scale, including the one passed in, is below 1.
    return scale >= 1.0f ? fits : 0;
}

int32_t WrapText(const char16_t* text, std::vector<std::u16string>& lines, float& scale, CGraphFont* font, float w,
                 float h, float fitFactor)
{
    lines.clear();
    if (!text)
        return 0;
    // Each paragraph is sized against the whole box on its own copy of the scale, so the caller's
    // scale stays as passed. Empty paragraphs add no lines, and the flag is 1 only if every
    // paragraph returned 1.
    if (WideStrFind(text, u"<>") >= 0)
    {
        int32_t fits = 1;
        const char16_t* rest = text;
        while (true)
        {
            const int32_t separator = WideStrFind(rest, u"<>");
            const std::u16string paragraph = separator < 0 ? std::u16string(rest) : std::u16string(rest, size_t(separator));
            if (!paragraph.empty())
            {
                std::vector<std::u16string> own;
                float paragraphScale = scale;
                fits &= WrapParagraph(paragraph.c_str(), own, paragraphScale, font, w, h);
                lines.insert(lines.end(), own.begin(), own.end());
            }
            if (separator < 0)
                return fits;
            rest += separator + 2;
        }
    }
    const int32_t fits = WrapParagraph(text, lines, scale, font, w, h);
    if (fits || !Usable(font, text, w, h))
        return fits;

    // Too much for the box at full scale: as many lines as the area suggests.
    lines.clear();
    std::vector<std::u16string> words = SplitWords(text);
    const float textWidth = GlobalTextWidth(font, text);
    const float fontHeight = GlobalTextHeight(font);
    // count lines of textWidth / count each match the box's shape when count² = textWidth × h /
    // (fontHeight × w), weighted by fitFactor. For example, 1000, 60, 20, 200 and 1 give sqrt(15)
    // ≈ 3.87, so 3 lines. The scale arrives already lowered by WrapParagraph.
    int32_t count = ToCount(mathSqrt(textWidth * fitFactor * h / (fontHeight * w)));
    count = std::max(std::min(count, int32_t(words.size())), 1);
    FillBox(words, count, textWidth, fontHeight, w, h, scale, font, lines);
    return scale >= 1.0f ? 1 : 0;
}

std::vector<TextBoxLine> LayoutTextBox(CGraphFont* font, const char16_t* text, float w, float h, float scale,
                                       int32_t hAlign, int32_t vAlign, bool wrap, float reveal, float fitFactor)
{
    std::vector<TextBoxLine> out;
    if (!font || !text || !(w > 0.0f) || !(h > 0.0f))
        return out;
    // Positions are relative to the box centre. hAlign below 0 anchors at the left edge, above 0
    // at the right, else at the centre, and the same hAlign is passed to the draw call.
    const float anchor = hAlign < 0 ? -w / 2 : hAlign > 0 ? w / 2 : 0.0f;
    const float fontHeight = GlobalTextHeight(font);
    if (!wrap)
    {
        float s = scale;
        const float width = GlobalTextWidth(font, text);
        if (width * s > w)
            s = w / width;
        if (fontHeight * s > h)
            s = h / fontHeight;
        const float lineHeight = fontHeight * s;
        const float y = vAlign < 0 ? -h / 2 : vAlign > 0 ? h / 2 - lineHeight : -lineHeight / 2;
        std::u16string shown(text);
        if (reveal < 1.0f)
        {
            const int32_t length = int32_t(shown.size());
            // Keeps the first length × reveal units, truncated and clamped: 10 units at 0.35 keep
            // 3, and a negative reveal keeps none.
            shown.resize(size_t(std::clamp(ToCount(double(float(length) * reveal)), 0, length)));
        }
        if (!shown.empty())
            out.push_back({std::move(shown), anchor, y, s});
        return out;
    }

    std::vector<std::u16string> lines;
    float s = scale;
    WrapText(text, lines, s, font, w, h, fitFactor);
    const int32_t n = int32_t(lines.size());
    if (n == 0)
        return out;
    const float lineHeight = fontHeight * s;
    // y is the first line's position and each next line is lineHeight further on; vAlign above 0
    // ends the block at h / 2, and 0 centres it.
    float y = vAlign < 0 ? -h / 2 : vAlign > 0 ? h / 2 - float(n) * lineHeight : -float(n) * lineHeight / 2;
    int32_t budget = INT_MAX;
    if (reveal < 1.0f)
    {
        int32_t total = 0;
        for (const std::u16string& line : lines)
            total += int32_t(line.size());
        // One budget runs across all lines: lines of 5 and 4 units at reveal 0.6 give a budget of
        // 5, so the first shows whole and the second is dropped.
        budget = std::clamp(ToCount(double(float(total) * reveal)), 0, total);
    }
    for (std::u16string& line : lines)
    {
        if (budget <= 0)
            break;
        if (int32_t(line.size()) > budget)
            line.resize(size_t(budget));
        budget -= int32_t(line.size());
        out.push_back({std::move(line), anchor, y, s});
        y += lineHeight;
    }
    return out;
}

void DrawTextBox(CGraphFont* font, const char16_t* text, float centreX, float centreY, float w, float h,
                 float scale, const DrawState& state, const Color& colour, int32_t hAlign, int32_t vAlign,
                 bool wrap, float rotation, float reveal, float fitFactor)
{
    if (!font || !text || !(w > 0.0f) || !(h > 0.0f))
        return;
    grPushTransform();
    Matrix4 rotate = Matrix4::Identity();
    const float c = mathCos(rotation);
    const float s = mathSin(rotation);
    rotate.m[0][0] = c;
    rotate.m[0][1] = s;
    rotate.m[1][0] = -s;
    rotate.m[1][1] = c;
    // The centre-relative layout is drawn through this rotation and the move to the box centre;
    // the pop below restores the caller's transform.
    grMultTransform(MultiplyMatrix4(rotate, Matrix4::TranslationXYZ(centreX, centreY, 0.0f)));
    for (const TextBoxLine& line :
         LayoutTextBox(font, text, w, h, scale, hAlign, vAlign, wrap, reveal, fitFactor))
        DrawTextLine(font, line.text.c_str(), line.x, line.y, line.scale, state, colour, hAlign);
    grPopTransform();
}

void DrawTextLine(CGraphFont* font, const char16_t* text, float x, float y, float scale, const DrawState& state,
                  const Color& colour, int32_t hAlign)
{
    if (!font || !text)
        return;
    fontDrawText(state, font, float(ToCount(double(x))), float(ToCount(double(y))), scale, scale, text, PackArgb(colour), 0, hAlign,
                 -1);
}
