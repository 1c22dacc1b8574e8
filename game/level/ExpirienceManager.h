#pragma once

#include "core/Handle.h"
#include "core/PoolMap.h"
#include "engine/data/OdsDocument.h"

#include <cstdint>

namespace Game
{
// Turns the names of a player's deeds into experience points and keeps the totals of the run and of
// the current level. So far it only holds its members; the game makes one.
class ExpirienceManager : public __BaseClass__
{
public:
    ExpirienceManager();
    ~ExpirienceManager() override = default;

    // Fills the points table from the balance document's sheet "expirience"; the reading comes with
    // the experience rules, so far it reads nothing.
    void ReadTable(const OdsDocument& balance);

    int32_t unused = 25000;
    int32_t totalPoints = 0;
    int32_t levelPoints = 0;
    PoolMap<int32_t> pointsTable{false};
    int32_t diamondCount0 = 0;
    int32_t lastDiamondFactor = 0;
    int32_t diamondCount1 = 0;
    int32_t diamondCount2 = 0;
};
} // namespace Game
