#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/hud/TutorialItem.h"

#include <cstdint>

namespace Game
{
class Animation;
class Bonus;
class MapObject;
class PopUpWindow;
class ShopDialog;
class TimePanel;

// The tip on the goals strip: everything above the strip dims, any press closes it.
class TutorialItemGoals : public TutorialItem
{
public:
    explicit TutorialItemGoals(const MetadataNative::TutorialTip* tip);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void Show() override;
    // Centred 60 pixels above the strip.
    void Layout(float x) override;

    // Height of the goals panel's strip image.
    float StripHeight() const;

    Handle<Animation> arrow;
};

// The tip on the time band; in relax there is no time limit, and the tip closes by itself.
class TutorialItemTime : public TutorialItem
{
public:
    explicit TutorialItemTime(const MetadataNative::TutorialTip* tip);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void Show() override;
    void Layout(float x) override;

    // The time panel's own pop-up while it exists.
    PopUpWindow* PanelTip() const;

    Handle<Animation> bar;
    Handle<Animation> arrow;
    // The arrow gives way to the panel's own pop-up.
    float arrowAlpha = 1.0f;
};

// The tip on the demolition button: a press on the button passes, the release closes the tip.
class TutorialItemDemolition : public TutorialItem
{
public:
    explicit TutorialItemDemolition(const MetadataNative::TutorialTip* tip);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void Show() override;

    Handle<Animation> frame;
    Handle<Animation> arrow;
};

// The tip on one of the bonuses of the bonus bar.
class BonusTutorial : public TutorialItem
{
public:
    BonusTutorial(const MetadataNative::TutorialTip* tip, Handle<> object);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip, Handle<> object);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnDoubleClick(const FloatPoint& point) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // With the trigger "ObjectAvailable": once the bar has made the bonus available.
    bool IsReady() override;
    void Show() override;

    Bonus* TargetBonus() const;
    // The level's pointer rests on the bonus's button.
    bool ButtonHovered() const;

    Handle<Animation> frame;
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
