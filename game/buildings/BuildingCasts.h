#pragma once

#include "core/Handle.h"
#include "game/buildings/BuildingObject.h"

#include <cstdint>

namespace Game
{
class BuildPlace;
class DruidBear;
class Factory;
class House;
class MainBuilding;
class ShuttleStation;
class WaterFactory;
class WaterFactory2;
class Worker;
} // namespace Game

// Checked casts between object handles and the building and unit classes: the same slot with a
// second count when the object is of the class or derives from it, else the empty handle.
Handle<Game::MainBuilding> CastToMainBuilding(int32_t slot, __BaseClass__* object);
Handle<Game::Factory> CastToFactory(int32_t slot, __BaseClass__* object);
Handle<Game::DruidBear> CastToDruidBear(int32_t slot, __BaseClass__* object);
Handle<Game::ShuttleStation> CastToShuttleStation(int32_t slot, __BaseClass__* object);
Handle<Game::Worker> CastToWorker(int32_t slot, __BaseClass__* object);
Handle<Game::WaterFactory> CastToWaterFactory(int32_t slot, __BaseClass__* object);
Handle<Game::WaterFactory2> CastToWaterFactory2(int32_t slot, __BaseClass__* object);
Handle<Game::House> CastToHouse(int32_t slot, __BaseClass__* object);
Handle<Game::BuildPlace> CastToBuildPlace(int32_t slot, __BaseClass__* object);
