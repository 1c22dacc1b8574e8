/*
 * Shows a star limit on the time band and animates its loss. popValue moves one unit per second
 * towards 1 while the icon is shown and towards 0 once it is hidden, clamped to 0..1. While
 * hidden, the icon is drawn rotated and scaled about its centre by two curves of popValue, and it
 * stops drawing once popValue reaches 0. LoseStar hides the icon at once, zeroes its fade and
 * starts a lost-star effect at its position.
 */
#include "game/hud/TimeStarIcon.h"

#include "core/Matrix.h"
#include "game/app/StartTables.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/SplineEffect.h"
#include "game/screens/ScreenHelpers.h"

namespace Game
{
TimeStarIcon::TimeStarIcon(const char* imageName) : AnimatedInfoIcon(imageName)
{
    Init(imageName);
}

void TimeStarIcon::Init(const char*)
{
    shown = true;
    fade = 1.0f;
    popValue = 1.0f;
    layer = 102;
}

void TimeStarIcon::Update(float dt)
{
    InfoIcon::Update(dt);
    // The pop value runs with the on flag and drives the spin and scale of a star going.
    popValue += shown ? dt : -dt;
    popValue = popValue < 0.0f ? 0.0f : (popValue > 1.0f ? 1.0f : popValue);
    // fade is reset to 1 only while it is non-zero, so the 0 set by LoseStar stays.
    if (popValue > 0.5f && fade != 0.0f)
        fade = 1.0f;
}

void TimeStarIcon::Draw(RenderQueue& queue)
{
    if (!shown && popValue == 0.0f)
        return;
    if (image.Get() == nullptr)
        return;
    // The queue's transform is saved and restored so the spin affects only this icon.
    const Transform2D saved = queue.transform2D;
    if (!shown)
    {
        const FloatPoint centre(x + width * 0.5f, y + height * 0.5f);
        const Transform2D turn = Transform2D::Multiply(Transform2D::Rotation(TimeStarTiltCurve.Evaluate(popValue)),
                                                       Transform2D::Scale(TimeStarScaleCurve.Evaluate(popValue)));
        // The turn is centred on the icon and composed with the saved transform.
        queue.transform2D = MultiplyTransform2D(Transform2D::AroundPoint(turn, centre), saved);
    }
    // fade from 0 to 1 maps to alpha from 0 to 255, so after LoseStar the icon is drawn at alpha
    // 0.
    const Color colour{{255, 255, 255, uint8_t(fade * 255.0f)}};
    image->Draw(queue, FloatPoint(Snap(x), Snap(y)), colour);
    queue.transform2D = saved;
}

void TimeStarIcon::LoseStar()
{
    // A star already off is not lost twice, so one effect is made per loss.
    if (!shown)
        return;
    Hide(0.0f);
    fade = 0.0f;
    CreateStarLostEffect(FloatPoint(x, y));
}
} // namespace Game

// The font is not used; the cell shows the star image.
Handle<Game::TextInfo> CreateTipStar(const FontRef&)
{
    return CreateObject<Game::TextInfo>(PoolString("data\\images\\gui\\menu_achieve\\star"), FloatPoint(0.0f, 0.0f));
}

Handle<Game::TimeStarIcon> CreateTimeStarIcon(const char* imageName)
{
    return CreateObject<Game::TimeStarIcon>(imageName);
}

Handle<Game::TimeStarIcon> CreateTimeStarIcon()
{
    return CreateTimeStarIcon("data\\images\\gui\\icons\\star");
}

Handle<Game::StarLostEffect> CreateStarLostEffect(FloatPoint position)
{
    return CreateObject<Game::StarLostEffect>(position);
}
