#pragma once
// Glyphs drawn from a TrueType file, for the sample data's fonts and the names on its pictures.

#include "testkit/GameFontWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testkit
{
// One glyph's ink: coverage 0-255 per pixel, row by row, placed relative to the pen on the baseline.
struct GlyphInk
{
    int width = 0;
    int height = 0;
    // From the pen to the ink's left edge, and from the baseline to its top (negative: above).
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

class Typeface
{
public:
    Typeface();
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // Reads the file; false with a message naming it when it cannot be read or holds no typeface.
    bool Load(const std::string& path, std::string& error);

    bool HasGlyph(int code) const;
    GlyphInk Glyph(int code, float pixelHeight) const;
    // Above and below the baseline, in whole pixels, both positive.
    int Ascent(float pixelHeight) const;
    int Descent(float pixelHeight) const;

private:
    struct Font;
    std::unique_ptr<Font> font_;
};

enum class TypefaceStyle
{
    Sans,
    SansBold,
    Serif,
    SerifBold,
};

// The file of a style in the system's DejaVu package (fonts-dejavu-core), where the build found it.
std::string TypefacePath(TypefaceStyle style);

// The style's typeface, read once per process and shared; null with a message naming the missing
// file and the package that holds it.
const Typeface* SampleTypeface(TypefaceStyle style, std::string& error);

// A game font drawn from a typeface: white glyphs whose alpha is the ink, each in a cell one line
// high with the ink on the line's baseline, packed in rows on one page of power-of-two sides.
struct TypefaceGameFont
{
    int maximumSymbolIndex = 0;
    std::vector<GameFontSymbol> symbols;
    int lineHeight = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    // RGBA, row by row, and the same as a PNG file.
    std::vector<uint8_t> pixels;
    std::vector<unsigned char> png;
};

// The printable ASCII and Latin-1 codes (32-126, 160-255) the typeface has, at the pixel height. One
// drawing per style and height per process, shared; null with a message when the typeface is missing.
const TypefaceGameFont* SampleGameFont(TypefaceStyle style, int pixelHeight, std::string& error);

// The same glyphs as an engine font (".fxml"), the one kind the engine draws the comics' words
// with: one texture, the page image named `pageName` beside the description, each glyph drawn
// from its cell and advancing the pen as the game font does.
std::string EngineFontXml(const TypefaceGameFont& font, const std::string& pageName);
} // namespace testkit
