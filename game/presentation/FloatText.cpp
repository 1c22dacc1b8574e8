/*
 * A rising label with an optional icon. ShowAt centres it and adds it to the current screen.
 * Update fades alpha and pop at 3 per second, raises life by 0.75 and moves the label up 20 units
 * per second. When life reaches 1, shown is cleared, and the label removes itself once it is fully
 * faded. Draw scales the label around its centre by the show or hide curve and restores the queue
 * transform afterwards.
 */
#include "game/presentation/FloatText.h"

#include "core/Maths.h"
#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>

namespace Game
{
namespace
{
GameScreen* CurrentScreen()
{
    return gGame ? static_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}
} // namespace

FloatText::FloatText(const PoolWString& text, const PoolString& iconName, const Color& newColour)
{
    FontRef font(GetFont(PoolString("Data\\Fonts\\float_text_font.font")).Get());
    Init(text, font, iconName, newColour);
}

void FloatText::Init(const PoolWString& text, FontRef font, const PoolString& iconName, const Color& newColour)
{
    layout = CreateFormattedText(text, font);
    colour = newColour;
    icon = CreateNamedAnimation(iconName);
    width = float(layout->width);
    height = float(layout->height);
    layer = 6;
    shown = false;
    alpha = 0.0f;
    pop = 0.0f;
    // With life at -1, Update only fades alpha and Draw draws nothing until ShowAt.
    life = -1.0f;
}

void FloatText::ShowAt(const FloatPoint& position)
{
    // The top-left corner is the position minus half the size.
    x = RoundHalfDown(position.x - width * 0.5f);
    y = RoundHalfDown(position.y - height * 0.5f);
    if (GameScreen* screen = CurrentScreen())
        screen->AddObject(Handle<GameObject>::FromIndex(ownHandle));
    shown = true;
    alpha = 0.0f;
    pop = 0.0f;
    life = 0.0f;
}

void FloatText::Update(float dt)
{
    const float a = 3.0f * dt;
    // At 3 per second a full fade takes a third of a second; a dt of 0.1 moves alpha from 0 to
    // 0.3.
    alpha = std::clamp(shown ? alpha + a : alpha - a, 0.0f, 1.0f);
    if (life < 0.0f)
        return;
    pop = std::clamp(shown ? pop + a : pop - a, 0.0f, 1.0f);
    if (life >= 1.0f && !shown && alpha == 0.0f)
    {
        // The screen's reference may be the last one: nothing of the label is touched after this.
        if (GameScreen* screen = CurrentScreen())
            screen->RemoveObject(Handle<>::FromIndex(ownHandle));
        return;
    }
    // Life goes from 0 to 1 in 4/3 s, during which the label rises about 27 units.
    life += 0.75f * dt;
    y -= 20.0f * dt;
    if (life >= 1.0f)
    {
        // Life is clamped at 1 each frame while it fades, so y keeps rising until the fade ends.
        life = 1.0f;
        shown = false;
    }
}

void FloatText::Draw(RenderQueue& queue)
{
    if (life < 0.0f)
        return;
    const Transform2D saved = queue.transform2D;
    // During the fade-out, pop falls from 1 along the hide curve.
    const float s = shown ? FloatTextShowScaleCurve.Evaluate(pop) : FloatTextHideScaleCurve.Evaluate(pop);
    const FloatPoint centre(x + width / 2.0f, y + height / 2.0f);
    queue.transform2D = Transform2D::Multiply(Transform2D::AroundPoint(Transform2D::Scale(s), centre), saved);

    const int32_t halfWidth = layout->width / 2;
    // The text spans half its width on each side of x, and the icon follows 2 units to the right
    // of it.
    queue.DrawTextAt(layout,
                     IntPoint{int32_t(RoundHalfDown(x - float(halfWidth))), int32_t(RoundHalfDown(y))},
                     Color::WithAlpha(colour, alpha));
    if (icon.Get() && icon->resource)
    {
        // The icon is centred vertically in the label's height.
        const float iconY = y + (height - icon->resource->realHeight) * 0.5f;
        icon->Draw(queue, FloatPoint(RoundHalfDown(x + float(halfWidth) + 2.0f), RoundHalfDown(iconY)),
                   Color::WithAlpha(Color{{255, 255, 255, 255}}, alpha));
    }

    // The saved transform is restored so that later draws in the queue are not scaled.
    queue.transform2D = saved;
}
} // namespace Game

Handle<Game::FloatText> CreateResourceFloatText(const PoolWString& text, const PoolString& iconPath,
                                                const Color& colour)
{
    return CreateObject<Game::FloatText>(text, iconPath, colour);
}

Handle<Game::FloatText> CreateSilverFloatText(const PoolWString& text, const Color& colour)
{
    // A resource float text using the silver icon.
    return CreateResourceFloatText(text, PoolString("data\\images\\gui\\resource_icons\\silver_big"), colour);
}
