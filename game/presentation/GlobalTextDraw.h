#pragma once
// Drawing the comics' texts with the engine's fonts: wrapped into a box, aligned, scaled down to fit,
// rotated and revealed unit by unit.

#include "core/Color.h"
#include "game/presentation/DrawState.h"

#include <cstdint>
#include <string>
#include <vector>

class CGraphFont;

// One line of a laid-out box, relative to the box centre; its top stands at y.
struct TextBoxLine
{
    std::u16string text;
    float x;
    float y;
    float scale;
};

// The engine's width of the whole text; 0 without a font.
float GlobalTextWidth(CGraphFont* font, const char16_t* text);
// The font's line height; 0 without a font.
float GlobalTextHeight(CGraphFont* font);

// Breaks one paragraph into lines for a box of w x h, scaling down (never up) so that they fit.
// Returns 1 when the text fits at a scale of 1 or more. Nothing to do (0, scale unchanged) without
// font or text, for an empty text, or a box not wider or higher than 0.00001.
int32_t WrapParagraph(const char16_t* text, std::vector<std::u16string>& lines, float& scale, CGraphFont* font,
                      float w, float h);
// Paragraphs split at "<>" keep their own lines and their scale; a text that does not fit as one
// paragraph is wrapped again by area, the fit factor weighing how many lines it gets.
int32_t WrapText(const char16_t* text, std::vector<std::u16string>& lines, float& scale, CGraphFont* font, float w,
                 float h, float fitFactor);

// The lines DrawTextBox draws, relative to the box centre, cut by the reveal fraction.
std::vector<TextBoxLine> LayoutTextBox(CGraphFont* font, const char16_t* text, float w, float h, float scale,
                                       int32_t hAlign, int32_t vAlign, bool wrap, float reveal, float fitFactor);
// Alignments: negative left or top, 0 centre, positive right or bottom; rotation in radians about the
// box centre; reveal is the fraction of units shown (1 or more: all).
void DrawTextBox(CGraphFont* font, const char16_t* text, float centreX, float centreY, float w, float h,
                 float scale, const DrawState& state, const Color& colour, int32_t hAlign, int32_t vAlign,
                 bool wrap, float rotation, float reveal, float fitFactor);
// One line at the integer parts of x and y, its top at y.
void DrawTextLine(CGraphFont* font, const char16_t* text, float x, float y, float scale, const DrawState& state,
                  const Color& colour, int32_t hAlign);
