/*
 * Holds the two tips shown inside the shop: ShopTabTutorial points at one tab header, and
 * ShopItemTutorial points at one card on the selected tab page. Both are ready while the shop is
 * open. Each fades in with the shop, dims the screen around its target and draws a bobbing arrow,
 * and places its pop-up against an anchor object built in Init. A press or release is passed on to
 * the shop only when it lands on the target; a hidden tip is then closed by Update once CloseDue
 * reports, and its pop-up is hidden and removed together with the item. An active item with no
 * target closes on its next update.
 */
#include "game/hud/TutorialItems.h"

#include "game/gui/ControlDraw.h"
#include "game/gui/PopUpWindow.h"
#include "game/gui/TabControl.h"
#include "game/gui/TabItem.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopDialog.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"

#include <cmath>

// The tips inside the shop: one of its tabs, or one card of its current tab page.
namespace Game
{
namespace
{
// Both shop tips use this layer, which the manager copies once the tip is shown.
constexpr int32_t kShopTipLayer = 515;

TabControl* TabsOf(const ShopDialog& shop)
{
    return dynamic_cast<TabControl*>(shop.tabs.Get());
}

// The tab's header in the dialog's frame.
FloatRect HeaderInDialog(const ShopDialog& shop, const TabItem& tab)
{
    const TabControl* tabs = TabsOf(shop);
    const float tx = tabs != nullptr ? tabs->x : 0.0f;
    const float ty = tabs != nullptr ? tabs->y : 0.0f;
    // The header rect is relative to the tab control, so the control's offset is added; without a
    // control the offset is zero. For example, a control at (20,40) and a header at (100,0,80,30)
    // give (120,40,80,30).
    return FloatRect{tx + tab.headerRect.x, ty + tab.headerRect.y, tab.headerRect.width, tab.headerRect.height};
}

// The card on screen.
FloatRect CardOnScreen(const ShopDialog& shop, const GameObject& card)
{
    const TabControl* tabs = TabsOf(shop);
    const GameObject* page = tabs != nullptr ? tabs->selectedTab.Get() : nullptr;
    // Card coordinates are relative to the selected page, so the dialog, tab control and page
    // offsets are added up. For example, a shop at (200,100), tabs at (20,40) and a page at (0,50)
    // put a card at (10,10) on screen at (230,200).
    const float ox = shop.x + (tabs != nullptr ? tabs->x : 0.0f) + (page != nullptr ? page->x : 0.0f);
    const float oy = shop.y + (tabs != nullptr ? tabs->y : 0.0f) + (page != nullptr ? page->y : 0.0f);
    return FloatRect{ox + card.x, oy + card.y, card.width, card.height};
}

// The shop's tab control when it lies under the point.
TabControl* TabsUnder(const ShopDialog& shop, const FloatPoint& point)
{
    Handle<GameObject> child = shop.GetChildAt(point);
    return dynamic_cast<TabControl*>(child.Get());
}

// Both shop tips are ready while the shop is open.
// The shop tips' close: faded out and no longer wanted, the pop-up goes with the item.
void CloseShopTip(TutorialItem& item)
{
    // The pop-up is hidden before the item removes it and closes.
    if (PopUpWindow* window = item.PopUp())
        window->shown = false;
    item.Remove();
    item.Close();
}

bool ClosedShopTip(TutorialItem& item)
{
    // Returns true only when it has just closed the item, so the caller stops its update for this
    // frame.
    if (!item.CloseDue())
        return false;
    CloseShopTip(item);
    return true;
}

// A tip with nothing to point at could never fade in nor be closed, while its manager holds the
// level paused: it closes at once.
void DropTipWithoutTarget(TutorialItem& item)
{
    // Only an active item is closed here.
    if (item.active)
        CloseShopTip(item);
}
} // namespace

ShopTabTutorial::ShopTabTutorial(const MetadataNative::TutorialTip* tip, int32_t tab)
{
    Init(tip, tab);
}

void ShopTabTutorial::Init(const MetadataNative::TutorialTip* source, int32_t tab)
{
    TutorialItem::Init();
    const ShopDialog* shop = TutorialShop();
    // Tab number 2 picks the resources tab and 3 the upgrades tab; any other number falls back to
    // the houses tab.
    if (shop != nullptr)
        target = tab == 2 ? shop->resourcesTab : tab == 3 ? shop->upgradesTab : shop->housesTab;
    shadow = MakeAnimation("data\\images\\gui\\tutorial\\shop_tab_shadow");
    arrow = MakeAnimation("data\\images\\gui\\tutorial\\arrow");
    anchor = CreateObject<GameObject>();
    if (const auto* page = dynamic_cast<TabItem*>(target.Get()); page != nullptr && shop != nullptr)
    {
        const FloatRect header = HeaderInDialog(*shop, *page);
        anchor->x = shop->x + header.x;
        // The anchor is a 5-pixel strip below the header, lowered by the arrow's height plus 20 so
        // the pop-up sits beneath the arrow. For example, a header bottom at 150 with a 40-pixel
        // arrow gives an anchor at 210.
        anchor->y = shop->y + header.y + header.height + FrameH(arrow) + 20.0f;
        anchor->width = header.width;
        anchor->height = 5.0f;
    }
    if (source != nullptr)
        tip.CopyFrom(*source);
    // The text is read from the member tip, after the copy.
    text = TutorialText(tip.Text);
    layer = kShopTipLayer;
}

bool ShopTabTutorial::IsReady()
{
    return TutorialShopOpen();
}

void ShopTabTutorial::Layout(float x)
{
    PlacePopUp(x, anchor, -60.0f);
}

bool ShopTabTutorial::OnTargetTab(const FloatPoint& point) const
{
    const ShopDialog* shop = TutorialShop();
    if (shop == nullptr)
        return false;
    TabControl* tabs = TabsUnder(*shop, point);
    if (tabs == nullptr)
        return false;
    // GetTabAt works in dialog coordinates, so the screen point is shifted by the shop's position;
    // a hit needs a valid slot equal to the target's.
    Handle<TabItem> tab = tabs->GetTabAt(FloatPoint(point.x - shop->x, point.y - shop->y));
    return tab.Slot() > 0 && tab.Slot() == target.Slot();
}

void ShopTabTutorial::OnMouseDown(const FloatPoint& point, int32_t button)
{
    if (!OnTargetTab(point))
        return;
    // OnTargetTab has already checked that the shop exists; the shop gets the press so the tab
    // reacts, then the tip hides.
    Handle<GameObject> shop(TutorialShop()->ownHandle, true);
    shop->OnMouseDown(point, button);
    Hide();
}

void ShopTabTutorial::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (!OnTargetTab(point))
        return;
    Handle<GameObject> shop(TutorialShop()->ownHandle, true);
    shop->OnMouseUp(point, button);
    Hide();
}

