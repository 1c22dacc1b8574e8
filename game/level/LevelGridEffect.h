#pragma once

#include "core/ResourceRef.h"
#include "core/ResourceTable.h"

namespace Game
{
// The overlay of the level's cell grid, shared by its users.
struct LevelGridEffect : SharedRecord
{
};
} // namespace Game
