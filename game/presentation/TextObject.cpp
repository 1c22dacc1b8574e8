#include "game/presentation/TextObject.h"

namespace Game
{
TextObject::TextObject(const PoolWString& text, FontRef font, const PoolString& recordName)
{
    Init(text, font, recordName);
}

void TextObject::Init(const PoolWString&, FontRef, const PoolString&) {}
} // namespace Game
