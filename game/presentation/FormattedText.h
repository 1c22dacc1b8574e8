#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/ImageResource.h"

#include <cstdint>

// One laid-out glyph: its symbol, its box relative to the text's top-left corner, and the page
// rectangle resolved for drawing by FormattedText::GetGlyph.
struct FormattedGlyph
{
    FontSymbol symbol;
    // left, top, width, height on the page; zero until resolved.
    float textureRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The page that textureRect refers to; none until resolved.
    ImageRef image;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

// A laid-out glyph's box relative to the text's top-left corner.
struct GlyphRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

namespace Game
{
// A 16-bit text laid out once with a bitmap font, on one line or wrapped at a width. The only line
// breaks are those of the wrapping: a line-feed unit is laid out like any other.
class FormattedText : public __BaseClass__
{
public:
    // width < 0 keeps one line; width >= 0 wraps at it, and justify then spreads the words of every
    // line that ends at a break.
    FormattedText(const PoolWString& text, FontRef font, int32_t width, bool justify);
    ~FormattedText() override = default;

    // The glyph with its page rectangle resolved for drawing now; a bad index throws the int 0.
    FormattedGlyph& GetGlyph(int32_t index);
    int32_t GlyphCount() const { return glyphs.Count(); }
    // The glyph's box; a bad index throws the int 0.
    GlyphRect GetGlyphRect(int32_t index) const;

    PoolArray<FormattedGlyph> glyphs;
    FontRef font;
    int32_t width = 0;
    int32_t height = 0;
    // Drawing effects, set by callers after layout.
    bool shadow = false;
    bool glow = false;
    int32_t outlineWidth = 0;
    Color outlineColour{{255, 255, 255, 255}};

private:
    void LayoutLine(const PoolWString& text);
    void LayoutWrapped(const PoolWString& text, int32_t limit, bool justify);
    void AppendGlyph(const FontSymbol& symbol, int64_t pen, int32_t lineY);
};
} // namespace Game

// A text laid out on one line, in its own block of the block manager.
Handle<Game::FormattedText> CreateFormattedText(const PoolWString& text, FontRef font);
// A text wrapped at the width, in its own block of the block manager.
Handle<Game::FormattedText> CreateWrappedFormattedText(const PoolWString& text, FontRef font, int32_t width);
// A text wrapped at the width, justified when the flag is set, in its own block.
Handle<Game::FormattedText> CreateFormattedTextFromHandle(FontRef font, const PoolWString& text, int32_t width,
                                                          bool justify);
