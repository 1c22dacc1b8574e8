#pragma once
// What a laid-out text says, read back from its glyphs: a glyph keeps a copy of the font's symbol it
// was laid out with, so each one is matched to the character of that symbol in the text's font. A
// test reads a pop-up or a label as the player does, whatever key or code built it.

#include "game/gui/PopUpWindow.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/TextInfo.h"

#include <string>

namespace testkit
{
// The character whose symbol the glyph shows: a blank is a space; a character of the font outside
// 7-bit ASCII, or none at all, reads as '?'.
inline char CharacterOf(const FontResource& font, const FontSymbol& shown)
{
    if (shown.IsBlank())
        return ' ';
    for (int32_t code = 33; code < font.symbolCount && code < 128; ++code)
    {
        const FontSymbol& s = font.symbols[size_t(code)];
        if (!s.IsMissing() && s.textureLeft == shown.textureLeft && s.textureTop == shown.textureTop &&
            s.textureWidth == shown.textureWidth && s.textureHeight == shown.textureHeight &&
            s.width == shown.width)
            return char(code);
    }
    return '?';
}

inline std::string WordsOf(const Game::FormattedText& text)
{
    std::string words;
    if (text.font.Get() == nullptr)
        return words;
    for (int32_t i = 0; i < text.glyphs.Count(); ++i)
        words += CharacterOf(*text.font.Get(), text.glyphs.ItemAt(i).symbol);
    return words;
}

// A pop-up's first line, its title: an object's hint.
inline std::string TitleOf(const Game::PopUpWindow& window)
{
    if (window.rows.Count() == 0 || window.rows.ItemAt(0).Count() == 0)
        return std::string();
    const Game::TextInfo* title = window.rows.ItemAt(0).ItemAt(0).Get();
    return title != nullptr && title->text.Get() != nullptr ? WordsOf(*title->text.Get()) : std::string();
}
} // namespace testkit
