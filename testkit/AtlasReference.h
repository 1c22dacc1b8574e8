#pragma once
// The atlas cell search as first written: every cell-aligned position, rows from the top and
// cells left to right, each checked cell by cell. Tests compare the engine's search with it and
// the atlas benchmark measures against it.

#include "engine/texture/AtlasSlotMap.h"

#include <vector>

namespace atlasref
{

inline bool PlainFind(const gTextureSlotMap& map, grRect& rect)
{
    constexpr int cell = gTextureSlotMap::kCell;
    if (!map.HasBitmap())
        return false;
    int w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
    int cw = (w + cell - 1) / cell, ch = (h + cell - 1) / cell;
    if (map.GetFreeCount() < cw * ch)
        return false;
    int cols = map.GetWidth() / cell, rows = map.GetHeight() / cell;
    for (int i = 0; i + ch <= rows; ++i)
        for (int j = 0; j + cw <= cols; ++j)
            if (map.IsFree({j, i, j + cw, i + ch}))
            {
                rect = {j * cell, i * cell, j * cell + w, i * cell + h};
                return true;
            }
    return false;
}

} // namespace atlasref
