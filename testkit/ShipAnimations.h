#pragma once
// The ship's stage pictures, which it loads when it is made, as records of the animation table.

#include "testkit/LevelFixture.h"

namespace testkit
{
inline constexpr const char* kShipAnimations[] = {
    "data\\images\\ship\\stage_0",   "data\\images\\ship\\stage_1",   "data\\images\\ship\\stage_2",
    "data\\images\\ship\\stage_3",   "data\\images\\ship\\stage_3_1", "data\\images\\ship\\stage_3_2",
    "data\\images\\ship\\stage_3_3", "data\\images\\ship\\stage_4"};

inline void PutShipAnimations()
{
    for (const char* name : kShipAnimations)
        PutAnimation(name);
}
} // namespace testkit
