#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class LoadButton;
class ParticlesObject;
class PopUpWindow;
namespace Metadata
{
class BonusSettings;
}

// Base of the six bonus kinds: a button on the bonus bar, the effects and sounds of becoming
// available, starting and stopping, the clock of a running bonus and the info pop-up over the button.
class Bonus : public GameObject
{
public:
    Bonus();
    ~Bonus() override;

    // The constructor body: the four effects.
    void Init();
    // What each kind's constructor body runs once its settings are set: the numbers, the button on
    // the icon and its callbacks.
    void Setup(const char* iconName);

    // What the running bonuses change; 1.0 and 175.0 while none runs.
    static inline float WorkSpeedMultiplier = 1.0f;
    static inline float ResourcesGenerationSpeedMultiplier = 1.0f;
    static inline float ResourcesX2Multiplier = 1.0f;
    static inline float UnitMoveSpeed = 175.0f;

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Starts the bonus from its clicked button; kinds do their part after this one.
    virtual void Start(Handle<> object);
    // The ready burst and the glow at the object's centre.
    virtual void ShowEffectAt(Handle<> object);
    // Ends the run; kinds undo their part after this one.
    virtual void Stop();

    // Forwarders for stored callbacks: each hands the operation a counted copy of its argument.
    static int32_t CallStart(__BaseClass__* target, Handle<> object);
    static int32_t CallShowEffectAt(__BaseClass__* target, Handle<> object);
    // The pointer over the button opens the info pop-up.
    static int32_t OnButtonEnter(__BaseClass__* target, Handle<> object);
    static int32_t OnButtonLeave(__BaseClass__* target, Handle<> object);

    // Ignored while running; on a change lights or dims the button (with the glow and the bar's
    // sound) and stores the flag.
    void SetAvailable(bool on);

    Handle<Metadata::BonusSettings> settings;
    // The bonus's button on the bar; its width gives the bar's slot width.
    Handle<LoadButton> button;
    Handle<ParticlesObject> availableGlow;
    // The "bonus_ready" burst; the bonus tip lifts it above its dim frame.
    Handle<ParticlesObject> readyParticles;
    Handle<ParticlesObject> startEffect;
    Handle<ParticlesObject> endEffect;
    Handle<PopUpWindow> infoPopUp;
    PoolString infoKey;
    // Running.
    bool active = false;
    // May be started.
    bool available = false;
    // Seconds of bar time the bonus stands at, and costs when started.
    float barCost = 0.0f;
    // Brightness of the glow over a running bonus, 0 to 1.
    float activeFade = 0.0f;
    float cooldown = 0.0f;
    float duration = 0.0f;
    float activeTime = 0.0f;
    float value = 0.0f;
    // Called with the bonus's own handle when it starts.
    Callback startedCallback;

protected:
    // The end of a run, with or without the stop sound.
    void EndRun(bool withSound);
    // The level's quiet flag: no bonus sound then.
    static bool LevelQuiet();
    static void PlayUnlessQuiet(const char* sound);

private:
    void OpenInfoPopUp();
    void CloseInfoPopUp();
};

// The bonus of an extra worker.
class ExtraWorkerBonus : public Bonus
{
public:
    ExtraWorkerBonus();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Start(Handle<> object) override;
    void Stop() override;

    // The run is over and a worker is still to be taken away.
    bool removalPending = false;
};

// The bonus that stops the clock.
class FreezeTimeBonus : public Bonus
{
public:
    FreezeTimeBonus();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Start(Handle<> object) override;
    void Stop() override;
};

// The bonus of faster production.
class ResourcesGenerationSpeedBonus : public Bonus
{
public:
    ResourcesGenerationSpeedBonus();

    // The constructor body.
    void Init();

    void Start(Handle<> object) override;
    void Stop() override;
};

// The bonus of double resources.
class ResourcesX2Bonus : public Bonus
{
public:
    ResourcesX2Bonus();

    // The constructor body.
    void Init();

    void Start(Handle<> object) override;
    void Stop() override;
};

// The bonus of faster walking.
class SpeedBonus : public Bonus
{
public:
    SpeedBonus();

    // The constructor body.
    void Init();

    void Start(Handle<> object) override;
    void Stop() override;
};

// The bonus of faster work.
class WorkSpeedBonus : public Bonus
{
public:
    WorkSpeedBonus();

    // The constructor body.
    void Init();

    void Start(Handle<> object) override;
    void Stop() override;
};
} // namespace Game

Handle<Game::ExtraWorkerBonus> CreateExtraWorkerBonus();
Handle<Game::FreezeTimeBonus> CreateFreezeTimeBonus();
Handle<Game::ResourcesGenerationSpeedBonus> CreateResourcesGenerationSpeedBonus();
Handle<Game::ResourcesX2Bonus> CreateResourcesX2Bonus();
Handle<Game::SpeedBonus> CreateSpeedBonus();
Handle<Game::WorkSpeedBonus> CreateWorkSpeedBonus();
