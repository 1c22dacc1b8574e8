#include "game/presentation/ParticlesObject.h"

#include "game/presentation/ParticlesTestSupport.h"
#include "core/ResourceTable.h"
#include "engine/render/RenderBatch.h"
#include "game/app/GameFailure.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/ParticleFileResource.h"
#include "host/particles/PyroEmitter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Game::ParticlesObject;
using prestest::ParticlesTest;

TEST_F(ParticlesTest, CacheLoadsEachFileOnceAndUnloadsAtTheSweep)
{
    {
        auto a = CreateParticleEmitter(PoolString("data\\particles\\GLOW.pyro"));
        auto b = CreateParticleEmitter(PoolString("Data\\Particles\\glow.pyro"));
        ASSERT_EQ(cache->files.Count(), 1);
        EXPECT_EQ(cache->files.At(0).count, 2);
        EXPECT_EQ(a->file, b->file);
        EXPECT_NE(a->emitter, b->emitter);
        EXPECT_EQ(std::string(cache->files.At(0).key.CStr()), "data\\particles\\glow.pyro");
    }
    ASSERT_EQ(cache->files.Count(), 1);
    EXPECT_EQ(cache->files.At(0).count, 0);
    cache->Release(PoolString("data\\particles\\none.pyro"));
    EXPECT_EQ(cache->files.At(0).count, 0);
    cache->ReleaseUnused();
    EXPECT_EQ(cache->files.Count(), 0);
}

TEST_F(ParticlesTest, AnUnloadableFileIsNotedByNameAndThrownLeavingNoSlotOrUser)
{
    // A file that is not there, and one the kit reads but that holds no emitter.
    host::PyroFileData empty;
    Put("data/particles/empty.pyro", host::PyroWriteFile(empty));
    for (const char* name : {"data\\particles\\missing.pyro", "data\\particles\\empty.pyro"})
    {
        SCOPED_TRACE(name);
        const int32_t live = gResourceTable->liveCount;
        Game::ForgetUnloadableFile();
        EXPECT_THROW(CreateParticleEmitter(PoolString(name)), int);
        EXPECT_EQ("particle file " + std::string(name), Game::UnloadableFile());
        EXPECT_EQ(live, gResourceTable->liveCount);
        for (int32_t i = 0; i < cache->files.Count(); ++i)
            EXPECT_EQ(0, cache->files.At(i).count);
    }
    // The file that loaded stays usable.
    EXPECT_NE(nullptr, CreateParticleEmitter(PoolString("data\\particles\\glow.pyro"))->emitter);
}

TEST_F(ParticlesTest, AdvanceStepsAtMostFiftyMilliseconds)
{
    auto e = CreateParticleEmitter(PoolString("data\\particles\\long.pyro"));
    // Rates 0, 50 and 100 at the steps' starts: 0 + 2.5 + 2 (with the half carried) = 4 particles;
    // one step of 0.12 would emit none, two of 0.06 three.
    e->Advance(0.12f, 0.12f);
    EXPECT_EQ(e->emitter->GetNumParticles(), 4);
    EXPECT_FLOAT_EQ(e->time, 0.12f);
    // A target behind the clock sets it without a step.
    e->Advance(0.05f, 0.05f);
    EXPECT_EQ(e->time, 0.05f);
    EXPECT_EQ(e->emitter->GetNumParticles(), 4);
    // Past the emit-until time nothing new is born.
    e->Advance(0.5f, 0.0f);
    EXPECT_EQ(e->emitter->GetNumParticles(), 4);
}

TEST_F(ParticlesTest, StartStopAndRestart)
{
    Handle<ParticlesObject> p = Make("data\\particles\\long.pyro", nullptr, true);
    EXPECT_EQ(p->width, 20.0f);
    EXPECT_EQ(p->editorRecord->GetTypeId(), 22);
    EXPECT_FALSE(InScreen(*p.Get()));
    p->Start(0.0f);
    p->Start(0.0f);
    EXPECT_EQ(p->items.Count(), 1);
    EXPECT_TRUE(InScreen(*p.Get()));
    p->offsetX = 100;
    p->offsetY = 50;
    p->Update(0.2f);
    EXPECT_EQ(p->x, 90.0f);
    EXPECT_EQ(p->y, 40.0f);
    p->Stop(false);
    EXPECT_EQ(p->removeWhenDone, 1);
    p->Start(0.0f);
    EXPECT_EQ(p->removeWhenDone, 0);
    ASSERT_EQ(p->items.Count(), 2);
    p->Update(0.2f);
    // The old item has stopped emitting but its particles live on; both draw.
    EXPECT_EQ(p->items.At(0).endTime, 0.2f);
    EXPECT_FLOAT_EQ(p->items.At(1).endTime, 0.2f);
    const int32_t alive = p->items.At(0).emitter->emitter->GetNumParticles();
    const int32_t newer = p->items.At(1).emitter->emitter->GetNumParticles();
    EXPECT_GT(alive, 0);
    EXPECT_GT(newer, 0);
    EXPECT_EQ(DrawnParticles(*p.Get()), size_t(alive + newer));
    screen->RemoveObject(p);
}

