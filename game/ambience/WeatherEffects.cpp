/*
 * Rain and snowfall particle effects driven by the weather manager. Each effect waits out its
 * start delay, then moves a pool of particles through StepFallingParticles, whose spawn count
 * comes from a budget and lifetime derived from intensity, and draws them with alpha scaled by the
 * manager's power. Rain also keeps a looped sound whose volume follows intensity and power, and it
 * darkens the screen once intensity passes 70. A snowfall created on a snow-start level fills its
 * pool at once and starts at full power.
 */
#include "game/ambience/WeatherEffects.h"

#include "core/Random.h"
#include "engine/sound/SoundLib.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game
{
namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

// One fresh draw in [0, 1].
float U()
{
    return RandomFloat(0.0f, 1.0f);
}

// White at an alpha of the fraction, kept inside 0..255 (a drop far below the screen would go
// negative).
Color WhiteAt(float fraction)
{
    // Example: 0.5 gives int(127.5) = 127, and -0.2 gives -51, which is clamped to 0.
    const int32_t alpha = std::clamp(int32_t(fraction * 255.0f), 0, 255);
    return Color{{255, 255, 255, uint8_t(alpha)}};
}

int32_t CurrentLevelNumber()
{
    // With no game, or with a level screen that is not a Level, the result is -1, which
    // IsSnowStartLevel rejects.
    auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    return level != nullptr ? level->levelNumber : -1;
}

FloatPoint RealSize(const Handle<Animation>& animation)
{
    const AnimationResource* resource = animation.Get() != nullptr ? animation->resource.Get() : nullptr;
    return resource != nullptr ? FloatPoint{resource->realWidth, resource->realHeight}
                               : FloatPoint{0.0f, 0.0f};
}

// The drop kind from one draw: the rare multidrop (18) one time in nineteen, else a single drop.
int32_t DropKind()
{
    return RandomInt(0, 18) == 18 ? 18 : 0;
}

float DropSpeed(int32_t kind, float intensity)
{
    // Multidrops fall slower: at intensity 50 a multidrop starts between 200 and 350, while a
    // single drop starts between 400 and 550.
    return kind == 18 ? RandomFloat(intensity * 2.0f + 100.0f, intensity * 3.0f + 200.0f)
                      : RandomFloat(intensity * 4.0f + 200.0f, intensity * 5.0f + 300.0f);
}
} // namespace

// The base version does nothing; Rain and SnowFall override it to recompute their budgets.
void WeatherEffect::SetIntensity(float) {}

Rain::Rain(float strength, float delay, Handle<> description)
{
    Init(strength, delay, description);
}

Rain::~Rain()
{
    // The loop must end now, before the channel is dropped.
    if (channel.Get() != nullptr)
        sndStop(channel->engineSound);
}

void Rain::Init(float strength, float delay, Handle<> description)
{
    descriptionView = description;
    raindrop = ImageOrBlank("data\\images\\particles\\raintest\\raindrop");
    multidrop = ImageOrBlank("data\\images\\particles\\raintest\\multidrop");
    sound = SoundRef(GetSound(PoolString("rain")).Get());
    // The loop starts at creation; Update only begins scaling its volume by intensity/100 × power
    // once the start delay is over.
    if (sound)
        channel = sound->PlayAt(512.0f, true);
    const FloatPoint size = RealSize(raindrop);
    dropWidth = size.x;
    dropHeight = size.y;
    darkness = 0.0f;
    startDelay = delay;
    layer = 20;
    power = 0.0f;
    spawnRemainder = 0.0f;
    SetIntensity(strength);
}

void Rain::SetIntensity(float value)
{
    // A "Power" that is no number reads as 0.
    intensity = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
    // At intensity 50 the budget is 400 drops and the life is 6 - 2.5 = 3.5 seconds; the budget
    // uses truncated intensity, so 50.9 also gives 400.
    dropBudget = int32_t(intensity) * 8;
    dropLife = 6.0f - intensity / 20.0f;
}

void Rain::Respawn(Particle& drop)
{
    drop.kind = DropKind();
    // x spans -171 to 1536, and speedX spans -0.3 to -0.1.
    drop.x = U() * 1707.0f - 171.0f;
    drop.speedX = U() * 0.2f - 0.3f;
    // The upper size bound grows with intensity: at 50 a single drop ranges from 0.5 to 0.9 and a
    // multidrop from 0.5 to 1.1.
    drop.size = RandomFloat(0.5f, intensity * 0.005f + (drop.kind == 18 ? 0.85f : 0.65f));
    drop.speed = DropSpeed(drop.kind, intensity);
    drop.y = -dropHeight;
    drop.speedY = 1.0f;
    drop.time = 0.0f;
}

