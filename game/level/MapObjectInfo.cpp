// The info and demolition windows of a map object, and the row helpers every pop-up of a map
// object uses.
#include "game/level/MapObjectInfo.h"

#include "core/Maths.h"
#include "game/app/Game.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/Factory.h"
#include "game/buildings/House.h"
#include "game/buildings/Tree.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/gui/ProgressBar.h"
#include "game/hud/GUI.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/ObjectSelection.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FormattedText.h"

namespace Game
{
namespace
{
// Red marks a resource or unit count that the level cannot currently supply.
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kTitleGreen{74, 141, 61, 255};

PoolWString Text(const char* key)
{
    // Returns an empty string when there is no game to look the key up in.
    return gGame != nullptr ? gGame->strings.GetText(PoolString(key)) : PoolWString();
}

PoolWString TextOf(const PoolString& key)
{
    return gGame != nullptr ? gGame->strings.GetText(key) : PoolWString();
}

PopUpWindow* Window(const Handle<>& handle)
{
    return dynamic_cast<PopUpWindow*>(handle.Get());
}

bool Shown(const Handle<>& handle)
{
    PopUpWindow* window = Window(handle);
    return window != nullptr && window->shown;
}

// Puts the animation at its end immediately: start and target are equal and t is 1.
void Jump(AnimatedFloat& value, float to)
{
    value.target = value.start = to;
    value.t = 1.0f;
}

void Glide(AnimatedFloat& value, float to)
{
    // Retargets only on a real change, so a glide already heading to the same value is not
    // restarted every frame.
    if (value.target != to)
        RetargetAnimated(value, to);
}

bool SameColour(const Color& a, const Color& b)
{
    // Colours are compared byte by byte, all four bytes.
    for (int k = 0; k < 4; ++k)
        if (a.bytes[k] != b.bytes[k])
            return false;
    return true;
}

float ItemWidth(TextInfo& item)
{
    // An icon's frame size wins over text. An item with neither measures 0.
    if (item.icon.Get() != nullptr)
        return FrameW(item.icon);
    return item.text.Get() != nullptr ? float(item.text->width) : 0.0f;
}

float ItemHeight(TextInfo& item)
{
    if (item.icon.Get() != nullptr)
        return FrameH(item.icon);
    return item.text.Get() != nullptr ? float(item.text->height) : 0.0f;
}

Handle<TextInfo> Caption(const PoolWString& text, const Color& colour, int32_t rightMargin)
{
    Handle<TextInfo> item = CreateTextInfoWithFont(text, DefaultFont(), FloatPoint{}, colour);
    // The right margin spaces a caption from the icon that follows it.
    item->margins.right = rightMargin;
    return item;
}

Handle<TextInfo> Icon(const char* name)
{
    Handle<TextInfo> item = CreateTextInfo(PoolString(name), FloatPoint{});
    item->margins.left = 5;
    return item;
}

// Places a row on k and moves k on when the row shows.
void PlaceOn(PopUpRow& row, int32_t& k, bool shown, float lineHeight, float halfLine, float dt)
{
    // A hidden row is still placed, so that its items fade, but it does not advance k, and the
    // next row takes its line. For example, with lineHeight 17 and halfLine 8, k 1 gives y 25; if
    // the row shows, the next one lands at 42.
    PlaceInfoRow(row, float(k) * lineHeight + halfLine, dt);
    if (shown)
        ++k;
}

void RemoveWindow(Handle<>& field)
{
    // A slot at or below 0 means the field holds no window.
    if (field.Slot() <= 0)
        return;
    if (Level* level = CurrentLevel())
    {
        const int32_t at = level->objects.IndexOf(field);
        if (at >= 0)
            level->RemoveObjectAt(at);
    }
    // The field is cleared even when the window was not found in the level list.
    field = Handle<>();
}

bool Faded(const Handle<>& field)
{
    PopUpWindow* window = Window(field);
    // A window that is hidden and fully faded is ready to be removed; an empty field never counts.
    return window != nullptr && !window->shown && window->fade == 0.0f;
}
} // namespace

bool PanelDemolitionMode()
{
    Level* level = CurrentLevel();
    auto* gui = level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
    return gui != nullptr && gui->demolitionMode != 0;
}

// A house counts when its own accumulated profit has anything above 0, a factory when it is idle,
// and any other object never.
bool HasCollectFlag(MapObject& object)
{
    if (dynamic_cast<House*>(&object) != nullptr)
        return HasPositiveProfit(object.OwnInfo);
    if (auto* factory = dynamic_cast<Factory*>(&object))
        return factory->IsIdle();
    return false;
}

RowAmounts CostOf(const ObjectInfo& row, int32_t set)
{
    // The six amounts are returned as units, food, wood, stone, silver, water. Set 1 is
    // demolition, 2 is collect, and any other value, 3 included, gives the normal costs.
    switch (set)
    {
    case 1:
        return {row.demolitionPeopleCost, row.demolitionFoodCost,   row.demolitionWoodCost,
                row.demolitionStoneCost,  row.demolitionSilverCost, row.demolitionWaterCost};
    case 2:
        return {row.collectPeople, row.collectFood, row.collectWood, row.collectStone, row.collectSilver, row.collectWater};
    default:
        return {row.peopleCost, row.foodCost, row.woodCost, row.stoneCost, row.silverCost, row.waterCost};
    }
}

bool HasPositiveProfit(const ObjectInfo& row)
{
    return row.foodProfit > 0 || row.woodProfit > 0 || row.stoneProfit > 0 || row.silverProfit > 0 ||
           row.waterProfit > 0;
}

Handle<PopUpWindow> NewLevelPopUp(float lifetime)
{
    // -99 selects an untimed window; any other value is the timed window's lifetime. Without a
    // level the window is created but not added anywhere.
    Handle<PopUpWindow> window = lifetime == -99.0f ? CreatePopUpWindow() : CreateTimedPopUpWindow(lifetime);
    if (Level* level = CurrentLevel())
        level->AddObject(window);
    return window;
}

void SnapPopUp(PopUpWindow& window)
{
    // Jumps the frame animations to their targets and runs one tiny update, so a freshly built
    // window appears at its final size instead of growing into it.
    for (AnimatedFloat* value : {&window.frameX, &window.frameY, &window.frameWidth, &window.frameHeight})
        Jump(*value, value->target);
    window.Update(0.001f);
}

void AppendResourcePairs(PopUpRow& row)
{
    // Each resource adds an icon followed by its number. With a caption at index 0, the numbers
    // sit at indices 2, 4, 6, 8 and 10.
    for (const char* name : {"data\\images\\gui\\resource_icons\\food", "data\\images\\gui\\resource_icons\\wood",
                              "data\\images\\gui\\resource_icons\\stone", "data\\images\\gui\\resource_icons\\silver",
                              "data\\images\\gui\\resource_icons\\water"})
    {
        row.Append(Icon(name));
        row.Append(CreateNumberTextInfo(DefaultFont(), FloatPoint{}));
    }
}

float PopUpItemHeight(TextInfo& item)
{
    return ItemHeight(item);
}

void SetInfoRowValue(PopUpRow& row, int32_t index, int32_t value)
{
    // The icon is always the item just before the number, so the index must be at least 1.
    TextInfo& number = *row.At(index).Get();
    TextInfo& icon = *row.At(index - 1).Get();
    // A zero or negative amount hides the pair and leaves "0" in its text.
    if (value > 0)
    {
        number.text = CreateFormattedText(PoolWString::FromInt(value), DefaultFont());
        icon.shown = number.shown = true;
    }
    else
    {
        number.text = CreateZeroText(DefaultFont());
        icon.shown = number.shown = false;
    }
}

int32_t HideInfoRow(PopUpRow& row)
{
    for (int32_t i = 0; i < row.Count(); ++i)
        row.ItemAt(i)->shown = false;
    return row.Count();
}

void PlaceInfoRow(PopUpRow& row, float y, float dt)
{
    // Items are laid left to right. A hidden item fades out and does not advance x, so the shown
    // items close up the gap.
    float x = 0.0f;
    for (int32_t i = 0; i < row.Count(); ++i)
    {
        TextInfo& item = *row.ItemAt(i).Get();
        if (!item.shown)
        {
            // A negative dt marks a freshly built window: everything jumps instead of animating.
            if (dt < 0.0f)
                Jump(item.alpha, 0.0f);
            else
                Glide(item.alpha, 0.0f);
            continue;
        }
        const float h = ItemHeight(item);
        // The item is centred vertically on y, counting its top and bottom margins. For example,
        // height 16 with no margins at y 25 gives a top of 17.
        const float top = RoundHalfDown(y - (h + float(item.margins.top) + float(item.margins.bottom)) * 0.5f);
        // An item that is already visible glides to its new place. One that was invisible jumps
        // there and then fades in, so it never slides in from an old position.
        if (dt >= 0.0f && item.alpha.Value() != 0.0f)
        {
            Glide(item.offsetX, x);
            Glide(item.offsetY, top);
        }
        else
        {
            Jump(item.offsetX, x);
            Jump(item.offsetY, top);
            if (dt < 0.0f)
                Jump(item.alpha, 1.0f);
            else
                Glide(item.alpha, 1.0f);
        }
        x += ItemWidth(item) + float(item.margins.left) + float(item.margins.right);
    }
}

void CenterInfoRow(PopUpRow& row, PopUpWindow& window)
{
    int32_t first = -1;
    int32_t last = -1;
    // The first and last shown items bound the row. A row with nothing shown is left alone.
    for (int32_t i = 0; i < row.Count(); ++i)
        if (row.ItemAt(i)->shown)
        {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return;
    TextInfo& a = *row.ItemAt(first).Get();
    TextInfo& b = *row.ItemAt(last).Get();
    // The row centre is the midpoint between the left edge of the first item and the right edge of
    // the last, margins included, using target positions.
    const float rowCentre =
        (a.offsetX.target + b.offsetX.target + ItemWidth(b) + float(b.margins.left) + float(b.margins.right)) * 0.5f;
    // The window's inner centre excludes the horizontal padding on both sides.
    const float innerCentre = (window.frameWidth.Value() - 2.0f * float(window.paddingX)) * 0.5f;
    for (int32_t i = 0; i < row.Count(); ++i)
    {
        TextInfo& item = *row.ItemAt(i).Get();
        if (!item.shown)
            continue;
        // For example, items from 0 to 110 give a row centre of 55. A 200-wide frame with padding
        // 10 has an inner centre of 90, so the item at 0 moves to 35.
        float moved = innerCentre - (rowCentre - item.offsetX.target);
        // Positions are rounded only once the frame width has settled, so a resting window draws
        // on whole pixels.
        if (window.frameWidth.t == 1.0f)
            moved = RoundHalfDown(moved);
        Jump(item.offsetX, moved);
    }
}

Handle<TextInfo> CreateTextInfo(const PoolString& name, const FloatPoint& point)
{
    return CreateObject<TextInfo>(name, point);
}

Handle<TextInfo> CreateNumberTextInfo(FontRef font, const FloatPoint& point)
{
    // Starts as a black "0"; SetInfoRowValue replaces the text later.
    return CreateTextInfoWithFont(PoolWString(u"0"), font, point, kBlack);
}

Handle<TextInfo> CreateSilverIconInfo(const FloatPoint& point)
{
    return CreateTextInfo(PoolString("data\\images\\gui\\resource_icons\\silver"), point);
}

Handle<TextInfo> CreatePeopleIconInfo(const FloatPoint& point)
{
    return CreateTextInfo(PoolString("data\\images\\gui\\resource_icons\\peoples"), point);
}

Handle<FormattedText> CreateZeroText(FontRef font)
{
    return CreateFormattedText(PoolWString(u"0"), font);
}

Handle<ProgressBar> CreateInfoProgressBar()
{
    return CreateProgressBar("data\\images\\gui\\progress_bar\\small_green_bar\\", 0);
}

Handle<InfoIcon> CreateYesIcon()
{
    return CreateInfoIcon("data\\images\\gui\\yes");
}

namespace
{
// The window's rows cleared to the count: the title; the profit caption with the resource pairs; the
// cost caption, the unit icon with its count and the resource pairs.
void PutPriceRows(PopUpWindow& window, int32_t rowCount, const PoolWString& title, const PoolWString& profitCaption,
                  const PoolWString& costCaption, const char* unitIcon)
{
    // Needs a count of at least three, since the first three rows are filled here; a fourth row is
    // left empty for optional extras.
    window.rows.Clear();
    for (int32_t i = 0; i < rowCount; ++i)
        window.rows.Append(PopUpRow{});
    window.rows.ItemAt(0).Append(Caption(title, kTitleGreen, 0));
    PopUpRow& profit = window.rows.ItemAt(1);
    profit.Append(Caption(profitCaption, kBlack, 5));
    AppendResourcePairs(profit);
    PopUpRow& cost = window.rows.ItemAt(2);
    cost.Append(Caption(costCaption, kBlack, 5));
    // The cost row gets a unit icon and count before its pairs, so its numbers sit at indices 2,
    // 4, 6, 8, 10 and 12.
    cost.Append(Icon(unitIcon));
    cost.Append(CreateNumberTextInfo(DefaultFont(), FloatPoint{}));
    AppendResourcePairs(cost);
}
} // namespace

void MapObject::BuildResourceLines(const PoolWString& profitCaption, const PoolWString& costCaption)
{
    PopUpWindow* window = Window(InfoWindow);
    // Without a row, or without a pop-up in InfoWindow, nothing is built.
    if (Info == nullptr || window == nullptr)
        return;
    PutPriceRows(*window, 4, TextOf(InfoKey), profitCaption, costCaption,
                 druidJob ? "data\\images\\gui\\resource_icons\\druid" : "data\\images\\gui\\resource_icons\\peoples");
    // Only snow with a growth stage below 2 gets the growth icon. Stone snow picks the second
    // image row, and stage 1 picks the second column.
    if (auto* snow = dynamic_cast<SuperRoadSnow*>(this); snow != nullptr && snow->growthStage < 2)
    {
        static const char* const kGrowth[2][2] = {
            {"data\\images\\gui\\progress_bar\\snow_grow_0", "data\\images\\gui\\progress_bar\\snow_grow_1"},
            {"data\\images\\gui\\progress_bar\\stone_grow_0", "data\\images\\gui\\progress_bar\\stone_grow_1"}};
        window->rows.ItemAt(3).Append(Icon(kGrowth[snow->stone ? 1 : 0][snow->growthStage < 1 ? 0 : 1]));
    }
}

void MapObject::BuildDemolitionLines(const PoolWString& profitCaption, const PoolWString& costCaption)
{
    PopUpWindow* window = Window(DemolitionWindow);
    if (Info == nullptr || window == nullptr)
        return;
    PutPriceRows(*window, 3, TextOf(InfoKey), profitCaption, costCaption, "data\\images\\gui\\resource_icons\\peoples");
}

bool MapObject::ShowProfitRow(PopUpWindow& window, int32_t index, int32_t food, int32_t wood, int32_t stone,
                              int32_t silver, int32_t water)
{
    PopUpRow& row = window.rows.At(index);
    // With every amount at or below 0 the whole row, caption included, hides, and false tells
    // PlaceOn not to advance.
    if (food <= 0 && wood <= 0 && stone <= 0 && silver <= 0 && water <= 0)
    {
        HideInfoRow(row);
        return false;
    }
    row.At(0)->shown = true;
    const int32_t amounts[5] = {food, wood, stone, silver, water};
    for (int32_t i = 0; i < 5; ++i)
        SetInfoRowValue(row, 2 + 2 * i, amounts[i]);
    return true;
}

bool MapObject::ShowCostRow(PopUpWindow& window, int32_t units, int32_t food, int32_t wood, int32_t stone,
                            int32_t silver, float dt, int32_t water)
{
    PopUpRow& row = window.rows.At(2);
    Level* level = CurrentLevel();
    const auto shortOf = [&](int32_t amount, int32_t counter) {
        // Without a level nothing counts as short. Otherwise an amount is short when it exceeds
        // the level's available amount.
        return level != nullptr && amount > level->AvailableAmount(counter);
    };
    const int32_t amounts[6] = {units, food, wood, stone, silver, water};
    // The unit count is marked short from UnitsAvailable, not by comparing numbers.
    const bool shortage[6] = {!UnitsAvailable,
                              shortOf(food, Level::FoodCounter),
                              shortOf(wood, Level::WoodCounter),
                              shortOf(stone, Level::StoneCounter),
                              shortOf(silver, Level::SilverCounter),
                              shortOf(water, Level::WaterCounter)};
    bool any = false;
    for (int32_t amount : amounts)
        any = any || amount > 0;
    // All six amounts at or below 0 hide the row, caption included.
    if (!any)
    {
        HideInfoRow(row);
        return false;
    }
    row.At(0)->shown = true;
    for (int32_t i = 0; i < 6; ++i)
        SetInfoRowValue(row, 2 + 2 * i, amounts[i]);
    for (int32_t i = 0; i < 6; ++i)
    {
        AnimatedColor& colour = row.At(2 + 2 * i)->colour;
        const Color& wanted = shortage[i] ? kRed : kBlack;
        // Skips counts whose colour target already matches. A target of any colour other than red
        // counts as black here.
        if (shortage[i] == SameColour(colour.target, kRed))
            continue;
        // A fresh window snaps the colour. Otherwise the blend restarts from the colour currently
        // shown, so a change in mid-transition does not jump.
        if (dt < 0.0f)
        {
            colour.target = colour.start = wanted;
            colour.t = 1.0f;
        }
        else
        {
            colour.start = colour.Value();
            colour.target = wanted;
            colour.t = 0.0f;
        }
    }
    return true;
}

void MapObject::ShowInfoWindows(float dt)
{
    if (Info == nullptr)
        return;
    const bool profitFlag = HasCollectFlag(*this);
    auto* building = dynamic_cast<BuildingObject*>(this);
    const bool demolition = PanelDemolitionMode();
    auto* bar = dynamic_cast<ProgressBar*>(InfoProgressBar.Get());

    // A negative dt builds a new window, fills in its captions and bar, and shows it before the
    // refresh below.
    if (dt < 0.0f)
    {
        Handle<PopUpWindow> window = NewLevelPopUp(-99.0f);
        InfoWindow = window;
        // The shared progress bar is added as a control only when it exists.
        if (InfoProgressBar.Slot() > 0)
            window->controls.Append(InfoProgressBar);
        const char* profitKey = "profit info";
        const char* costKey = "cost info";
        if (building != nullptr)
        {
            if (demolition || profitFlag)
            {
            }
            else if (building->IsBroken())
            {
                profitKey = "";
            }
            else
            {
                // An intact building with a next upgrade shows the upgrade caption, and its bar
                // shows its generation progress.
                if (UpgradeInfo != nullptr)
                    costKey = "upgrade info";
                if (bar != nullptr)
                    bar->SetValue(building->GetGenerationProgress());
            }
        }
        else if (auto* snow = dynamic_cast<SuperRoadSnow*>(this); snow != nullptr && bar != nullptr)
        {
            const float total = Info->updateTime;
            // The bar shows the fraction of growth time already passed. For example, updateTime 20
            // with 5 left gives 0.75, and a zero total gives 0 rather than dividing by zero.
            bar->SetValue(total == 0.0f ? 0.0f : 1.0f - snow->growthTimeLeft / total);
        }
        BuildResourceLines(Text(profitKey), Text(costKey));
        window->shown = true;
    }
    PopUpWindow* window = Window(InfoWindow);
    // A window with fewer than three rows is left untouched.
    if (window == nullptr || window->rows.Count() < 3)
        return;

    int32_t k = 1;
    TextInfo& title = *window->rows.ItemAt(0).At(0).Get();
    const float titleHeight = ItemHeight(title);
    const float lineHeight = titleHeight + 1.0f;
    const float halfLine = RoundHalfDown(titleHeight * 0.5f);
    // A closing window keeps its rows as they are; only the growth row, bar, layout and centring
    // below still run.
    if (!window->closing)
    {
        PopUpRow& profit = window->rows.ItemAt(1);
        PopUpRow& cost = window->rows.ItemAt(2);
        const ObjectInfo& row = *Info;
        // A building in demolition mode shows its normal profit and normal costs here.
        if (building != nullptr && demolition)
        {
            PlaceOn(profit, k,
                    ShowProfitRow(*window, 1, row.foodProfit, row.woodProfit, row.stoneProfit, row.silverProfit,
                                  row.waterProfit),
                    lineHeight, halfLine, dt);
            const RowAmounts c = CostOf(row, 0);
            PlaceOn(cost, k, ShowCostRow(*window, c.units, c.food, c.wood, c.stone, c.silver, dt, c.water), lineHeight,
                    halfLine, dt);
        }
        else if (building != nullptr && building->IsBroken())
        {
            // A broken building hides its profit row but still places it so its items fade. The
            // cost row then shows normal costs on the same line.
            HideInfoRow(profit);
            PlaceInfoRow(profit, float(k) * lineHeight + halfLine, dt);
            const RowAmounts c = CostOf(row, 0);
            PlaceOn(cost, k, ShowCostRow(*window, c.units, c.food, c.wood, c.stone, c.silver, dt, c.water), lineHeight,
                    halfLine, dt);
        }
        else if (building != nullptr && profitFlag)
        {
            // A house shows the profit it has accumulated itself; a factory shows its kind's
            // profit. Both are charged collect costs.
            const ObjectInfo& gain = dynamic_cast<House*>(this) != nullptr ? OwnInfo : row;
            PlaceOn(profit, k,
                    ShowProfitRow(*window, 1, gain.foodProfit, gain.woodProfit, gain.stoneProfit, gain.silverProfit,
                                  gain.waterProfit),
                    lineHeight, halfLine, dt);
            const RowAmounts c = CostOf(row, 2);
            PlaceOn(cost, k, ShowCostRow(*window, c.units, c.food, c.wood, c.stone, c.silver, dt, c.water), lineHeight,
                    halfLine, dt);
        }
        else
        {
            PlaceOn(profit, k,
                    ShowProfitRow(*window, 1, row.foodProfit, row.woodProfit, row.stoneProfit, row.silverProfit,
                                  row.waterProfit),
                    lineHeight, halfLine, dt);
            // An intact building pays for its next upgrade, so a fully upgraded one has no cost
            // row. A non-building pays its own row's costs.
            const ObjectInfo* costRow = building != nullptr ? UpgradeInfo : &row;
            if (costRow != nullptr)
            {
                const RowAmounts c = CostOf(*costRow, 0);
                PlaceOn(cost, k, ShowCostRow(*window, c.units, c.food, c.wood, c.stone, c.silver, dt, c.water),
                        lineHeight, halfLine, dt);
            }
            else
            {
                HideInfoRow(cost);
                PlaceInfoRow(cost, float(k) * lineHeight + halfLine, dt);
            }
        }
    }
    // The growth row sits on the line after the last shown row.
    const bool growthRow = window->rows.Count() >= 4 && window->rows.ItemAt(3).Count() > 0;
    if (growthRow)
        PlaceInfoRow(window->rows.ItemAt(3), float(k) * lineHeight + halfLine, dt);
    if (bar != nullptr)
        bar->shown = bar->value > 0.0f;
    // Layout comes before centring, because centring reads the frame width; a fresh window is
    // snapped first so the width it reads is final.
    window->Layout(0.0f, 0.0f, Handle<GameObject>::FromIndex(ownHandle));
    if (dt < 0.0f)
        SnapPopUp(*window);
    for (int32_t i = 0; i < 3; ++i)
        CenterInfoRow(window->rows.ItemAt(i), *window);
    if (growthRow)
        CenterInfoRow(window->rows.ItemAt(3), *window);
}

void MapObject::ShowDemolitionInfo(float dt)
{
    if (Info == nullptr)
        return;
    // Only exactly -1.0 builds the window; any other time refreshes it.
    if (dt == -1.0f)
    {
        Handle<PopUpWindow> window = NewLevelPopUp(-99.0f);
        DemolitionWindow = window;
        BuildDemolitionLines(Text("profit info"), Text("cost info"));
        window->shown = true;
    }
    PopUpWindow* window = Window(DemolitionWindow);
    if (window == nullptr || window->rows.Count() < 3)
        return;
    if (!window->closing)
    {
        TextInfo& title = *window->rows.ItemAt(0).At(0).Get();
        const float titleHeight = ItemHeight(title);
        const float lineHeight = titleHeight + 1.0f;
        const float halfLine = RoundHalfDown(titleHeight * 0.5f);
        int32_t k = 1;
        const ObjectInfo& row = *Info;
        // The demolition window uses the demolition profit columns and set 1 (demolition) costs.
        PlaceOn(window->rows.ItemAt(1), k,
                ShowProfitRow(*window, 1, row.demolitionFoodProfit, row.demolitionWoodProfit, row.demolitionStoneProfit,
                              row.demolitionSilverProfit, row.demolitionWaterProfit),
                lineHeight, halfLine, dt);
        const RowAmounts c = CostOf(row, 1);
        PlaceOn(window->rows.ItemAt(2), k, ShowCostRow(*window, c.units, c.food, c.wood, c.stone, c.silver, dt, c.water),
                lineHeight, halfLine, dt);
    }
    window->Layout(0.0f, 0.0f, Handle<GameObject>::FromIndex(ownHandle));
    if (dt < 0.0f)
        SnapPopUp(*window);
    for (int32_t i = 0; i < 3; ++i)
        CenterInfoRow(window->rows.ItemAt(i), *window);
}

void MapObject::RemoveInfoWindow(Handle<>& window)
{
    RemoveWindow(window);
}

void MapObject::UpdateInfoWindows(float dt)
{
    const bool demolition = PanelDemolitionMode();
    // Windows open only while the object is idle or finished, clickable, hovered and reachable.
    if ((WorkTimer < 0.0f || WorkTimer == 1.0f) && hittable && hovered && reachable)
    {
        if (!demolition)
        {
            // Any refusal window showing takes precedence over the info window, which is hidden
            // meanwhile.
            const bool refused = Shown(UnusableWindow) || Shown(NoQuestWindow) || Shown(NoResourcesWindow) ||
                                 Shown(NoUpgradeResourcesWindow) || Shown(NoUpgradesWindow) || Shown(NoPathWindow) ||
                                 Shown(NoUnitsWindow);
            if (!refused)
            {
                if (InfoWindow.Slot() <= 0)
                {
                    ShowInfoWindows(-1.0f);
                }
                else if (Faded(InfoWindow))
                {
                    RemoveInfoWindow(InfoWindow);
                    ShowInfoWindows(-1.0f);
                }
                else
                {
                    ShowInfoWindows(dt);
                }
                if (PopUpWindow* window = Window(InfoWindow))
                    window->shown = true;
            }
            else if (PopUpWindow* window = Window(InfoWindow))
            {
                window->shown = false;
            }
        }
        else if (!Shown(NoDemolitionResourcesWindow) && !Shown(NoPathWindow) && !Shown(NoUnitsWindow))
        {
            // In demolition mode a faded window is not rebuilt here. It is removed at the end of
            // this call and built again on the next frame, since its field is then empty.
            ShowDemolitionInfo(DemolitionWindow.Slot() <= 0 ? -1.0f : dt);
            if (PopUpWindow* window = Window(DemolitionWindow))
                window->shown = true;
        }
    }
    if (Selection.Get() != nullptr)
        Selection->enabled = !demolition || DemolishSelectable;
    // Refusal windows are refreshed every frame, hovered or not.
    UpdateRefusalWindows(dt);
    // Faded windows are removed whether or not the object is hovered; the next hover builds a
    // fresh one.
    for (Handle<>* window : {&InfoWindow, &DemolitionWindow})
        if (Faded(*window))
            RemoveInfoWindow(*window);
}
} // namespace Game
