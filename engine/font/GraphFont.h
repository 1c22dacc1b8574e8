#pragma once
// Engine fonts: one interface over bitmap fonts described by ".fxml" files (cFontNG) and font
// sprites with ".fh" descriptions (cFontFH, reached through cWrappedFontFH).

#include "engine/render/BlendPreset.h"
#include "engine/render/RefCounter.h"

#include <cstdint>
#include <string>
#include <vector>

class CBaseSprite;

// Dropping the last reference (gRefCounter::Release) runs the font's own release: it leaves the
// font manager and is deleted.
class CGraphFont : public gRefCounter
{
public:
    virtual float GetGlyphLeft(int code) = 0;
    virtual int GetGlyphWidth(int code) = 0;
    virtual float GetGlyphRight(int code) = 0;
    virtual int GetGlyphX(int code) = 0;
    virtual int GetGlyphY(int code) = 0;
    virtual void SetGlyphLeft(int code, float value) = 0;
    virtual void SetGlyphWidth(int code, int value) = 0;
    virtual void SetGlyphRight(int code, float value) = 0;
    virtual void SetGlyphX(int code, int value) = 0;
    virtual void SetGlyphY(int code, int value) = 0;
    virtual int16_t GetLineSpacing() = 0;
    virtual int16_t GetSpacing() = 0;
    virtual float GetTextWidth(const char* text, int maxChars) = 0;
    virtual float GetTextWidthW(const char16_t* text, int maxChars) = 0;
    virtual bool IsBitmapFont() = 0;
    virtual void LoadTexture(int) {}
    virtual void Load(int) {}
};

// Font states: which image variant a text is drawn with.
enum : int
{
    FONT_STATE_DISABLED = 0,
    FONT_STATE_NORMAL = 1,
    FONT_STATE_SELECTED = 2,
    FONT_STATE_PRESSED = 3
};

class cFontNG : public CGraphFont
{
public:
    struct Glyph
    {
        int32_t width = 0, height = 0, left = 0, right = 0, x = 0, y = 0, texture = 0, yOffset = 0;
    };
    struct Texture
    {
        std::string name;
        int32_t width = 0, height = 0;
        CBaseSprite* normal = nullptr;
        CBaseSprite* selected = nullptr;
        CBaseSprite* disabled = nullptr;
        CBaseSprite* pressed = nullptr;
    };

    // Reads the description; one reference is taken.
    cFontNG(const char* path, int quality);
    ~cFontNG() override;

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
    int16_t GetLineSpacing() override { return lineSpacing; }
    int16_t GetSpacing() override { return spacing; }
    float GetTextWidth(const char* text, int maxChars) override;
    float GetTextWidthW(const char16_t* text, int maxChars) override;
    bool IsBitmapFont() override { return true; }
    void LoadTexture(int index) override;
    void Load(int quality) override;

    // How far a glyph moves the pen: wide enough that absurd metrics from a file cannot overflow.
    static int64_t glyphAdvance(const Glyph& g, int spacing)
    {
        return int64_t(g.left) + g.width + g.right - spacing;
    }
    // The glyph of a code; an empty one outside the table.
    const Glyph& GlyphOf(int code) const;
    // The image a glyph is drawn from in a state (loading what is missing); null when none.
    CBaseSprite* ImageFor(int texture, int state);

    int32_t number = 0;
    int32_t biggest = 0;
    int16_t lineSpacing = 0;
    int16_t spacing = 0;
    std::vector<Glyph> glyphs;
    std::vector<Texture> textures;
    std::string name;
    std::string path;
    bool states = false;
    int quality = 0;
    bool loaded = false;

protected:
    // For fonts whose description is built in: nothing is read.
    cFontNG() = default;
    void LoadStateImages(Texture& texture);
};

// Paths of font files and their images.
std::string strSetExtension(const char* path, const char* extension);
// The path up to and including its last '/' or '\'; "" when there is none.
std::string strGetDirectory(const char* path);
// The part after the last '/' or '\', cut at its first dot; "" when the path ends with a separator.
std::string strGetFileName(const char* path);

// A sprite loaded for a font: the registered one with one more reference, else a new one.
CBaseSprite* fontLoadImage(const char* path, int quality);

// Drawing and measuring; alignments: 0 centres on the point, positive puts the text's right end
// (bottom) there, negative its left end (top).
void fontDrawText(const BlendPreset& preset, CGraphFont* font, float x, float y, float scaleX, float scaleY,
                  const char16_t* text, uint32_t colour, int state, int hAlign, int vAlign);
int fontGetTextWidth(CGraphFont* font, const char16_t* text, int maxChars);
// A measured width truncated to a whole number; widths beyond int (absurd font files) saturate.
int fontWholeWidth(float width);
int fontGetHeight(CGraphFont* font);
