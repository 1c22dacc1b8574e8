/*
 * Builds and animates a single grass stalk. Init loads the stalk, the cut stub and their shadows,
 * picking the second image set for variant 1, and widens the other images' boxes around the
 * stalk's. The owner calls Grow each step with its work timer; cut stalks fade to stubs, wait a
 * random delay, then regrow with a sound. Draw and DrawShadow scale the images by growth,
 * cross-fade them by visibility and slant them by the sway shear.
 */
#include "game/buildings/Grass.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/presentation/Animation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game
{
namespace
{
Handle<Animation> Load(const std::string& name)
{
    // Looks the named animation up in the resource table and wraps it in a new Animation.
    return CreateAnimationFromResource(GetAnimation(PoolString(name.c_str())).Get());
}

Color White(float alpha)
{
    // Alpha is clamped to 0..1 and scaled to a byte, e.g. 0.5 gives 127.
    return Color{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)};
}
} // namespace

Grass::Grass(int32_t variant, uint8_t soundAllowed)
{
    Init(variant, soundAllowed);
}

void Grass::Init(int32_t variant, uint8_t allowed)
{
    // Variant 1 takes the images ending in 2; every other value takes the plain ones.
    const std::string suffix = variant == 1 ? "2" : "";
    stalkImage = Load("data\\images\\grass\\stem" + suffix);
    swayA = 100.0f;
    // Random sway phase and regrow delay keep neighbouring stalks out of step.
    swayB = RandomFloat(0.0f, 10.0f);
    baseX = baseY = 0.0f;
    growth = 0.0f;
    regrowDelay = RandomFloat(0.0f, 5.0f);
    cutImage = Load("data\\images\\grass\\stemCut" + suffix);
    regrowPending = false;
    visibility = 1.0f;
    cut = false;
    shadowCutImage = Load("data\\images\\grass\\shadow_stemCut" + suffix);
    shadowImage = Load("data\\images\\grass\\shadow_stem" + suffix);
    soundPending = true;
    soundAllowed = allowed != 0;
    // The stub and the shadows cover the stalk's box grown by a quarter up and to the left.
    AnimationResource* stalk = stalkImage->resource.Get();
    // Without a stalk frame the other images keep their own boxes.
    if (stalk == nullptr || stalk->FrameCount() == 0)
        return;
    const FloatRect b = stalk->box;
    // Example: a box at 0,0 sized 40 x 80 becomes -10,-20 sized 50 x 100, so its right and bottom
    // edges stay where they were.
    const FloatRect wider{b.x - b.width / 4.0f, b.y - b.height / 4.0f, b.width + b.width / 4.0f,
                          b.height + b.height / 4.0f};
    for (const Handle<Animation>* image : {&cutImage, &shadowCutImage, &shadowImage})
        if (AnimationResource* resource = (*image)->resource.Get())
            resource->box = wider;
}

void Grass::Grow(float dt, float progress)
{
    float k = 1.0f;
    // While a marked stalk is being worked, its sway runs twice as fast.
    if (cut && progress != -1.0f)
    {
        k = 2.0f;
        soundPending = true;
        // Over the last 40% the stalk fades out: progress 0.8 gives visibility 0.5, and 1.0 gives
        // 0.
        if (progress >= 0.6f)
            visibility = 1.0f - (progress - 0.6f) / 0.4f;
        regrowPending = true;
        // Re-rolled on every working call, so the delay only counts down after the work stops.
        regrowDelay = RandomFloat(0.0f, 5.0f);
        // At the end of the work the stalk shrinks to a fifth of its size and regrows from there.
        if (progress == 1.0f)
            growth = 0.2f;
    }
    // Unless a regrowth is pending, growth holds while the owner works.
    if (progress == -1.0f || regrowPending)
    {
        if (regrowDelay <= 0.0f)
        {
            regrowPending = false;
            // Growth and visibility climb at 1 and 2 per second: from 0.2 the stalk is full after
            // 0.8 s, and the stub has faded after 0.5 s.
            growth = std::clamp(growth + dt, 0.0f, 1.0f);
            visibility = std::clamp(visibility + 2.0f * dt, 0.0f, 1.0f);
            // The grow sound plays once per regrowth and only for stalks allowed sound; each
            // cutting call re-arms it.
            if (soundPending && soundAllowed)
            {
                if (ResourceTableRef<SoundResource> sound = GetSound(PoolString("tree_grow")))
                    sound->PlayAt(x, false);
                soundPending = false;
            }
        }
        else
        {
            regrowDelay -= dt;
        }
    }
    swayA += k * dt;
    swayB += k * dt;
    // The position is reset from the base each step, and the size follows the stalk's box.
    x = baseX;
    y = baseY;
    if (AnimationResource* stalk = stalkImage->resource.Get(); stalk != nullptr && stalk->FrameCount() > 0)
    {
        width = stalk->box.width;
        height = stalk->box.height;
    }
}

