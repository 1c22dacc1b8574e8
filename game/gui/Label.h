#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/FormattedText.h"

#include <cstdint>

namespace Game
{
// One text, on one line or wrapped to a width, in a font and a colour, sized to its text; it can
// fade itself in and out.
class Label : public Control
{
public:
    Label(const PoolWString& text, FontRef font, Color colour);
    ~Label() override = default;

    // The constructor body.
    void Init(const PoolWString& text, FontRef font, Color colour);
    // Lays the text out on one line (a wrap width below 1) or wrapped; the size follows it.
    void SetText(const PoolWString& newText, int32_t wrapWidth = 0);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<FormattedText> layout;
    FontRef font;
    Color colour;
    bool showTarget = true;
    float alpha = 1.0f;
    float fadeTime = 1.0f;
    PoolWString text;
};
} // namespace Game

Handle<Game::Label> CreateLabel(const PoolWString& text, const FontRef& font, Color colour);
Handle<Game::Label> CreateEmptyLabel(const FontRef& font, Color colour);
// In the game's default font.
Handle<Game::Label> CreateLabelWithColor(const PoolWString& text, Color colour);
// The 8-bit text widened, opaque black, the default font.
Handle<Game::Label> CreateLabelFromAnsi(const PoolString& text);
