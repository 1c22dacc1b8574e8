#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace maptest
{
// A ".map" passability file with the "MAP" signature: version, width, height, then one byte per
// source cell, row after row.
std::string MakeMapFile(int32_t version, int32_t width, int32_t height, const std::vector<uint8_t>& cells);

// The form without signature: width, height, then one 24-byte record per source cell whose first byte
// is the given value (only its bit 0 counts: set means blocked).
std::string MakeRecordMapFile(int32_t width, int32_t height, const std::vector<uint8_t>& firstBytes);
} // namespace maptest
