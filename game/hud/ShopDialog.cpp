#include "game/hud/ShopDialog.h"

#include "core/Matrix.h"
#include "game/app/Game.h"
#include "game/app/ObjectsInfo.h"
#include "game/app/StartTables.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/ObjectShopInfo.h"
#include "game/level/Level.h"
#include "game/objects/CheckedCast.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopInfoWindow.h"
#include "game/hud/ShopProblemBar.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/TextInfo.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
constexpr int32_t kEscape = 27;
constexpr int32_t kRightButton = -1;

void PlayCentred(const char* name)
{
    if (ResourceTableRef<SoundResource> sound = GetSound(PoolString(name)))
        sound->PlayAt(512.0f, false);
}

TextInfo* Entry(HandleList& list, int32_t index)
{
    return static_cast<TextInfo*>(list.At(index).Get());
}

// The level's tutorial while it shows a tip; none otherwise.
const TutorialManager* OpenTip()
{
    const auto* level = gGame != nullptr ? dynamic_cast<const Level*>(gGame->levelScreen.Get()) : nullptr;
    const auto* tutorial = level != nullptr ? dynamic_cast<const TutorialManager*>(level->tutorialManager.Get()) : nullptr;
    return tutorial != nullptr && tutorial->IsTipOpen() ? tutorial : nullptr;
}

// The entry's shown flag and a 1/16 s fade towards it from where its alpha stands.
void FadeEntry(TextInfo* entry, bool shown, bool target)
{
    if (!entry)
        return;
    entry->shown = shown;
    entry->alpha.duration = 0.0625f;
    const float wanted = target ? 1.0f : 0.0f;
    if (entry->alpha.target != wanted)
        RetargetAnimated(entry->alpha, wanted);
}
} // namespace

ShopDialog::ShopDialog()
{
    Init();
}

void ShopDialog::ReleaseLinks()
{
    // The records' callbacks and the dialog's lists would otherwise keep the shop's objects holding
    // each other after the screen lets them go.
    for (int32_t t = 0; t < items.Count(); ++t)
    {
        HandleList& list = items.At(t);
        for (int32_t k = 0; k < list.Count(); ++k)
            if (auto* item = static_cast<ObjectShopInfo*>(list.At(k).Get()))
            {
                item->onEnter = Callback();
                item->onLeave = Callback();
                item->onClick = Callback();
                item->enterForwarder = Callback();
                item->leaveForwarder = Callback();
                item->button = Handle<>();
            }
    }
    items.Clear();
    buildPlace = Handle<>();
    selectedItem = Handle<>();
    descriptionWindow = Handle<>();
    problemBar = Handle<>();
    Dialog::ReleaseLinks();
}

ObjectShopInfo* ShopDialog::ItemAt(int32_t tab, int32_t slot) const
{
    if (tab < 0 || tab >= items.Count())
        return nullptr;
    const HandleList& list = items.At(tab);
    if (slot < 0 || slot >= list.Count())
        return nullptr;
    return static_cast<ObjectShopInfo*>(list.At(slot).Get());
}

void ShopDialog::Open()
{
    Dialog::Open();
    if (selectedItem.Get())
    {
        ShowItemDetails(selectedItem, true);
        problemBar = Handle<>();
        problemBarDone = false;
        problemBarPending = false;
    }
    PlayCentred("dialogue_open");
}

void ShopDialog::Close()
{
    Dialog::Close();
    if (gGame)
        gGame->focusObject = Handle<>();
    if (auto* bar = dynamic_cast<ShopInfoWindow*>(problemBar.Get()))
        bar->shown = false;
    problemBar = Handle<>();
    if (auto* window = dynamic_cast<ShopInfoWindow*>(descriptionWindow.Get()))
        window->shown = false;
    descriptionWindow = Handle<>();
    PlayCentred("dialogue_close");
}

void ShopDialog::OnKeyDown(int32_t key, int32_t)
{
    // Escape only closes: the shop is opened by its build place.
    if (key == kEscape)
        Close();
}

void ShopDialog::OnMouseDown(const FloatPoint& point, int32_t button)
{
    if (button == kRightButton)
    {
        Close();
        return;
    }
    Control::OnMouseDown(point, button);
}

void ShopDialog::OnMouseHover(const FloatPoint& point)
{
    // While a tip is open only the control it points at may light up or react.
    if (const TutorialManager* tutorial = OpenTip())
    {
        const Control* deepest = this;
        FloatPoint local = point;
        for (;;)
        {
            const auto* child = dynamic_cast<const Control*>(deepest->GetChildAt(local).Get());
            if (child == nullptr)
                break;
            local = FloatPoint(local.x - deepest->x, local.y - deepest->y);
            deepest = child;
        }
        if (deepest->ownHandle != tutorial->Current()->target.Slot())
            return;
    }
    Control::OnMouseHover(point);
}

// The pointer has left the shop, or the shop has closed under it: the card it was over goes back to
// its own look and drops its description, as when the pointer moves off a card inside the shop.
// While a tip is open the level takes the hover off the shop on every step, the pointer still on
// it, and the tip alone decides what lights up: nothing is dropped then.
void ShopDialog::OnMouseLeave()
{
    if (OpenTip() != nullptr)
        return;
    for (const Handle<>* tab : {&housesTab, &resourcesTab, &upgradesTab})
        if (auto* page = dynamic_cast<Control*>(tab->Get()))
            page->LeaveHoveredChild();
    LeaveHoveredChild();
}

