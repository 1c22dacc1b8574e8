#include "testkit/GameFontWriter.h"

#include "testkit/ImageWriters.h"

#include <png.h>

#include <sstream>

namespace testkit
{
std::string GameFontXml(int maximumSymbolIndex, const std::vector<GameFontSymbol>& symbols)
{
    std::ostringstream out;
    out << "<Font MaximumSymbolIndex=\"" << maximumSymbolIndex << "\">\n";
    for (const GameFontSymbol& s : symbols)
    {
        out << "  <Symbol Name=\"" << s.code << "\" Width=\"" << s.width << "\"";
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
