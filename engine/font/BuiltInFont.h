#pragma once
// The debug font that needs no data files: its description is fixed and its one texture is the
// program's built-in XPM picture.

#include "engine/font/GraphFont.h"
#include "engine/app/Singleton.h"

#include <cstdint>

class CBuiltInFont : public cFontNG, public cSingleton<CBuiltInFont>
{
public:
    static CBuiltInFont* Create() { return new CBuiltInFont(); }
    ~CBuiltInFont() override;

    // Released only as a singleton.
    void OnZeroRefs() override {}
    void Load(int quality) override;
    void LoadTexture(int index) override;

private:
    CBuiltInFont();
};

// Debug text in the built-in font on a dark box; alignments as fontDrawText's.
void appDrawDebugText(const char* text, int x, int y, uint32_t colour, int hAlign, int vAlign);
void appDrawDebugTextW(const char16_t* text, int x, int y, uint32_t colour, int hAlign, int vAlign);
