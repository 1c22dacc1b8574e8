#include "game/quests/SecretPathApearringEffect.h"

namespace Game
{
SecretPathApearringEffect::SecretPathApearringEffect(Handle<> from, Handle<> to)
{
    Init(from, to);
}

void SecretPathApearringEffect::Init(Handle<>, Handle<>) {}
} // namespace Game

Handle<Game::SecretPathApearringEffect> CreateSecretPathApearringEffect(const Handle<>& from, const Handle<>& to)
{
    return CreateObject<Game::SecretPathApearringEffect>(from, to);
}
