#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SoundResource.h"
#include "game/presentation/Spline.h"

#include <cstdint>

namespace Game
{
// An effect that carries a particle emitter along a path built on a spline, timed by its sound,
// and tells an owner when it arrives.
class SplineEffect : public GameObject
{
public:
    // Told once, with 1, on arrival.
    using CompletionCallback = void (*)(__BaseClass__* target, int32_t arrived);

    ~SplineEffect() override = default;

    // Moves along the path; arriving at its last point finishes the effect.
    void Update(float dt) override;

    // Starts the particles, builds the path from the start point (the from object's centre, else
    // the template's first point) through the template's points (all but the last with a to
    // object, then two beside it), plays the sound and puts the effect on the level or map screen.
    // A template without points, when needed, throws the int 0.
    virtual void Launch(Handle<> from, Handle<> to, Handle<> particles, Handle<> templateSpline, SoundRef sound);
    // Stops the particles and tells the completion target.
    virtual void Finish();
    // Calls the effect's Launch; each argument keeps its count overall.
    static void CallLaunch(SplineEffect* effect, Handle<> from, Handle<> to, Handle<> particles,
                           Handle<> templateSpline, SoundRef sound);

    Handle<ParticlesObject> particles;
    Handle<Spline> spline;
    SoundRef sound;
    float distance = 0.0f;
    float speed = 0.0f;
    Handle<> completionTarget;
    CompletionCallback completionCallback = nullptr;

protected:
    // Only as the base part of the spline effects.
    SplineEffect() = default;
};

// The token that flies from the object that completed a goal to the goal's line in the panel.
class GoalCompletedEffect : public SplineEffect
{
public:
    GoalCompletedEffect(Handle<> from, Handle<> to);
    ~GoalCompletedEffect() override = default;

    // The constructor body.
    void Init(Handle<> from, Handle<> to);
    void Finish() override;
};

// The star that falls off the time panel when a time star is lost.
class StarLostEffect : public SplineEffect
{
public:
    explicit StarLostEffect(FloatPoint position);
    ~StarLostEffect() override = default;

    // The constructor body.
    void Init(FloatPoint position);
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> image;
    uint8_t visible = 0;
    float scale = 0.0f;
    float acceleration = 0.0f;
};
} // namespace Game

// The self-managed particle objects the effects carry.
Handle<Game::ParticlesObject> CreateGoalCompletedParticles(Game::GameObjectEditor* placement);
Handle<Game::ParticlesObject> CreateSecretPathParticles(Game::GameObjectEditor* placement);
// A new spline equal to the given one.
Handle<Game::Spline> CreateSplineCopy(Handle<Game::Spline> spline);
