// What a click on a shop item does: the building handed to the build place, and when the place
// refuses it, the notice that says why. Also the figures of the items' cards, kept up to date
// against the level's counters.
#include "game/hud/ShopDialog.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/app/ObjectsInfo.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/FoodFactory3.h"
#include "game/buildings/House.h"
#include "game/buildings/StoneFactory.h"
#include "game/buildings/StoneFactory2.h"
#include "game/buildings/WoodFactory.h"
#include "game/buildings/WoodFactory2.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/TabControl.h"
#include "game/hud/GUI.h"
#include "game/hud/ObjectShopInfo.h"
#include "game/hud/ShopEntries.h"
#include "game/hud/ShopProblemBar.h"
#include "game/hud/ValueObject.h"
#include "game/level/Level.h"
#include "game/units/ActiveObject.h"

#include <vector>

namespace Game
{
const ShopClickHandler kShopClickHandlers[kShopItemCount] = {
    &MakeCallback<ShopDialog, &ShopDialog::OnBuyHouse1>,        &MakeCallback<ShopDialog, &ShopDialog::OnBuyHouse2>,
    &MakeCallback<ShopDialog, &ShopDialog::OnBuyHouse3>,        &MakeCallback<ShopDialog, &ShopDialog::OnBuyHouse4>,
    &MakeCallback<ShopDialog, &ShopDialog::OnBuyHouse5>,        &MakeCallback<ShopDialog, &ShopDialog::OnBuyHouse6>,
    &MakeCallback<ShopDialog, &ShopDialog::OnBuyFoodFactory>,   &MakeCallback<ShopDialog, &ShopDialog::OnBuyWoodFactory>,
    &MakeCallback<ShopDialog, &ShopDialog::OnBuyStoneFactory>,  &MakeCallback<ShopDialog, &ShopDialog::OnBuyFoodFactory3>,
    &MakeCallback<ShopDialog, &ShopDialog::OnBuyWoodFactory2>,  &MakeCallback<ShopDialog, &ShopDialog::OnBuyStoneFactory2>,
    &MakeCallback<ShopDialog, &ShopDialog::OnBuyDruidHut>,
};

Handle<> CreateShopBuilding(const ShopItemRow& item)
{
    switch (item.building)
    {
    case ShopBuilding::House:
        return CreateHouse(item.houseKind, 0);
    case ShopBuilding::FoodFactory:
        return CreateFoodFactory(0);
    case ShopBuilding::WoodFactory:
        return CreateWoodFactory(0);
    case ShopBuilding::StoneFactory:
        return CreateStoneFactory();
    case ShopBuilding::FoodFactory3:
        return CreateFoodFactory3();
    case ShopBuilding::WoodFactory2:
        return CreateWoodFactory2();
    case ShopBuilding::StoneFactory2:
        return CreateStoneFactory2();
    case ShopBuilding::DruidHut:
        return CreateDruidHut();
    }
    return Handle<>();
}

namespace
{
constexpr const char* kNoticeIcons[5] = {"data\\images\\gui\\resource_icons\\food_big",
                                         "data\\images\\gui\\resource_icons\\wood_big",
                                         "data\\images\\gui\\resource_icons\\stone_big",
                                         "data\\images\\gui\\resource_icons\\silver_big",
                                         "data\\images\\gui\\resource_icons\\water_big"};
constexpr Color kWhiteColour{{255, 255, 255, 255}};

TextInfo* EntryAt(HandleList& list, int32_t index)
{
    return static_cast<TextInfo*>(list.At(index).Get());
}

void SetAtOnce(AnimatedFloat& value, float to)
{
    value.target = to;
    value.start = to;
    value.t = 1.0f;
}

void ColourAtOnce(AnimatedColor& colour, Color to)
{
    colour.target = to;
    colour.start = to;
    colour.t = 1.0f;
}

float EntryWidth(const TextInfo& entry)
{
    if (entry.icon.Get() != nullptr)
        return FrameW(entry.icon);
    return entry.text.Get() != nullptr ? float(entry.text->width) : 0.0f;
}

// The shown entries side by side from 0, then the row centred on the card's width; hidden entries
// take no room.
void CentreRow(const std::vector<TextInfo*>& entries, float cardWidth)
{
    float w = 0.0f;
    for (TextInfo* entry : entries)
        if (entry != nullptr && entry->shown)
        {
            SetAtOnce(entry->offsetX, w);
            w += EntryWidth(*entry) + float(entry->margins.left + entry->margins.right);
        }
    for (TextInfo* entry : entries)
        if (entry != nullptr && entry->shown)
            SetAtOnce(entry->offsetX, RoundHalfDown(cardWidth / 2 - (w / 2 - entry->offsetX.target)));
}

std::vector<TextInfo*> Entries(HandleList& list)
{
    std::vector<TextInfo*> out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out.push_back(EntryAt(list, i));
    return out;
}

std::vector<TextInfo*> Entries(const PoolArray<Handle<>>& row)
{
    std::vector<TextInfo*> out;
    for (int32_t i = 0; i < row.Count(); ++i)
        out.push_back(dynamic_cast<TextInfo*>(row.ItemAt(i).Get()));
    return out;
}

GUI* PanelOf(Level* level)
{
    return level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
}

// The level's panel holds all six counters (the figures are read from them).
bool CountersReady(Level* level)
{
    GUI* gui = PanelOf(level);
    if (gui == nullptr)
        return false;
    for (const Handle<>* counter : {&gui->foodCounter, &gui->woodCounter, &gui->stoneCounter, &gui->silverCounter,
                                    &gui->peopleCounter, &gui->waterCounter})
        if (dynamic_cast<ValueObject*>(counter->Get()) == nullptr)
            return false;
    return true;
}

GameObject* CardOf(const ObjectShopInfo& item)
{
    return dynamic_cast<GameObject*>(item.button.Get());
}

PoolWString Translated(const char* key)
{
    return gGame != nullptr ? gGame->strings.GetText(PoolString(key)) : PoolWString();
}
} // namespace

void ShopDialog::OnBuyHouse1(Handle<> sender) { Buy(0, sender); }
void ShopDialog::OnBuyHouse2(Handle<> sender) { Buy(1, sender); }
void ShopDialog::OnBuyHouse3(Handle<> sender) { Buy(2, sender); }
void ShopDialog::OnBuyHouse4(Handle<> sender) { Buy(3, sender); }
void ShopDialog::OnBuyHouse5(Handle<> sender) { Buy(4, sender); }
void ShopDialog::OnBuyHouse6(Handle<> sender) { Buy(5, sender); }
void ShopDialog::OnBuyFoodFactory(Handle<> sender) { Buy(6, sender); }
void ShopDialog::OnBuyWoodFactory(Handle<> sender) { Buy(7, sender); }
void ShopDialog::OnBuyStoneFactory(Handle<> sender) { Buy(8, sender); }
void ShopDialog::OnBuyFoodFactory3(Handle<> sender) { Buy(9, sender); }
void ShopDialog::OnBuyWoodFactory2(Handle<> sender) { Buy(10, sender); }
void ShopDialog::OnBuyStoneFactory2(Handle<> sender) { Buy(11, sender); }
void ShopDialog::OnBuyDruidHut(Handle<> sender) { Buy(12, sender); }

void ShopDialog::Buy(int32_t itemIndex, Handle<> sender)
{
    Handle<> building = CreateShopBuilding(kShopItems[itemIndex]);
    bool placed = false;
    if (auto* place = dynamic_cast<BuildPlace*>(buildPlace.Get()))
        placed = place->PlaceBuilding(building);
    // A building the place refused has no other holder and goes here.
    building = Handle<>();
    if (placed)
    {
        Close();
        return;
    }
    const auto* card = dynamic_cast<Control*>(sender.Get());
    const auto* control = dynamic_cast<TabControl*>(tabs.Get());
    const TabItem* tab = control != nullptr ? control->selectedTab.Get() : nullptr;
    const int32_t t = tab != nullptr ? tab->tag : -1;
    const int32_t k = card != nullptr ? card->tag : -1;
    ObjectShopInfo* item = ItemAt(t, k);
    if (item == nullptr)
    {
        appLog("shop: a click on slot %d of tab %d, which holds no item; ignored", k, t);
        return;
    }
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    const Handle<> record = items.At(t).At(k);
    // Resources are reported before workers, one notice per click.
    if (!level->HasResources(item->balanceRow, 0))
        ShowNoResourcesNotice(record);
    else if (!level->HasWorkers(item->balanceRow, 0))
        ShowNoWorkersNotice(record);
}

void ShopDialog::UpdateCostEntry(HandleList& row, int32_t valueIndex, int32_t required, int32_t available,
                                 bool rebuild)
{
    TextInfo* value = EntryAt(row, valueIndex);
    TextInfo* icon = EntryAt(row, valueIndex - 1);
    if (value == nullptr || icon == nullptr)
        return;
    if (rebuild)
    {
        value->text = CreateFormattedText(PoolWString::FromInt(required), ShopFont());
        if (required < 1)
            for (TextInfo* entry : {value, icon})
            {
                entry->shown = false;
                entry->alpha.target = 0.0f;
                entry->alpha.start = 0.0f;
                entry->alpha.t = 1.0f;
            }
    }
    if (available < 0)
        return;
    ColourAtOnce(value->colour, required > available ? kShopShortColour : kShopFigureColour);
    ColourAtOnce(icon->colour, kWhiteColour);
    icon->colour.duration = 1.0f;
    icon->colour.mode = 2;
}

void ShopDialog::RefreshItem(const Handle<>& handle, bool rebuild)
{
    auto* item = dynamic_cast<ObjectShopInfo*>(handle.Get());
    Level* level = CurrentLevel();
    // The figures are read from the level's counters; without them they stay as they are.
    if (item == nullptr || item->balanceRow == nullptr || !CountersReady(level))
        return;
    const ObjectInfo& row = *item->balanceRow;
    const CostSet cost = CostSetOf(row, 0);
    // The workers the level's worker check counts as free.
    const float total = level->Counter(Level::PeopleCounter).total.target;
    const int32_t freeWorkers =
        int32_t(level->WaitingAllowed() ? total : total - float(level->AvailableAmount(Level::PeopleCounter)));
    HandleList& costRow = item->List(ObjectShopInfo::kCostRow);
    UpdateCostEntry(costRow, 2, cost.workers, freeWorkers, rebuild);
    const int32_t costs[5] = {cost.food, cost.wood, cost.stone, cost.silver, cost.water};
    const int32_t counters[5] = {Level::FoodCounter, Level::WoodCounter, Level::StoneCounter, Level::SilverCounter,
                                 Level::WaterCounter};
    for (int32_t i = 0; i < 5; ++i)
        UpdateCostEntry(costRow, 4 + 2 * i, costs[i], level->AvailableAmount(counters[i]), rebuild);
    const int32_t profits[5] = {row.foodProfit, row.woodProfit, row.stoneProfit, row.silverProfit, row.waterProfit};
    for (int32_t i = 0; i < 5; ++i)
        UpdateCostEntry(item->List(ObjectShopInfo::kProfitRow), 2 + 2 * i, profits[i], -1, rebuild);
    const GameObject* card = CardOf(*item);
    const float cardWidth = card != nullptr ? card->width : 0.0f;
    for (int32_t list = ObjectShopInfo::kTitle; list <= ObjectShopInfo::kProfitRow; ++list)
        CentreRow(Entries(item->List(list)), cardWidth);
}

void ShopDialog::RefreshAllItems()
{
    for (int32_t t = 0; t < items.Count(); ++t)
        for (int32_t k = 0; k < items.At(t).Count(); ++k)
            RefreshItem(items.At(t).At(k), true);
}

void ShopDialog::ShowNoResourcesNotice(const Handle<>& handle)
{
    auto* item = dynamic_cast<ObjectShopInfo*>(handle.Get());
    Level* level = CurrentLevel();
    if (item == nullptr || item->balanceRow == nullptr || !CountersReady(level))
        return;
    const CostSet cost = CostSetOf(*item->balanceRow, 0);
    // Food, wood, stone, silver, water.
    const int32_t shortfall[5] = {cost.food - level->AvailableAmount(Level::FoodCounter),
                                  cost.wood - level->AvailableAmount(Level::WoodCounter),
                                  cost.stone - level->AvailableAmount(Level::StoneCounter),
                                  cost.silver - level->AvailableAmount(Level::SilverCounter),
                                  cost.water - level->AvailableAmount(Level::WaterCounter)};
    PanelOf(level)->HighlightResources(shortfall[0] > 0, shortfall[1] > 0, shortfall[2] > 0, shortfall[3] > 0, false,
                                       shortfall[4] > 0);
    level->PlayMissingResourceSound(shortfall[0], shortfall[1], shortfall[2], shortfall[3], buildPlace, shortfall[4]);
    if (auto* bar = dynamic_cast<ShopProblemBar*>(problemBar.Get()))
    {
        bar->timeLeft = bar->displayTime;
        return;
    }
    const FontRef font = ShopFont();
    PoolArray<PoolArray<Handle<>>> rows;
    PoolArray<Handle<>> header;
    header.Append(ShopTextEntry(Translated("no resources info"), font, {0, 6}, kShopShortColour, 0));
    rows.Append(header);
    PoolArray<Handle<>> figures;
    for (int32_t r = 0; r < 5; ++r)
    {
        Handle<TextInfo> icon = ShopIconEntry(kNoticeIcons[r], {0, 26});
        icon->margins.left = 5;
        Handle<TextInfo> value =
            ShopTextEntry(PoolWString(u"0"), font, {0, 26}, kShopFigureColour, r + 1 < 5 ? 5 : 0);
        icon->shown = false;
        value->shown = false;
        if (shortfall[r] > 0)
        {
            value->text = CreateFormattedText(PoolWString::FromInt(shortfall[r]), font);
            icon->shown = true;
            value->shown = true;
        }
        figures.Append(icon);
        figures.Append(value);
    }
    rows.Append(figures);
    PutNotice(handle, rows);
}

void ShopDialog::ShowNoWorkersNotice(const Handle<>& handle)
{
    auto* item = dynamic_cast<ObjectShopInfo*>(handle.Get());
    if (item == nullptr)
        return;
    if (GUI* gui = PanelOf(CurrentLevel()))
        gui->HighlightResources(false, false, false, false, true, false);
    // The same voice never overlaps itself at one place.
    if (auto* place = dynamic_cast<MapObject*>(buildPlace.Get()))
        MapObject::SayReply("no_worker", place->RefusalVoice);
    if (auto* bar = dynamic_cast<ShopProblemBar*>(problemBar.Get()))
    {
        bar->timeLeft = bar->displayTime;
        return;
    }
    PoolArray<PoolArray<Handle<>>> rows;
    PoolArray<Handle<>> line;
    line.Append(ShopTextEntry(Translated("no workers"), ShopFont(), {0, 17}, kShopShortColour, 0));
    rows.Append(line);
    PutNotice(handle, rows);
}

void ShopDialog::PutNotice(const Handle<>& handle, const PoolArray<PoolArray<Handle<>>>& rows)
{
    auto* item = static_cast<ObjectShopInfo*>(handle.Get());
    const GameObject* card = CardOf(*item);
    const float cardX = card != nullptr ? card->x : 0.0f, cardY = card != nullptr ? card->y : 0.0f;
    const float cardW = card != nullptr ? card->width : 0.0f, cardH = card != nullptr ? card->height : 0.0f;
    for (int32_t r = 0; r < rows.Count(); ++r)
        CentreRow(Entries(rows.ItemAt(r)), cardW);
    Handle<ShopProblemBar> bar = CreateShopProblemBar(rows, FloatRect{0, 0, cardW - 10, cardH / 3 - 20}, 3.0f);
    problemBar = bar;
    // Created hidden: the hand-over shows it once the item's figures have faded out.
    bar->ShowAt(FloatPoint{x + cardX + 5, y + cardY + cardH * 2 / 3 + 15});
    ShowItemDetails(handle, false);
    selectedItem = handle;
    problemBarDone = false;
    problemBarPending = true;
}
} // namespace Game
