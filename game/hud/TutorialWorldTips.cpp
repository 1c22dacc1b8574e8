#include "game/hud/TutorialItems.h"

namespace Game
{
ShopTabTutorial::ShopTabTutorial(const MetadataNative::TutorialTip* tip, int32_t tab)
{
    Init(tip, tab);
}

void ShopTabTutorial::Init(const MetadataNative::TutorialTip*, int32_t) {}

ShopItemTutorial::ShopItemTutorial(const MetadataNative::TutorialTip* tip, int32_t item)
{
    Init(tip, item);
}

void ShopItemTutorial::Init(const MetadataNative::TutorialTip*, int32_t) {}

MapObjectTutorial::MapObjectTutorial(const MetadataNative::TutorialTip* tip, Handle<> object, int32_t value)
{
    Init(tip, object, value);
}

void MapObjectTutorial::Init(const MetadataNative::TutorialTip*, Handle<>, int32_t)
{
    TutorialItem::Init();
}

BuildPlaceObjectTutorial::BuildPlaceObjectTutorial(const MetadataNative::TutorialTip* tip, const PoolArray<Handle<>>* list, int32_t first, int32_t second)
{
    Init(tip, list, first, second);
}

void BuildPlaceObjectTutorial::Init(const MetadataNative::TutorialTip*, const PoolArray<Handle<>>*, int32_t, int32_t)
{
    TutorialItem::Init();
}
} // namespace Game

Handle<Game::ShopTabTutorial> CreateShopTabTutorial(const MetadataNative::TutorialTip* tip, int32_t tab)
{
    return CreateObject<Game::ShopTabTutorial>(tip, tab);
}

Handle<Game::ShopItemTutorial> CreateShopItemTutorial(const MetadataNative::TutorialTip* tip, int32_t item)
{
    return CreateObject<Game::ShopItemTutorial>(tip, item);
}

Handle<Game::MapObjectTutorial> CreateMapObjectTutorial(const MetadataNative::TutorialTip* tip, const Handle<>& object, int32_t value)
{
    return CreateObject<Game::MapObjectTutorial>(tip, object, value);
}

Handle<Game::BuildPlaceObjectTutorial> CreateBuildPlaceObjectTutorial(const MetadataNative::TutorialTip* tip, const PoolArray<Handle<>>* list, int32_t first, int32_t second)
{
    return CreateObject<Game::BuildPlaceObjectTutorial>(tip, list, first, second);
}
