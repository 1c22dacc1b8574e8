#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "game/units/ActiveObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class Fire;
class OrientedAnimation;
class ParticlesObject;
class TrolDruid;

// The troll figure: its looks, effects and the state machine of its breath, ice blast, bridge
// attack and fear. Level 39 wakes it at its stone; on level 40 it besieges the village. Its level
// object places and draws it.
class Yeti : public ActiveObject
{
public:
    Yeti();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    // Drawn by its level object through DrawTroll, never by the screen.
    void Draw(RenderQueue& queue) override;

    // Finds the stone, the stop's fire, the troll druids and the crystal it acts on.
    void LinkLevelObjects();
    void Breathe();
    void Frighten();
    // Chooses factories for an ice bolt (false) or drops the bolts on the chosen ones (true).
    bool IceBlast(bool launch);
    // Prepares the bridge attack; true once everyone is home and it may strike.
    bool TryStartDrop();
    void DestroyBridges();
    void QuenchFires();
    void FreezeRandomDruid();
    void UpdateWakeUp(float dt);
    void DrawTroll(RenderQueue& queue);

    // The linked troll fire, crystal and troll druid i, or null.
    Fire* TrollFire() const;
    GameObject* Crystal() const;
    TrolDruid* DruidAt(int32_t i) const;
    // The troll's rectangle centre.
    FloatPoint Centre() const;

    // What the troll loads, by name; the sample data builder reads the same names. Each look is
    // drawn from the "w" and "sw" pictures under the folder.
    struct Effect
    {
        const char* file;
        // The placed record its settings come from.
        const char* settings;
    };
    static constexpr const char* kLookFolder = "Data\\Images\\Trol\\";
    static constexpr const char* kLookNames[6] = {"stand", "move", "blow", "attack", "fear", "cast"};
    static constexpr const char* kStoneImage = "data\\images\\Trol\\stone";
    static constexpr const char* kRingBackImage = "data\\images\\Trol\\ring\\back";
    static constexpr const char* kRingFrontImage = "data\\images\\Trol\\ring\\front";
    // The waking dust of level 39, the dust elsewhere, the breath and the cast.
    static constexpr Effect kShowDust{"data\\particles\\show_dust.pyro",
                                      "Objects\\PartialStructure\\Yeti\\showDust"};
    static constexpr Effect kKillDust{"data\\particles\\killdust.pyro",
                                      "Objects\\PartialStructure\\Trol\\killdust"};
    static constexpr Effect kWind{"data\\particles\\ice_brave.pyro",
                                  "Objects\\PartialStructure\\Yeti\\iceWind"};
    static constexpr Effect kCast{"data\\particles\\ice_attack.pyro",
                                  "Objects\\PartialStructure\\Yeti\\iceWind"};

    // Seconds of the stand state taken into the next scheduler run, and the class-wide latches.
    static inline float StoneCountdown = 2.0f;
    static inline bool FreezeLatch = true;
    static inline bool WindStarted = false;
    static inline float NonStandTime = 0.0f;
    static inline bool DropEventActive = false;
    // Puts the class-wide values back to their start.
    static void ResetClassValues();

    Handle<Animation> stoneImage;
    Handle<OrientedAnimation> moveAnim;
    Handle<ParticlesObject> dustParticles;
    Handle<ParticlesObject> windParticles;
    Handle<> trollFire;
    bool shown = true;
    bool breathing = false;
    float wakeDelay = 0.0f;
    bool waking = false;
    float breathCooldown = 0.0f;
    bool hiding = false;
    float hideDelay = 0.0f;
    int32_t waypointOrder = 0;
    float castCooldown = 0.0f;
    bool active = true;
    float dropCooldown = 0.0f;
    Handle<OrientedAnimation> standAnim;
    Handle<OrientedAnimation> blowAnim;
    Handle<OrientedAnimation> currentAnim;
    float windAngle = 2.3561945f;
    bool windMirrored = false;
    FloatPoint windOffset{0.0f, 0.0f};
    Handle<OrientedAnimation> attackAnim;
    Handle<OrientedAnimation> castAnim;
    Handle<OrientedAnimation> fearAnim;
    bool schedulerPaused = false;
    float petrification = 0.0f;
    bool afraid = false;
    Handle<ParticlesObject> castParticles;
    PoolArray<Handle<>> ringsFront;
    PoolArray<Handle<>> ringsBack;
    PoolArray<Handle<>> druids;
    Handle<> crystal;
    Handle<> caveStone;
    bool dropDone = false;
    // Near a heat source; the storm writes it every step.
    bool warm = false;
    // More troll druids than rings has been logged once.
    bool ringsLogged = false;

private:
    void RunScheduler(float dt);
    // The end of a breath and every frame of its second half on level 40: the troll fire's flames
    // put the others out.
    void QuenchByBreath();
    void EndAnimation(OrientedAnimation& ended, Animation& direction);
};
} // namespace Game

Handle<Game::Yeti> CreateYeti();

// A second counted handle to the slot when the object is the troll, else none.
Handle<Game::Yeti> CastToYeti(int32_t slot, __BaseClass__* object);
