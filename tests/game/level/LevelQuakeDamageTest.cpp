#include "game/buildings/BuildPlace.h"
#include "game/buildings/Factory.h"
#include "game/buildings/House.h"
#include "game/presentation/ParticlesObject.h"
#include "../buildings/BuildingLevelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using namespace Game;

class LevelQuakeDamageTest : public buildingtest::BuildingLevelTest
{
protected:
    // A place at x holding the building of the value (8 a sawmill, 1 a house, 1000 a well); a
    // "shake" tag marks the building as one the quake reaches.
    BuildPlace& AddPlace(int32_t building, float x, bool shake, ObjectEditor* kind = nullptr)
    {
        if (kind == nullptr)
        {
            if (placeKind == nullptr)
                placeKind = Kind(14, {{10, 10, 4, false}});
            kind = placeKind;
        }
        GameObjectEditor* placement = objects.Placement(kind);
        placement->building = building;
        placement->x = int32_t(x);
        placement->y = 300;
        if (shake)
            placement->tag = PoolString("shake");
        Handle<BuildPlace> place = CreateBuildPlace(kind, placement);
        return Place(place, kind, {x, 300.0f, 40.0f, 40.0f});
    }

    BuildingObject& On(const BuildPlace& place)
    {
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* b = dynamic_cast<BuildingObject*>(level->ObjectAt(i)); b != nullptr && b->place.Slot() == place.ownHandle)
                return *b;
        throw 0;
    }

    // The scene every level case shakes: a sawmill and a house without the tag, a sawmill, a house
    // and a well with it, a place named "shake", and the main building marked as well.
    void Scene(int32_t number)
    {
        Start(number);
        sawmill = &AddPlace(8, 200.0f, false);
        shakySawmill = &AddPlace(8, 260.0f, true);
        house = &AddPlace(1, 320.0f, false);
        shakyHouse = &AddPlace(1, 380.0f, true);
        well = &AddPlace(1000, 440.0f, true);
        ObjectEditor* named = Kind(14, {{10, 10, 4, false}});
        named->name = PoolString("shake");
        shakePlace = &AddPlace(0, 500.0f, false, named);
        main->shakes = true;
        // The sawmill's dust runs: the tear-down stops it.
        for (int32_t i = 0; i < On(*shakySawmill).buildDust.Count(); ++i)
            dynamic_cast<ParticlesObject*>(On(*shakySawmill).buildDust.ItemAt(i).Get())->Start(0.0f);
        level->quakeActive = true;
        level->quakeFlag = false;
    }

    bool Broken(BuildPlace* place) { return On(*place).broken; }

    BuildPlace* sawmill = nullptr;
    BuildPlace* shakySawmill = nullptr;
    BuildPlace* house = nullptr;
    BuildPlace* shakyHouse = nullptr;
    BuildPlace* well = nullptr;
    BuildPlace* shakePlace = nullptr;
    ObjectEditor* placeKind = nullptr;
};

TEST_F(LevelQuakeDamageTest, LevelTwentyTwoBreaksEveryFactoryThenTheMarkedBuildings)
{
    Scene(22);
    // Nothing while the quake is still pending, nor without a shake.
    level->quakeFlag = true;
    level->Update(0.017f);
    EXPECT_FALSE(Broken(sawmill));
    level->quakeFlag = false;
    level->quakeActive = false;
    level->Update(0.017f);
    EXPECT_FALSE(Broken(sawmill));
    level->quakeActive = true;
    level->Update(0.017f);
    EXPECT_TRUE(Broken(sawmill));
    EXPECT_TRUE(Broken(shakySawmill));
    EXPECT_TRUE(Broken(shakyHouse));
    EXPECT_FALSE(Broken(house));
    EXPECT_FALSE(Broken(well));
    EXPECT_FALSE(main->broken);
    EXPECT_FALSE(shakePlace->shaking);
}

TEST_F(LevelQuakeDamageTest, LevelTwentyFourBreaksOnlyTheMarkedBuildings)
{
    Scene(24);
    level->QuakeDamage();
    EXPECT_FALSE(Broken(sawmill));
    EXPECT_TRUE(Broken(shakySawmill));
    EXPECT_TRUE(Broken(shakyHouse));
    EXPECT_FALSE(Broken(house));
    EXPECT_FALSE(Broken(well));
    EXPECT_FALSE(main->broken);
}

TEST_F(LevelQuakeDamageTest, LevelTwentyThreeTearsTheMarkedBuildingsDownAndShakesItsPlace)
{
    Scene(23);
    BuildingObject& mill = On(*shakySawmill);
    BuildingObject& home = On(*shakyHouse);
    level->QuakeDamage();
    for (BuildPlace* given : {shakySawmill, shakyHouse})
    {
        EXPECT_TRUE(given->free);
        EXPECT_FALSE(given->holdsBroken);
        EXPECT_TRUE(given->NormalSelectable);
    }
    for (BuildingObject* gone : {&mill, &home})
    {
        EXPECT_TRUE(gone->removeRequested);
        EXPECT_FALSE(gone->broken);
    }
    for (int32_t i = 0; i < mill.buildDust.Count(); ++i)
        EXPECT_EQ(dynamic_cast<ParticlesObject*>(mill.buildDust.ItemAt(i).Get())->started, 0);
    // Any other factory breaks; other buildings, the well and the main building stand.
    EXPECT_TRUE(Broken(sawmill));
    EXPECT_FALSE(Broken(house));
    EXPECT_FALSE(house->free);
    EXPECT_FALSE(Broken(well));
    EXPECT_FALSE(well->free);
    EXPECT_FALSE(main->broken);
    EXPECT_TRUE(shakePlace->shaking);
    EXPECT_FALSE(shakePlace->shakeStill);
    EXPECT_EQ(shakePlace->shakeTimer, 0.5f);
    // A second step leaves what is already down alone.
    level->QuakeDamage();
    EXPECT_FALSE(mill.broken);
}
} // namespace
