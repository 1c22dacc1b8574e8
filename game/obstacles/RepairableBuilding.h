#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class ObjectEditor;

// Broken houses, the statue of the thirty-second level and the big snowdrift, told apart by the
// prototype's variant, repaired or cleared in stages. A structure finished before its goal opens
// counts once the goal does.
class RepairableBuilding : public PartialStructure
{
public:
    explicit RepairableBuilding(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;
    void UpdateStageInfo() override;

    // The prototype's variant.
    int32_t variant = 0;
    // Finished while the goal was not active yet.
    bool goalPending = false;

private:
    // No more clicks; the goal counts now, or once it opens.
    void Finish();
};
} // namespace Game

Handle<Game::RepairableBuilding> CreateRepairableBuilding(Game::ObjectEditor* editorRecord);
