#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// Base of the player's buildings.
class BuildingObject : public MapObject
{
public:
    BuildingObject();

    // The constructor body.
    void Init();

    // True when no work runs on the building.
    virtual bool IsIdle();

    // A burning or burnt building counts as broken, and is marked so by the asking.
    bool IsBroken();
    void SetBroken(bool flag);

    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    GameObjectEditor placementCopy;
    Handle<> handle1;
    // The build place the building stands on; none for a building placed directly.
    Handle<> place;
    PoolArray<Handle<>> list1;
    Handle<> handle3;
    SoundRef sound;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    Handle<> handle11;
    int32_t value8 = 0;
    int32_t value9 = 0;
    Handle<> handle12;
    Handle<> handle13;
    Handle<> handle14;
    PoolArray<Handle<>> list2;
    PoolArray<Handle<>> list3;
    PoolArray<int32_t> values;
    PoolArray<Handle<>> list4;
    Handle<> handle15;
    Handle<> handle16;
    // Broken buildings must be repaired before they work.
    bool broken = false;
    // A demolition job has been ordered and not yet finished.
    bool demolishing = false;
    // How far the building stands; 1.0 complete.
    float buildProgress = 0.0f;
    // The building is on fire; burnt until it has been rebuilt.
    bool burning = false;
    bool burnt = false;
    // Seconds of heat gathered from nearby fires.
    float heat = 0.0f;
    // The kind within the class (house kinds 0-5).
    int32_t kind = 0;
};
} // namespace Game

// A second counted handle when the object is of the class, else the empty handle.
Handle<Game::BuildingObject> CastToBuildingObject(int32_t slot, __BaseClass__* object);