TEST_F(ParticlesTest, LingeringFreezesAfterTheLingerTime)
{
    Handle<ParticlesObject> p = Make("data\\particles\\long.pyro", nullptr, true);
    p->Start(0.0f);
    p->Update(0.5f);
    p->Stop(true);
    const float before = Steps(*p.Get(), 0.5f, 6);
    EXPECT_LE(p->lingerTime, 0.0f);
    EXPECT_FLOAT_EQ(before, 3.5f);
    EXPECT_EQ(Steps(*p.Get(), 0.5f, 4), before);
    EXPECT_EQ(DrawnParticles(*p.Get()), 0u);
    EXPECT_TRUE(InScreen(*p.Get()));
    screen->RemoveObject(p);
}

TEST_F(ParticlesTest, SelfManagedObjectLeavesWithItsLastItem)
{
    Handle<ParticlesObject> p = Make("data\\particles\\glow.pyro", nullptr, true);
    p->Start(0.0f);
    p->Update(0.2f);
    p->Stop(false);
    int updates = 0;
    while (InScreen(*p.Get()) && updates < 100)
    {
        const int32_t items = p->items.Count();
        p->Update(0.1f);
        ++updates;
        // It leaves in the very update that removes its last item.
        EXPECT_EQ(InScreen(*p.Get()), p->items.Count() > 0 || items == 0) << updates;
    }
    EXPECT_FALSE(InScreen(*p.Get()));
    EXPECT_EQ(p->items.Count(), 0);
    EXPECT_EQ(p->started, 0);
}

TEST_F(ParticlesTest, StartDelayHoldsItemsAndBox)
{
    Handle<ParticlesObject> p = Make("data\\particles\\long.pyro", nullptr, false);
    p->offsetX = 300;
    p->Start(0.5f);
    p->Update(0.25f);
    p->Update(0.25f);
    EXPECT_EQ(p->items.At(0).time, 0.0f);
    EXPECT_EQ(p->x, 0.0f);
    p->Update(0.25f);
    EXPECT_EQ(p->items.At(0).time, 0.25f);
    EXPECT_EQ(p->x, 290.0f);
    // Not self-managed: it never joins a screen and draws only through its owner.
    EXPECT_FALSE(InScreen(*p.Get()));
    EXPECT_EQ(DrawnParticles(*p.Get()), 0u);
}

