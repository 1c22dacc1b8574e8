#pragma once

#include "core/PoolString.h"

#include <string>

namespace testkit
{
// A pool string's bytes as a standard string, for comparisons in tests.
inline std::string Text(const PoolString& s)
{
    return std::string(s.CStr(), size_t(s.Length()));
}
} // namespace testkit