void Rain::Update(float dt)
{
    if (startDelay > 0.0f)
    {
        startDelay -= dt;
        return;
    }
    // darkness rises to 1 over one second while intensity is above 70 and sinks back over one
    // second otherwise.
    darkness = std::clamp(intensity > 70.0f ? darkness + dt : darkness - dt, 0.0f, 1.0f);
    if (channel.Get() != nullptr && channel->engineSound != nullptr)
        sndSetVolume(channel->engineSound, intensity / 100.0f * power);
    StepFallingParticles(
        particles, dropBudget, dropLife, spawnRemainder, dt, [this](Particle& p) { Respawn(p); },
        [](Particle& p, float step)
        {
            // Speed grows by 9.8 less a drag of 0.003·speed per second, so it tends toward
            // 9.8/0.003 ≈ 3267.
            p.speed += (9.8f - p.speed * 0.003f) * step;
            p.x += p.speedX * p.speed * step;
            p.y += p.speedY * p.speed * step;
            p.time += step;
        },
        [this](Particle& p)
        {
            // New drops use a narrower x span than respawned ones (-171 to 1024) and a larger
            // minimum size (0.75).
            p.x = U() * 1195.0f - 171.0f;
            p.speedX = U() * 0.2f - 0.3f;
            p.size = RandomFloat(0.75f, intensity * 0.005f + 0.85f);
            p.kind = DropKind();
            p.speed = DropSpeed(p.kind, intensity);
            p.y = -dropHeight;
            p.speedY = 1.0f;
            p.time = 0.0f;
        });
}

void Rain::Draw(RenderQueue& queue)
{
    if (darkness > 0.0f)
    {
        queue.SetBlendPreset(&BlendInverseAlpha);
        // a = ((1 - power·darkness)·0.25 + 0.75)·255, which gives 255 with no darkness and falls
        // to 191 at full power and full darkness.
        const int32_t a = int32_t(((1.0f - power * darkness) * 0.25f + 0.75f) * 255.0f);
        queue.DrawImageRect(nullptr, FloatRect{-171.0f, -10.0f, 1366.0f, 780.0f},
                            FloatRect{0.0f, 0.0f, 1.0f, 1.0f},
                            Color{{0, 0, 10, uint8_t(std::clamp(a, 0, 255))}});
        // The flush comes before the preset is reset, so the darkening rectangle is sent while the
        // inverse-alpha blend is still set.
        queue.Flush();
        queue.SetBlendPreset(nullptr);
    }
    const FloatPoint multiSize = RealSize(multidrop);
    for (int32_t i = 0; i < particles.Count(); ++i)
    {
        const Particle& p = particles.At(i);
        if (p.kind == 18)
        {
            // Multidrop alpha fades over 768 pixels of depth: with intensity 50 and power 1 it is
            // 0.525 → 133 at y 0 and 0.275 → 70 at y 384.
            if (multidrop.Get() != nullptr)
                multidrop->DrawScaled(
                    queue, FloatRect{p.x, p.y, p.size * multiSize.x, p.size * multiSize.y}, 0.0f,
                    FloatPoint{0.5f, 0.5f},
                    WhiteAt(((1.0f - p.y / 768.0f) * 0.5f + intensity / 1000.0f * 0.5f) * power));
        }
        else if (p.kind == 0)
        {
            // Single drops are fainter, fading over 960 pixels, and are tilted by -asin(speedX) to
            // lean along their drift.
            if (raindrop.Get() != nullptr)
                raindrop->DrawScaled(
                    queue, FloatRect{p.x, p.y, p.size * dropWidth, p.size * dropHeight}, -std::asin(p.speedX),
                    FloatPoint{0.5f, 0.5f},
                    WhiteAt(((1.0f - p.y / 960.0f) * 0.2f + intensity / 1000.0f * 0.5f) * power));
        }
    }
}

SnowFall::SnowFall(float strength, float delay, Handle<> description)
{
    Init(strength, delay, description);
}

