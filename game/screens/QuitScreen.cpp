#include "game/screens/QuitScreen.h"

#include "game/app/GameFrame.h"

#include <algorithm>

namespace Game
{
namespace
{
constexpr float ShowSeconds = 6.0f;
} // namespace

QuitScreen::QuitScreen()
{
    Init();
}

void QuitScreen::Init()
{
    time = 0.0f;
    showing = 1;
    alpha = 1.0f;
}

void QuitScreen::OnMouseDown(const FloatPoint& point, int32_t button)
{
    GameScreen::OnMouseDown(point, button);
    showing = 0;
}

void QuitScreen::Update(float dt)
{
    GameScreen::Update(dt);
    time += dt;
    if (time >= ShowSeconds)
        showing = 0;
    alpha += showing ? dt : -dt;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == 0.0f)
        QuitFlag = 1;
}
} // namespace Game

Handle<Game::QuitScreen> CreateQuitScreen()
{
    return CreateObject<Game::QuitScreen>();
}
