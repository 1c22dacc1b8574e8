#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// Base of the level characters.
class NPC : public MapObject
{
public:
    NPC();

    // The constructor body.
    void Init();

    PoolString name;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    // The ".anm2" clips the character speaks, found by name.
    PoolArray<PoolString> speechClips;
    // The fade: rises while visible, falls otherwise.
    float alpha = 1.0f;
    bool visible = true;
};
} // namespace Game
