/*
 * Builds the invisible owner of five wisps and keeps them following it. Init makes the wisps and
 * hands each the owner's state once. Attach and Detach add the wisps to a game screen or take them
 * from it, together with the owner. Update moves the shared alpha and hands every wisp the current
 * state again on each step.
 */
#include "game/ambience/Wisps.h"

#include "game/ambience/Wisp.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Animation.h"

#include <algorithm>

namespace Game
{
Wisps::Wisps()
{
    Init(0);
}

Wisps::Wisps(int32_t mode)
{
    Init(mode);
}

void Wisps::Init(int32_t mode)
{
    x = 0.0f;
    y = 0.0f;
    width = 100.0f;
    height = 100.0f;
    driftStart = 0;
    driftEnd = 0;
    lit = false;
    alpha = 0.0f;
    // The object keeps its own kind record, whatever record it is created from.
    editorRecord = &ownRecord;
    for (int32_t i = 0; i < 5; ++i)
    {
        // The wisp copies from the owner while it is still being made, so it is not handed a
        // counted handle to it.
        Handle<Wisp> wisp = CreateWisp(Handle<>(), mode);
        wisp->SetOwner(*this);
        wisps.Append(Handle<>(wisp));
    }
}

void Wisps::Attach(Handle<> screen)
{
    GameObject::Attach(screen);
    // The owner itself is attached to any screen, but its wisps join only a game screen.
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    for (int32_t i = 0; i < wisps.Count(); ++i)
        if (auto* wisp = dynamic_cast<GameObject*>(wisps.ItemAt(i).Get()))
            target->AddObject(Handle<GameObject>::FromIndex(wisp->ownHandle));
}

void Wisps::Detach(Handle<> screen)
{
    GameObject::Detach(screen);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    for (int32_t i = 0; i < wisps.Count(); ++i)
    {
        // A wisp that the screen no longer lists is skipped.
        const int32_t at = target->objects.IndexOf(wisps.ItemAt(i));
        if (at >= 0)
            target->RemoveObjectAt(at);
    }
}

void Wisps::UpdateBounds()
{
    // Without a placement record the place stays as it was.
    if (placementRecord == nullptr)
        return;
    x = float(placementRecord->x);
    y = float(placementRecord->y);
}

void Wisps::Update(float dt)
{
    // Lit, alpha rises from 0 to 1 in 3 s (each 0.017 s step adds about 0.0057). Unlit, it falls
    // by 1 per second. Both are clamped to 0..1.
    alpha = std::clamp(lit ? alpha + dt / 3.0f : alpha - dt, 0.0f, 1.0f);
    for (int32_t i = 0; i < wisps.Count(); ++i)
        if (auto* wisp = dynamic_cast<Wisp*>(wisps.ItemAt(i).Get()))
            wisp->SetOwner(*this);
}
} // namespace Game

Handle<Game::Wisps> CreateWisps()
{
    return CreateObject<Game::Wisps>();
}

Handle<Game::Wisps> CreateWisps(int32_t mode)
{
    return CreateObject<Game::Wisps>(mode);
}
