#pragma once
// Cursor files of one picture, in the form appDecodeCursorFile reads: directory, bitmap header,
// palette, colour rows and mask rows (both bottom-up, each row padded to four bytes).

#include <cstdint>
#include <vector>

namespace testkit
{
std::vector<std::uint8_t> CursorFile(int width, int height, int bits, int hotX, int hotY,
                                     const std::vector<std::uint8_t>& palette,
                                     const std::vector<std::uint8_t>& rows);

// A 32 by 32 arrow of 32 bits with its own alpha, hot spot at the tip.
std::vector<std::uint8_t> ArrowCursorFile();
} // namespace testkit
