#pragma once
// The words a frame shows in one font and colour, read back from the recorded drawing: each glyph
// quad is matched by the part of the font's page it shows to the character of that symbol, and
// the glyphs are read line by line, left to right. Text drawn over other text reads as the letters
// of both mixed, as the player sees it.

#include "game/presentation/FontResource.h"
#include "game/presentation/ImageResource.h"
#include "host/RecordingDevice.h"
#include "testkit/DrawnPicture.h"
#include "testkit/ShownWords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace testkit
{
// The lines of the font's characters drawn in the colour (its red, green and blue; any opacity
// above none), top line first. A quad of the colour that shows no symbol of the font reads as '?'.
inline std::vector<std::string> DrawnLines(const ArmedRecorder& device, const FontResource& font, uint32_t rgb)
{
    struct Glyph
    {
        float left, top, bottom;
        char c;
    };
    const ImageResource* page = font.image.Get();
    std::vector<Glyph> glyphs;
    for (size_t d = 0; d < device.draws.size(); ++d)
    {
        const std::vector<host::RecordedVertex> vertices = device.OnScreen(d);
        const auto texture = device.textures.find(device.draws[d].textures[0]);
        if (page == nullptr || texture == device.textures.end() || texture->second.width <= 0)
            continue;
        const float tw = float(texture->second.width), th = float(texture->second.height);
        // Two triangles a quad; a glyph is the box of the pair.
        for (size_t t = 0; t + 6 <= vertices.size(); t += 6)
        {
            const host::RecordedVertex* v = &vertices[t];
            if ((v[0].diffuse & 0xFFFFFFu) != rgb || (v[0].diffuse >> 24) == 0)
                continue;
            float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
            float u0 = v[0].u0, u1 = v[0].u0, t0 = v[0].v0, t1 = v[0].v0;
            for (int k = 1; k < 6; ++k)
            {
                x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x);
                y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
                u0 = std::min(u0, v[k].u0), u1 = std::max(u1, v[k].u0);
                t0 = std::min(t0, v[k].v0), t1 = std::max(t1, v[k].v0);
            }
            if (x1 <= x0 || y1 <= y0)
                continue;
            // The part of the page, in its pixels, against each symbol's.
            char c = '?';
            for (int32_t code = 33; code < font.symbolCount && code < 128 && c == '?'; ++code)
            {
                const FontSymbol& s = font.symbols[size_t(code)];
                if (s.IsMissing() || s.IsBlank())
                    continue;
                const float w = float(page->width), h = float(page->height);
                if (std::fabs(u0 * tw - s.textureLeft * w) < 0.5f && std::fabs(t0 * th - s.textureTop * h) < 0.5f &&
                    std::fabs((u1 - u0) * tw - s.textureWidth * w) < 0.5f &&
                    std::fabs((t1 - t0) * th - s.textureHeight * h) < 0.5f)
                    c = CharacterOf(font, s);
            }
            glyphs.push_back({x0, y0, y1, c});
        }
    }
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.top < b.top; });
    // A glyph whose middle lies within a line's height joins that line.
    std::vector<std::vector<Glyph>> lines;
    float lineTop = 0.0f, lineBottom = 0.0f;
    for (const Glyph& g : glyphs)
    {
        const float middle = (g.top + g.bottom) * 0.5f;
        if (lines.empty() || middle > lineBottom || middle < lineTop)
        {
            lines.emplace_back();
            lineTop = g.top;
            lineBottom = g.bottom;
        }
        lines.back().push_back(g);
        lineBottom = std::max(lineBottom, g.bottom);
    }
    std::vector<std::string> read;
    for (std::vector<Glyph>& line : lines)
    {
        std::stable_sort(line.begin(), line.end(), [](const Glyph& a, const Glyph& b) { return a.left < b.left; });
        std::string words;
        for (const Glyph& g : line)
            words += g.c;
        read.push_back(words);
    }
    return read;
}
} // namespace testkit
