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

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnDoubleClick(const FloatPoint& point) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // While the shop is open.
    bool IsReady() override;
    void Layout(float x) override;

    // The press or release goes to the shop when it falls on the pointed tab's header.
    bool OnTargetTab(const FloatPoint& point) const;

    Handle<Animation> shadow;
    Handle<Animation> arrow;
    // The rectangle the pop-up is placed against.
    Handle<GameObject> anchor;
};

// The tip on an item of the shop's current tab page (counted from 1).
class ShopItemTutorial : public TutorialItem
{
public:
    ShopItemTutorial(const MetadataNative::TutorialTip* tip, int32_t item);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip, int32_t item);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // While the shop is open.
    bool IsReady() override;
    void Layout(float x) override;

    // The press or release falls on the pointed card.
    bool OnTargetCard(const FloatPoint& point) const;
    // The card of the number (from 1) on the shop's current tab page; none outside the page.
    static Handle<> CardOf(int32_t item);

    Handle<Animation> corner;
    Handle<Animation> arrow;
    Handle<Animation> border;
    // The rectangle the pop-up is placed against.
    Handle<GameObject> anchor;
    // The anchor had to move up: the arrow stands above the card, pointing down.
    bool arrowAbove = false;
};

// What the tips over level objects share: the lit ellipse under a bobbing arrow and a pop-up above
// the arrow.
class WorldObjectTutorial : public TutorialItem
{
public:
    void Draw(RenderQueue& queue) override;
    void Layout(float x) override;

    // Closing on a busy target, the arrow's fade and the build place's own arrow: the cycle of both
    // kinds of world tip; placeClosesOnShop adds the map-object tip's build-place rules.
    void RunWorldCycle(float dt, bool placeClosesOnShop);

    MapObject* TargetObject() const;

    Handle<Animation> arrow;
    Handle<Animation> light;
    Handle<Animation> shadow;
    // Map-object tip: made without a target for a tip that waits for its object. Build-place tip:
    // the tip's WaitObject.
    bool waitFlag = false;
    float arrowAlpha = 0.0f;
};

// The tip on a level object that a tutorial zone found.
class MapObjectTutorial : public WorldObjectTutorial
{
public:
    MapObjectTutorial(const MetadataNative::TutorialTip* tip, Handle<> object, int32_t value);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip, Handle<> object, int32_t value);

    void Update(float dt) override;
    // The target's state against the tip's trigger.
    bool IsReady() override;
};

// The tip over a free build place (kind 0) or an idle garden (kind 1).
class BuildPlaceObjectTutorial : public WorldObjectTutorial
{
public:
    BuildPlaceObjectTutorial(const MetadataNative::TutorialTip* tip, const PoolArray<Handle<>>* list, int32_t kind,
                             int32_t wait);

    // The constructor body.
    void Init(const MetadataNative::TutorialTip* tip, const PoolArray<Handle<>>* list, int32_t kind, int32_t wait);

    void Update(float dt) override;
    // Picks the target anew until the tip shows.
    bool IsReady() override;

    int32_t kind = 0;
    // The level's build places, in object-list order.
    PoolArray<Handle<>> candidates;
};
} // namespace Game

Handle<Game::TutorialItemGoals> CreateTutorialItemGoals(const MetadataNative::TutorialTip* tip);
Handle<Game::TutorialItemTime> CreateTutorialItemTime(const MetadataNative::TutorialTip* tip);
Handle<Game::TutorialItemDemolition> CreateTutorialItemDemolition(const MetadataNative::TutorialTip* tip);
Handle<Game::ShopTabTutorial> CreateShopTabTutorial(const MetadataNative::TutorialTip* tip, int32_t tab);
Handle<Game::ShopItemTutorial> CreateShopItemTutorial(const MetadataNative::TutorialTip* tip, int32_t item);
Handle<Game::BonusTutorial> CreateBonusTutorial(const MetadataNative::TutorialTip* tip, const Handle<>& object);
Handle<Game::MapObjectTutorial> CreateMapObjectTutorial(const MetadataNative::TutorialTip* tip, const Handle<>& object,
                                                        int32_t value);
Handle<Game::BuildPlaceObjectTutorial> CreateBuildPlaceObjectTutorial(const MetadataNative::TutorialTip* tip,
                                                                      const PoolArray<Handle<>>* list, int32_t kind,
                                                                      int32_t wait);
