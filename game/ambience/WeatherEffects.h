#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/Particle.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// Base of the rain and the snowfall: the weather manager writes its power (0..1) every step.
class WeatherEffect : public GameObject
{
public:
    WeatherEffect() = default;

    virtual void SetIntensity(float intensity);

    float power = 0.0f;
    // The metadata view of the description the effect was started from.
    Handle<> description;
};

// Rain: falling drops, a looped rain sound and, when heavy, a darkened screen.
class Rain : public WeatherEffect
{
public:
    Rain(float strength, float delay, Handle<> description);
    ~Rain() override;

    // The constructor body.
    void Init(float strength, float delay, Handle<> description);
    void SetIntensity(float intensity) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> raindrop;
    Handle<Animation> multidrop;
    PoolArray<Particle> particles{16};
    SoundRef sound;
    ChannelRef channel;
    int32_t dropBudget = 0;
    float dropLife = 0.0f;
    float darkness = 0.0f;
    float dropWidth = 0.0f;
    float dropHeight = 0.0f;
    float intensity = 0.0f;
    float spawnRemainder = 0.0f;
    float startDelay = 0.0f;
    Handle<> descriptionView;

private:
    void Respawn(Particle& drop);
};

// Snowfall: swaying flakes.
class SnowFall : public WeatherEffect
{
public:
    SnowFall(float strength, float delay, Handle<> description);

    // The constructor body.
    void Init(float strength, float delay, Handle<> description);
    void SetIntensity(float intensity) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> flake;
    PoolArray<Particle> particles{16};
    int32_t flakeBudget = 0;
    float flakeLife = 0.0f;
    float intensity = 0.0f;
    float flakeWidth = 0.0f;
    float flakeHeight = 0.0f;
    float spawnRemainder = 0.0f;
    float startDelay = 0.0f;
    Handle<> descriptionView;

private:
    void Respawn(Particle& flake, float xFrom, float xTo);
};

// The spawn rule of falling particles. `budget` particles of `life` seconds come at budget / life per
// second, the fraction carried to the next step. Expired particles (older than their life or below
// the screen) are respawned in place while the step's count lasts; every particle then moves; what
// is left of the count is appended only while the list stays under the budget. The list never
// shrinks.
template <class Respawn, class Move, class Make>
void StepFallingParticles(PoolArray<Particle>& list, int32_t budget, float life, float& remainder, float dt,
                          Respawn&& respawn, Move&& move, Make&& make)
{
    const float s = float(budget) * dt / life + remainder;
    int32_t n = int32_t(s);
    remainder = s - float(n);
    for (int32_t i = 0; i < list.Count(); ++i)
    {
        Particle& p = list.At(i);
        if ((p.time > life || p.y > 768.0f) && n > 0)
        {
            respawn(p);
            n -= 1;
        }
        move(p, dt);
    }
    if (list.Count() + n < budget && n > 0)
        for (int32_t k = 0; k < n; ++k)
        {
            Particle p;
            make(p);
            list.Append(p);
        }
}
} // namespace Game

Handle<Game::Rain> CreateRain(float strength, float delay, const Handle<>& description);
Handle<Game::SnowFall> CreateSnowFall(float strength, float delay, const Handle<>& description);

// A second counted handle to the slot when the object is a rain, else none.
Handle<Game::Rain> CastToRain(int32_t slot, __BaseClass__* object);
// Levels that open in snow: their weather starts at once and the snowfall fills the screen.
bool IsSnowStartLevel(int32_t levelNumber);
