#pragma once
// What a level screen asks of the presentation tables, for tests that build levels.

#include "core/PoolString.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/ResourceTables.h"

#include <string>

namespace testkit
{
// The two demolition icons and the wrong-click sign every level screen loads when it is made.
inline constexpr const char* kLevelAnimations[] = {"data\\images\\GUI\\demolition_button\\demolition_icon_on",
                                                   "data\\images\\GUI\\demolition_button\\demolition_icon_off",
                                                   "data\\images\\gui\\no"};

// An empty animation record in the animation table under the name (a second one is left as it is).
inline AnimationResource* PutAnimation(const std::string& name)
{
    const PoolString key = PoolString(name.c_str()).ToLower();
    if (ResourceTableRef<AnimationResource> found = GetAnimation(key))
        return found.Get();
    auto* resource = new AnimationResource(key);
    AnimationTable.Insert(key, resource);
    return resource;
}

inline void PutLevelAnimations()
{
    for (const char* name : kLevelAnimations)
        PutAnimation(name);
}
} // namespace testkit
