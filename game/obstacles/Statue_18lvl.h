#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
// One of the four compass statues: west (1) takes one repair, south (2) two, north (3) and east
// (4) stand whole from the start. Each repaired one counts for the statue goal.
class Statue_18lvl : public PartialStructure
{
public:
    explicit Statue_18lvl(int32_t part);

    // The constructor body.
    void Init(int32_t part);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;
    void UpdateStageInfo() override;

    // 1 west, 2 south, 3 north, 4 east.
    int32_t variant = 0;
    bool visible = true;
};
} // namespace Game

Handle<Game::Statue_18lvl> CreateStatue_18lvl(int32_t part);
