#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
namespace Metadata
{
class StoneFallSettings;
}
class DynamicObstacle;

// Drops the level's dynamic obstacles while it runs: at the settings' interval it rolls the
// chance and activates some idle ones at random, but only those whose arrival cuts no worker,
// druid or running job off. The waiting drifts warn shortly before each roll.
class DynamicObstaclesManager : public GameObject
{
public:
    DynamicObstaclesManager();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    // Tries to place |n| obstacles.
    void Spawn(int32_t n);

    // The spawn modes of the settings record.
    enum Mode : int32_t
    {
        StoneFallOnly,
        StoneFallAndEarthquake,
        SnowOnly,
        All
    };
    // Whether the mode lets the obstacle arrive.
    static bool Admits(int32_t mode, const DynamicObstacle& obstacle);

    static constexpr float kWarningTime = 3.0f;
    static constexpr float kRetryTime = 2.0f;
    static constexpr float kMaxDelay = 1.5f;

    Handle<Metadata::StoneFallSettings> settings;
    bool warned = false;
    int32_t pending = 0;
    float countdown = 0.0f;
    float retryTimer = 0.0f;
    bool enabled = true;
    // A main building or druid hut without work points is named once.
    bool reportedMissingPoint = false;

private:
    float Time() const;
    int32_t SpawnMode() const;
};
} // namespace Game

Handle<Game::DynamicObstaclesManager> CreateDynamicObstaclesManager();
