/*
 * Makes the centred "level completed" text fall letter by letter. Init lays out the line and puts
 * one particle per glyph some way above the text's top. Update fades the whole text and runs each
 * letter's fall and bounces while fade is above zero, and Draw puts each glyph at its particle. A
 * letter is done after its fourth landing and is then drawn on whole pixels.
 */
#include "game/hud/LevelCompletedLabel.h"

#include "core/Random.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
namespace
{
constexpr float kGravity = 2500.0f;
constexpr float kFirstBounce = 1500.0f;
constexpr int32_t kLandings = 4;
} // namespace

LevelCompletedLabel::LevelCompletedLabel()
{
    Init();
}

void LevelCompletedLabel::Init()
{
    const FontRef font(GetFont(PoolString("Data\\Fonts\\cooper46bold.font")).Get());
    text = LayOutLine(GameText("level completed label"), font);
    UpdateBounds();
    letters.Clear();
    const int32_t count = text.Get() != nullptr ? text->GlyphCount() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t r = RandomInt(0, 12);
        Particle letter;
        letter.x = x;
        // Each letter starts height + 100 px plus 10 px per step of r above its place, so letters
        // land at different times: a 50 px tall text with r = 3 begins 180 px higher.
        letter.y = y + float(text->glyphs.ItemAt(i).y) - (height + 100.0f + 10.0f * float(r));
        letter.startY = letter.y;
        letter.bounceCount = 0;
        letter.time = 0.0f;
        letter.speedY = 0.0f;
        letters.Append(letter);
    }
    fade = 0.0f;
    showing = false;
    age = 0.0f;
    layer = 520;
}

void LevelCompletedLabel::UpdateBounds()
{
    width = text.Get() != nullptr ? float(text->width) : 0.0f;
    height = text.Get() != nullptr ? float(text->height) : 0.0f;
    // Centred on a 1024 × 768 screen: a text 400 px wide gets x = 312.
    x = (1024.0f - width) / 2.0f;
    y = (768.0f - height) / 2.0f;
}

void LevelCompletedLabel::Update(float dt)
{
    fade = StepToward(fade, showing, 2.0f * dt);
    age += dt;
    // Letters hang at their start until the text begins to fade in.
    if (fade == 0.0f || letters.Count() == 0)
        return;
    for (int32_t i = 0; i < letters.Count(); ++i)
    {
        Particle& letter = letters.ItemAt(i);
        if (letter.bounceCount >= kLandings)
            continue;
        letter.time += dt;
        // Free fall with screen y growing downward: speedY lifts the letter and kGravity pulls it
        // down.
        letter.y = letter.startY - (letter.speedY * letter.time - kGravity * letter.time * letter.time / 2.0f);
        if (letter.y >= y)
        {
            // The first landing gives 1500, which is halved at once to 750, a hop of 750² / (2 ×
            // 2500) = 112.5 px. Each later landing halves it again, to 375 and then 187.5.
            if (letter.bounceCount == 0)
                letter.speedY = kFirstBounce;
            letter.startY = y;
            letter.bounceCount += 1;
            letter.time = 0.0f;
            letter.speedY /= 2.0f;
        }
    }
}

void LevelCompletedLabel::Draw(RenderQueue& queue)
{
    const Color colour = ScaleAlpha(kWhite, fade);
    for (int32_t i = 0; i < letters.Count(); ++i)
    {
        const Particle& letter = letters.ItemAt(i);
        // Moving letters are drawn at sub-pixel places, settled ones snapped to whole pixels.
        if (letter.bounceCount < kLandings)
            queue.DrawGlyphAt(text, i, FloatPoint(letter.x, letter.y), colour);
        else
            queue.DrawGlyphAtInt(text, i, IntPoint{int32_t(letter.x), int32_t(letter.y)}, colour);
    }
}
} // namespace Game

Handle<Game::LevelCompletedLabel> CreateLevelCompletedLabel()
{
    return CreateObject<Game::LevelCompletedLabel>();
}
