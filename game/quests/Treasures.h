#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ParticlesObject;

// Base of the tokens that pop out of an opened chest (or a harvested plot): after its delay the
// token fades in, arcs out, bounces twice and rests until a click collects it; it then fades out
// and leaves the screen.
class Treasure : public GameObject
{
public:
    Treasure();

    // The constructor body: the shared start values; the token joins the current screen.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // The picture centred on the owner's anchor, the bounds from it, then the launch.
    void Place(const char* picture, const Handle<>& owner, float delay);
    // Picks the landing depth and the speeds of the first arc.
    void Launch(float delay);
    // The part every kind's click shares: no more clicks, the fade out, the burst and "star_end".
    void Collect();
    // A resource kind's payout: the amount into the counter of the kind (0 food .. 4 water) with a
    // floating "+N" over the token.
    void PayResource(int32_t kind);

    Handle<Animation> image;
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

// A treasure that flies out of an object after a delay.
class TreasureFood : public Treasure
{
public:
    TreasureFood(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
};

// A treasure that flies out of an object after a delay.
class TreasureWood : public Treasure
{
public:
    TreasureWood(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
};

// A treasure that flies out of an object after a delay.
class TreasureStone : public Treasure
{
public:
    TreasureStone(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
};

// A treasure that flies out of an object after a delay.
class TreasureSilver : public Treasure
{
public:
    TreasureSilver(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
};

// A treasure that flies out of an object after a delay.
class TreasureWater : public Treasure
{
public:
    TreasureWater(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
};

// A treasure that flies out of an object after a delay.
class TreasureKey : public Treasure
{
public:
    TreasureKey(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);

    Handle<> handle;
    int32_t value = 0;
    // Two blink channels: -1.0 stopped, else the pulse's level.
    float BlinkA = -1.0f;
    float BlinkB = -1.0f;
    bool BlinkUpA = false;
    bool BlinkUpB = false;
    int32_t BlinkCountA = 0;
    int32_t BlinkCountB = 0;
};

// A treasure that flies out of an object after a delay.
class TreasureStone1Gate : public Treasure
{
public:
    TreasureStone1Gate(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);

    Handle<> handle;
};

// A treasure that flies out of an object after a delay.
class TreasureStone2Gate : public Treasure
{
public:
    TreasureStone2Gate(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);

    Handle<> handle;
};
} // namespace Game

// A particle effect of the file, or none when the file cannot be loaded: a missing effect leaves a
// chest or a token without its sparkle rather than failing the level.
Handle<Game::ParticlesObject> MakeParticlesOrNone(const char* fileName, Game::GameObjectEditor* settings, uint8_t flag);

Handle<Game::TreasureFood> CreateTreasureFood(const Handle<>& source, float delay);
Handle<Game::TreasureWood> CreateTreasureWood(const Handle<>& source, float delay);
Handle<Game::TreasureStone> CreateTreasureStone(const Handle<>& source, float delay);
Handle<Game::TreasureSilver> CreateTreasureSilver(const Handle<>& source, float delay);
Handle<Game::TreasureWater> CreateTreasureWater(const Handle<>& source, float delay);
Handle<Game::TreasureKey> CreateTreasureKey(const Handle<>& source, float delay);
Handle<Game::TreasureStone1Gate> CreateTreasureStone1Gate(const Handle<>& source, float delay);
Handle<Game::TreasureStone2Gate> CreateTreasureStone2Gate(const Handle<>& source, float delay);
