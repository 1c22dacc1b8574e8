#pragma once
// The pictures workers and druids load when they are made, as empty records of the animation
// table: for tests and benchmarks that make villagers without drawing them.

#include "game/units/AnimationSets.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"
#include "testkit/LevelFixture.h"

#include <iterator>
#include <string>
#include <vector>

namespace testkit
{
// Every picture name of the villagers' sets: a folder's five directions, the five images of a
// side set, or the one image.
inline std::vector<std::string> VillagerAnimationNames()
{
    std::vector<Game::AnimationSet> sets(std::begin(Game::Worker::kAnimationSets), std::end(Game::Worker::kAnimationSets));
    sets.insert(sets.end(), std::begin(Game::Druid::kAnimationSets), std::end(Game::Druid::kAnimationSets));
    sets.push_back(Game::Worker::kOnlyBoatSet);
    sets.push_back(Game::Druid::kCastEffectSet);
    std::vector<std::string> names;
    for (const Game::AnimationSet& set : sets)
    {
        const std::string path = set.path;
        switch (set.kind)
        {
        case Game::AnimationSet::Folder:
            for (const char* direction : {"n", "ne", "e", "se", "s"})
                names.push_back(path + "\\" + direction);
            break;
        case Game::AnimationSet::FiveWest:
        case Game::AnimationSet::FiveEast:
            for (const char* image : {"n", "nw", set.kind == Game::AnimationSet::FiveWest ? "w" : "e", "sw", "s"})
                names.push_back(path + image);
            break;
        case Game::AnimationSet::Single:
        case Game::AnimationSet::SingleMirroredWest:
            names.push_back(path);
            break;
        }
    }
    return names;
}

inline void PutVillagerAnimations()
{
    for (const std::string& name : VillagerAnimationNames())
        PutAnimation(name);
}
} // namespace testkit
