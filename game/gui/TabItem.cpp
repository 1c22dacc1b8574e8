#include "game/gui/TabItem.h"

namespace Game
{
TabItem::TabItem()
{
    Init();
}

void TabItem::Init() {}
} // namespace Game

Handle<Game::TabItem> CreateTabItem()
{
    return CreateObject<Game::TabItem>();
}
