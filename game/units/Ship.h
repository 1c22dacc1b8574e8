#pragma once

#include "core/Handle.h"

namespace Game
{
// Empty so far: it exists for the run-time type tests of the checked casts.
class Ship : public __BaseClass__
{
};
} // namespace Game
