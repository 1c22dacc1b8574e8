/*
 * Provides two info icons. AnimatedInfoIcon scales about its centre by a show or hide curve,
 * evaluated at a pop value that steps toward the shown state. MeltingIcon draws one image whose
 * alpha pulses with a sine, faster and deeper as its intensity rises.
 */
#include "game/gui/AnimatedInfoIcon.h"

#include "game/app/StartTables.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
AnimatedInfoIcon::AnimatedInfoIcon()
{
    baseScale = 1.0f;
    popValue = 0.0f;
}

AnimatedInfoIcon::AnimatedInfoIcon(const char* imageName)
{
    Init();
    baseScale = 1.0f;
    popValue = 0.0f;
    SetImage(imageName);
}

void AnimatedInfoIcon::Show(float time)
{
    InfoIcon::Show(time);
}

void AnimatedInfoIcon::Update(float dt)
{
    InfoIcon::Update(dt);
    // The pop value steps by dt toward 1 while shown and toward 0 while hidden.
    popValue = StepToward(popValue, shown, dt);
}

void AnimatedInfoIcon::Draw(RenderQueue& queue)
{
    const Transform2D saved = queue.transform2D;
    const Curve& curve = shown ? InfoIconShowScaleCurve : InfoIconHideScaleCurve;
    // The curve switches at once with the shown flag and is evaluated from the current popValue.
    const float s = curve.Evaluate(popValue) * baseScale;
    queue.transform2D = MultiplyTransform2D(
        Transform2D::AroundPoint(Transform2D::Scale(s), FloatPoint(x + width / 2.0f, y + height / 2.0f)), saved);
    InfoIcon::Draw(queue);
    queue.transform2D = saved;
}

MeltingIcon::MeltingIcon()
{
    InitMelting();
}

void MeltingIcon::InitMelting()
{
    Init();
    image = CreateNamedAnimation(PoolString("data\\images\\gui\\icons\\melting_icon"));
    phase = 0.0f;
    intensity = 0.0f;
}

void MeltingIcon::Show(float time)
{
    InfoIcon::Show(time);
}

void MeltingIcon::Update(float dt)
{
    InfoIcon::Update(dt);
    // The phase advances at 1 + 3 × intensity per second; an intensity of 0.5 advances it 2.5 a
    // second.
    if (shown)
        phase += (3.0f * intensity + 1.0f) * dt;
    // The phase is reset once the icon has faded out, so the next show starts its pulse from phase
    // 0.
    if (fade <= 0.0f)
        phase = 0.0f;
}

void MeltingIcon::Draw(RenderQueue& queue)
{
    if (fade <= 0.0f || queue.SelectedPreset() != nullptr || image.Get() == nullptr || !image->resource)
        return;
    // An intensity of 1 dips alpha to 0.25 of fade at the sine's peak and returns to full fade at
    // its trough; an intensity of 0 gives a steady fade.
    const float a = (1.0f - (mathSin(phase) + 1.0f) / 2.0f * 0.75f * intensity) * fade;
    image->Draw(queue, FloatPoint(RoundHalfDown(x), RoundHalfDown(y)), Color::WithAlpha(kWhite, a));
}
} // namespace Game

Handle<Game::AnimatedInfoIcon> CreateAnimatedInfoIcon()
{
    return CreateObject<Game::AnimatedInfoIcon>();
}

Handle<Game::AnimatedInfoIcon> CreateAnimatedInfoIcon(const char* imageName)
{
    return CreateObject<Game::AnimatedInfoIcon>(imageName);
}

Handle<Game::MeltingIcon> CreateMeltingIcon()
{
    return CreateObject<Game::MeltingIcon>();
}
