#pragma once

#include <span>

// The text lines of the debug font's built-in XPM picture; empty while the program carries
// none.
std::span<const char* const> imgBuiltInFontPicture();
