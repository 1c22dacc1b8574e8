#include "game/level/FogItem.h"

namespace Game
{
FogItem::FogItem()
{
}
} // namespace Game