void ShopDialog::ShowItemDetails(const Handle<>& handle, bool shown)
{
    auto* item = dynamic_cast<ObjectShopInfo*>(handle.Get());
    if (!item || !item->balanceRow)
        return;
    const ObjectInfo& row = *item->balanceRow;
    HandleList& cost = item->List(ObjectShopInfo::kCostRow);
    HandleList& profit = item->List(ObjectShopInfo::kProfitRow);
    FadeEntry(Entry(cost, 0), shown, shown);
    const int32_t costs[6] = {row.peopleCost, row.foodCost, row.woodCost, row.stoneCost, row.silverCost, row.waterCost};
    for (int32_t i = 0; i < 6; ++i)
        if (costs[i] > 0)
        {
            FadeEntry(Entry(cost, 1 + 2 * i), shown, shown);
            FadeEntry(Entry(cost, 2 + 2 * i), shown, shown);
        }
    const int32_t profits[5] = {row.foodProfit, row.woodProfit, row.stoneProfit, row.silverProfit, row.waterProfit};
    bool anyProfit = false;
    for (int32_t i = 0; i < 5; ++i)
        if (profits[i] > 0)
        {
            anyProfit = true;
            FadeEntry(Entry(profit, 1 + 2 * i), shown, shown);
            FadeEntry(Entry(profit, 2 + 2 * i), shown, shown);
        }
    // An item without profit never shows its profit label.
    FadeEntry(Entry(profit, 0), shown && anyProfit, shown && anyProfit);
}

void ShopDialog::HandOverNotice()
{
    auto* bar = dynamic_cast<ShopProblemBar*>(problemBar.Get());
    if (!problemBarDone || problemBarPending)
    {
        if (!bar)
            return;
        if (bar->timeLeft > 0.0f)
        {
            if (!problemBarDone && problemBarPending)
            {
                // The notice waits, hidden, until the item's figures have faded out.
                auto* item = dynamic_cast<ObjectShopInfo*>(selectedItem.Get());
                TextInfo* label = item ? Entry(item->List(ObjectShopInfo::kCostRow), 0) : nullptr;
                if (!label || label->alpha.Value() <= 0.0f)
                {
                    bar->shown = true;
                    bar->opacity = 0.0f;
                    problemBarDone = false;
                    problemBarPending = false;
                }
            }
            return;
        }
    }
    if (bar && bar->opacity > 0.0f)
        return;
    ShowItemDetails(selectedItem, true);
    problemBar = Handle<>();
    problemBarDone = false;
    problemBarPending = false;
}

void ShopDialog::Update(float dt)
{
    // In level 11 the garden is for sale once its goal is complete, open or closed.
    if (CurrentLevelNumber() == 11)
        if (auto* level = dynamic_cast<Level*>(gGame->levelScreen.Get()))
            if (auto* gui = dynamic_cast<GUI*>(level->panel.Get()))
                if (auto* goals = dynamic_cast<GoalsPanel*>(gui->goalsPanel.Get()))
                    if (auto* garden = dynamic_cast<ShopButton*>(ItemAt(1, 3) ? ItemAt(1, 3)->button.Get() : nullptr))
                    {
                        Handle<GoalItem> goal = goals->GetGoalItem(77);
                        garden->enabled = goal->IsComplete();
                    }
    // Open, the figures follow the counters from step to step.
    if (isOpen)
        for (int32_t t = 0; t < items.Count(); ++t)
            for (int32_t k = 0; k < items.At(t).Count(); ++k)
                RefreshItem(items.At(t).At(k), false);
    HandOverNotice();
    Control::Update(dt);
    openValue = std::clamp(openValue + (isOpen ? 3.0f : -3.0f) * dt, 0.0f, 1.0f);
}

void ShopDialog::Draw(RenderQueue& queue)
{
    const float v = openValue;
    if (v == 0.0f)
        return;
    const float e = v == 1.0f ? 1.0f : (std::sin(v * kPi - kHalfPi) + 1.0f) / 2.0f;
    const Color savedTint = queue.tint;
    const Color white{{255, 255, 255, uint8_t(int32_t(e * 255.0f))}};
    for (int32_t c = 0; c < 4; ++c)
        queue.tint.bytes[c] = uint8_t(queue.tint.bytes[c] * white.bytes[c] / 255);
    const float s = (isOpen ? ShopOpenScaleCurve : ShopCloseScaleCurve).Evaluate(v);
    // Grows out of the build place's centre; without a place, out of the screen's.
    FloatPoint pivot{512.0f, 384.0f};
    if (auto* place = dynamic_cast<GameObject*>(buildPlace.Get()))
        pivot = FloatPoint{place->x + place->width / 2, place->y + place->height / 2};
    const Transform2D saved = queue.transform2D;
    queue.transform2D = Transform2D::Multiply(Transform2D::AroundPoint(Transform2D::Scale(s), pivot), saved);
    Control::Draw(queue);
    queue.transform2D = saved;
    queue.tint = savedTint;
}
} // namespace Game

Handle<Game::ShopDialog> CreateShopDialog()
{
    return CreateObject<Game::ShopDialog>();
}

Handle<Game::ShopDialog> CastToShopDialog(const Handle<>& object)
{
    return CheckedCast<Game::ShopDialog>(object);
}
