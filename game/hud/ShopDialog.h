#pragma once

#include "core/Callback.h"
#include "core/FixedArray.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/gui/Dialog.h"

#include <cstdint>

namespace Game
{
class ObjectInfo;
class ObjectShopInfo;

// What an item's click builds.
enum class ShopBuilding : uint8_t
{
    House,
    FoodFactory,
    WoodFactory,
    StoneFactory,
    FoodFactory3,
    WoodFactory2,
    StoneFactory2,
    DruidHut
};

// A tab of the shop: its header image, its grid (columns x rows) and its page background.
struct ShopTabSpec
{
    const char* header;
    int32_t columns;
    int32_t rows;
    const char* background;
};

// An item of the shop: its tab and slot, text key, picture, balance row and building (with the
// house design for houses).
struct ShopItemRow
{
    int32_t tab;
    int32_t slot;
    const char* infoKey;
    const char* picture;
    const char* balanceKey;
    ShopBuilding building;
    int32_t houseKind;
};

constexpr int32_t kShopTabCount = 3;
constexpr int32_t kShopItemCount = 13;
extern const ShopTabSpec kShopTabs[kShopTabCount];
extern const ShopItemRow kShopItems[kShopItemCount];
// The click handler of each item of the table, in table order, bound to a shop.
using ShopClickHandler = Callback (*)(const Handle<>& shop);
extern const ShopClickHandler kShopClickHandlers[kShopItemCount];
// A new building of the item, not yet in any level.
Handle<> CreateShopBuilding(const ShopItemRow& item);

// An item's title: every code unit not flagged upper case takes its other case.
PoolWString ShopTitle(const PoolWString& text);
// The druid hut's availability in a level: from level 20 on the row reads 29 (35 in level 35) and
// the sheet's value is kept for the run; below 20 a kept value is put back.
void ApplyDruidHutLevelRule(ObjectInfo& row, int32_t levelNumber);
// Forgets the kept druid hut value (a new run).
void ResetSavedDruidHutLevel();

// The shop of buildings for an empty build place: three tabs of item cards. Not modal: the level
// runs on while it is open. It grows out of its build place while it opens and shrinks back while it
// closes, and it hands an item's figures over to a refusal notice and back.
class ShopDialog : public Dialog
{
public:
    ShopDialog();

    // The constructor body: the catalogue (the frame, the tabs, the item records and their cards,
    // and the close button), closed on layer 510. The level screen must be set: availability
    // depends on the level's number.
    void Init();
    void OnClose(Handle<> sender);
    // The pointer entered an item's card: its description above the card, once the shop is fully
    // open (never for the druid hut, whose card has its own panel).
    void ShowItemDescription(Handle<> item);
    // The pointer left a card: the description goes, and a notice up is told to go.
    void HideItemDescription(Handle<> item);

    void ReleaseLinks() override;
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseHover(const FloatPoint& point) override;
    void OnMouseLeave() override;
    void OnKeyDown(int32_t key, int32_t flags) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Both run every step of their course on every call, open or not.
    void Open() override;
    void Close() override;

    // Fades the item's label and its non-zero cost and profit entries in (shown) or out in 1/16 s.
    void ShowItemDetails(const Handle<>& item, bool shown);

    // The click handlers, one per item: each makes its building and hands it to the build place;
    // placed, the shop closes; refused, the building goes and a notice says why.
    void OnBuyHouse1(Handle<> sender);
    void OnBuyHouse2(Handle<> sender);
    void OnBuyHouse3(Handle<> sender);
    void OnBuyHouse4(Handle<> sender);
    void OnBuyHouse5(Handle<> sender);
    void OnBuyHouse6(Handle<> sender);
    void OnBuyFoodFactory(Handle<> sender);
    void OnBuyWoodFactory(Handle<> sender);
    void OnBuyStoneFactory(Handle<> sender);
    void OnBuyFoodFactory3(Handle<> sender);
    void OnBuyWoodFactory2(Handle<> sender);
    void OnBuyStoneFactory2(Handle<> sender);
    void OnBuyDruidHut(Handle<> sender);

    // The item's figures from its row and the level's counters (their texts too when rebuilding),
    // red where the level falls short, and every list centred on the card.
    void RefreshItem(const Handle<>& item, bool rebuild);
    // RefreshItem with rebuilding for every item, tab by tab: the panel's counters changed.
    void RefreshAllItems();
    // One figure of a row: its text when rebuilding (hidden with its icon below 1), then its colour
    // against the amount available (not coloured when available is below 0).
    void UpdateCostEntry(HandleList& row, int32_t valueIndex, int32_t required, int32_t available, bool rebuild);
    // The refusals: the short counters pulse, the voice is said at the build place, and a notice
    // takes the item's figures' place (a notice already up only starts its time again).
    void ShowNoResourcesNotice(const Handle<>& item);
    void ShowNoWorkersNotice(const Handle<>& item);

    // The item of the slot in the tab's list; none outside the lists.
    ObjectShopInfo* ItemAt(int32_t tab, int32_t slot) const;

    Handle<> buildPlace;
    Handle<> tabs;
    Handle<> housesTab;
    Handle<> resourcesTab;
    Handle<> upgradesTab;
    // One list per tab page of its ObjectShopInfo handles, in slot order.
    FixedArray<HandleList> items;
    Handle<> selectedItem;
    Handle<> descriptionWindow;
    Handle<> problemBar;
    bool problemBarDone = false;
    bool problemBarPending = false;

private:
    void HandOverNotice();
    // What every click handler does, for the item of the table's row.
    void Buy(int32_t itemIndex, Handle<> sender);
    // The notice of the text rows over the item's card, in place of its figures.
    void PutNotice(const Handle<>& item, const PoolArray<PoolArray<Handle<>>>& rows);
};
} // namespace Game

Handle<Game::ShopDialog> CreateShopDialog();

// A second counted handle to the object when it is the shop dialog, else none.
Handle<Game::ShopDialog> CastToShopDialog(const Handle<>& object);
