#pragma once

#include "core/Handle.h"
#include "game/presentation/SplineEffect.h"

#include <cstdint>

namespace Game
{
// Sparks that run along a level spline when a hidden path appears.
class SecretPathApearringEffect : public SplineEffect
{
public:
    SecretPathApearringEffect(Handle<> owner, Handle<> path);

    // The constructor body: the path starts at the spline's first point and runs through all of
    // its points; the owner is only held while the effect is made.
    void Init(Handle<> owner, Handle<> path);
};
} // namespace Game

Handle<Game::SecretPathApearringEffect> CreateSecretPathApearringEffect(const Handle<>& owner, const Handle<>& path);
