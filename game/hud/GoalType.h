#pragma once

#include <cstdint>

namespace Game
{
class GoalInfo;
class GoalItem;
class GoalsPanel;
class Level;

// The level goal kinds; each value also indexes the goal text keys, a level row's goals and the
// goals panel's type table. Story goals of single levels are named where code tests them.
enum GoalType : int32_t
{
    // Resource stocks, in the goal table's order (not the resource kinds' order).
    GoalWood = 0,
    GoalWater = 1,
    GoalStone = 2,
    GoalSilver = 3,
    GoalFood = 4,
    GoalBridge = 5,
    GoalLongBridge = 6,
    GoalStair = 7,
    GoalDeck = 8,
    GoalRoadWoods = 9,
    GoalTree = 10,
    GoalLightFire = 11,
    GoalQuestChest = 12,
    GoalUpgradeMainBuilding = 13,
    // Plus the house kind 0..5.
    GoalBuildHouse1 = 14,
    GoalBuildHouse6 = 19,
    GoalBuildFoodFactory = 20,
    GoalBuildWoodFactory = 21,
    GoalBuildStoneFactory = 22,
    GoalBuildFoodFactory2 = 23,
    GoalBuildWoodFactory2 = 24,
    GoalBuildStoneFactory2 = 25,
    GoalDestroyHouse1 = 26,
    GoalDestroyHouse6 = 31,
    GoalDestroyFoodFactory = 32,
    GoalDestroyWoodFactory = 33,
    GoalDestroyStoneFactory = 34,
    GoalDestroyFoodFactory2 = 35,
    GoalDestroyWoodFactory2 = 36,
    GoalDestroyStoneFactory2 = 37,
    GoalRestoreSettlement = 38,
    // First upgrade (to level 2) of house kind 0..5, then the second (to level 3).
    GoalUpgradeHouseFirst1 = 39,
    GoalUpgradeHouseFirst6 = 44,
    GoalUpgradeHouseSecond1 = 45,
    GoalUpgradeHouseSecond6 = 50,
    GoalRepairFences = 51,
    GoalBuildDruidHut = 54,
    GoalFindGateKey = 56,
    GoalTalkElder = 77,
    GoalBuildGarden = 93,
    GoalDestroyGarden = 94,
    GoalCatchMaximumFishing = 102,
    GoalWateringHumans = 106,
    GoalBonus0 = 110,
    GoalBonus1 = 111,
    GoalRepairShip = 136,
    GoalTakePitcher = 141,
    GoalTypeCount = 142,
};

// The level on the game's level field; none throws the int 0.
Level& CurrentGoalLevel();
// The goal record of the type in the current level's row, read anew on every call; a row index
// outside the level table or a type outside the row's goals throws the int 0.
const GoalInfo& GetLevelGoal(int32_t goalType);
// The goals panel of the current level's head-up panel; null while there is none.
GoalsPanel* CurrentGoalsPanel();
} // namespace Game
