#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// Runs the show of a won level on the level screen, also while the level is paused: it stops the
// level's interactive life and switches to the result music, then 2 s of cheering workers and
// fireworks, 2 s of the bouncing label, and finally the result dialog.
class LevelCompletedManager : public GameObject
{
public:
    LevelCompletedManager();
    ~LevelCompletedManager() override = default;

    // Starts the sequence once; later calls do nothing.
    void Start();
    // Enters the next stage: 0 celebration, 1 label, 2 dialog.
    void Advance();
    // Times the stages and launches the fireworks.
    void Update(float dt) override;
    // The zone whose first work point the worker reaches by the shortest route (the earlier zone on
    // a tie); none when it reaches none.
    Handle<> FindNearestZone(Handle<> worker, const PoolArray<Handle<>>& zones);

    // The result dialog, from stage 2 on.
    Handle<> dialog;
    // The bouncing label, from stage 1 on.
    Handle<> label;
    // Set when the sequence starts; never cleared.
    bool started = false;
    float stageTimer = 0.0f;
    // -1 before the start, then 0, 1, 2.
    int32_t stage = -1;

private:
    void Celebrate();
    void LaunchFirework();
};
} // namespace Game

Handle<Game::LevelCompletedManager> CreateLevelCompletedManager();
