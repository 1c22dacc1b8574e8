#pragma once
// Drawing helpers the widgets share: frame sizes of template images, the plain rectangles that
// stand in for missing images, and the laid-out text of a caption.

#include "core/Color.h"
#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/FormattedText.h"

class RenderQueue;

namespace Game
{
constexpr Color kBlack{{0, 0, 0, 255}};
constexpr Color kGrey{{128, 128, 128, 255}};

// The pictures of a control template folder: "normal" must stand, the other states fall back
// to it.
class ControlTemplate
{
public:
    // Throws when the folder has no "normal" picture.
    explicit ControlTemplate(const char* templatePath);
    // A new animation of the state's picture, or of "normal" where the state has none.
    Handle<Animation> Make(const char* state) const;

private:
    PoolString path_;
};

// The frame rectangle of an image: its offset and size; zeros without an image.
FloatRect FrameOf(const Handle<Animation>& image);
inline float FrameW(const Handle<Animation>& image)
{
    return FrameOf(image).width;
}
inline float FrameH(const Handle<Animation>& image)
{
    return FrameOf(image).height;
}

// A solid rectangle with a one-pixel outline, the look of a widget without images.
void DrawPlainRect(RenderQueue& queue, const FloatRect& rect, Color fill, Color outline);
// A solid rectangle without outline.
void FillRect(RenderQueue& queue, const FloatRect& rect, Color fill);

// The framed field of the text box, the list view and the result dialogs around a rectangle, in
// white (or the colour): the corners turned a quarter further each about their centres, the four
// borders, the background (none without one). The result dialogs set the bottom border a corner
// height (not a border height) up.
void DrawFieldFrame(RenderQueue& queue, const Handle<Animation>& corner, const Handle<Animation>& border,
                    const Handle<Animation>& background, const FloatRect& rect, bool bottomByCorner = false,
                    Color colour = kWhite);

// The text laid out on one line; none for an empty text or without a font.
Handle<FormattedText> LayOutLine(const PoolWString& text, const FontRef& font);
// Width of the text laid out on one line; 0 for an empty text or without a font.
int32_t LineWidth(const PoolWString& text, const FontRef& font);

// The game's default font; none without a game.
FontRef DefaultFont();

// The translated text of a key; the key itself when it is missing (or without a game).
PoolWString GameText(const char* key);

// The channel scaled by a blend: trunc(b x 255) x a / 255.
inline Color ScaleAlpha(Color colour, float blend)
{
    return Color::WithAlpha(colour, blend);
}

// Moves the value by step toward 1 or 0, clamped to 0..1.
inline float StepToward(float value, bool up, float step)
{
    value += up ? step : -step;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}
} // namespace Game
