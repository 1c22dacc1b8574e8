/*
 * Plays the logos found at Init one after another and then asks for the start screen. Update moves
 * alpha and hold through fade-in, hold, fade-out and a pop of the front logo; Draw shows only the
 * front logo at that alpha.
 */
#include "game/screens/SplashScreen.h"

#include "engine/files/FileManager.h"
#include "game/app/Game.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
constexpr int32_t StartScreenId = 666;
constexpr float HoldSeconds = 3.0f;
} // namespace

SplashScreen::SplashScreen()
{
    Init();
}

void SplashScreen::Init()
{
    hold = 0.0f;
    alpha = 0.0f;
    for (const char* name : {"data\\logo\\varnoke.jpg", "data\\logo\\publisher.jpg"})
    {
        // A missing logo file is skipped, so with none the list is empty from the start.
        if (!fileExists(name))
            continue;
        ImageTableRef image = GetImage(PoolString(name));
        logos.Append(ImageRef(image.Get()));
    }
}

void SplashScreen::Update(float dt)
{
    GameScreen::Update(dt);
    const bool fadingIn = alpha < 1.0f && hold == 0.0f;
    const bool fadingOut = alpha > 0.0f && hold >= HoldSeconds;
    if (logos.Count() == 0 && gGame)
    {
        // Repeated every step until the switch happens.
        gGame->fade = 0.0f;
        gGame->requestedScreen = StartScreenId;
    }
    if (fadingIn)
        alpha += dt;
    else if (fadingOut)
        alpha -= dt;
    else if (alpha != 0.0f)
    {
        // At full alpha, hold counts up until it reaches three seconds and fading out begins;
        // returning skips the clamp.
        hold += dt;
        return;
    }
    else
    {
        // alpha is back at 0 after the fade-out: hold resets so the next logo fades in on the next
        // step.
        hold = 0.0f;
        if (logos.Count() > 0)
            logos.PopFront();
        return;
    }
    alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void SplashScreen::Draw(RenderQueue& queue)
{
    GameScreen::Draw(queue);
    if (logos.Count() == 0)
        return;
    ImageResource* image = logos.ItemAt(0).Get();
    if (!image)
        return;
    // The root makes the fade quicker at the dark end.
    const float opacity = std::sqrt(std::clamp(alpha, 0.0f, 1.0f));
    const Color colour{{255, 255, 255, uint8_t(opacity * 255.0f)}};
    queue.DrawImageRect(image, {-171.0f, 0.0f, float(image->width), float(image->height)}, {0.0f, 0.0f, 1.0f, 1.0f},
                        colour);
}
} // namespace Game

Handle<Game::SplashScreen> CreateSplashScreen()
{
    return CreateObject<Game::SplashScreen>();
}