void ShopTabTutorial::OnDoubleClick(const FloatPoint&) {}

void ShopTabTutorial::Update(float dt)
{
    ShopDialog* shop = TutorialShop();
    // A target that is not a tab, or a missing shop, leaves nothing to point at.
    if (dynamic_cast<TabItem*>(target.Get()) == nullptr || shop == nullptr)
    {
        DropTipWithoutTarget(*this);
        return;
    }
    if (ClosedShopTip(*this))
        return;
    // While soundPlayed is still false and the fade is past 0.25, the target tab is selected, so
    // its page shows under the tip.
    if (!soundPlayed && fade > 0.25f)
        if (TabControl* tabs = TabsOf(*shop))
            tabs->selectedTab = Handle<TabItem>(target.Slot(), true);
    PlayOpenSoundOnce(fade > 0.25f);
    // The fade rises, and the pop-up shows, only while the tip is active and the shop's openValue
    // has reached 1.
    const bool fullyOpen = shop->openValue >= 1.0f;
    StepFade(dt, active && fullyOpen);
    Layout(PopUp() != nullptr ? dt : -1.0f);
    if (PopUpWindow* window = PopUp())
        window->shown = active && fullyOpen;
    StepTime(dt);
}

void ShopTabTutorial::Draw(RenderQueue& queue)
{
    const ShopDialog* shop = TutorialShop();
    const auto* page = dynamic_cast<TabItem*>(target.Get());
    if (fade == 0.0f || shop == nullptr || page == nullptr)
        return;
    const FloatRect header = HeaderInDialog(*shop, *page);
    const FloatRect image = FrameOf(shadow);
    // The shadow image is centred on the header in screen coordinates.
    const FloatPoint at(shop->x + header.x + (header.width - image.width) / 2.0f,
                        shop->y + header.y + (header.height - image.height) / 2.0f);
    const Color white = Color::WithAlpha(kWhite, fade);
    shadow->Draw(queue, at, white);
    // The frame's offset inside the image is added, so the dimmed area fits the visible shadow.
    const float sx = at.x + image.x;
    const float sy = at.y + image.y;
    DrawDimFrame(queue, FloatRect{sx, sy, image.width, image.height}, 1195.0f - sx);
    const float aw = FrameW(arrow);
    const float ah = FrameH(arrow);
    // Under the header, turned to point up at it.
    arrow->DrawScaled(queue,
                      FloatRect{sx + image.width / 2.0f - aw / 2.0f,
                                sy + image.height + 10.0f + 10.0f * std::sin(3.0f * time), aw, ah},
                      kPi, FloatPoint(0.5f, 0.5f), white);
}

Handle<> ShopItemTutorial::CardOf(int32_t item)
{
    const ShopDialog* shop = TutorialShop();
    const TabControl* tabs = shop != nullptr ? TabsOf(*shop) : nullptr;
    const TabItem* page = tabs != nullptr ? tabs->selectedTab.Get() : nullptr;
    // Item numbers count from 1. Zero, a negative number, a number past the page's child count, a
    // missing shop or no selected page all give an empty handle. For example, item 3 on a page of
    // 5 cards returns child index 2.
    if (page == nullptr || item < 1 || item > page->children.Count())
        return Handle<>();
    return page->children.GetAt(item - 1);
}

