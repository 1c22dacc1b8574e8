// The shop's catalogue: the fixed item and tab tables, the frame, the grids of item cards with
// their records, availability by level and the description windows.
#include "game/hud/ShopDialog.h"

#include "core/CharCaseTable.h"
#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/app/ObjectsInfo.h"
#include "game/gui/Button.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/TabControl.h"
#include "game/gui/TabItem.h"
#include "game/hud/ObjectShopInfo.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopEntries.h"
#include "game/hud/ShopItemDescriptionWindow.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/TextInfo.h"

#include <cstring>

namespace Game
{
// Each tab's grid gets columns times rows item records: six, six and one.
const ShopTabSpec kShopTabs[kShopTabCount] = {
    {"data\\images\\gui\\shop\\houses", 3, 2, nullptr},
    {"data\\images\\gui\\shop\\resources", 3, 2, nullptr},
    {"data\\images\\gui\\shop\\upgrades", 1, 1, "data\\images\\gui\\shop\\druid_back"},
};

// Tab and slot must lie inside that tab's grid, because BuildCatalogue uses the looked-up record
// unchecked. Each row's index here also picks its handler in kShopClickHandlers, so both tables
// share one order.
const ShopItemRow kShopItems[kShopItemCount] = {
    {0, 0, "house1 info", "data\\images\\objects\\buildings\\house1\\shop", "house1", ShopBuilding::House, 0},
    {0, 1, "house2 info", "data\\images\\objects\\buildings\\house2\\shop", "house2", ShopBuilding::House, 1},
    {0, 2, "house3 info", "data\\images\\objects\\buildings\\house3\\shop", "house3", ShopBuilding::House, 2},
    {0, 3, "house4 info", "data\\images\\objects\\buildings\\house4\\shop", "house4", ShopBuilding::House, 3},
    {0, 4, "house5 info", "data\\images\\objects\\buildings\\house5\\shop", "house5", ShopBuilding::House, 4},
    {0, 5, "house6 info", "data\\images\\objects\\buildings\\house6\\shop", "house6", ShopBuilding::House, 5},
    {1, 0, "foodfactory1 info", "data\\images\\objects\\buildings\\FoodFactory1\\shop", "foodfactory1",
     ShopBuilding::FoodFactory, 0},
    {1, 1, "woodfactory1 info", "data\\images\\objects\\buildings\\WoodFactory1\\shop", "woodfactory1",
     ShopBuilding::WoodFactory, 0},
    {1, 2, "stonefactory1 info", "data\\images\\objects\\buildings\\StoneFactory1\\shop", "stonefactory1",
     ShopBuilding::StoneFactory, 0},
    {1, 3, "foodfactory3 info", "data\\images\\Garden\\shop", "foodfactory3", ShopBuilding::FoodFactory3, 0},
    {1, 4, "woodfactory2 info", "data\\images\\objects\\buildings\\WoodFactory2\\shop", "woodfactory2",
     ShopBuilding::WoodFactory2, 0},
    {1, 5, "stonefactory2 info", "data\\images\\objects\\buildings\\StoneFactory2\\shop", "stonefactory2",
     ShopBuilding::StoneFactory2, 0},
    {2, 0, "druid hut info", "data\\images\\objects\\buildings\\druidhut\\shop", "druid hut",
     ShopBuilding::DruidHut, 0},
};

FontRef ShopFont()
{
    // Reads the record out of the font table; the reference is not kept.
    return FontRef(GetFont(PoolString(kShopFont)).Get());
}

Handle<TextInfo> ShopTextEntry(const PoolWString& text, const FontRef& font, FloatPoint at, Color colour,
                               int32_t right)
{
    Handle<TextInfo> entry = CreateTextInfoWithFont(text, font, at, colour);
    // The right margin spaces the next entry. FillRow uses 10 after a label, 5 between pairs and 0
    // after the last value.
    entry->margins.right = right;
    return entry;
}

Handle<TextInfo> ShopIconEntry(const char* name, FloatPoint at)
{
    return CreateObject<TextInfo>(PoolString(name), at);
}

namespace
{

// The druid hut row's value as the sheet gave it, kept for the rest of the run; the flag tells a
// saved 0 from nothing saved.
int32_t savedDruidHutLevelValue = 0;
// Set by the first ApplyDruidHutLevelRule call at level 20 or above, and cleared only by
// ResetSavedDruidHutLevel.
bool savedDruidHutLevelSet = false;

ObjectInfo* BalanceRow(const char* key)
{
    // This is a linear search by exact string match, and the first binding wins. It returns null
    // with no game or no matching key.
    if (!gGame)
        return nullptr;
    for (int32_t b = 0; b < ObjectsInfo::kKeyBindingCount; ++b)
        if (std::strcmp(ObjectsInfo::kKeyBindings[b].key, key) == 0)
            return &gGame->objects.Row(ObjectsInfo::kKeyBindings[b].group, ObjectsInfo::kKeyBindings[b].slot);
    return nullptr;
}

// The order matches the cost and profit arrays in ShopDialog::ShowItemDetails. A cost row starts
// at index 0 and uses all six icons; a profit row starts at 1 and skips the first.
constexpr const char* kIcons[6] = {"data\\images\\gui\\resource_icons\\peoples_big",
                                   "data\\images\\gui\\resource_icons\\food_big",
                                   "data\\images\\gui\\resource_icons\\wood_big",
                                   "data\\images\\gui\\resource_icons\\stone_big",
                                   "data\\images\\gui\\resource_icons\\silver_big",
                                   "data\\images\\gui\\resource_icons\\water_big"};

// A label, then icon and value pairs for the icons from `first` on; values start as "0".
void FillRow(HandleList& row, const char* label, int32_t first, float y, const FontRef& font)
{
    // This needs gGame set, because the strings are read from it unchecked.
    const PoolWString text = gGame->strings.GetText(PoolString(label));
    row.At(0) = ShopTextEntry(text, font, {0, y}, kShopFigureColour, 10);
    // Example: the 13-entry cost row gives 6 pairs and the 11-entry profit row gives 5. The profit
    // icons then run from index 1 to index 5.
    const int32_t pairs = (row.Count() - 1) / 2;
    for (int32_t p = 0; p < pairs; ++p)
    {
        row.At(1 + 2 * p) = ShopIconEntry(kIcons[first + p], {0, y});
        row.At(2 + 2 * p) = ShopTextEntry(PoolWString(u"0"), font, {0, y}, kShopFigureColour, p + 1 < pairs ? 5 : 0);
    }
}
} // namespace

PoolWString ShopTitle(const PoolWString& text)
{
    // Any character whose table entry lacks the Upper flag is replaced by its other case, so
    // lower-case letters turn upper.
    PoolWString upper = text;
    for (int32_t i = 0; i < upper.Length(); ++i)
    {
        const CharCaseEntry& entry = CharCaseTable::Of(upper.CStr()[i]);
        if (!(entry.flags & CharCaseTable::Upper))
            *upper.DataAt(i) = entry.otherCase;
    }
    return upper;
}

void ApplyDruidHutLevelRule(ObjectInfo& row, int32_t levelNumber)
{
    // Example: levels 20 to 34 and 36 on get 29, and level 35 gets 35. Below 20 the sheet's value
    // comes back, but only once it has been saved.
    if (levelNumber >= 20)
    {
        if (!savedDruidHutLevelSet)
        {
            savedDruidHutLevelValue = row.availableFromLevel;
            savedDruidHutLevelSet = true;
        }
        row.availableFromLevel = levelNumber == 35 ? 35 : 29;
    }
    else if (savedDruidHutLevelSet)
        row.availableFromLevel = savedDruidHutLevelValue;
}

void ResetSavedDruidHutLevel()
{
    // With the flag cleared, the next call at level 20 or above saves the row's value anew.
    savedDruidHutLevelValue = 0;
    savedDruidHutLevelSet = false;
}

namespace
{
// The frame, the tabs, the item records with their cards, and the close button.
void BuildCatalogue(ShopDialog& shop)
{
    // Cards are enabled against the effective level, while the special cases below test the raw
    // number n.
    const int32_t n = CurrentLevelNumber();
    const int32_t effective = ShopEffectiveLevel(n);

    float itemW = 0, itemH = 0;
    {
        // A throwaway card supplies the item size that Init takes from the frame image.
        Handle<ShopButton> measure = CreateShopButton();
        itemW = measure->width;
        itemH = measure->height;
    }
    // The dialog is three cards plus 100 wide and two cards plus 112.5 high, centred on a 1024 by
    // 768 screen. Example: itemW 200 gives W 700 and x 162.
    const float W = 3 * itemW + 100, H = 2 * itemH + 112.5f;
    shop.x = RoundHalfDown((1024 - W) / 2);
    shop.y = RoundHalfDown((768 - H) / 2);
    shop.width = W;
    shop.height = H;

    Handle<TabControl> control = CreateTabControl();
    control->width = W;
    control->height = H;
    shop.AddChild(control);
    shop.tabs = control;
    Handle<> pages[kShopTabCount];
    for (int32_t t = 0; t < kShopTabCount; ++t)
    {
        Handle<TabItem> page = CreateTabItem();
        control->AddChild(page);
        pages[t] = page;
        page->tag = t;
        page->SetImage(PoolString(kShopTabs[t].header));
        // Each header stands 10 right of the one before.
        if (t > 0)
        {
            // Headers are laid out in tab order, each from the previous page's header rectangle
            // after its SetImage.
            const FloatRect& before = static_cast<TabItem*>(pages[t - 1].Get())->headerRect;
            page->headerRect.x = before.x + before.width + 10;
        }
        if (kShopTabs[t].background)
        {
            // The background is barred from the atlas before its animation is made.
            if (ResourceTableRef<AnimationResource> back = GetAnimation(PoolString(kShopTabs[t].background)))
                back->atlasAllowed = 0;
            page->picture = CreateNamedAnimation(PoolString(kShopTabs[t].background));
        }
    }
    shop.housesTab = pages[0];
    shop.resourcesTab = pages[1];
    shop.upgradesTab = pages[2];

    const Handle<> self = Handle<>::FromIndex(shop.ownHandle);
    shop.items.Resize(kShopTabCount);
    for (int32_t t = 0; t < kShopTabCount; ++t)
    {
        HandleList& list = shop.items.At(t);
        // Each list is sized to the tab's grid and filled with fresh records, so ItemAt finds a
        // record for every grid slot.
        list.Resize(kShopTabs[t].columns * kShopTabs[t].rows);
        for (int32_t k = 0; k < list.Count(); ++k)
            list.At(k) = CreateObjectShopInfo();
    }
    for (const ShopItemRow& itemRow : kShopItems)
    {
        ObjectShopInfo* item = shop.ItemAt(itemRow.tab, itemRow.slot);
        item->infoKey = PoolString(itemRow.infoKey);
        item->picturePath = PoolString(itemRow.picture);
        item->balanceRow = BalanceRow(itemRow.balanceKey);
        // The row's position in kShopItems picks its handler factory; each factory is bound to the
        // dialog.
        item->onClick = kShopClickHandlers[&itemRow - kShopItems](self);
    }
    // This runs after the balance rows are bound and before the cards read availableFromLevel.
    if (ObjectInfo* druid = BalanceRow("druid hut"))
        ApplyDruidHutLevelRule(*druid, n);

    const FontRef font = ShopFont();
    for (int32_t t = 0; t < kShopTabCount; ++t)
    {
        const ShopTabSpec& tab = kShopTabs[t];
        for (int32_t r = 0; r < tab.rows; ++r)
            for (int32_t c = 0; c < tab.columns; ++c)
            {
                const int32_t k = r * tab.columns + c;
                ObjectShopInfo* item = shop.ItemAt(t, k);
                Handle<ShopButton> card = CreateShopButton();
                card->width = itemW;
                card->height = itemH;
                // Example: W 700 with itemW 200 puts the card at c 0 of 3 columns at 350 - 1.5 ×
                // 220 + 7.5 = 27.5, rounded. The single upgrades column lands at 247.5.
                card->x = RoundHalfDown(W / 2 - (float(tab.columns) / 2 - float(c)) * (itemW + 20) + 7.5f);
                // Example: H 412.5 with itemH 150 puts row 0 of 2 at 206.25 - 167.5 + 30 = 68.75,
                // rounded.
                card->y = RoundHalfDown(H / 2 - (float(tab.rows) / 2 - float(r)) * (itemH + 17.5f) + 30);
                // The druid card's Update lifts y from this base.
                card->baseY = card->y;
                card->tag = k;
                static_cast<Control*>(pages[t].Get())->AddChild(card);
                // A record without a balance row counts as available from 0, so its card is
                // enabled.
                const int32_t available = item->balanceRow ? item->balanceRow->availableFromLevel : 0;
                card->enabled = available <= effective;
                card->availableLevel = available;
                card->onClick = item->onClick;
                card->onEnter = item->enterForwarder;
                card->onLeave = item->leaveForwarder;
                item->button = card;
                // The upgrades tab overrides availability. In levels 30, 35 and 40 the card is off
                // whatever the rule gave, and in level 41 it is on.
                if (t == 2)
                {
                    card->isDruidItem = true;
                    if (n == 30 || n == 35 || n == 40)
                        card->enabled = false;
                    if (n == 41)
                        card->enabled = true;
                }
                // Slot 1 of the resources tab is forced on in level 40.
                if (t == 1 && r == 0 && c == 1 && n == 40)
                    card->enabled = true;
                // The card's enter and leave reach these through the record's forwarders, which
                // pass the record rather than the card.
                item->onEnter = MakeCallback<ShopDialog, &ShopDialog::ShowItemDescription>(self);
                item->onLeave = MakeCallback<ShopDialog, &ShopDialog::HideItemDescription>(self);

                const PoolWString title = ShopTitle(gGame->strings.GetText(item->infoKey));
                // Within the card, the title sits at y 7, the picture at 30, the cost row at 200
                // and the profit row at 230.
                item->List(ObjectShopInfo::kTitle).At(0) = ShopTextEntry(title, font, {0, 7}, kShopTitleColour, 0);
                item->List(ObjectShopInfo::kPicture).At(0) = ShopIconEntry(item->picturePath.CStr(), {0, 30});
                FillRow(item->List(ObjectShopInfo::kCostRow), "cost info", 0, 200, font);
                FillRow(item->List(ObjectShopInfo::kProfitRow), "profit info", 1, 230, font);
                // The figures stay hidden until the details switch the item's own on.
                for (int32_t list = ObjectShopInfo::kCostRow; list <= ObjectShopInfo::kProfitRow; ++list)
                    for (int32_t i = 0; i < item->List(list).Count(); ++i)
                    {
                        auto* entry = static_cast<TextInfo*>(item->List(list).At(i).Get());
                        entry->shown = false;
                        // Alpha starts at 0 aiming at 0, so each entry stays invisible until a
                        // fade retargets it.
                        entry->alpha = AnimatedFloat{0.0f, 0.0f, 1.0f, 0.0625f, 2};
                    }
                // The card draws every entry of the four lists as an overlay, in title, picture,
                // cost and profit order.
                for (int32_t list = 0; list < 4; ++list)
                    for (int32_t i = 0; i < item->List(list).Count(); ++i)
                        card->overlays.Append(Handle<TextInfo>(item->List(list).At(i).Slot(), true));
                // This turns on the cost label and the pairs whose balance values are above 0, and
                // the profit label only when some profit is. Records without a balance row stay
                // hidden.
                shop.ShowItemDetails(shop.items.At(t).At(k), true);
            }
    }

    Handle<Button> close = CreateButton("data\\images\\gui\\shop\\close");
    // The close button's position is fixed, not derived from W.
    close->x = 750;
    close->y = 3;
    close->onClick = MakeCallback<ShopDialog, &ShopDialog::OnClose>(self);
    shop.AddChild(close);

}

} // namespace

void ShopDialog::Init()
{
    // The dialog's layer is set before the build, so it holds even when the build fails.
    layer = 510;
    problemBarDone = false;
    problemBarPending = false;
    selectedItem = Handle<>();
    try
    {
        BuildCatalogue(*this);
    }
    catch (int)
    {
        // Failures arrive as a thrown int.
        ForgetToleratedFailure();
        // A picture or font missing from the data: the shop stays empty and, without a size,
        // takes no press from the level.
        appLog("shop: its catalogue could not be made; the shop stays empty");
        // This drops the records and their callbacks, then the children, so nothing built before
        // the failure stays linked.
        ReleaseLinks();
        children.items.Clear();
        tabs = housesTab = resourcesTab = upgradesTab = Handle<>();
        width = 0.0f;
        height = 0.0f;
    }
}

void ShopDialog::OnClose(Handle<>)
{
    Close();
}

void ShopDialog::ShowItemDescription(Handle<> handle)
{
    auto* item = dynamic_cast<ObjectShopInfo*>(handle.Get());
    // Nothing opens until the dialog is fully open, while a description is already up, or for the
    // druid hut.
    if (!item || openValue != 1.0f || descriptionWindow.Get() || item->infoKey == PoolString("druid hut info"))
        return;
    // Example: "house1 info" looks up "shop house1 info".
    const PoolString key = PoolString::Concat(PoolString("shop "), item->infoKey);
    const PoolWString text = gGame ? gGame->strings.GetText(key) : PoolWString();
    Handle<ShopItemDescriptionWindow> window = CreateShopDescriptionWindow(text.CStr());
    descriptionWindow = window;
    auto* card = dynamic_cast<GameObject*>(item->button.Get());
    const float cardX = card ? card->x : 0.0f, cardY = card ? card->y : 0.0f;
    const float cardW = card ? card->width : 0.0f;
    // Card positions are relative to the dialog, so adding x and y centres the window 10 above the
    // card on screen.
    window->ShowAt(FloatPoint{x + cardX + (cardW - window->width) / 2, y + cardY - window->height - 10});
    window->shown = true;
    // The window starts at opacity 0.
    window->opacity = 0.0f;
}

void ShopDialog::HideItemDescription(Handle<>)
{
    // Leaving a card also hides any problem bar and marks it done, so HandOverNotice restores the
    // selected item's figures.
    if (auto* window = dynamic_cast<ShopInfoWindow*>(descriptionWindow.Get()))
        window->shown = false;
    descriptionWindow = Handle<>();
    if (problemBar.Get())
    {
        if (auto* bar = dynamic_cast<ShopInfoWindow*>(problemBar.Get()))
            bar->shown = false;
        problemBarDone = true;
        problemBarPending = false;
    }
}
} // namespace Game
