/*
 * Converts bonus kind codes to their file texts and back, with kBonusKindTexts as the only table.
 */
#include "game/metadata/BonusKind.h"

#include <iterator>

namespace MetadataNative
{
const char16_t* BonusKindText(int32_t code)
{
    if (code < 0 || code >= int32_t(std::size(kBonusKindTexts)))
        throw 0;
    return kBonusKindTexts[code];
}

int32_t BonusKindFromText(std::u16string_view text)
{
    // A linear scan: "WorkSpeed" gives 2, but "workspeed" differs in case and gives 0.
    for (int32_t i = 0; i < int32_t(std::size(kBonusKindTexts)); ++i)
        if (text == kBonusKindTexts[i])
            return i;
    return 0;
}
} // namespace MetadataNative
