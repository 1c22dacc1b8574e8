#pragma once

#include "core/FixedArray.h"
#include "core/Handle.h"
#include "game/gui/Dialog.h"

#include <cstdint>

namespace Game
{
class ObjectShopInfo;

// The shop of buildings for an empty build place: three tabs of item cards. Not modal: the level
// runs on while it is open. It grows out of its build place while it opens and shrinks back while it
// closes, and it hands an item's figures over to a refusal notice and back.
class ShopDialog : public Dialog
{
public:
    ShopDialog();

    // The constructor body: the catalogue.
    void Init();

    void ReleaseLinks() override;
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseHover(const FloatPoint& point) override;
    void OnKeyDown(int32_t key, int32_t flags) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Both run every step of their course on every call, open or not.
    void Open() override;
    void Close() override;

    // Fades the item's label and its non-zero cost and profit entries in (shown) or out in 1/16 s.
    void ShowItemDetails(const Handle<>& item, bool shown);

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
};
} // namespace Game

Handle<Game::ShopDialog> CreateShopDialog();
