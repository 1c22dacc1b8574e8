/*
 * Runs a recharging button. Update raises charge toward 1 while the button is enabled, lowers it
 * while disabled with draining set, and freezes both while the level's time stands. A jump target
 * takes over from normal charging until it is reached. Mouse press and move pass to Button only at
 * full charge. Draw layers the frame, the radial load overlay at the current charge, and a
 * coloured or grey icon.
 */
#include "game/gui/LoadButton.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/level/Level.h"
#include "game/level/RadialProgress.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>

namespace Game
{
namespace
{
// These fills are used when there is no normal image; the lighter one is used while the button is
// lit.
constexpr Color kPlainFill{{225, 225, 225, 255}};
constexpr Color kPlainDisabled{{192, 192, 192, 255}};

// The level's time stands (a tip, the last goal or the result dialog holds it).
bool LevelTimeStopped()
{
    // Having no game, no level screen, or a screen that is not a Level all count as running time.
    const auto* level = gGame != nullptr ? dynamic_cast<const Level*>(gGame->levelScreen.Get()) : nullptr;
    return level != nullptr && level->timeStopped;
}
} // namespace

LoadButton::LoadButton(const char* templatePath, const char* iconName, float chargeTime, float drainTime)
{
    Init(templatePath, iconName, chargeTime, drainTime);
}

void LoadButton::Init(const char* templatePath, const char* iconName, float charge, float drain)
{
    LoadTemplate(templatePath, 0);
    PoolString path(templatePath);
    // A backslash is appended unless the path already ends with one, so an empty path becomes a
    // single backslash.
    if (path.Length() == 0 || path.CStr()[path.Length() - 1] != '\\')
        path.Append(PoolString("\\"));
    const PoolString icon = PoolString::Concat(path, PoolString(iconName));
    iconImage = CreateNamedAnimation(icon);
    grayIconImage = CreateNamedAnimation(PoolString::Concat(icon, PoolString("_gray")));
    loadImage = CreateNamedAnimation(PoolString::Concat(path, PoolString("load")));
    this->charge = 0.0f;
    jumpTarget = -1.0f;
    jumpRate = 0.0f;
    chargeTime = charge;
    drainTime = drain;
    fullLatch = false;
    draining = false;
    // The level's own objects stand still while it is paused, and so does this button.
    updateWhenPaused = false;
}

void LoadButton::OnMouseDown(const FloatPoint& point, int32_t button)
{
    if (charge >= 1.0f)
        Button::OnMouseDown(point, button);
}

void LoadButton::OnMouseMove(const FloatPoint& point, int32_t button)
{
    if (charge >= 1.0f)
        Button::OnMouseMove(point, button);
}

void LoadButton::OnMouseUp(const FloatPoint& point, int32_t)
{
    if (!enabled || charge < 1.0f)
        return;
    pressed = 0;
    if (Inside(point))
        onClick.Invoke(Handle<>::FromIndex(ownHandle));
}

void LoadButton::Update(float dt)
{
    Button::Update(dt);
    const bool paused = LevelTimeStopped();
    if (enabled)
    {
        // Reaching empty rearms the latch, so onFull fires once per fill.
        if (charge == 0.0f)
            fullLatch = false;
        if (jumpTarget >= 0.0f)
        {
            // A jump moves the charge at three times jumpRate per second and clears itself once
            // the target is passed. Example: rate 0.5 takes the charge from 0.2 to 0.8 in 0.6/1.5
            // = 0.4 s.
            if (!paused)
                charge += jumpRate * dt * 3.0f;
            if ((jumpRate < 0.0f && charge <= jumpTarget) || (jumpRate > 0.0f && charge >= jumpTarget))
            {
                jumpTarget = -1.0f;
                jumpRate = 0.0f;
            }
        }
        // Normal charging resumes only after a jump ends, at 1/chargeTime per second, so a
        // 4-second button gains 0.25 each second.
        if (jumpTarget < 0.0f && !paused)
            charge += dt / chargeTime;
        // The clamp makes the exact equality test below reachable.
        charge = std::min(charge, 1.0f);
        if (charge == 1.0f && !fullLatch)
        {
            fullLatch = true;
            onFull.Invoke(Handle<>::FromIndex(ownHandle));
        }
    }
    else if (draining && !paused)
    {
        // With drainTime 2, a full charge empties in 2 s. Reaching 0 clears draining, so a
        // disabled button then stays empty.
        charge -= dt / drainTime;
        if (charge <= 0.0f)
        {
            charge = 0.0f;
            draining = false;
        }
    }
    // No highlight until the button is ready.
    if (charge < 1.0f)
        hovered = false;
}

void LoadButton::DrawNormal(RenderQueue& queue)
{
    const bool lit = enabled || draining;
    if (normalImage.Get() != nullptr)
    {
        const FloatPoint p = ImagePosition();
        if (lit)
            normalImage->Draw(queue, p, kWhite);
        else
            normalImage->DrawScaled(queue, FloatRect{p.x, p.y, width, height}, 0.0f, FloatPoint(0.0f, 0.0f),
                                    kGrey);
    }
    else
    {
        DrawPlainRect(queue, FloatRect{x, y, width, height}, lit ? kPlainFill : kPlainDisabled, kGrey);
    }
    DrawRadialProgress(queue, x - FrameOf(normalImage).x, 0.0f, charge, loadImage, kWhite);
}

void LoadButton::Draw(RenderQueue& queue)
{
    // A draining button keeps the normal look and the coloured icon; only a disabled, non-draining
    // button is greyed.
    const bool greyed = !enabled && !draining;
    // The inactive image is used only when its resource differs from the normal image's.
    if (greyed && inactiveImage.Get() != nullptr && normalImage.Get() != nullptr &&
        inactiveImage->resource.Get() != normalImage->resource.Get())
        DrawInactive(queue);
    else
        DrawNormal(queue);
    if (overBlend > 0.0f)
        DrawOver(queue);
    if (pressedBlend > 0.0f)
        DrawPressed(queue);
    const Handle<Animation>& shownIcon = greyed ? grayIconImage : iconImage;
    if (shownIcon.Get() != nullptr)
        shownIcon->Draw(queue, FloatPoint(x - FrameOf(normalImage).x, 0.0f), kWhite);
}
} // namespace Game

Handle<Game::LoadButton> CreateLoadButton(const char* templatePath, const char* iconName, float chargeTime,
                                          float drainTime)
{
    return CreateObject<Game::LoadButton>(templatePath, iconName, chargeTime, drainTime);
}
