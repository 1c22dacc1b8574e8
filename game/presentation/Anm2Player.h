#pragma once

#include "core/ResourceRef.h"
#include "core/ResourceTable.h"

// A player of one .anm2 animation.
struct Anm2Player : SharedRecord
{
};

using Anm2PlayerRef = ResourceRef<Anm2Player>;
