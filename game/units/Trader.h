#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The seller at the roadside: one exchange of resources that a worker fetches by talking to him.
// The deal lives in the shared "simple npc" row, so the deal set last is the one every trader offers.
class Trader : public MapObject
{
public:
    Trader(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // Writes the deal into the row: the price kind's cost and the yield kind's profit, the rest 0;
    // a kind outside 0 to 4 sets nothing for its side.
    void SetDeal(int32_t priceKind, int32_t price, int32_t yieldKind, int32_t yield);

    void OnWorkerArrived(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnDealDone(Handle<> task);

    Handle<Animation> firstImage;
    Handle<Animation> body;
    Handle<Animation> secondImage;
    // The first image while no worker is at the trader.
    bool idleLook = true;
    // The record the deal is read from and, on level 30, rewritten.
    GameObjectEditor* deal = nullptr;
    Handle<Animation> firstSnowy;
    Handle<Animation> secondSnowy;
    // Level 30 only.
    Handle<Animation> table;
    Handle<Animation> priceIcon;
};
} // namespace Game

Handle<Game::Trader> CreateTrader(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
