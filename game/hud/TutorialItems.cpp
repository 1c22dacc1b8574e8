#include "game/hud/TutorialItems.h"

namespace Game
{
TutorialItemGoals::TutorialItemGoals(const MetadataNative::TutorialTip* tip)
{
    Init(tip);
}

void TutorialItemGoals::Init(const MetadataNative::TutorialTip*)
{
    TutorialItem::Init();
}

TutorialItemTime::TutorialItemTime(const MetadataNative::TutorialTip* tip)
{
    Init(tip);
}

void TutorialItemTime::Init(const MetadataNative::TutorialTip*)
{
    TutorialItem::Init();
}

TutorialItemDemolition::TutorialItemDemolition(const MetadataNative::TutorialTip* tip)
{
    Init(tip);
}

void TutorialItemDemolition::Init(const MetadataNative::TutorialTip*)
{
    TutorialItem::Init();
}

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

BonusTutorial::BonusTutorial(const MetadataNative::TutorialTip* tip, Handle<> object)
{
    Init(tip, object);
}

void BonusTutorial::Init(const MetadataNative::TutorialTip*, Handle<>)
{
    TutorialItem::Init();
}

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

Handle<Game::TutorialItemGoals> CreateTutorialItemGoals(const MetadataNative::TutorialTip* tip)
{
    return CreateObject<Game::TutorialItemGoals>(tip);
}

Handle<Game::TutorialItemTime> CreateTutorialItemTime(const MetadataNative::TutorialTip* tip)
{
    return CreateObject<Game::TutorialItemTime>(tip);
}

Handle<Game::TutorialItemDemolition> CreateTutorialItemDemolition(const MetadataNative::TutorialTip* tip)
{
    return CreateObject<Game::TutorialItemDemolition>(tip);
}

Handle<Game::ShopTabTutorial> CreateShopTabTutorial(const MetadataNative::TutorialTip* tip, int32_t tab)
{
    return CreateObject<Game::ShopTabTutorial>(tip, tab);
}

Handle<Game::ShopItemTutorial> CreateShopItemTutorial(const MetadataNative::TutorialTip* tip, int32_t item)
{
    return CreateObject<Game::ShopItemTutorial>(tip, item);
}

Handle<Game::BonusTutorial> CreateBonusTutorial(const MetadataNative::TutorialTip* tip, const Handle<>& object)
{
    return CreateObject<Game::BonusTutorial>(tip, object);
}

Handle<Game::MapObjectTutorial> CreateMapObjectTutorial(const MetadataNative::TutorialTip* tip, const Handle<>& object, int32_t value)
{
    return CreateObject<Game::MapObjectTutorial>(tip, object, value);
}

Handle<Game::BuildPlaceObjectTutorial> CreateBuildPlaceObjectTutorial(const MetadataNative::TutorialTip* tip, const PoolArray<Handle<>>* list, int32_t first, int32_t second)
{
    return CreateObject<Game::BuildPlaceObjectTutorial>(tip, list, first, second);
}
