/*
 * A particle effect that keeps a list of items, each with its own clock and a reference to one
 * emitter of the object's file. Start appends an item and creates its emitter. Update places every
 * item at the placement point plus offset, advances their emitters, lets only the newest item of a
 * started object keep emitting, and drops the other items once their particles are gone. A
 * positive refresh time in the placement settings restarts the effect whenever a randomized repeat
 * timer runs out. A lingering stop counts down the linger time; once it reaches zero, Update and
 * Draw do nothing until Start clears it. A self-managed object joins the current screen on Start
 * and takes itself off the screen once it is done and empty.
 */
#include "game/presentation/ParticlesObject.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/KindEditors.h"
#include "host/particles/PyroEmitter.h"

#include <cmath>

namespace Game
{
namespace
{
constexpr float kBoxSize = 20.0f;

// One draw of the shared generator as a fraction 0..1; the new state is left in `state`.
float Draw01(uint32_t& state)
{
    state = RandomStep();
    // The top 16 bits are scaled, so 0xFFFF gives 1.0 and 0 gives 0.
    return float(state >> 16) / 65535.0f;
}

GameScreen* CurrentScreen()
{
    if (gGame == nullptr)
        return nullptr;
    // Null as well when the current screen is not a GameScreen.
    return dynamic_cast<GameScreen*>(gGame->currentScreen.Get());
}

bool Frozen(uint8_t lingering, float lingerTime)
{
    return lingering && lingerTime <= 0.0f;
}
} // namespace

ParticlesObject::ParticlesObject(const char* fileName, GameObjectEditor* settings, uint8_t flag)
{
    Init(fileName, settings, flag);
}

ParticlesObject::ParticlesObject(BaseOnly)
{
    repeatTimer = 0.0f;
    lingering = 0;
    lingerTime = 3.0f;
    alphaFactor = 1.0f;
}

void ParticlesObject::Init(const char* fileName, GameObjectEditor* settings, uint8_t flag)
{
    // Each object takes the editor record kept under this fixed name.
    editorRecord = ParticlesEditor::GetOrCreate(PoolString("Objects\\Particles"));
    placementSource = settings;
    if (settings != nullptr)
    {
        // Later reads go through the copy, so changes to the caller's settings do not reach the
        // object.
        placementCopy = *settings;
        placementRecord = &placementCopy;
    }
    width = kBoxSize;
    height = kBoxSize;
    started = 0;
    startDelay = 0.0f;
    this->fileName = PoolString(fileName);
    repeatTimer = 0.0f;
    if (placementRecord != nullptr && placementRecord->refreshTime > 0.0f)
    {
        const float e = std::min(placementRecord->refreshTime, placementRecord->deltaRefreshTime);
        // The zero is overwritten by the first draw, which takes its value from RandomStep, so it
        // plays no part in the result.
        uint32_t state = 0;
        const float u1 = Draw01(state);
        const float u2 = Draw01(state);
        const float u3 = Draw01(state);
        const float u4 = Draw01(state);
        const float g = (1 + u1) * (1 + u2);
        // With e = 1, u4 = 0.5, u1 = u2 = 0 and u3 = 0, the first term is 0, g is 1 and the timer
        // starts at -0.2, so the first restart comes 0.2 s later than refreshTime. g lies between
        // 1 and 4.
        repeatTimer = (-std::fabs(e) / 2 + u4 * std::fabs(e)) + (0.1f * u3 - 0.2f) * g * g * e;
    }
    selfManaged = flag;
    removeWhenDone = 0;
    lingering = 0;
    lingerTime = 3.0f;
    alphaFactor = 1.0f;
}

void ParticlesObject::AddItem(int32_t index, const ParticleItem& item)
{
    items.InsertAt(index, item);
}

void ParticlesObject::RemoveItem(int32_t index)
{
    items.RemoveAt(index);
}

void ParticlesObject::Start(float delay)
{
    if (started)
        return;
    if (selfManaged)
    {
        if (GameScreen* screen = CurrentScreen())
        {
            Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
            // Added only when absent, so repeated starts do not put the object on the screen
            // twice.
            if (screen->objects.IndexOf(self) < 0)
                screen->AddObject(self);
        }
        removeWhenDone = 0;
    }
    // A fresh start ends a lingering stop: left set, the linger time would run out and freeze the
    // effect for good, with the new item in it.
    lingering = 0;
    lingerTime = 3.0f;
    // Earlier items stay in the list and run out under Update; the emitter is attached to this new
    // last item below.
    AddItem(items.Count(), ParticleItem());
    repeatTimer = 0.0f;
    ResourceTableRef<ParticleFileResource> created = CreateParticleEmitter(fileName);
    items.ItemAt(items.Count() - 1).AssignEmitter(ParticleFileRef(created.Get()));
    started = 1;
    // Update counts the delay down before it moves or advances any item.
    startDelay = delay;
}

void ParticlesObject::Stop(bool linger)
{
    // Set even on an object that is not started.
    lingering = linger ? 1 : 0;
    if (started)
    {
        // The items stay; clearing started makes newest -1 in Update, so the last item may now be
        // removed once empty.
        started = 0;
        if (selfManaged)
            removeWhenDone = 1;
    }
}

void ParticlesObject::Update(float dt)
{
    if (Frozen(lingering, lingerTime))
        return;
    // The countdown runs only while lingering; the check above has already returned once it ran
    // out.
    if (lingering)
        lingerTime -= dt;

    // During the delay no item advances, but the refresh timer and the removal checks below still
    // run.
    if (startDelay > 0.0f)
        startDelay -= dt;
    else
    {
        float px = offsetX;
        float py = offsetY;
        if (placementRecord != nullptr)
        {
            px += float(placementRecord->x);
            py += float(placementRecord->y);
        }
        x = px - kBoxSize / 2;
        y = py - kBoxSize / 2;
        // -1 on a stopped object, so no item is kept for emitting.
        int32_t newest = started ? items.Count() - 1 : -1;
        for (int32_t i = 0; i < items.Count(); ++i)
        {
            ParticleItem& item = items.ItemAt(i);
            ParticleFileResource* emitter = item.emitter.Get();
            item.time += dt;
            item.x = px;
            item.y = py;
            emitter->x = px;
            emitter->y = py;
            // Keeping endTime equal to the clock keeps the newest item emitting; an older item's
            // endTime stays at the last update in which it was newest, so it stops emitting after
            // that.
            if (i == newest)
                item.endTime = item.time;
            emitter->Advance(item.time, item.endTime);
            if (i != newest && emitter->emitter->HasParticles() != 1)
            {
                RemoveItem(i);
                // Steps back so that the item shifted into slot i is not skipped, and newest
                // follows its item down one place.
                --i;
                --newest;
            }
        }
    }

    if (placementRecord != nullptr && placementRecord->refreshTime > 0.0f)
    {
        repeatTimer += dt;
        if (repeatTimer >= placementRecord->refreshTime)
        {
            const float e = std::min(placementRecord->refreshTime, placementRecord->deltaRefreshTime);
            uint32_t state = 0;
            const float u1 = Draw01(state);
            const float u2 = Draw01(state);
            // This draw is taken raw because only one of its bits is used.
            state = RandomStep();
            const uint32_t x3 = state;
            const float u4 = Draw01(state);
            const float g = (1 + u1) * (1 + u2);
            // k is -1 when the mixed low bit is 1 and -2 when it is 0.
            const int32_t k = int32_t((x3 ^ (x3 >> 15)) & 1u) - 2;
            // With e = 1, u4 = 0.5, g = 1 and k = -1, the timer restarts at -1, so the next
            // restart comes a full second after refreshTime.
            repeatTimer = (-std::fabs(e) / 2 + u4 * std::fabs(e)) + float(k) * g * g * e;
            lingering = 0;
            if (started)
            {
                started = 0;
                if (selfManaged)
                    removeWhenDone = 1;
            }
            // started is cleared just above, so Start does not return early and appends a fresh
            // item.
            Start(0.0f);
        }
    }
    else
        repeatTimer = 0.0f;

    if (selfManaged && removeWhenDone && items.Count() == 0)
    {
        started = 0;
        // Removing may drop the last reference to this object: nothing of it is touched after.
        if (GameScreen* screen = CurrentScreen())
        {
            const int32_t index = screen->objects.IndexOf(Handle<>::FromIndex(ownHandle));
            if (index >= 0)
                screen->RemoveObjectAt(index);
        }
        return;
    }
    // Clears the flag once no item is left.
    if (started && items.Count() == 0)
        started = 0;
}

void ParticlesObject::Draw(RenderQueue& queue)
{
    // A frozen effect is not drawn.
    if (selfManaged && !Frozen(lingering, lingerTime))
        DrawParticles(queue);
}

void ParticlesObject::DrawParticles(RenderQueue& queue)
{
    const GameObjectEditor* record = placementRecord;
    for (int32_t i = 0; i < items.Count(); ++i)
    {
        ParticleItem& item = items.ItemAt(i);
        ParticleFileResource* emitter = item.emitter.Get();
        emitter->x = item.x;
        emitter->y = item.y;
        // Without settings, or with no flip, no rotation and unit size, the emitter goes back to
        // the identity transform.
        if (record == nullptr || (!record->flip && record->rotation == 0.0f && record->size == 1.0f))
            emitter->ResetTransform();
        else
        {
            // Row vectors: M = M x each step's matrix.
            float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
            if (record->flip)
            {
                // Flipping negates the x column.
                m00 = -m00;
                m10 = -m10;
            }
            if (record->rotation != 0.0f)
            {
                const float c = mathCos(record->rotation);
                const float s = mathSin(record->rotation);
                // Multiplies by the rotation matrix with rows (c, s) and (-s, c).
                const float n00 = m00 * c - m01 * s, n01 = m00 * s + m01 * c;
                const float n10 = m10 * c - m11 * s, n11 = m10 * s + m11 * c;
                m00 = n00;
                m01 = n01;
                m10 = n10;
                m11 = n11;
            }
            // A size of zero leaves the matrix unscaled.
            if (record->size != 0.0f)
            {
                m00 *= record->size;
                m01 *= record->size;
                m10 *= record->size;
                m11 *= record->size;
            }
            // p + (q - p) x M: the translation is p - p x M.
            const float tx = item.x - (item.x * m00 + item.y * m10);
            const float ty = item.y - (item.x * m01 + item.y * m11);
            // Rows of a 3x4 matrix in which each output coordinate takes one column of M, followed
            // by its translation.
            const float matrix[12] = {m00, m10, 0, tx, m01, m11, 0, ty, 0, 0, 1, 1};
            emitter->emitter->SetTransform(matrix);
            emitter->customTransform = 1;
        }

        const Color saved = queue.tint;
        if (record != nullptr)
        {
            // Alpha 0.5 with factor 1 gives 127, and a tint alpha of 255 then becomes 127 * 255 /
            // 255 = 127.
            const int32_t factor = int32_t(std::trunc(record->alpha * alphaFactor * 255.0f)) & 255;
            queue.tint.bytes[3] = uint8_t(factor * queue.tint.bytes[3] / 255);
        }
        if (emitter->emitter->HasParticles() == 1)
        {
            // The queued geometry is drawn first, so the emitter's output lands over it.
            queue.Flush();
            emitter->emitter->SetColorFactor(queue.tint.bytes[0] / 255.0f, queue.tint.bytes[1] / 255.0f,
                                             queue.tint.bytes[2] / 255.0f, queue.tint.bytes[3] / 255.0f);
            emitter->emitter->Render();
        }
        // The tint is restored for each item, so one item's alpha does not build up onto the next.
        queue.tint = saved;
    }
}
} // namespace Game

int32_t CreateParticlesObject(const char* fileName, Game::GameObjectEditor* settings, uint8_t flag)
{
    Handle<Game::ParticlesObject> created = CreateObject<Game::ParticlesObject>(fileName, settings, flag);
    // The slot goes out carrying the reference; the handle drops its own.
    MemoryManager::AddReference(created.Slot());
    // The slot's reference stays in place after the handle goes away.
    return created.Slot();
}

Handle<Game::ParticlesObject> CastToParticlesObject(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::ParticlesObject>(slot, object);
}
