#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"

namespace Game
{
// A named animation. So far it keeps only the name it was created with.
class Animation : public __BaseClass__
{
public:
    explicit Animation(const char* name) : name(name) {}

    PoolString name;
};
} // namespace Game

// Creates an animation by name; the returned slot carries the new block's
// one reference.
int32_t CreateAnimationByName(const char* name);
