/*
 * Builds a text label. Init stores the font and colour, then SetText lays the text out and copies
 * the layout's size into the control's width and height. Each frame Update steps alpha toward
 * showTarget with dt / fadeTime as the step, and Draw sends the cached layout with the colour's
 * alpha scaled by it. The factory functions differ only in font, colour and where the text comes
 * from.
 */
#include "game/gui/Label.h"

#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
Label::Label(const PoolWString& text, FontRef font, Color colour)
{
    Init(text, font, colour);
}

void Label::Init(const PoolWString& newText, FontRef newFont, Color newColour)
{
    colour = newColour;
    font = newFont;
    // The font must be set first, because SetText reads it to lay the text out.
    SetText(newText, 0);
    fadeTime = 1.0f;
    showTarget = true;
    alpha = 1.0f;
    takesFocus = false;
    x = 0.0f;
    y = 0.0f;
}

void Label::SetText(const PoolWString& newText, int32_t wrapWidth)
{
    text = newText;
    // An empty text takes no room, whatever height the font's line has.
    if (!font || text.IsEmpty())
    {
        layout = Handle<FormattedText>();
        width = 0.0f;
        height = 0.0f;
        return;
    }
    layout = wrapWidth < 1 ? CreateFormattedText(text, font) : CreateWrappedFormattedText(text, font, wrapWidth);
    width = float(layout->width);
    height = float(layout->height);
}

void Label::Update(float dt)
{
    Control::Update(dt);
    alpha = StepToward(alpha, showTarget, dt / fadeTime);
}

void Label::Draw(RenderQueue& queue)
{
    Control::Draw(queue);
    // An empty text or a missing font left no layout, so nothing is drawn.
    if (layout.Get() == nullptr)
        return;
    queue.DrawTextAt(layout, IntPoint{int32_t(x), int32_t(y)}, ScaleAlpha(colour, alpha));
}
} // namespace Game

Handle<Game::Label> CreateLabel(const PoolWString& text, const FontRef& font, Color colour)
{
    return CreateObject<Game::Label>(text, font, colour);
}

Handle<Game::Label> CreateEmptyLabel(const FontRef& font, Color colour)
{
    return CreateObject<Game::Label>(PoolWString(), font, colour);
}

Handle<Game::Label> CreateLabelWithColor(const PoolWString& text, Color colour)
{
    return CreateObject<Game::Label>(text, Game::DefaultFont(), colour);
}

Handle<Game::Label> CreateLabelFromAnsi(const PoolString& text)
{
    return CreateObject<Game::Label>(NarrowToWide(text), Game::DefaultFont(), Game::kBlack);
}
