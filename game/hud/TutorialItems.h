#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/hud/TutorialItem.h"

#include <cstdint>

namespace Game
{
// The tip on the goals panel.
class TutorialItemGoals : public TutorialItem
{
public:
    explicit TutorialItemGoals(const MetadataNative::TutorialTip* tip);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip);

    Handle<> handle;
};

// The tip on the time panel.
class TutorialItemTime : public TutorialItem
{
public:
    explicit TutorialItemTime(const MetadataNative::TutorialTip* tip);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip);

    Handle<> handle1;
    Handle<> handle2;
    int32_t value = 0;
};

// The tip on demolition.
class TutorialItemDemolition : public TutorialItem
{
public:
    explicit TutorialItemDemolition(const MetadataNative::TutorialTip* tip);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip);

    Handle<> handle1;
    Handle<> handle2;
};

// The tip on a shop tab.
class ShopTabTutorial : public TutorialItem
{
public:
    ShopTabTutorial(const MetadataNative::TutorialTip* tip, int32_t tab);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip, int32_t tab);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
};

// The tip on a shop item (counted from 1).
class ShopItemTutorial : public TutorialItem
{
public:
    ShopItemTutorial(const MetadataNative::TutorialTip* tip, int32_t item);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip, int32_t item);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
};

// The tip on a bonus.
class BonusTutorial : public TutorialItem
{
public:
    BonusTutorial(const MetadataNative::TutorialTip* tip, Handle<> object);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip, Handle<> object);

    Handle<> handle;
};

// The tip on a level object.
class MapObjectTutorial : public TutorialItem
{
public:
    MapObjectTutorial(const MetadataNative::TutorialTip* tip, Handle<> object, int32_t value);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip, Handle<> object, int32_t value);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// The tip on a build place.
class BuildPlaceObjectTutorial : public TutorialItem
{
public:
    BuildPlaceObjectTutorial(const MetadataNative::TutorialTip* tip, const PoolArray<Handle<>>* list, int32_t first, int32_t second);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip, const PoolArray<Handle<>>* list, int32_t first, int32_t second);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::TutorialItemGoals> CreateTutorialItemGoals(const MetadataNative::TutorialTip* tip);
Handle<Game::TutorialItemTime> CreateTutorialItemTime(const MetadataNative::TutorialTip* tip);
Handle<Game::TutorialItemDemolition> CreateTutorialItemDemolition(const MetadataNative::TutorialTip* tip);
Handle<Game::ShopTabTutorial> CreateShopTabTutorial(const MetadataNative::TutorialTip* tip, int32_t tab);
Handle<Game::ShopItemTutorial> CreateShopItemTutorial(const MetadataNative::TutorialTip* tip, int32_t item);
Handle<Game::BonusTutorial> CreateBonusTutorial(const MetadataNative::TutorialTip* tip, const Handle<>& object);
Handle<Game::MapObjectTutorial> CreateMapObjectTutorial(const MetadataNative::TutorialTip* tip, const Handle<>& object, int32_t value);
Handle<Game::BuildPlaceObjectTutorial> CreateBuildPlaceObjectTutorial(const MetadataNative::TutorialTip* tip, const PoolArray<Handle<>>* list, int32_t first, int32_t second);
