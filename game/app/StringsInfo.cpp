#include "game/app/StringsInfo.h"

namespace Game
{
StringInfo::StringInfo(const PoolWString& text)
{
    this->text = text;
}
} // namespace Game
