#pragma once

#include <cstdint>

namespace MetadataNative
{
// Header of every metadata record and list. Game-side views compare the
// revision with the one they saw last to know when to rebuild their caches.
struct MetadataBase
{
    bool first = false;
    bool Loaded = true;
    MetadataBase* parent = nullptr;
    int32_t revision = 1;
};
} // namespace MetadataNative
