/*
 * Sets up and runs one firework burst. Init builds a self-drawing emitter from the shared
 * fireworks particle settings at the point, takes the "firework" sound and adds the firework to
 * the level screen. Update counts the delay down, then starts the particles and plays the sound in
 * one step. In each later step it takes the firework off the screen. If the particles already hold
 * no items by then, they are stopped and, when self-managed, marked for removal.
 */
#include "game/ambience/Firework.h"

#include "game/app/Game.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
namespace
{
// Shared by the firework and its particles.
constexpr int32_t kLayer = 700;
} // namespace

Firework::Firework(const IntPoint* position, float delay)
{
    Init(position, delay);
}

void Firework::Init(const IntPoint* position, float startDelay)
{
    delay = startDelay;
    // The true here reaches the particles as 1, so they draw themselves.
    particles = MakeFireworkParticles(GetGameObjectEditor(PoolString("Objects\\Fireworks\\Particles")), true);
    // Both the offset and the position take the point, converted to float.
    particles->offsetX = float(position->x);
    particles->offsetY = float(position->y);
    particles->x = float(position->x);
    particles->y = float(position->y);
    sound = SoundRef(GetSound(PoolString("firework")).Get());
    layer = kLayer;
    particles->layer = kLayer;
    if (GameScreen* screen = LevelScreen())
        screen->AddObject(Handle<GameObject>::FromIndex(ownHandle));
}

void Firework::Update(float dt)
{
    if (delay > 0.0f)
    {
        delay -= dt;
        return;
    }
    // Starting and the sound share one step, and the return holds the screen removal back for the
    // next one.
    if (!particles->started)
    {
        particles->Start(0.0f);
        if (sound)
            sound->PlayAt(512.0f, false);
        return;
    }
    // Checked only after the start. Particles that still hold items here go on playing by
    // themselves.
    if (particles->items.Count() == 0)
    {
        particles->started = 0;
        if (particles->selfManaged)
            particles->removeWhenDone = 1;
    }
    // Reached in every step after the start, so the firework stays on the screen for just one step
    // after it fires.
    if (GameScreen* screen = LevelScreen())
    {
        // Held until the step ends: the screen's reference may be the last one.
        const Handle<> self = Handle<>::FromIndex(ownHandle);
        const int32_t index = screen->objects.IndexOf(self);
        if (index >= 0)
            screen->RemoveObjectAt(index);
    }
}
} // namespace Game

Handle<Game::Firework> CreateFirework(const Game::IntPoint* position, float delay)
{
    return CreateObject<Game::Firework>(position, delay);
}

Handle<Game::ParticlesObject> MakeFireworkParticles(Game::GameObjectEditor* settings, bool drawsItself)
{
    return MakeParticlesObject("data\\particles\\level_completed.pyro", settings, uint8_t(drawsItself ? 1 : 0));
}
