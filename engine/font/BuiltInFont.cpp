/*
 * Builds the debug font's description in code and draws debug text with it. Load lays the
 * printable ASCII codes out in two rows of the texture from a width table, then loads the texture.
 * appDrawDebugText converts UTF-8 to UTF-16 for appDrawDebugTextW, which measures the text,
 * darkens a box behind it and draws it.
 */
#include "engine/font/BuiltInFont.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Encoding.h"
#include "engine/app/MemAlloc.h"

#include <climits>

namespace
{

// Advances of codes 32 to 126.
constexpr int8_t kWidths[95] = {
    5,  6,  7,  11, 11, 11, 12, 4,  6,  6,  8,  13, 6,  10, 6,  9,  // 32-47
    11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 6,  6,  13, 13, 13, 7,  // 48-63
    14, 12, 10, 12, 12, 9,  9,  12, 12, 5,  10, 11, 9,  14, 12, 13, // 64-79
    9,  13, 11, 9,  11, 12, 11, 14, 11, 11, 10, 6,  9,  6,  11, 9,  // 80-95
    10, 9,  11, 9,  11, 9,  7,  11, 10, 5,  10, 10, 5,  15, 10, 10, // 96-111
    11, 11, 7,  9,  7,  10, 9,  13, 10, 9,  10, 6,  7,  6,  11,     // 112-126
};

constexpr int kFirstCode = 32;
constexpr int kSecondRowCode = 83;
constexpr int kRowHeight = 25;

} // namespace

CBuiltInFont::CBuiltInFont()
{
    // The singleton holds this reference, and the destructor gives it back.
    AddRef();
    quality = SpriteQuality;
    Load(quality);
}

CBuiltInFont::~CBuiltInFont()
{
    Release();
}

void CBuiltInFont::Load(int)
{
    name = "kqengine";
    number = 95;
    biggest = 126;
    lineSpacing = 20;
    spacing = 1;
    states = false;
    Texture texture;
    texture.name = "kqengine0.xpm";
    texture.width = 512;
    texture.height = 64;
    textures.assign(1, texture);

    glyphs.assign(size_t(biggest) + 1, Glyph());
    int x = 0;
    // Codes 32 to 82 run along the top row from x 0, and code 83 restarts at x 0 on the row at y
    // 25. So '!' (33) sits at x 5, after the space's width of 5, and 'T' (84) sits at x 9, after
    // the 9 of 'S'.
    for (int code = kFirstCode; code <= biggest; ++code)
    {
        if (code == kSecondRowCode)
            x = 0;
        Glyph& g = glyphs[size_t(code)];
        g.width = kWidths[code - kFirstCode];
        g.height = kRowHeight;
        g.x = x;
        g.y = code < kSecondRowCode ? 0 : kRowHeight;
        if (code == 'J' || code == 'j')
            g.left = g.right = -2;
        x += g.width;
    }
    LoadTexture(0);
    loaded = true;
}

void CBuiltInFont::LoadTexture(int index)
{
    // An index out of range or a texture already loaded is left alone, so calling this again costs
    // nothing.
    if (index < 0 || size_t(index) >= textures.size() || textures[size_t(index)].normal)
        return;
    // No file is read: the image loader knows this one name as the built-in picture.
    textures[size_t(index)].normal = fontLoadImage(textures[size_t(index)].name.c_str(), quality);
}

void appDrawDebugText(const char* text, int x, int y, uint32_t colour, int hAlign, int vAlign)
{
    char16_t* wide = nullptr;
    if (!text || !strUtf8ToWide(&wide, text) || !wide)
        return;
    appDrawDebugTextW(wide, x, y, colour, hAlign, vAlign);
    memFree(wide);
}

void appDrawDebugTextW(const char16_t* text, int x, int y, uint32_t colour, int hAlign, int vAlign)
{
    if (!text)
        return;
    CBuiltInFont* font = CBuiltInFont::GetInstance();
    int width = fontGetTextWidth(font, text, INT_MAX);
    int height = fontGetHeight(font);
    // A negative alignment anchors at the left or top, 0 centres, and a positive one anchors at
    // the right or bottom. The box reaches 2 pixels past the text on each side: centred at x 100
    // with a width of 40, it runs from 78 to 122.
    int bx = hAlign < 0 ? x : (hAlign == 0 ? x - width / 2 : x - width);
    int by = vAlign < 0 ? y : (vAlign == 0 ? y - height / 2 : y - height);
    grFillRect(bx - 2, by - 2, bx + width + 2, by + height + 2, 0xB4000000u);
    // The unadjusted x and y go in with the same alignments, so fontDrawText makes the same shift
    // and the text lands on the box.
    fontDrawText(grMakePreset(4, 4, 1, 0x65), font, float(x), float(y), 1.0f, 1.0f, text, colour,
                 FONT_STATE_NORMAL, hAlign, vAlign);
}
