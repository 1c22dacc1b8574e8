/*
 * Provides one checked cast per building or unit class. Each function passes the slot and object
 * straight to CheckedCast with the target class and returns its handle. The functions share no
 * state and can be called in any order.
 */
#include "game/buildings/BuildingCasts.h"

#include "game/buildings/BuildPlace.h"
#include "game/buildings/Factory.h"
#include "game/buildings/House.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/ShuttleStation.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/objects/CheckedCast.h"
#include "game/units/DruidBear.h"
#include "game/units/Worker.h"

// Each wrapper below differs only in its target class; the class test and the handle built are
// entirely up to CheckedCast.
Handle<Game::MainBuilding> CastToMainBuilding(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::MainBuilding>(slot, object);
}

Handle<Game::Factory> CastToFactory(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Factory>(slot, object);
}

Handle<Game::DruidBear> CastToDruidBear(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::DruidBear>(slot, object);
}

Handle<Game::ShuttleStation> CastToShuttleStation(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::ShuttleStation>(slot, object);
}

Handle<Game::Worker> CastToWorker(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Worker>(slot, object);
}

Handle<Game::WaterFactory> CastToWaterFactory(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::WaterFactory>(slot, object);
}

Handle<Game::WaterFactory2> CastToWaterFactory2(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::WaterFactory2>(slot, object);
}

Handle<Game::House> CastToHouse(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::House>(slot, object);
}

Handle<Game::BuildPlace> CastToBuildPlace(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::BuildPlace>(slot, object);
}
