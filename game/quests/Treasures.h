#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// Base of the treasures that fly out of chests.
class Treasure : public GameObject
{
public:
    Treasure();

    // The constructor body.
    void Init();

    Handle<> image;
    int32_t value1 = 0;
    int32_t value2 = 0;
    Handle<> handle;
    int32_t value3 = 0;
};

// A treasure that flies out of an object after a delay.
class TreasureFood : public Treasure
{
public:
    TreasureFood(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};

// A treasure that flies out of an object after a delay.
class TreasureWood : public Treasure
{
public:
    TreasureWood(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};

// A treasure that flies out of an object after a delay.
class TreasureStone : public Treasure
{
public:
    TreasureStone(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};

// A treasure that flies out of an object after a delay.
class TreasureSilver : public Treasure
{
public:
    TreasureSilver(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
};

// A treasure that flies out of an object after a delay.
class TreasureWater : public Treasure
{
public:
    TreasureWater(Handle<> source, float delay);

    // The constructor body.
    void Init(Handle<> source, float delay);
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

Handle<Game::TreasureFood> CreateTreasureFood(const Handle<>& source, float delay);
Handle<Game::TreasureWood> CreateTreasureWood(const Handle<>& source, float delay);
Handle<Game::TreasureStone> CreateTreasureStone(const Handle<>& source, float delay);
Handle<Game::TreasureSilver> CreateTreasureSilver(const Handle<>& source, float delay);
Handle<Game::TreasureWater> CreateTreasureWater(const Handle<>& source, float delay);
Handle<Game::TreasureKey> CreateTreasureKey(const Handle<>& source, float delay);
Handle<Game::TreasureStone1Gate> CreateTreasureStone1Gate(const Handle<>& source, float delay);
Handle<Game::TreasureStone2Gate> CreateTreasureStone2Gate(const Handle<>& source, float delay);
