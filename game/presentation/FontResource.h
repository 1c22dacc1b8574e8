#pragma once

#include "core/ResourceRef.h"
#include "core/ResourceTable.h"

// One of the game's bitmap fonts, shared by name.
struct FontResource : SharedRecord
{
};

using FontRef = ResourceRef<FontResource>;
