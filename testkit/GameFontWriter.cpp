/*
 * Builds bitmap-font data for tests: the ".font" XML text for a list of symbols, a fixed 52-letter
 * Latin font with a matching page, a plain white page, and fonts drawn from a sample typeface.
 * Drawn fonts are cached per style and pixel height, so every request for the same pair gets the
 * same font.
 */
#include "testkit/GameFontWriter.h"

#include "testkit/ImageWriters.h"
#include "testkit/Typeface.h"

#include <png.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

namespace testkit
{
std::string GameFontXml(int maximumSymbolIndex, const std::vector<GameFontSymbol>& symbols)
{
    std::ostringstream out;
    out << "<Font MaximumSymbolIndex=\"" << maximumSymbolIndex << "\">\n";
    for (const GameFontSymbol& s : symbols)
    {
        out << "  <Symbol Name=\"" << s.code << "\" Width=\"" << s.width << "\"";
        // The default height of -1 leaves the attribute out.
        if (s.height >= 0)
            out << " Height=\"" << s.height << "\"";
        out << " OffsetLeft=\"" << s.offsetLeft << "\" OffsetRight=\"" << s.offsetRight << "\" TextureLeft=\""
            << s.textureLeft << "\" TextureTop=\"" << s.textureTop << "\" TextureWidth=\"" << s.textureWidth
            << "\" TextureHeight=\"" << s.textureHeight << "\"/>\n";
    }
    out << "</Font>\n";
    return out.str();
}

std::vector<GameFontSymbol> LatinGameFont(int width, int height)
{
    std::vector<GameFontSymbol> symbols;
    // Each letter takes 1/52 of the page width; for example, i = 27 is 'B' with textureLeft 27/52.
    const float cell = 1.0f / 52.0f;
    for (int i = 0; i < 52; ++i)
    {
        GameFontSymbol s;
        s.code = i < 26 ? 'a' + i : 'A' + (i - 26);
        s.width = width;
        s.height = height;
        s.textureLeft = float(i) * cell;
        s.textureWidth = cell;
        s.textureHeight = 1.0f;
        symbols.push_back(s);
    }
    GameFontSymbol space;
    space.code = 32;
    space.width = width;
    space.height = height;
    // A textureLeft of -1 marks a blank symbol with no picture, as DrawGameFont also does for its
    // blanks.
    space.textureLeft = -1.0f;
    symbols.push_back(space);
    return symbols;
}

std::vector<unsigned char> LatinGameFontPage(int width, int height)
{
    imgtest::PngPicture picture;
    picture.width = 52 * width;
    picture.height = height;
    picture.colorType = PNG_COLOR_TYPE_RGBA;
    // The whole page starts opaque white; then the last column of each cell gets alpha 0, e.g.
    // width 8 and glyph 2 give column 23.
    picture.rows.assign(size_t(picture.width) * size_t(height) * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int g = 0; g < 52; ++g)
            picture.rows[(size_t(y) * size_t(picture.width) + size_t(g * width + width - 1)) * 4 + 3] = 0;
    return imgtest::writePng(picture);
}
} // namespace testkit

namespace testkit
{
std::vector<unsigned char> GameFontPlainPage(int width, int height)
{
    imgtest::PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = PNG_COLOR_TYPE_RGBA;
    picture.rows.assign(size_t(width) * size_t(height) * 4, 255);
    return imgtest::writePng(picture);
}
} // namespace testkit

