#pragma once

#include "core/Handle.h"
#include "core/PoolMap.h"
#include "core/PoolString.h"
#include "engine/data/OdsDocument.h"

#include <cstdint>

namespace Game
{
// Turns the names of a player's deeds into experience points and keeps the totals of the run and of
// the current level. Diamonds earn the current level's factor of their grade instead.
class ExpirienceManager : public __BaseClass__
{
public:
    ExpirienceManager();
    ~ExpirienceManager() override = default;

    // Fills the points table from the balance document's sheet "expirience": name -> first value.
    void ReadTable(const OdsDocument& balance);
    // The points of a deed, unless the current level is a bonus level or the name is unknown.
    void AddPoints(const PoolString& name);
    // A diamond of grade 0, 1 or 2: the player gains count x factor, the level and the run the factor.
    void AddEventPoints(int32_t grade);
    // The current level's factor of a diamond grade; 0 for any other grade.
    int32_t GetEventPoints(int32_t grade) const;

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
