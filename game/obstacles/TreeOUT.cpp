/*
 * Builds and runs the tribes' tree. Init picks two particle effects by kind and scatters their
 * start time. LinkObstacles gathers the pipe sections that share the tree's placement tag, and
 * Update releases a held tree once none of those sections is broken, restarting both effects.
 * Attach and Detach put the effects into the screen's object list and take them out again. Update
 * keeps the effects beside the tree's centre each frame, and Draw paints the wave before the
 * active effect. Because an empty list has nothing broken in it, a held tree that was never linked
 * is released at its first update.
 */
#include "game/obstacles/TreeOUT.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"

namespace Game
{
namespace
{
// Looks up the settings record stored under the given name.
GameObjectEditor* Settings(const char* name)
{
    return GetGameObjectEditor(PoolString(name));
}

// The input mode in which Draw outlines the tree.
constexpr int32_t kEditorInputMode = 2;
} // namespace

// Unlike the second kind's wave, this one is made with 0 as its selfDrawing argument.
Handle<ParticlesObject> CreateWaveParticles(GameObjectEditor* settings)
{
    return MakeParticlesObject("data\\particles\\wave_23.pyro", settings, 0);
}

TreeOUT::TreeOUT(int32_t number)
{
    Init(number);
}

void TreeOUT::Init(int32_t number)
{
    // Kinds other than 0 and 1 get no effects, and every use below skips the null handles.
    if (number == 0)
    {
        activeEffect =
            CreateParticlesObjectFor("data\\particles\\tribes_active.pyro", Settings("trivbes\\treeOUT"));
        waveEffect = CreateWaveParticles(Settings("trivbes\\treeOUT_2_2_1"));
    }
    else if (number == 1)
    {
        activeEffect =
            CreateParticlesObjectFor("data\\particles\\tribes_active_2.pyro", Settings("trivbes\\treeOUT_2"));
        waveEffect =
            CreateParticlesObjectFor("data\\particles\\wave_23_2.pyro", Settings("trivbes\\treeOUT_2_2_2"));
    }
    // Trees of one level do not pulse in step: each effect starts some seconds into its life.
    const uint32_t r = RandomStep();
    // n runs from 0 to 5, so t lies between -1 and 6 seconds; for example, r = 7 gives n = 1 and a
    // t between 0 and 2.
    const int32_t n = int32_t((r ^ (r >> 15)) % 6);
    const float t = float(n) + RandomFloat(-1.0f, 1.0f);
    for (ParticlesObject* effect : {activeEffect.Get(), waveEffect.Get()})
        if (effect != nullptr)
            effect->Update(t);
    // The tree cannot be hit, hovered or selected, and it starts unheld; the tribes' field sets
    // held.
    hittable = glowOnHover = NormalSelectable = false;
    held = false;
}

void TreeOUT::LinkObstacles()
{
    // Cleared first, so a repeated call does not list a section twice.
    linkedObstacles.Clear();
    auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
    // Without a game screen or a placement record, the list stays empty.
    if (screen == nullptr || placementRecord == nullptr)
        return;
    const PoolString& own = placementRecord->tag;
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
    {
        Handle<TrubesObstacles> pipe =
            CastToTrubesObstacles(screen->objects.ItemAt(i).Slot(), screen->ObjectAt(i));
        if (pipe.Get() == nullptr || pipe->placementRecord == nullptr)
            continue;
        const PoolString& tag = pipe->placementRecord->tag;
        // Lengths are compared first, so tags of different lengths are rejected without Compare.
        // The list stores the screen's own handle, not the counted handle from the cast.
        if (tag.Length() == own.Length() && PoolString::Compare(tag, own) == 0)
            linkedObstacles.Append(screen->objects.ItemAt(i));
    }
}

void TreeOUT::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // The effects are added to the screen as objects of their own; a screen that is not a game
    // screen gets nothing.
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        for (const Handle<ParticlesObject>* effect : {&activeEffect, &waveEffect})
            if (effect->Get() != nullptr)
                owner->AddObject(Handle<GameObject>::FromIndex(effect->Slot()));
}

void TreeOUT::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        for (const Handle<ParticlesObject>* effect : {&activeEffect, &waveEffect})
            if (effect->Get() != nullptr)
            {
                // An effect that is not found in the screen's list is left alone.
                const int32_t at = owner->objects.IndexOf(Handle<>::FromIndex(effect->Slot()));
                if (at >= 0)
                    owner->RemoveObjectAt(at);
            }
}

void TreeOUT::Update(float)
{
    if (held)
    {
        bool anyBroken = false;
        // A linked object that is gone, or that is not a pipe section, counts as repaired.
        for (int32_t i = 0; i < linkedObstacles.Count() && !anyBroken; ++i)
            if (auto* pipe = dynamic_cast<TrubesObstacles*>(linkedObstacles.ItemAt(i).Get());
                pipe != nullptr && pipe->broken)
                anyBroken = true;
        if (!anyBroken)
        {
            // Clearing held here means the effects are started only once.
            held = false;
            for (ParticlesObject* effect : {activeEffect.Get(), waveEffect.Get()})
                if (effect != nullptr)
                    effect->Start(0.0f);
        }
    }
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    const float cx = x + width / 2.0f;
    const float cy = y + height / 2.0f;
    // The active effect sits 20 right of and below the centre, and the wave 20 left of and above
    // it. For a 20 by 20 tree at (100, 50), the centre is (110, 60), so the active effect goes to
    // (130, 80) and the wave to (90, 40).
    if (ParticlesObject* effect = activeEffect.Get())
    {
        effect->offsetX = cx + 20.0f;
        effect->offsetY = cy + 20.0f;
        effect->SetDrawOrderRelative(self, 1.0f);
    }
    if (ParticlesObject* effect = waveEffect.Get())
    {
        effect->offsetX = cx - 20.0f;
        effect->offsetY = cy - 20.0f;
        effect->SetDrawOrderRelative(self, 1.0f);
    }
}

void TreeOUT::UpdateBounds()
{
    if (placementRecord == nullptr)
        return;
    // The placement's point becomes the top-left corner of a fixed 20 by 20 square; without a
    // placement, the previous bounds stay.
    x = float(placementRecord->x);
    y = float(placementRecord->y);
    width = 20.0f;
    height = 20.0f;
}

void TreeOUT::Draw(RenderQueue& queue)
{
    // In the editor's input mode, the bounds get a black frame 2 pixels wide.
    if (Game::inputMode == kEditorInputMode)
        queue.DrawRectFrame({x, y, width, height}, Color{{0, 0, 0, 255}}, 2.0f);
    if (ParticlesObject* wave = waveEffect.Get())
    {
        // Before every draw, the wave's placement record is set to size 0.5 and rotation -1.5.
        if (wave->placementRecord != nullptr)
        {
            wave->placementRecord->size = 0.5f;
            wave->placementRecord->rotation = -1.5f;
        }
        wave->DrawParticles(queue);
    }
    if (ParticlesObject* active = activeEffect.Get())
        active->DrawParticles(queue);
}
} // namespace Game

Handle<Game::TreeOUT> CreateTreeOUT(int32_t number)
{
    return CreateObject<Game::TreeOUT>(number);
}
