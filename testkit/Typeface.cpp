/*
 * Wraps stb_truetype to load a TrueType file and to render single code points as 8-bit coverage
 * bitmaps with their pixel metrics. It also turns a typeface-built game font into the engine's
 * font XML. Until Load succeeds, the other members give false, an empty glyph or zero.
 * SampleTypeface keeps one loaded Typeface per style for the rest of the process behind a mutex.
 * Callers share the returned pointer and never own it, and a failed load is retried on the next
 * call.
 */
#include "testkit/Typeface.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <mutex>

#ifndef VG_TYPEFACE_DIR
// Used when the build does not define the folder holding the sample typefaces.
#define VG_TYPEFACE_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace testkit
{
// The info refers into the byte buffer rather than copying it. Keeping both behind one unique_ptr
// means the buffer never moves while the info points at it.
struct Typeface::Font
{
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

Typeface::Typeface() = default;
Typeface::~Typeface() = default;

bool Typeface::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "the typeface " + path + " cannot be read";
        return false;
    }
    // Built aside and swapped in only on success, so a failed Load keeps any font loaded earlier.
    auto font = std::make_unique<Font>();
    font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    if (font->bytes.size() < 12 || offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset))
    {
        error = "the file " + path + " holds no TrueType typeface";
        return false;
    }
    font_ = std::move(font);
    return true;
}

bool Typeface::HasGlyph(int code) const
{
    // Glyph index 0 is the font's missing glyph, so a code the font lacks gives false.
    return font_ && stbtt_FindGlyphIndex(&font_->info, code) != 0;
}

GlyphInk Typeface::Glyph(int code, float pixelHeight) const
{
    GlyphInk ink;
    if (!font_)
        return ink;
    // Font units times this scale give pixels, with ascent minus descent spanning pixelHeight.
    const float scale = stbtt_ScaleForPixelHeight(&font_->info, pixelHeight);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font_->info, code, &advance, &bearing);
    // For example, an advance of 1233 units at a scale of 0.01 gives 12 pixels.
    ink.advance = int(std::lround(float(advance) * scale));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is measured from the pen on the baseline with y growing down, so top is negative for
    // ink above the baseline.
    stbtt_GetCodepointBitmapBox(&font_->info, code, scale, scale, &x0, &y0, &x1, &y1);
    ink.left = x0;
    ink.top = y0;
    ink.width = std::max(0, x1 - x0);
    ink.height = std::max(0, y1 - y0);
    ink.coverage.assign(size_t(ink.width) * size_t(ink.height), 0);
    // A glyph with no ink, such as a space, keeps its advance and an empty coverage. The stride
    // equals the width, so the rows are packed.
    if (ink.width > 0 && ink.height > 0)
        stbtt_MakeCodepointBitmap(&font_->info, ink.coverage.data(), ink.width, ink.height, ink.width, scale,
                                  scale, code);
    return ink;
}

int Typeface::Ascent(float pixelHeight) const
{
    if (!font_)
        return 0;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
    return int(std::ceil(float(ascent) * stbtt_ScaleForPixelHeight(&font_->info, pixelHeight)));
}

int Typeface::Descent(float pixelHeight) const
{
    if (!font_)
        return 0;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
    // stb reports descent as a negative number, hence the minus. Both metrics round up to whole
    // pixels.
    return int(std::ceil(float(-descent) * stbtt_ScaleForPixelHeight(&font_->info, pixelHeight)));
}

std::string TypefacePath(TypefaceStyle style)
{
    const char* file = "DejaVuSans.ttf";
    switch (style)
    {
    case TypefaceStyle::Sans:
        break;
    case TypefaceStyle::SansBold:
        file = "DejaVuSans-Bold.ttf";
        break;
    case TypefaceStyle::Serif:
        file = "DejaVuSerif.ttf";
        break;
    case TypefaceStyle::SerifBold:
        file = "DejaVuSerif-Bold.ttf";
        break;
    }
    return std::string(VG_TYPEFACE_DIR) + "/" + file;
}

const Typeface* SampleTypeface(TypefaceStyle style, std::string& error)
{
    static std::mutex mutex;
    static std::map<TypefaceStyle, std::unique_ptr<Typeface>> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    // operator[] adds an empty slot the first time a style is asked for. A failed load leaves it
    // empty, so the next call reads the file again and appends the hint to error again.
    std::unique_ptr<Typeface>& face = loaded[style];
    if (!face)
    {
        auto fresh = std::make_unique<Typeface>();
        if (!fresh->Load(TypefacePath(style), error))
        {
            error += " (the sample fonts are drawn from the DejaVu typeface: install the package "
                     "fonts-dejavu-core, e.g. by bash tools/install-deps.sh)";
            return nullptr;
        }
        face = std::move(fresh);
    }
    return face.get();
}

std::string EngineFontXml(const TypefaceGameFont& font, const std::string& pageName)
{
    std::ostringstream out;
    // A single texture, index 0, that every symbol's tex refers to. biggest is the font's
    // maximumSymbolIndex.
    out << "<font name=\"" << pageName << "\" number=\"1\" biggest=\"" << font.maximumSymbolIndex
        << "\" states=\"0\" lineSpacing=\"" << font.lineHeight << "\" spacing=\"0\">\n"
        << "  <textures><texture name=\"" << pageName << "\" width=\"" << font.pageWidth << "\" height=\""
        << font.pageHeight << "\"/></textures>\n  <symbols>\n";
    for (const GameFontSymbol& s : font.symbols)
    {
        // The game font draws a cell offsetLeft before the pen and advances by its width less both
        // offsets; a blank has no cell, only its advance, drawn as nothing that wide.
        const bool blank = s.textureLeft < 0.0f;
        // A negative textureLeft marks a blank. For example, textureLeft 0.25 on a 256-wide page
        // gives x 64, and offsetLeft 2 with offsetRight -3 gives left -2 and right 5.
        const int x = blank ? 0 : int(std::lround(s.textureLeft * float(font.pageWidth)));
        const int y = blank ? 0 : int(std::lround(s.textureTop * float(font.pageHeight)));
        const int left = blank ? 0 : -s.offsetLeft;
        const int right = blank ? 0 : s.offsetLeft - s.offsetRight;
        out << "    <symbol code=\"" << s.code << "\" tex=\"0\" x=\"" << x << "\" y=\"" << y << "\" left=\"" << left
            << "\" width=\"" << s.width << "\" right=\"" << right << "\" height=\"" << (blank ? 0 : s.height)
            << "\" yOffset=\"0\"/>\n";
    }
    out << "  </symbols>\n</font>\n";
    return out.str();
}
} // namespace testkit