namespace testkit
{
namespace
{
TypefaceGameFont DrawGameFont(const Typeface& face, int pixelHeight)
{
    TypefaceGameFont font;
    const float size = float(pixelHeight);
    const int ascent = face.Ascent(size);
    // A clear row above and below, so that a filtered edge never picks up the neighbour's ink.
    const int baseline = 1 + ascent;
    font.lineHeight = baseline + face.Descent(size) + 1;
    std::vector<int> codes;
    // Codes 32 to 255 without 127 to 159; the space and the no-break space are kept even when the
    // face has no glyph for them.
    for (int code = 32; code < 256; ++code)
        if ((code < 127 || code >= 160) && (code == 32 || code == 160 || face.HasGlyph(code)))
            codes.push_back(code);

    struct Cell
    {
        int code;
        GlyphInk ink;
        int x = 0, y = 0, width = 0;
    };
    std::vector<Cell> cells;
    for (int code : codes)
        cells.push_back({code, face.Glyph(code, size)});
    // Rows of cells as wide as the page allows; a clear column between cells.
    font.pageWidth = pixelHeight > 30 ? 1024 : 512;
    int x = 0, y = 0;
    for (Cell& cell : cells)
    {
        // The ink plus one clear column on each side; a glyph with no ink still takes a cell 3
        // wide.
        cell.width = std::max(1, cell.ink.width) + 2;
        if (x + cell.width > font.pageWidth)
        {
            x = 0;
            y += font.lineHeight;
        }
        cell.x = x;
        cell.y = y;
        x += cell.width;
    }
    // The smallest power of two that holds the last row, e.g. a last row at y 40 with line height
    // 20 gives 64.
    font.pageHeight = 1;
    while (font.pageHeight < y + font.lineHeight)
        font.pageHeight *= 2;
    font.pixels.assign(size_t(font.pageWidth) * size_t(font.pageHeight) * 4, 0);
    // Every pixel is white with alpha 0, so the glyph coverage written later goes only into alpha.
    for (size_t i = 0; i < font.pixels.size(); i += 4)
        font.pixels[i] = font.pixels[i + 1] = font.pixels[i + 2] = 255;

    for (const Cell& cell : cells)
    {
        GameFontSymbol s;
        s.code = cell.code;
        s.height = font.lineHeight;
        if (cell.code == 32 || cell.code == 160)
        {
            // A blank: only its advance counts.
            s.width = cell.ink.advance;
            s.textureLeft = -1.0f;
            font.symbols.push_back(s);
            continue;
        }
        for (int row = 0; row < cell.ink.height; ++row)
        {
            // The ink's top is measured from the baseline; rows that would fall outside the cell's
            // line are dropped so they never reach the row below.
            const int py = cell.y + baseline + cell.ink.top + row;
            if (py < cell.y || py >= cell.y + font.lineHeight)
                continue;
            for (int col = 0; col < cell.ink.width; ++col)
                font.pixels[(size_t(py) * size_t(font.pageWidth) + size_t(cell.x + 1 + col)) * 4 + 3] =
                    cell.ink.coverage[size_t(row) * size_t(cell.ink.width) + size_t(col)];
        }
        // The cell starts one column left of the ink, which starts at the pen plus its bearing.
        s.width = cell.width;
        // Ink bearing 2 gives offsetLeft -1; offsetRight is what the cell exceeds the advance by.
        s.offsetLeft = 1 - cell.ink.left;
        s.offsetRight = cell.width - cell.ink.advance;
        s.textureLeft = float(cell.x) / float(font.pageWidth);
        s.textureTop = float(cell.y) / float(font.pageHeight);
        s.textureWidth = float(cell.width) / float(font.pageWidth);
        s.textureHeight = float(font.lineHeight) / float(font.pageHeight);
        font.symbols.push_back(s);
    }
    // Codes were gathered in ascending order, so the last one is the highest; 32 when there are
    // none.
    font.maximumSymbolIndex = codes.empty() ? 32 : codes.back();
    imgtest::PngPicture picture;
    picture.width = font.pageWidth;
    picture.height = font.pageHeight;
    picture.colorType = PNG_COLOR_TYPE_RGBA;
    picture.rows = font.pixels;
    const std::vector<uint8_t> png = imgtest::writePng(picture);
    font.png.assign(png.begin(), png.end());
    return font;
}
} // namespace

const TypefaceGameFont* SampleGameFont(TypefaceStyle style, int pixelHeight, std::string& error)
{
    // On failure the error text is left as SampleTypeface sets it.
    const Typeface* face = SampleTypeface(style, error);
    if (!face)
        return nullptr;
    // The lock covers both the lookup and the drawing, so no key is drawn twice. Map entries are
    // never erased and do not move, so the returned pointer stays valid for the run.
    static std::mutex mutex;
    static std::map<std::pair<TypefaceStyle, int>, TypefaceGameFont> drawn;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(style, pixelHeight);
    auto found = drawn.find(key);
    if (found == drawn.end())
        found = drawn.emplace(key, DrawGameFont(*face, pixelHeight)).first;
    return &found->second;
}
} // namespace testkit