void SnowFall::Init(float strength, float delay, Handle<> description)
{
    descriptionView = description;
    flake = ImageOrBlank("data\\images\\particles\\snow\\flake");
    const FloatPoint size = RealSize(flake);
    flakeWidth = size.x;
    flakeHeight = size.y;
    SetIntensity(strength);
    layer = 20;
    power = 0.0f;
    spawnRemainder = 0.0f;
    startDelay = delay;
    // The pool is prefilled only on snow-start levels; elsewhere flakes arrive at the usual spawn
    // rate, starting from none.
    if (!IsSnowStartLevel(CurrentLevelNumber()))
        return;
    // The level opens in snow: the screen is full of flakes from the start.
    while (particles.Count() < flakeBudget)
    {
        Particle p;
        p.x = RandomFloat(-171.0f, 1536.0f);
        p.speedX = RandomFloat(-0.1f, -0.3f);
        // Prefilled flakes are scattered over y 0 to 1152 instead of entering from the top.
        p.y = RandomFloat(0.0f, 1152.0f);
        p.size = RandomFloat(0.5f, intensity * 0.005f + 0.65f) * 0.75f;
        p.time = RandomFloat(-kPi, 0.0f);
        p.speed = RandomFloat(intensity / 20.0f + 5.0f, intensity / 20.0f + 10.0f);
        p.speedY = 1.0f;
        particles.Append(p);
    }
    // With full power at once, the manager copies this value as its own power when it takes the
    // effect.
    power = 1.0f;
}

void SnowFall::SetIntensity(float value)
{
    intensity = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
    flakeBudget = int32_t(intensity) * 8;
    // At intensity 50 there are 400 flakes living 22.5 seconds each, so about 17.8 new flakes
    // arrive per second.
    flakeLife = 25.0f - intensity / 20.0f;
}

void SnowFall::Respawn(Particle& p, float xFrom, float xTo)
{
    p.x = RandomFloat(xFrom, xTo);
    p.speedX = U() * 0.2f - 0.3f;
    p.size = RandomFloat(0.5f, intensity * 0.005f + 0.65f) * 0.75f;
    // time starts in -π..0 so that the sway sin(3·time) is out of step from flake to flake.
    p.time = U() * kPi - kPi;
    p.speed = RandomFloat(intensity / 20.0f + 5.0f, intensity / 20.0f + 10.0f);
    p.y = -flakeHeight;
    p.speedY = 1.0f;
}

void SnowFall::Update(float dt)
{
    if (startDelay > 0.0f)
    {
        startDelay -= dt;
        return;
    }
    StepFallingParticles(
        particles, flakeBudget, flakeLife, spawnRemainder, dt,
        [this](Particle& p) { Respawn(p, -171.0f, 1536.0f); },
        [](Particle& p, float step)
        {
            // Flakes accelerate at a constant 6 per second, with no drag.
            p.speed += 6.0f * step;
            p.x += p.speedX * p.speed * step;
            p.y += p.speedY * p.speed * step;
            p.time += step;
        },
        [this](Particle& p) { Respawn(p, -171.0f, 1024.0f); });
}

void SnowFall::Draw(RenderQueue& queue)
{
    if (flake.Get() == nullptr)
        return;
    queue.SetBlendPreset(&BlendAdditive);
    // The flakes follow the manager's fade, so an ended snowfall fades out instead of staying.
    const Color colour = WhiteAt(power);
    for (int32_t i = 0; i < particles.Count(); ++i)
    {
        const Particle& p = particles.At(i);
        flake->DrawScaled(queue,
                          FloatRect{p.x + std::sin(p.time * 3.0f) * 15.0f * p.size, p.y, p.size * flakeWidth,
                                    p.size * flakeHeight},
                          -std::asin(p.speedX), FloatPoint{0.5f, 0.5f}, colour);
    }
    queue.Flush();
    queue.SetBlendPreset(nullptr);
}
} // namespace Game

Handle<Game::Rain> CreateRain(float strength, float delay, const Handle<>& description)
{
    return CreateObject<Game::Rain>(strength, delay, description);
}

Handle<Game::SnowFall> CreateSnowFall(float strength, float delay, const Handle<>& description)
{
    return CreateObject<Game::SnowFall>(strength, delay, description);
}

Handle<Game::Rain> CastToRain(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Rain>(slot, object);
}

bool IsSnowStartLevel(int32_t levelNumber)
{
    switch (levelNumber)
    {
    case 31:
    case 32:
    case 33:
    case 36:
    case 37:
    case 38:
    case 44:
        return true;
    default:
        return false;
    }
}
