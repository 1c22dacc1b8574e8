#pragma once
// Font sprites: the sprite's image holds the glyphs (one copy per state row, stacked), the ".fh"
// text beside it their positions and metrics.

#include "engine/font/GraphFont.h"
#include "engine/sprite/Sprite.h"

#include <cstdint>
#include <vector>

class cFontFH : public CBaseSprite
{
public:
    struct Metrics
    {
        int32_t width = 0;
        float left = 0.0f;
        float right = 0.0f;
    };
    struct Position
    {
        uint16_t x = 0;
        uint16_t y = 0;
    };

    explicit cFontFH(int argument = 0) : argument(argument) {}

    // The image first, then the description.
    void Load(int quality) override;
    void Unload() override;

    // Reads an ".fh" text; false when there is none.
    bool ParseDescription(const char* text, size_t size);
    // State rows of the image (kept by the frame layout as its first count).
    int StateRows() const { return requestedPeriod > 0 ? requestedPeriod : 1; }
    int16_t LineSpacing() const { return lineHeightOverride > 0 ? lineHeightOverride : lineHeight; }

    int argument;
    int16_t lineHeightOverride = -1;
    int32_t glyphCount = 0;
    int32_t glyphLines = 0;
    int16_t spaceWidth = 0;
    int16_t lineHeight = 0;
    int32_t textureWidth = 0;
    std::vector<Position> positions;
    std::vector<Metrics> metrics;
};

class cWrappedFontFH : public CGraphFont
{
public:
    // Takes over one reference of the sprite.
    explicit cWrappedFontFH(cFontFH* sprite);
    ~cWrappedFontFH() override;

    void OnZeroRefs() override;

    float GetGlyphLeft(int code) override;
    int GetGlyphWidth(int code) override;
    float GetGlyphRight(int code) override;
    int GetGlyphX(int code) override;
    int GetGlyphY(int code) override;
    void SetGlyphLeft(int code, float value) override;
    void SetGlyphWidth(int code, int value) override;
    void SetGlyphRight(int code, float value) override;
    void SetGlyphX(int code, int value) override;
    void SetGlyphY(int code, int value) override;
    int16_t GetLineSpacing() override;
    int16_t GetSpacing() override { return 0; }
    float GetTextWidth(const char* text, int maxChars) override;
    float GetTextWidthW(const char16_t* text, int maxChars) override;
    bool IsBitmapFont() override { return false; }

    cFontFH* Sprite() const { return m_sprite; }

private:
    bool Has(int code) const;
    cFontFH* m_sprite;
};
