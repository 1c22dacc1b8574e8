#pragma once

#include <cstdint>
#include <string_view>

namespace MetadataNative
{
// The bonus kinds; a kind's code is its position in kBonusKindTexts.
enum class BonusKind : int32_t
{
    None,
    MoveSpeed,
    WorkSpeed,
    ResourcesGenerationSpeed,
    ResourcesX2,
    ExtraWorker,
    FreezeTime
};

// The kinds as the metadata files write them, by code. Also the text table
// of every enumerated "Bonus" field.
inline constexpr const char16_t* kBonusKindTexts[] = {
    u"None",        u"MoveSpeed",   u"WorkSpeed",  u"ResourcesGenerationSpeed",
    u"ResourcesX2", u"ExtraWorker", u"FreezeTime",
};

// The text of a code; a code outside the table throws 0.
const char16_t* BonusKindText(int32_t code);
// The code of a text, matched exactly; any other text is None (0).
int32_t BonusKindFromText(std::u16string_view text);
} // namespace MetadataNative
