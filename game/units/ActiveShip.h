#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/FailedSearches.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/ActiveObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The ship of the ice-floe level: sails by itself from floe to floe as they are cleared, runs
// aground on the stone, breaks and is mended once work on the stone begins; clicks go to its floe.
class ActiveShip : public ActiveObject
{
public:
    ActiveShip(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // The level's ice floes in the screen's order, and the goal item again.
    void FindIceFloes();
    // Ends the goal blink of every map object of the level and blinks the ship twice.
    void DeselectAllMapObjects();
    void OnFloeReached(Handle<> task);

    Handle<Animation> stageImage;
    // The floes still to visit, in the level's order.
    PoolArray<Handle<>> floes;
    // The searches for the floes while none could be reached.
    FailedSearches floeSearches;
    // The floe sailed to or lain at.
    Handle<> currentFloe;
    Handle<Animation> breakImage;
    // 1 only the ship, 0 only the wreck.
    float intact = 1.0f;
    Handle<ParticlesObject> dust;
    // The goal item the ship serves.
    Handle<> goalLink;
    float blink = 0.0f;
    int32_t blinkCount = 0;
    bool blinkRising = false;

private:
    void SailOn();
};
} // namespace Game

Handle<Game::ActiveShip> CreateActiveShip(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
