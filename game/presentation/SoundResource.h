#pragma once

#include "core/ResourceRef.h"
#include "core/ResourceTable.h"

// A sound of the game's sound table, shared by name.
struct SoundResource : SharedRecord
{
};

using SoundRef = ResourceRef<SoundResource>;
