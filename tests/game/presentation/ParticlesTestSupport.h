#pragma once
// Particle tests: the recording device, the particle library with the game's file cache, a game
// with a current screen, and two effects in the program folder.

#include "core/Random.h"
#include "engine/particles/Pyro.h"
#include "engine/render/RenderBatch.h"
#include "game/app/Game.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/PresentationTestSupport.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/EditorRegistry.h"
#include "host/particles/PyroFormat.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace prestest
{
using Game::ParticlesObject;

// Emitter "glow" of still 8-pixel particles; the rate rises by 1000 a second per second, so a
// step emits according to the time it starts at.
inline std::vector<uint8_t> Effect(float life)
{
    return pyrotest::Write({"glow", "dots", "dot", 8, 0xFFFFFFFFu,
                            {{0, pyrotest::Line(0, 0, 1, 1000)}, {1, pyrotest::Flat(life)}, {3, pyrotest::Flat(8)}}});
}

class ParticlesTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        Put("data/particles/glow.pyro", Effect(0.3f));
        Put("data/particles/long.pyro", Effect(100.0f));
        Put("data/particles/goal_completed.pyro", Effect(0.3f));
        Put("data/particles/secret_path_sparks.pyro", Effect(0.3f));
        Game::EditorRegistry::Create();
        pyroInit();
        cache = std::make_unique<ParticleFileCache>(gPyroLibrary);
        gParticleFileCache = cache.get();
        game = CreateObject<Game::Game>();
        gGame = game.Get();
        screen = CreateObject<Game::GameScreen>();
        game->currentScreen = screen;
        queue = std::make_unique<RenderQueue>();
    }

    void TearDown() override
    {
        queue.reset();
        game->currentScreen = Handle<>();
        screen = Handle<Game::GameScreen>();
        gGame = nullptr;
        game = Handle<Game::Game>();
        cache->ReleaseUnused();
        gParticleFileCache = nullptr;
        cache.reset();
        pyroDone();
        Game::EditorRegistry::Destroy();
        PresentationTest::TearDown();
    }

    Handle<ParticlesObject> Make(const char* file, Game::GameObjectEditor* record, bool selfManaged)
    {
        return CreateObject<ParticlesObject>(file, record, uint8_t(selfManaged ? 1 : 0));
    }

    // Particles drawn by one draw of the object (a lone quad goes as a strip of four vertices,
    // several as two triangles each).
    size_t DrawnParticles(ParticlesObject& object)
    {
        size_t quads = 0;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     grFlush();
                 }))
            quads += d.vertices.size() == 4 ? 1 : d.vertices.size() / 6;
        return quads;
    }

    static float Steps(ParticlesObject& object, float dt, int n)
    {
        for (int i = 0; i < n; ++i)
            object.Update(dt);
        return object.items.Count() > 0 ? object.items.At(0).time : -1.0f;
    }

    bool InScreen(ParticlesObject& object) { return screen->objects.IndexOf(Handle<>::FromIndex(object.ownHandle)) >= 0; }

    std::unique_ptr<ParticleFileCache> cache;
    Handle<Game::Game> game;
    Handle<Game::GameScreen> screen;
    std::unique_ptr<RenderQueue> queue;
};

} // namespace prestest
