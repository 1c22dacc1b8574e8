#pragma once

#include "core/Handle.h"
#include "game/presentation/SplineEffect.h"

#include <cstdint>

namespace Game
{
// The effect that reveals a secret path, flying from one object to the other.
class SecretPathApearringEffect : public SplineEffect
{
public:
    SecretPathApearringEffect(Handle<> from, Handle<> to);

    // The constructor body.
    void Init(Handle<> from, Handle<> to);
};
} // namespace Game

Handle<Game::SecretPathApearringEffect> CreateSecretPathApearringEffect(const Handle<>& from, const Handle<>& to);