float Grass::Shear() const
{
    // The curve at swayA plus a sine at swayB, divided by 15, so the sine alone adds at most 1/15.
    return (LightningFlashCurve.Evaluate(swayA) + std::sin(swayB)) / 15.0f;
}

Matrix4 Grass::SwayTransform(FloatPoint pivot, float shear)
{
    Matrix4 slant = Matrix4::Identity();
    slant.m[1][0] = shear;
    // Moving the pivot to the origin first keeps it fixed under the slant.
    Matrix4 m = MultiplyMatrix4(Matrix4::TranslationXYZ(-pivot.x, -pivot.y, 0.0f), slant);
    // At depth 400 the projection's 2.56 x 1.92 view spans the 1024 x 768 screen.
    m = MultiplyMatrix4(m, Matrix4::TranslationXYZ(pivot.x - 512.0f, pivot.y - 384.0f, 400.0f));
    m = MultiplyMatrix4(m, Matrix4::PerspectiveLH(2.56f, 1.92f, 1.0f, 10000.0f));
    // The y flip turns the downward screen y into the projection's upward axis.
    return MultiplyMatrix4(m, Matrix4::ScaleXYZ(1.0f, -1.0f, 1.0f));
}

void Grass::DrawPair(RenderQueue& queue, const Handle<Animation>& full, const Handle<Animation>& stub, float centreX)
{
    const float w = width * growth;
    const float h = height * growth;
    // The rect keeps the stalk's foot at y + height: with height 80 and growth 0.5 it is 40 high,
    // with its top at y + 40.
    const FloatRect rect{centreX - w * 0.5f, y + height - h, w, h};
    full->DrawScaled(queue, rect, 0.0f, FloatPoint{0.5f, 0.5f}, White(visibility));
    // The stub fades in as the stalk fades out; it is skipped when its resource is missing.
    if (stub->resource.Get() != nullptr)
        stub->DrawScaled(queue, rect, 0.0f, FloatPoint{0.5f, 0.5f}, White(1.0f - visibility));
}

void Grass::Draw(RenderQueue& queue)
{
    // Nothing is drawn while a blend preset is selected.
    if (queue.SelectedPreset() != nullptr)
        return;
    // The queue's transform is restored afterwards, so later objects are not slanted.
    const Matrix4 saved = queue.StoredTransform();
    queue.SetTransform(SwayTransform(FloatPoint{x + width, y + height}, Shear()));
    // In input mode 2 the stalk is drawn whole, ignoring growth and the cut fade.
    if (::Game::Game::inputMode == 2)
        stalkImage->DrawScaled(queue, FloatRect{x + width - width * 0.5f, y, width, height}, 0.0f,
                               FloatPoint{0.5f, 0.5f}, White(1.0f));
    else
        DrawPair(queue, stalkImage, cutImage, x + width);
    queue.SetTransform(saved);
}

void Grass::DrawShadow(RenderQueue& queue)
{
    if (queue.SelectedPreset() != nullptr)
        return;
    const Matrix4 saved = queue.StoredTransform();
    queue.SetTransform(SwayTransform(FloatPoint{x + width, y + height}, Shear()));
    DrawPair(queue, shadowImage, shadowCutImage, x + width - 14.0f);
    queue.SetTransform(saved);
}
} // namespace Game

Handle<Game::Grass> CreateGrass(int32_t variant, uint8_t soundAllowed)
{
    // Forwards both arguments to the Grass constructor through CreateObject.
    return CreateObject<Game::Grass>(variant, soundAllowed);
}
