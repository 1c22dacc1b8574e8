#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ParticlesObject;
class Treasure;

// What a token pays when collected.
enum class TreasurePayout : uint8_t
{
    // The amount into the resource counter, with a floating "+N".
    Resource,
    // One step of the gate-key goal.
    Key,
    // The amount of stone without a text; the owner chest then counts a gate stone.
    GateStone,
};

// A row of the content codes of chests' lists: the token's picture and payout, and the delay
// before it shows when a chest spills it.
struct TreasureKind
{
    int32_t code;
    const char* picture;
    TreasurePayout payout;
    // Resource kinds: 0 food, 1 wood, 2 stone, 3 silver, 4 water.
    int32_t resource;
    // The floating text's icon; none for silver, whose text carries its own.
    const char* icon;
    float delay;
    Handle<Treasure> (*create)(const Handle<>& owner, float delay);
};
// The row of a content code; none for 6 and for codes outside 0..8.
const TreasureKind* TreasureKindOf(int32_t code);
// The token of the content code for the owner with the row's delay; none for a code without one.
Handle<Treasure> SpillTreasure(int32_t code, const Handle<>& owner);

// Base of the tokens that pop out of an opened chest (or a harvested plot): after its delay the
// token fades in, arcs out, bounces twice and rests until a click collects it; it then fades out
// and leaves the screen. It takes clicks from the moment it shows.
class Treasure : public GameObject
{
public:
    Treasure();

    // The constructor body: the shared start values; the token joins the current screen.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Any button collects the token and pays it out, once.
    void OnMouseDown(const FloatPoint& point, int32_t button) override;

    // The kind's picture centred on the owner's anchor, the bounds from it, then the launch.
    void Place(int32_t code, const Handle<>& owner, float delay);
    // Picks the landing depth and the speeds of the first arc.
    void Launch(float delay);
    // The part every kind's click shares: no more clicks, the fade out, the burst and "star_end".
    void Collect();
    // The kind's payout.
    virtual void Pay();
    // A resource kind's payout: the amount into the counter of the kind (0 food .. 4 water) with a
    // floating "+N" over the token, or without it.
    void PayResource(int32_t resource, bool withText);

    const TreasureKind* kind = nullptr;
    Handle<Animation> image;
    // The chest a gate stone came from; other kinds keep none.
    Handle<> owner;
    float launchX = 0.0f;
    float launchY = 0.0f;
    int32_t amount = 3;
    bool fadingIn = true;
    float alpha = 0.0f;
    float riseSpeed = 140.0f;
    float sideSpeed = 0.0f;
    float landingOffset = 0.0f;
    float flightTime = 0.0f;
    float delay = 0.0f;
    int32_t bounces = 0;
};

class TreasureFood : public Treasure
{
public:
    TreasureFood(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};

class TreasureWood : public Treasure
{
public:
    TreasureWood(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};

class TreasureStone : public Treasure
{
public:
    TreasureStone(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};

class TreasureSilver : public Treasure
{
public:
    TreasureSilver(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};

class TreasureWater : public Treasure
{
public:
    TreasureWater(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};

// The gate key: one step of the key goal when collected, no resource.
class TreasureKey : public Treasure
{
public:
    TreasureKey(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);

    void Update(float dt) override;
    void Pay() override;

    // The key goal, held until the key is collected.
    Handle<> goalItem;
    // Two blink channels: -1.0 stopped, else the pulse's level.
    float BlinkA = -1.0f;
    float BlinkB = -1.0f;
    bool BlinkUpA = false;
    bool BlinkUpB = false;
    int32_t BlinkCountA = 0;
    int32_t BlinkCountB = 0;
};

class TreasureStone1Gate : public Treasure
{
public:
    TreasureStone1Gate(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};

class TreasureStone2Gate : public Treasure
{
public:
    TreasureStone2Gate(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};
} // namespace Game

// A particle effect of the file, or none when the file cannot be loaded: a missing effect leaves a
// chest or a token without its sparkle rather than failing the level. Flag 0 makes one its owner
// draws.
Handle<Game::ParticlesObject> MakeParticlesOrNone(const char* fileName, Game::GameObjectEditor* settings, uint8_t flag);

Handle<Game::TreasureFood> CreateTreasureFood(const Handle<>& source, float delay);
Handle<Game::TreasureWood> CreateTreasureWood(const Handle<>& source, float delay);
Handle<Game::TreasureStone> CreateTreasureStone(const Handle<>& source, float delay);
Handle<Game::TreasureSilver> CreateTreasureSilver(const Handle<>& source, float delay);
Handle<Game::TreasureWater> CreateTreasureWater(const Handle<>& source, float delay);
Handle<Game::TreasureKey> CreateTreasureKey(const Handle<>& source, float delay);
Handle<Game::TreasureStone1Gate> CreateTreasureStone1Gate(const Handle<>& source, float delay);
Handle<Game::TreasureStone2Gate> CreateTreasureStone2Gate(const Handle<>& source, float delay);
