#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// Base of the six bonus kinds.
class Bonus : public GameObject
{
public:
    Bonus();

    // The constructor body.
    void Init();

    // What the running bonuses change; 1.0 and 175.0 while none runs.
    static inline float WorkSpeedMultiplier = 1.0f;
    static inline float ResourcesGenerationSpeedMultiplier = 1.0f;
    static inline float ResourcesX2Multiplier = 1.0f;
    static inline float UnitMoveSpeed = 175.0f;

    virtual void Start(Handle<> object);
    virtual void ShowEffectAt(Handle<> object);

    // Forwarders for stored callbacks: each hands the operation a counted copy of its argument.
    static int32_t CallStart(__BaseClass__* target, Handle<> object);
    static int32_t CallShowEffectAt(__BaseClass__* target, Handle<> object);

    // The "bonus_ready" particles; the bonus tip lifts them above its dim frame.
    Handle<GameObject> readyParticles;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    PoolString name;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;

    // What the bonus bar uses of a bonus.
    // Ignored while running; on a change lights or dims the button (with the glow and the bar's
    // sound) and stores the flag.
    void SetAvailable(bool on);

    // The bonus's button on the bar; its width gives the bar's slot width.
    Handle<GameObject> button;
    Handle<GameObject> availableGlow;
    Handle<GameObject> startEffect;
    // Running.
    bool active = false;
    // May be started.
    bool available = false;
    // Seconds of bar time the bonus stands at, and costs when started.
    float barCost = 0.0f;
    float activeTime = 0.0f;
    // Called with the bonus's own handle when it starts.
    Callback startedCallback;
};

// The bonus of an extra worker.
class ExtraWorkerBonus : public Bonus
{
public:
    ExtraWorkerBonus();

    // The constructor body.
    void Init();

    bool flag = false;
};

// The bonus that stops the clock.
class FreezeTimeBonus : public Bonus
{
public:
    FreezeTimeBonus();

    // The constructor body.
    void Init();
};

// The bonus of faster production.
class ResourcesGenerationSpeedBonus : public Bonus
{
public:
    ResourcesGenerationSpeedBonus();

    // The constructor body.
    void Init();
};

// The bonus of double resources.
class ResourcesX2Bonus : public Bonus
{
public:
    ResourcesX2Bonus();

    // The constructor body.
    void Init();
};

// The bonus of faster walking.
class SpeedBonus : public Bonus
{
public:
    SpeedBonus();

    // The constructor body.
    void Init();
};

// The bonus of faster work.
class WorkSpeedBonus : public Bonus
{
public:
    WorkSpeedBonus();

    // The constructor body.
    void Init();
};
} // namespace Game

Handle<Game::ExtraWorkerBonus> CreateExtraWorkerBonus();
Handle<Game::FreezeTimeBonus> CreateFreezeTimeBonus();
Handle<Game::ResourcesGenerationSpeedBonus> CreateResourcesGenerationSpeedBonus();
Handle<Game::ResourcesX2Bonus> CreateResourcesX2Bonus();
Handle<Game::SpeedBonus> CreateSpeedBonus();
Handle<Game::WorkSpeedBonus> CreateWorkSpeedBonus();
