#include "game/presentation/TextInfo.h"

namespace Game
{
TextInfo::TextInfo(const PoolWString& text, FontRef font, const FloatPoint& position, const Color& colour)
{
    Init(text, font, position, colour);
}

TextInfo::TextInfo(const PoolString& animationName, const FloatPoint& position)
{
    InitWithAnimation(animationName, position);
}

void TextInfo::Init(const PoolWString&, FontRef, const FloatPoint&, const Color&) {}

void TextInfo::InitWithAnimation(const PoolString&, const FloatPoint&) {}
} // namespace Game
