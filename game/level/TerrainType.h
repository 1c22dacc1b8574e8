#pragma once

#include "core/PoolWString.h"

#include <cstdint>

// One kind of ground a passability cell can hold. Weight 0 is impassable; otherwise a step into the
// cell costs more the lower the weight.
struct TerrainType
{
    uint8_t weight;
    float speedFactor;
    // 0 none, 1 ground, 2 snow, 3 water, 4 inside a building.
    int32_t kind;
    PoolWString name;
    // ARGB.
    uint32_t colour;
};

// The nine rows the game is built with.
extern const TerrainType kTerrainTypes[9];

// The current terrain table that units and the passability grid read: empty until the data load
// registers the built-in rows.
extern const TerrainType* gTerrainTypes;
extern int32_t gTerrainTypeCount;

// Makes the nine built-in rows the current table.
void RegisterTerrainTypes();

// The weight of a terrain index; an index the table does not hold is impassable.
inline uint8_t TerrainWeight(int32_t terrain)
{
    return static_cast<uint32_t>(terrain) < static_cast<uint32_t>(gTerrainTypeCount) ? gTerrainTypes[terrain].weight
                                                                                      : 0;
}
