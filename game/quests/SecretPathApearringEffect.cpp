/*
 * A spline effect that, as soon as it is made, launches secret-path particles together with the
 * task-completed sound along the given path.
 */
#include "game/quests/SecretPathApearringEffect.h"

#include "game/objects/GameShortcuts.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
SecretPathApearringEffect::SecretPathApearringEffect(Handle<> owner, Handle<> path)
{
    Init(owner, path);
}

void SecretPathApearringEffect::Init(Handle<>, Handle<> path)
{
    const Handle<ParticlesObject> carried =
        CreateSecretPathParticles(GetGameObjectEditor(PoolString("Objects\\SecretPath\\Particles")));
    const SoundRef sound(GetSound(PoolString("task_completed")).Get());
    // Two empty handles come first, followed by the particles, the path and the sound.
    CallLaunch(this, Handle<>(), Handle<>(), carried, path, sound);
}
} // namespace Game

Handle<Game::SecretPathApearringEffect> CreateSecretPathApearringEffect(const Handle<>& owner, const Handle<>& path)
{
    return CreateObject<Game::SecretPathApearringEffect>(owner, path);
}
