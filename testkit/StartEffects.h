#pragma once
// The particle files that objects start as they are made, for fixtures that build every class or
// every kind of a level file: the skull waterfall's three streams and running waterfall, the
// chests' sparkle, the diamond's glitter and the forest restorator's sparkles.

#include "testkit/EngineFolderFixture.h"
#include "testkit/ParticleSample.h"

#include <string>
#include <vector>

namespace testkit
{
inline void PutStartEffects(EngineFolder& folder)
{
    const std::vector<uint8_t> effect = pyrotest::Write(
        {"water", "dots", "dot", 8, 0xFFFFFFFFu, {{1, pyrotest::Flat(0.3f)}, {3, pyrotest::Flat(8.0f)}}});
    const std::string bytes(effect.begin(), effect.end());
    for (const char* file :
         {"water_6_7_lvl_only0", "water_6_7_lvl_only1", "water_6_7_lvl_only2", "waterfall_6_7lvlonly",
          "treasure_spark", "collected_diamond", "bear_food_sparks"})
        folder.Put(std::string("data/particles/") + file + ".pyro", bytes);
    fileForgetListings();
}
} // namespace testkit
