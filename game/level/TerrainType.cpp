/*
 * Keeps the nine built-in terrain rows and makes them the current table on request. Until
 * RegisterTerrainTypes runs, the count is 0, so TerrainWeight finds every index impassable.
 */
#include "game/level/TerrainType.h"

const TerrainType kTerrainTypes[9] = {
    {0, 1.0f, 0, PoolWString(u""), 0x600040FFu},
    {255, 1.0f, 1, PoolWString(u"Обычная"), 0x6000FFFFu},
    {128, 0.5f, 1, PoolWString(u"20%"), 0x60800080u},
    {26, 1.0f, 1, PoolWString(u"10%"), 0x60FF00FFu},
    {255, 1.0f, 2, PoolWString(u"Снег"), 0x60FF0000u},
    {26, 1.0f, 2, PoolWString(u"Снег 10%"), 0x60FF8000u},
    {255, 1.0f, 3, PoolWString(u"Водный путь"), 0x60FAE600u},
    {0, 0.0f, 3, PoolWString(u"Береговая линия"), 0x60FA5AB6u},
    {255, 1.0f, 4, PoolWString(u"Внутри здания"), 0x600A0A0Au},
};

const TerrainType* gTerrainTypes = nullptr;
int32_t gTerrainTypeCount = 0;

void RegisterTerrainTypes()
{
    gTerrainTypes = kTerrainTypes;
    // Must equal the array's length, because TerrainWeight bounds an index by this count alone.
    gTerrainTypeCount = 9;
}
