#include "engine/media/XpmBuiltIn.h"

// The debug font's picture data is kept with the built-in font.
std::span<const char* const> imgBuiltInFontPicture()
{
    return {};
}
