#pragma once

#include "core/ResourceRef.h"
#include "core/ResourceTable.h"

// A particle library file of the particle-file cache.
struct ParticleFileResource : SharedRecord
{
};

using ParticleFileRef = ResourceRef<ParticleFileResource>;
