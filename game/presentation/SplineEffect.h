#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// An effect that travels along a spline: the base of the goal and star effects.
class SplineEffect : public GameObject
{
public:
    ~SplineEffect() override = default;

    // Fills what the constructor leaves to the launch.
    virtual void Launch(Handle<> first, Handle<> second, Handle<> third, Handle<> fourth, SoundRef sound);
    // Calls the effect's Launch; each argument keeps its count overall.
    static void CallLaunch(SplineEffect* effect, Handle<> first, Handle<> second, Handle<> third,
                           Handle<> fourth, SoundRef sound);

    Handle<> first;
    Handle<> second;
    SoundRef sound;
    float value0 = 0.0f;
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;

protected:
    // Only as the base part of the spline effects.
    SplineEffect() = default;
};

// The effect that flies from a completed goal's object to its panel item.
class GoalCompletedEffect : public SplineEffect
{
public:
    GoalCompletedEffect(Handle<> from, Handle<> to);
    ~GoalCompletedEffect() override = default;

    // The constructor body.
    void Init(Handle<> from, Handle<> to);
};

// The effect of a lost star.
class StarLostEffect : public SplineEffect
{
public:
    explicit StarLostEffect(void* star);
    ~StarLostEffect() override = default;

    // The constructor body.
    void Init(void* star);

    Handle<> target;
};
} // namespace Game
