#pragma once
// Builds the game's bitmap-font descriptions for tests and benchmarks: ".font" text XML and "fhc"
// text, and a page image to go with them.

#include <string>
#include <vector>

namespace testkit
{
struct GameFontSymbol
{
    int code = 0;
    int width = 0;
    // Written only when >= 0 (a symbol without height is missing).
    int height = -1;
    int offsetLeft = 0;
    int offsetRight = 0;
    float textureLeft = 0.0f;
    float textureTop = 0.0f;
    float textureWidth = 0.0f;
    float textureHeight = 0.0f;
};

// A ".font" description in text XML: the root's "MaximumSymbolIndex" and one "Symbol" per entry.
std::string GameFontXml(int maximumSymbolIndex, const std::vector<GameFontSymbol>& symbols);

// A font of the letters a-z and A-Z, glyphs `width` wide (offsets 0) and `height` high, laid side by
// side on a page of 52 * width by height; the space (code 32) is a blank.
std::vector<GameFontSymbol> LatinGameFont(int width, int height);

// The page image for LatinGameFont: every glyph cell is opaque white, its last column transparent.
std::vector<unsigned char> LatinGameFontPage(int width, int height);
} // namespace testkit

namespace testkit
{
// A solid white page image of the size, for fonts whose glyph pixels do not matter.
std::vector<unsigned char> GameFontPlainPage(int width = 4, int height = 4);
} // namespace testkit
