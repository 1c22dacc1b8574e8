#pragma once

#include "core/PoolString.h"
#include "core/ResourceRef.h"
#include "core/ResourceTable.h"
#include "game/presentation/ImageResource.h"

#include <cstdint>
#include <memory>

// One character of a bitmap font: its box around the pen and its rectangle on the page image.
struct FontSymbol
{
    int32_t offsetLeft = 0;
    // Subtracted from the width to give the advance.
    int32_t offsetRight = 0;
    int32_t width = 0;
    // -1: the font has no glyph for this code.
    int32_t height = -1;
    // Fractions of the page; a negative left makes the character a blank (never drawn, splits words).
    float textureLeft = 0.0f;
    float textureTop = 0.0f;
    float textureWidth = 0.0f;
    float textureHeight = 0.0f;

    bool IsMissing() const { return height < 0; }
    bool IsBlank() const { return textureLeft < 0.0f; }
};

// One of the game's bitmap fonts, shared by name: a ".font" (XML) or "fhc" (text) description plus
// one page image named like it with the extension ".png". Symbols are indexed by UTF-16 code unit.
struct FontResource : SharedRecord
{
    // Loads the description at path; an extension other than "font" or "fhc" (any case) throws the
    // int 0, as do a description that cannot be opened and a malformed value in it.
    explicit FontResource(const PoolString& path);
    ~FontResource();

    // The symbol to lay out for a code unit: its own, else its other case's, else the space.
    const FontSymbol& GetSymbol(int32_t code) const;

    // The page image, named like the description with the extension ".png".
    ImageRef image;
    int32_t symbolCount = 0;
    std::unique_ptr<FontSymbol[]> symbols;
    // The largest positive symbol height, 0 when none is positive.
    int32_t lineHeight = 0;

    // Parse state of a ".font" description.
    int32_t parseIndex = -1;
    FontSymbol parseSymbol;

    // Every table holds the space (entry 32), whatever the file listed.
    static constexpr int32_t kMinSymbolCount = 33;
    // Codes are 16-bit units.
    static constexpr int32_t kMaxSymbolCount = 65536;

private:
    void AllocateSymbols(int32_t count);
    void ReadFontDescription(const PoolString& path);
    void ReadFhcDescription(const PoolString& path);
};

using FontRef = ResourceRef<FontResource>;
