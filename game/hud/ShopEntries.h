#pragma once
// The pieces the shop's cards and notices are made of: its font, its colours and its text and icon
// entries.

#include "core/Color.h"
#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolWString.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/TextInfo.h"

#include <cstdint>

namespace Game
{
constexpr const char* kShopFont = "Data\\Fonts\\condara18bold.font";
constexpr Color kShopTitleColour{{87, 56, 11, 255}};
// Figures the level can cover; those it cannot are red.
constexpr Color kShopFigureColour{{93, 93, 92, 255}};
constexpr Color kShopShortColour{{255, 0, 0, 255}};

FontRef ShopFont();
// A text in the font and colour with a right margin.
Handle<TextInfo> ShopTextEntry(const PoolWString& text, const FontRef& font, FloatPoint at, Color colour,
                               int32_t right);
// An icon animation in white.
Handle<TextInfo> ShopIconEntry(const char* name, FloatPoint at);
} // namespace Game
