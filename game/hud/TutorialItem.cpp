#include "game/hud/TutorialItem.h"

namespace Game
{
TutorialItem::TutorialItem()
{
    Init();
}

void TutorialItem::Init()
{
    text = PoolWString();
    flagA = true;
    flagB = false;
    intA = 0;
    intB = 0;
    layer = 2;
}
} // namespace Game