ShopItemTutorial::ShopItemTutorial(const MetadataNative::TutorialTip* tip, int32_t item)
{
    Init(tip, item);
}

void ShopItemTutorial::Init(const MetadataNative::TutorialTip* source, int32_t item)
{
    target = CardOf(item);
    if (source != nullptr)
        tip.CopyFrom(*source);
    text = TutorialText(tip.Text);
    layer = kShopTipLayer;
    corner = MakeAnimation("data\\images\\gui\\tutorial\\shop_item_tutorial_corner");
    arrow = MakeAnimation("data\\images\\gui\\tutorial\\arrow");
    border = MakeAnimation("data\\images\\gui\\tutorial\\shop_item_tutorial_border");
    anchor = CreateObject<GameObject>();
    const ShopDialog* shop = TutorialShop();
    const GameObject* card = Target();
    if (shop == nullptr || card == nullptr)
        return;
    const FloatRect rect = CardOnScreen(*shop, *card);
    anchor->x = rect.x;
    // The anchor lies one card height below the card's bottom. For example, a card at y 500 with
    // height 120 gives 740, and 745 stays on screen. A card at y 600 gives 840; 845 is past 768,
    // so the anchor moves up by 245 to 595, five pixels above the card's top.
    anchor->y = rect.y + 2.0f * rect.height;
    anchor->width = rect.width;
    anchor->height = 5.0f;
    // A card near the bottom of the screen: the pop-up goes above it.
    if (anchor->y + 5.0f > 768.0f)
    {
        anchor->y -= 2.0f * rect.height + 5.0f;
        arrowAbove = true;
    }
}

bool ShopItemTutorial::IsReady()
{
    return TutorialShopOpen();
}

void ShopItemTutorial::Layout(float x)
{
    PlacePopUp(x, anchor, -60.0f);
}

bool ShopItemTutorial::OnTargetCard(const FloatPoint& point) const
{
    const ShopDialog* shop = TutorialShop();
    if (shop == nullptr)
        return false;
    TabControl* tabs = TabsUnder(*shop, point);
    const TabItem* page = tabs != nullptr ? tabs->selectedTab.Get() : nullptr;
    if (page == nullptr)
        return false;
    Handle<GameObject> card =
        page->GetChildAt(FloatPoint(point.x - shop->x - tabs->x, point.y - shop->y - tabs->y));
    return card.Slot() > 0 && card.Slot() == target.Slot();
}

void ShopItemTutorial::OnMouseDown(const FloatPoint& point, int32_t button)
{
    // Unlike the tab tip, a press on the card goes to the shop without hiding the tip; only the
    // release hides it.
    if (!OnTargetCard(point))
        return;
    Handle<GameObject> shop(TutorialShop()->ownHandle, true);
    shop->OnMouseDown(point, button);
}

void ShopItemTutorial::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (!OnTargetCard(point))
        return;
    Handle<GameObject> shop(TutorialShop()->ownHandle, true);
    shop->OnMouseUp(point, button);
    Hide();
}

void ShopItemTutorial::Update(float dt)
{
    ShopDialog* shop = TutorialShop();
    // The target must be a shop button card; anything else, or a missing shop, closes the tip.
    if (dynamic_cast<ShopButton*>(target.Get()) == nullptr || shop == nullptr)
    {
        DropTipWithoutTarget(*this);
        return;
    }
    if (ClosedShopTip(*this))
        return;
    PlayOpenSoundOnce(fade > 0.25f);
    // This tip fades with the shop's isOpen flag rather than its openValue, and its pop-up shows
    // whenever the tip is active.
    StepFade(dt, active && shop->isOpen);
    Layout(PopUp() != nullptr ? dt : -1.0f);
    if (PopUpWindow* window = PopUp())
        window->shown = active;
    StepTime(dt);
}

void ShopItemTutorial::Draw(RenderQueue& queue)
{
    const ShopDialog* shop = TutorialShop();
    const GameObject* card = Target();
    if (fade == 0.0f || shop == nullptr || card == nullptr)
        return;
    const FloatRect rect = CardOnScreen(*shop, *card);
    // Everything outside the card is dimmed, and the corner and border frame is drawn around the
    // card at the current fade.
    DrawDimFrame(queue, rect, 1195.0f - rect.x);
    const Color white = Color::WithAlpha(kWhite, fade);
    DrawFieldFrame(queue, corner, border, Handle<Animation>(), rect, false, white);
    const float aw = FrameW(arrow);
    const float ah = FrameH(arrow);
    const float bob = 10.0f * std::sin(3.0f * time);
    // Under the card pointing up at it; above it, pointing down, when the pop-up had to go up.
    const float ay = arrowAbove ? rect.y - 10.0f - ah + bob : rect.y + rect.height + 10.0f + bob;
    // A rotation of 0 points the arrow down at the card from above; kPi turns it to point up from
    // below.
    arrow->DrawScaled(queue, FloatRect{rect.x + (rect.width - aw) / 2.0f, ay, aw, ah}, arrowAbove ? 0.0f : kPi,
                      FloatPoint(0.5f, 0.5f), white);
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
