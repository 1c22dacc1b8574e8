// Measuring and drawing text with engine fonts.

#include "engine/font/FontFH.h"
#include "engine/font/GraphFont.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/config/Ini.h"

#include <climits>
#include <cmath>

namespace
{

constexpr int kWholeText = INT_MAX;

void reportMissing(int code)
{
    appVerbosePrint(2, "Glyph was not found for code %d\n", code);
}

// The scaled text width is subtracted in full for right alignment and by half for centring. The
// rounded, scaled line spacing is subtracted the same way, and then half a spacing on each axis.
// With a width of 40, sx 2 and hAlign 0, x moves left by 40. A pressed state draws one pixel
// lower.
void drawBitmapText(const BlendPreset& preset, cFontNG* font, float x, float y, float sx, float sy,
                    const char16_t* text, uint32_t colour, int state, int hAlign, int vAlign)
{
    if (state == FONT_STATE_PRESSED)
        y += 1.0f;
    if (hAlign != 0)
        x -= hAlign > 0 ? font->GetTextWidthW(text, kWholeText) * sx : 0.0f;
    else
        x -= font->GetTextWidthW(text, kWholeText) * sx * 0.5f;
    int line = int(std::lround(font->lineSpacing * sy));
    if (vAlign == 0)
        y -= float(line / 2);
    else if (vAlign > 0)
        y -= float(line);
    x -= font->spacing * sx * 0.5f;
    y -= font->spacing * sy * 0.5f;

    for (const char16_t* p = text; *p; ++p)
    {
        int code = *p;
        // Code 173, the soft hyphen, is never drawn and adds no advance.
        if (code == 173)
            continue;
        const cFontNG::Glyph& g = font->GlyphOf(code);
        // A glyph with zero left, width and right counts as missing: it is reported and moves the
        // pen nowhere.
        if (g.left == 0 && g.width == 0 && g.right == 0)
        {
            reportMissing(code);
            continue;
        }
        // The image is chosen per texture and state, so a state without an image still advances
        // the pen.
        if (CBaseSprite* image = font->ImageFor(g.texture, state))
            grDrawSprite(preset, x + g.left * sx, y - g.yOffset * sy, g.width * sx, g.height * sy, image, g.x,
                         g.y, g.width, g.height, colour, 0);
        x += float(cFontNG::glyphAdvance(g, font->spacing)) * sx;
    }
}

// Maps a button state to a texture row. With one row, every state uses row 0. With two, bit 1 of
// the state chooses, so state 2 gives row 1. With three, states 1 to 3 give rows 0 to 2 and any
// other state gives 0. With more, the low two bits choose.
int stateRow(int rows, int state)
{
    switch (rows)
    {
    case 1:
        return 0;
    case 2:
        return (state >> 1) & 1;
    case 3:
        return state >= 1 && state <= 3 ? state - 1 : 0;
    default:
        return state & 3;
    }
}

void drawSpriteText(const BlendPreset& preset, cWrappedFontFH* font, float x, float y, float sx, float sy,
                    const char16_t* text, uint32_t colour, int state, int hAlign, int vAlign)
{
    cFontFH* sprite = font->Sprite();
    if (!sprite)
        return;
    sprite->EnsureLoaded();
    int row = stateRow(sprite->StateRows(), state);
    if (hAlign != 0)
        x -= hAlign > 0 ? float(fontGetTextWidth(font, text, kWholeText)) * sx : 0.0f;
    else
        x -= float(fontGetTextWidth(font, text, kWholeText)) * sx * 0.5f;
    if (state == FONT_STATE_PRESSED)
        y += 1.0f;
    int line = int(std::lround(sprite->lineHeight * sy));
    if (vAlign > 0)
        y -= float(line);
    else if (vAlign == 0)
        y += float(line / -2);

    for (const char16_t* p = text; *p; ++p)
    {
        int code = *p;
        if (code == 173)
            continue;
        int width = font->GetGlyphWidth(code);
        // Control codes, and a space with no width of its own, advance by the sprite's space width
        // and draw nothing.
        if (code < 32 || (code == ' ' && width == 0))
        {
            x += sprite->spaceWidth * sx;
            continue;
        }
        float left = font->GetGlyphLeft(code), right = font->GetGlyphRight(code);
        // A missing glyph is reported but still passed to the draw call, with a width of 0.
        if (left == 0.0f && width == 0 && right == 0.0f)
            reportMissing(code);
        // Each state row lies lineHeight below the previous one, so row 2 of a font with
        // lineHeight 20 samples 40 pixels below the glyph's own y.
        grDrawSprite(preset, x + left * sx, y, width * sx, float(line), sprite, font->GetGlyphX(code),
                     font->GetGlyphY(code) + row * sprite->lineHeight, width, sprite->lineHeight, colour, 0);
        x += (left + float(width) + right) * sx;
    }
}

} // namespace

void fontDrawText(const BlendPreset& preset, CGraphFont* font, float x, float y, float scaleX, float scaleY,
                  const char16_t* text, uint32_t colour, int state, int hAlign, int vAlign)
{
    if (!font || !text || scaleX == 0.0f || scaleY == 0.0f)
        return;
    if (font->IsBitmapFont())
        drawBitmapText(preset, static_cast<cFontNG*>(font), x, y, scaleX, scaleY, text, colour, state, hAlign,
                       vAlign);
    else
        drawSpriteText(preset, static_cast<cWrappedFontFH*>(font), x, y, scaleX, scaleY, text, colour, state,
                       hAlign, vAlign);
}

int fontGetTextWidth(CGraphFont* font, const char16_t* text, int maxChars)
{
    return font ? fontWholeWidth(font->GetTextWidthW(text, maxChars)) : 0;
}

int fontWholeWidth(float width)
{
    // The comparison is false only for NaN, which counts as 0. Values beyond the int range
    // saturate, so 3e9 gives INT_MAX.
    if (width != width)
        return 0;
    return width >= 2147483648.0f ? INT_MAX : (width <= -2147483648.0f ? INT_MIN : int(width));
}

int fontGetHeight(CGraphFont* font)
{
    return font ? font->GetLineSpacing() : 0;
}
