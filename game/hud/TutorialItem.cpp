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
    active = true;
    soundPlayed = false;
    intA = 0;
    intB = 0;
    layer = 2;
}
} // namespace Game
