#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/objects/IntPoint.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// One burst of the celebration of a won level: after its delay it starts its particles at its
// point with the "firework" sound, and leaves the screen one step later while the particles play
// out by themselves.
class Firework : public GameObject
{
public:
    Firework(const IntPoint* position, float delay);
    ~Firework() override = default;

    // The constructor body: adds the firework to the current level screen.
    void Init(const IntPoint* position, float delay);

    void Update(float dt) override;

    Handle<ParticlesObject> particles;
    SoundRef sound;
    float delay = 0.0f;
};
} // namespace Game

Handle<Game::Firework> CreateFirework(const Game::IntPoint* position, float delay);
// The firework's self-drawing particles on the settings record.
Handle<Game::ParticlesObject> MakeFireworkParticles(Game::GameObjectEditor* settings, bool drawsItself);
