#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/ResourceRef.h"
#include "game/level/LevelGridEffect.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/ImageResource.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// The in-level screen.
class Level : public GameScreen
{
public:
    explicit Level(int32_t levelNumber);
    ~Level() override;

    // The constructor body.
    void CreateDemolitionButton(int32_t levelNumber);
    // Loads the level of the number given at construction: records, grid, objects, panel.
    void Load();

    Handle<> handle1;
    bool quiet = false;
    Handle<> handle2;
    // The level's main building, once it is registered.
    Handle<> mainBuilding;
    Handle<> handle4;
    PoolArray<Handle<>> list1;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    Handle<> handle5;
    ImageRef image1;
    ImageRef image2;
    Handle<> handle6;
    ResourceRef<LevelGridEffect> gridEffect;
    Handle<> handle7;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    Handle<> handle8;
    int32_t value8 = 0;
    Handle<> handle9;
    int32_t value9 = 0;
    Handle<> handle10;
    Handle<> handle11;
    // The level's druid huts, in the order they were registered.
    PoolArray<Handle<>> druidHuts;
    Handle<> handle12;
    SoundRef levelSound;
    Handle<> handle13;
    Handle<> workersQueue;
    Handle<> druidsQueue;
    Handle<> handle14;
    Handle<> handle15;
    int32_t value10 = 0;
    int32_t value11 = 0;
    int32_t value12 = 0;
    Handle<> handle16;
    int32_t value13 = 0;
    Handle<> handle17;
    Handle<> handle18;
    Handle<> handle19;
    PoolArray<Handle<>> list3;
    PoolArray<PoolArray<Handle<>>> rows;
    int32_t value14 = 0;
    Handle<> handle20;
    Handle<> handle21;
    Handle<> handle22;
    PoolArray<Handle<>> list4;
    PoolArray<Handle<>> list5;
    int32_t value15 = 0;
    int32_t value16 = 0;
    Handle<> handle23;
    int32_t value17 = 0;
    int32_t value18 = 0;
    int32_t value19 = 0;
};
} // namespace Game

Handle<Game::Level> CreateLevel(int32_t levelNumber);
