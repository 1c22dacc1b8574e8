/*
 * A wisp circles its Wisps owner along a spiral. Init copies the owner's position, alpha, hot
 * spot, mask image and drift range. Update advances a phase by a random signed speed, places the
 * wisp through GetPosition and fades it in or out by whether that point is in sight. GetPosition
 * folds the phase into 20-unit cycles in which the radius shrinks while the point climbs and
 * drifts sideways. Draw adds the wisp and a trail of sampled positions with the additive blend.
 */
#include "game/ambience/Wisp.h"

#include "core/Random.h"
#include "game/ambience/Wisps.h"
#include "game/level/ObjectJob.h"
#include "game/presentation/Animation.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"
#include "game/screens/ScreenHelpers.h"

#include <algorithm>
#include <cmath>

namespace Game
{
Wisp::Wisp(Handle<> group, int32_t mode)
{
    Init(group, mode);
}

void Wisp::Init(Handle<> group, int32_t pathMode)
{
    image = ImageOrBlank("data\\images\\particles\\Wisps\\wisp");
    // The phase starts between 1000 and 2000, so even at the top speed of 2.5 a backward wisp
    // needs at least 400 seconds to reach the wrap in Update.
    phase = RandomFloat(0.0f, 1000.0f) + 1000.0f;
    speed = RandomFloat(1.5f, 2.5f);
    colour = Color{{0, 255, 0, 255}};
    const uint32_t seed = RandomStep();
    // (seed ^ seed>>15) % 11 lies in 0..10; the values 6 to 10, five out of eleven, reverse the
    // direction.
    if ((seed ^ (seed >> 15)) % 11u > 5u)
        speed = -speed;
    visible = false;
    fade = 0.0f;
    SetOwner(group);
    mode = pathMode;
    layer = 35;
}

void Wisp::SetOwner(Handle<> group)
{
    if (auto* owner = dynamic_cast<Wisps*>(group.Get()))
        SetOwner(*owner);
}

void Wisp::SetOwner(const Wisps& owner)
{
    ownerAlpha = owner.alpha;
    baseX = owner.x;
    baseY = owner.y;
    // An explicit draw offset takes precedence over the editor record's depth, and no record gives
    // 0.
    depth = owner.drawOffsetSet ? owner.drawOffset : (owner.editorRecord != nullptr ? owner.editorRecord->depth : 0.0f);
    const FloatPoint pivot = owner.GetHotSpot();
    offsetX = int32_t(pivot.x);
    offsetY = int32_t(pivot.y);
    mask = owner.mask;
    driftEnd = owner.driftEnd;
    driftStart = owner.driftStart;
}

FloatPoint Wisp::GetPosition(float offsetAngle, bool& inSight) const
{
    const double a = double(phase) + double(offsetAngle);
    // m is the position within a 20-unit cycle, while a itself serves as the orbit angle.
    const double m = std::fmod(a, 20.0);
    double t;
    double r;
    if (mode == 1)
    {
        // Mode 1 uses only a quarter of the sweep per cycle, so t reaches 0.25 and the radius goes
        // from 25 to 23.75; other modes run t from 0 to 1 with the radius falling from 30 to 10.
        t = m / 80.0;
        r = 25.0 - 5.0 * t;
    }
    else
    {
        t = m / 20.0;
        r = 30.0 - 20.0 * t;
    }
    // yb is the orbit's vertical part squashed to half, and its sign picks the front or back half.
    const double yb = std::cos(a) * r * -0.5;
    // Example, mode 0 at m 10: t is 0.5 and r is 20, so x is the truncated drift midpoint +
    // offsetX + 20·sin a, and y is -10 + offsetY + yb.
    FloatPoint point(float(std::trunc(double(driftEnd - driftStart) * t + double(driftStart)) + double(offsetX) +
                           std::sin(a) * r),
                     float(std::trunc(30.0 - 80.0 * t) + double(offsetY) + yb));
    inSight = true;
    // On the back half of the orbit the wisp goes behind the owner's opaque pixels.
    if (yb < 0.0)
        if (const AnimationResource* picture = mask.Get() != nullptr ? mask->resource.Get() : nullptr)
            if (const_cast<AnimationResource*>(picture)->HitTest(0, point) == 1)
                inSight = false;
    point.x += baseX;
    point.y += baseY;
    return point;
}

void Wisp::Update(float dt)
{
    phase += speed * dt;
    // A wisp flying backwards would fall below 0 and stop being drawn; a whole number of cycles
    // (40 pi) keeps the orbit's angle and moves the climb once.
    if (phase < 0.0f)
        phase += 40.0f * kPi;
    bool inSight = false;
    // An offset of 100 is five whole 20-unit cycles, so m is unchanged while the orbit angle
    // moves.
    const FloatPoint at = GetPosition(-100.0f, inSight);
    visible = inSight;
    x = at.x;
    y = at.y;
    // A full fade in or out takes 0.1 seconds.
    fade = std::clamp(visible ? fade + 10.0f * dt : fade - 10.0f * dt, 0.0f, 1.0f);
}

void Wisp::Draw(RenderQueue& queue)
{
    if (phase < 0.0f || ownerAlpha <= 0.0f || image.Get() == nullptr)
        return;
    queue.SetBlendPreset(&BlendAdditive);
    // Each cycle fades in over its first radian and out over its last.
    const float m = float(std::fmod(double(phase), 20.0));
    float f = 1.0f;
    if (m < 1.0f)
        f = EaseInOutSine(m);
    else if (m > 19.0f)
        f = EaseInOutSine(20.0f - m);
    image->Draw(queue, FloatPoint(x - 10.0f, y - 10.0f), Color::WithAlpha(colour, fade * ownerAlpha * f));
    if (AnimationResource* frames = image->resource.Get())
    {
        // d is the sign of speed, so the trail samples ten points from 0 to 0.9 units opposite to
        // the direction of travel.
        const float d = speed > 0.0f ? 1.0f : (speed < 0.0f ? -1.0f : 0.0f);
        for (int32_t k = 0; k >= -9; --k)
        {
            bool inSight = false;
            const FloatPoint at = GetPosition(float(k) * 0.1f * d, inSight);
            if (!inSight)
                continue;
            // At full f and alpha, k 0 gives sqrt(0.9)·0.2 ≈ 0.19 and k -9 gives 0, so the trail
            // thins to nothing.
            const float strength = std::sqrt(float(k + 9) / 10.0f) * f * ownerAlpha * 0.2f;
            // The trail uses the head image's current frame and mirror flags, so it matches the
            // head.
            frames->DrawFrame(queue, image->frame, FloatPoint(at.x - 10.0f, at.y - 10.0f), image->mirrorX != 0,
                              image->mirrorY != 0, Color::WithAlpha(colour, strength));
        }
    }
    // The flush comes before the reset, so the wisp and its trail are sent while the additive
    // blend is still set.
    queue.Flush();
    queue.SetBlendPreset(nullptr);
}
} // namespace Game

Handle<Game::Wisp> CreateWisp(const Handle<>& group, int32_t mode)
{
    return CreateObject<Game::Wisp>(group, mode);
}
