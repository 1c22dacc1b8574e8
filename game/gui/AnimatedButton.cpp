/*
 * Animates a template button that pops in and out. Update counts the delay down, then steps the
 * appear progress toward the show target. Draw maps that progress through the scale and angle
 * curves and draws the button under that transform, about its centre.
 */
#include "game/gui/AnimatedButton.h"

#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>

namespace Game
{
AnimatedButton::AnimatedButton(const char* templateName)
{
    LoadTemplate(templateName, 0);
    Init();
}

void AnimatedButton::Init()
{
    scaleCurve.Clear();
    scaleCurve.AddKey(0.0f, 0.0f);
    // The scale keys are 0 at the start, 1.1 at 0.75 for the overshoot and 1 at the end; the angle
    // runs from -0.1 to 0.
    scaleCurve.AddKey(1.1f, 0.75f);
    scaleCurve.AddKey(1.0f, 1.0f);
    angleCurve.Clear();
    angleCurve.AddKey(-0.1f, 0.0f);
    angleCurve.AddKey(0.0f, 1.0f);
    transform = Transform2D::Identity();
    showTarget = false;
    delay = 0.0f;
    delayCap = 0.0f;
    appear = 0.0f;
}

void AnimatedButton::Update(float dt)
{
    Button::Update(dt);
    if (delay != 0.0f)
        delay = std::clamp(delay - 3.0f * dt, 0.0f, delayCap);
    else
        appear = StepToward(appear, showTarget, 3.0f * dt);
}

void AnimatedButton::Draw(RenderQueue& queue)
{
    if (appear == 0.0f)
        return;
    // The queue's transform is restored after drawing, so siblings drawn later are unaffected.
    const Transform2D saved = queue.transform2D;
    const float s = scaleCurve.Evaluate(appear);
    const float a = angleCurve.Evaluate(appear);
    const Transform2D turn = MultiplyTransform2D(Transform2D::Scale(s), Transform2D::Rotation(a));
    queue.transform2D = MultiplyTransform2D(
        Transform2D::AroundPoint(turn, FloatPoint(x + width / 2.0f, y + height / 2.0f)), saved);
    Button::Draw(queue);
    queue.transform2D = saved;
}
} // namespace Game

Handle<Game::AnimatedButton> CreateAnimatedButton(const char* templateName)
{
    return CreateObject<Game::AnimatedButton>(templateName);
}

Handle<Game::AnimatedButton> CreateLargeMenuAnimatedButton()
{
    return CreateAnimatedButton("data\\images\\gui\\large_menu_button");
}
