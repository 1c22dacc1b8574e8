#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class ObjectEditor;

// An ice floe broken by workers in two jobs; gone, it opens the water and counts for the floe goal.
// Variant 5 is the ship-repair spot instead: hidden and unclickable until the stranded ship asks
// for repair, then one job mends the ship's way.
class IceFloe : public PartialStructure
{
public:
    explicit IceFloe(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void FinishAction() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;
    void UpdateStageInfo() override;

    // Cancels every ordered, not yet started job whose object the units can no longer reach, by
    // the reachable flags of the walk map's last refresh.
    static void CancelUnreachableOrders();

    static constexpr int32_t kShipRepairSpot = 5;

    // Its last stage is done.
    bool cleared = false;
    // The prototype's variant.
    int32_t variant = 0;
    // Work on one of its stages has begun.
    bool workStarted = false;
    // The work point of the next unit ordered (variants 2 to 4); every stage starts again at 1, the
    // data holds enough points.
    int32_t workPointCounter = 1;
};
} // namespace Game

Handle<Game::IceFloe> CreateIceFloe(Game::ObjectEditor* editorRecord);
