#pragma once

#include "core/ResourceRef.h"
#include "core/ResourceTable.h"

// An animation sheet shared by name.
struct AnimationResource : SharedRecord
{
};

using AnimationRef = ResourceRef<AnimationResource>;
