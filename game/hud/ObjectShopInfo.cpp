#include "game/hud/ObjectShopInfo.h"

namespace Game
{
ObjectShopInfo::ObjectShopInfo()
{
    Init();
}

void ObjectShopInfo::Init() {}
} // namespace Game

Handle<Game::ObjectShopInfo> CreateObjectShopInfo()
{
    return CreateObject<Game::ObjectShopInfo>();
}
