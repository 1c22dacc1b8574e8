#include "game/presentation/FloatText.h"

namespace Game
{
FloatText::FloatText(const PoolWString& text, const PoolString& iconName, const Color& colour)
{
    Init(text, iconName, colour);
}

void FloatText::Init(const PoolWString&, const PoolString&, const Color&) {}
} // namespace Game