TEST_F(ParticlesTest, PlacementTransformsAndAlpha)
{
    struct Case
    {
        bool flip;
        float rotation, size;
        bool custom;
        float dx, dy; // the top-left corner of the shape, from the particle
    };
    const Case cases[] = {
        {false, 0.0f, 1.0f, false, -4, -4}, {true, 0.0f, 1.0f, true, 4, -4},
        {true, 0.0f, 0.0f, true, 4, -4},    {false, 1.5707964f, 1.0f, true, 4, -4},
        {false, 0.0f, 2.0f, true, -8, -8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rotation);
        Game::GameObjectEditor record;
        record.x = 200;
        record.y = 100;
        record.flip = c.flip;
        record.rotation = c.rotation;
        record.size = c.size;
        record.alpha = 0.5f;
        Handle<ParticlesObject> p = Make("data\\particles\\long.pyro", &record, false);
        EXPECT_EQ(p->placementRecord, &p->placementCopy);
        p->Start(0.0f);
        p->Update(0.2f);
        queue->tint = prestest::Rgba(255, 255, 255, 255);
        const auto draws = DrawsOfFrame(
            [&]
            {
                p->DrawParticles(*queue);
                grFlush();
            });
        EXPECT_EQ(p->items.At(0).emitter->customTransform, c.custom ? 1 : 0);
        EXPECT_EQ(queue->tint.bytes[3], 255);
        ASSERT_FALSE(draws.empty());
        // The first particle's quad: a strip of four vertices alone, else two triangles.
        const auto& v = draws[0].vertices;
        const size_t n = v.size() == 4 ? 4 : 6;
        ASSERT_GE(v.size(), n);
        float u = 1e9f, w = 1e9f, x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (size_t i = 0; i < n; ++i)
        {
            u = std::min(u, v[i].u0);
            w = std::min(w, v[i].v0);
            x0 = std::min(x0, v[i].x);
            x1 = std::max(x1, v[i].x);
            y0 = std::min(y0, v[i].y);
            y1 = std::max(y1, v[i].y);
        }
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // The shape's top-left corner: the smallest texture coordinates.
        const host::RecordedVertex* corner = nullptr;
        for (size_t i = 0; i < n; ++i)
            if (v[i].u0 == u && v[i].v0 == w)
                corner = &v[i];
        ASSERT_NE(corner, nullptr);
        EXPECT_NEAR(corner->x - cx, c.dx, 0.01);
        EXPECT_NEAR(corner->y - cy, c.dy, 0.01);
        // The pivot is the item position.
        EXPECT_NEAR(cx, 200, 0.01);
        EXPECT_NEAR(cy, 100, 0.01);
        // Alpha 0.5 of a queue alpha of 255: 127.
        EXPECT_EQ(v[0].diffuse >> 24, 127u);
    }
    // Without a record the identity comes back.
    Game::GameObjectEditor flipped;
    flipped.flip = true;
    Handle<ParticlesObject> p = Make("data\\particles\\long.pyro", &flipped, false);
    p->Start(0.0f);
    p->Update(0.1f);
    p->DrawParticles(*queue);
    EXPECT_EQ(p->items.At(0).emitter->customTransform, 1);
    p->placementRecord = nullptr;
    p->DrawParticles(*queue);
    EXPECT_EQ(p->items.At(0).emitter->customTransform, 0);
}

TEST_F(ParticlesTest, QueueFlushedOnlyBeforeLiveParticles)
{
    Handle<ParticlesObject> p = Make("data\\particles\\long.pyro", nullptr, false);
    p->Start(0.0f);
    const FloatRect whole{0.0f, 0.0f, 1.0f, 1.0f};
    ASSERT_TRUE(queue->BeginFrame());
    device.ClearLog();
    // No particle yet: what was queued stays queued.
    queue->DrawImageBatched(nullptr, {0, 0, 8, 8}, whole, prestest::Rgba(9, 8, 7, 128));
    p->DrawParticles(*queue);
    EXPECT_TRUE(device.draws.empty());
    // With particles the queue goes first, below them.
    p->Update(0.2f);
    p->DrawParticles(*queue);
    grFlush();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_FALSE(device.draws[0].textures[0]);
    EXPECT_TRUE(device.draws[1].textures[0]);
    queue->EndFrame();
}

TEST_F(ParticlesTest, RepeatTimerDrawsFromTheSharedGenerator)
{
    Game::GameObjectEditor record;
    record.refreshTime = 2.0f;
    record.deltaRefreshTime = 1.0f;
    // Seed 1: the states 2745024, 3357800067, 415139642, 3884216597 in turn.
    gMemoryManager->randomSeed = 1;
    Handle<ParticlesObject> p = Make("data\\particles\\long.pyro", &record, false);
    const float u1 = float(2745024u >> 16) / 65535.0f, u2 = float(3357800067u >> 16) / 65535.0f;
    const float u3 = float(415139642u >> 16) / 65535.0f, u4 = float(3884216597u >> 16) / 65535.0f;
    const float g = (1 + u1) * (1 + u2);
    EXPECT_FLOAT_EQ(p->repeatTimer, (-0.5f + u4) + (0.1f * u3 - 0.2f) * g * g);

    // At the refresh time it restarts itself: four draws for the new timer, which the start then
    // sets back to 0.
    p->repeatTimer = 1.9f;
    gMemoryManager->randomSeed = 1;
    p->Update(0.1f);
    EXPECT_EQ(gMemoryManager->randomSeed, 3884216597u);
    EXPECT_EQ(p->repeatTimer, 0.0f);
    EXPECT_EQ(p->started, 1);
    EXPECT_EQ(p->items.Count(), 1);
    // Without a refresh time the timer stays 0.
    Handle<ParticlesObject> plain = Make("data\\particles\\long.pyro", nullptr, false);
    plain->repeatTimer = 5.0f;
    plain->Update(0.1f);
    EXPECT_EQ(plain->repeatTimer, 0.0f);
}
} // namespace
