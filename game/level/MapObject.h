#pragma once

#include "core/Handle.h"

namespace Game
{
// Base of every level object. Empty so far: it exists for the run-time type
// tests of the checked casts.
class MapObject : public __BaseClass__
{
};
} // namespace Game
