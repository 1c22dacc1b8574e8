#include "game/quests/Treasures.h"

namespace Game
{
Treasure::Treasure()
{
    Init();
}

void Treasure::Init() {}

TreasureFood::TreasureFood(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureFood::Init(Handle<>, float) {}

TreasureWood::TreasureWood(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureWood::Init(Handle<>, float) {}

TreasureStone::TreasureStone(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureStone::Init(Handle<>, float) {}

TreasureSilver::TreasureSilver(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureSilver::Init(Handle<>, float) {}

TreasureWater::TreasureWater(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureWater::Init(Handle<>, float) {}

TreasureKey::TreasureKey(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureKey::Init(Handle<>, float) {}

TreasureStone1Gate::TreasureStone1Gate(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureStone1Gate::Init(Handle<>, float) {}

TreasureStone2Gate::TreasureStone2Gate(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureStone2Gate::Init(Handle<>, float) {}
} // namespace Game

Handle<Game::TreasureFood> CreateTreasureFood(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureFood>(source, delay);
}

Handle<Game::TreasureWood> CreateTreasureWood(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureWood>(source, delay);
}

Handle<Game::TreasureStone> CreateTreasureStone(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureStone>(source, delay);
}

Handle<Game::TreasureSilver> CreateTreasureSilver(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureSilver>(source, delay);
}

Handle<Game::TreasureWater> CreateTreasureWater(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureWater>(source, delay);
}

Handle<Game::TreasureKey> CreateTreasureKey(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureKey>(source, delay);
}

Handle<Game::TreasureStone1Gate> CreateTreasureStone1Gate(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureStone1Gate>(source, delay);
}

Handle<Game::TreasureStone2Gate> CreateTreasureStone2Gate(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureStone2Gate>(source, delay);
}
