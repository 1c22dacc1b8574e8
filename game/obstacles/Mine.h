#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class ObjectEditor;

// An ore deposit dug out in five stages, each counting for the mine goal and paying the row's
// profit to the worker who finished it. No dust.
class Mine : public PartialStructure
{
public:
    explicit Mine(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkDone(Handle<> task) override;
    void UpdateStageInfo() override;

    // The stage pictures cross-faded: the current one fades out while the next fades in; the
    // repairable buildings draw so too.
    static void Draw(PartialStructure& structure, RenderQueue& queue);

    static constexpr int32_t kGoalType = 120;
    static constexpr int32_t kStages = 5;

    // Never drawn: it gives the mine its rectangle.
    Handle<> stone;
};
} // namespace Game

Handle<Game::Mine> CreateMine(Game::ObjectEditor* editorRecord);
