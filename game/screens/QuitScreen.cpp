#include "game/screens/QuitScreen.h"

#include "game/app/Game.h"
#include "game/app/GameFrame.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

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
    background = CreateNamedAnimation(PoolString("data\\images\\QuitScreen\\background"));
    // The big picture is drawn from its own texture, not through the shared atlas.
    if (AnimationResource* resource = background->resource.Get())
        resource->atlasAllowed = 0;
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
    // alpha starts at 1, so while showing the rise is clamped away; once showing clears it falls
    // by dt each step, e.g. a press at 2.0 s reaches 0 at 3.0 s.
    alpha += showing ? dt : -dt;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == 0.0f)
        QuitFlag = 1;
}

void QuitScreen::Draw(RenderQueue& queue)
{
    background->Draw(queue, FloatPoint(-171.0f, 0.0f), Color::WithAlpha(kWhite, alpha));
    if (!gGame)
        return;
    const FontRef font(GetFont(PoolString("Data\\Fonts\\condara18bold.font")).Get());
    Handle<FormattedText> text = LayOutLine(gGame->strings.GetText(PoolString("copyright")), font);
    if (!text.Get())
        return;
    // Centred across the 1024-wide view with its bottom at 748.
    queue.DrawTextAt(text, IntPoint{(1024 - text->width) / 2, 748 - text->height}, Color::WithAlpha(kBlack, alpha));
}
} // namespace Game

Handle<Game::QuitScreen> CreateQuitScreen()
{
    return CreateObject<Game::QuitScreen>();
}
