/*
 * Reads and changes the level's resource counters, which are ValueObject children of the GUI
 * panel, addressed by index. The checks compare the animation target rather than the shown value,
 * so a payment already counts before its animation ends. HasResources and HasWorkers only read;
 * PayCost lowers the counters and floats labels over the payer; AddProfit raises them.
 */
#include "game/level/Level.h"

#include "core/Color.h"
#include "core/Maths.h"
#include "core/PoolWString.h"
#include "game/app/Game.h"
#include "game/app/ObjectsInfo.h"
#include "game/buildings/DruidHut.h"
#include "game/hud/GUI.h"
#include "game/hud/ValueObject.h"
#include "game/level/GlobalTaskManager.h"
#include "game/presentation/FloatText.h"
#include "game/units/Human.h"

#include <cmath>

namespace Game
{
namespace
{
// Opaque red for the cost labels.
constexpr Color kCostColour{255, 0, 0, 255};
} // namespace

// Throws the int 0 when the panel is not a GUI, when the index is outside 0..5, or when the slot
// holds no ValueObject. Index 0 is food, then wood, stone, silver, people and water.
ValueObject& Level::Counter(int32_t index)
{
    auto* gui = dynamic_cast<GUI*>(panel.Get());
    if (gui == nullptr)
        throw 0;
    Handle<>* counters[6] = {&gui->foodCounter,   &gui->woodCounter,   &gui->stoneCounter,
                             &gui->silverCounter, &gui->peopleCounter, &gui->waterCounter};
    if (index < 0 || index >= 6)
        throw 0;
    auto* counter = dynamic_cast<ValueObject*>(counters[index]->Get());
    if (counter == nullptr)
        throw 0;
    return *counter;
}

// The target is truncated toward zero, then baseAmount is added. For example, a target of 12.7 and
// a base of 3 give 15.
int32_t Level::AvailableAmount(int32_t index)
{
    const ValueObject& counter = Counter(index);
    return int32_t(counter.amount.target) + counter.baseAmount;
}

// Retargets only when the sum really differs. A zero change leaves a running animation alone, and
// so does a change too small to move a large float.
void Level::ChangeCounter(int32_t index, float change)
{
    ValueObject& counter = Counter(index);
    const float next = counter.amount.target + change;
    if (next != counter.amount.target)
        RetargetAnimated(counter.amount, next);
}

// With no GlobalTaskManager, waiting is not allowed.
bool Level::WaitingAllowed()
{
    auto* queue = dynamic_cast<GlobalTaskManager*>(workerQueue.Get());
    return queue != nullptr && queue->nonHardcore;
}

// A null row or an invalid cost set means no; otherwise all five amounts must cover the cost.
bool Level::HasResources(const ObjectInfo* row, int32_t set)
{
    if (row == nullptr)
        return false;
    const CostSet cost = CostSetOf(*row, set);
    if (!cost.valid)
        return false;
    return AvailableAmount(FoodCounter) >= cost.food && AvailableAmount(StoneCounter) >= cost.stone &&
           AvailableAmount(SilverCounter) >= cost.silver && AvailableAmount(WoodCounter) >= cost.wood &&
           AvailableAmount(WaterCounter) >= cost.water;
}

bool Level::HasWorkers(const ObjectInfo* row, int32_t kind)
{
    if (row == nullptr)
        return false;
    // Kind 1 reads the demolition cost and kind 2 the collect cost; every other kind, 3 included,
    // reads peopleCost.
    const int32_t needed = kind == 1 ? row->demolitionPeopleCost : kind == 2 ? row->collectPeople : row->peopleCost;
    const bool waiting = WaitingAllowed();
    // Kind 3 counts huts whose druid slot is positive. A druid that is busy is counted only when
    // waiting is allowed.
    if (kind == 3)
    {
        int32_t huts = 0;
        for (int32_t i = 0; i < druidHuts.Count(); ++i)
        {
            auto* hut = dynamic_cast<DruidHut*>(druidHuts.ItemAt(i).Get());
            if (hut == nullptr || hut->druid.Slot() <= 0)
                continue;
            auto* druid = dynamic_cast<Human*>(hut->druid.Get());
            if (waiting || (druid != nullptr && !druid->busy))
                ++huts;
        }
        return huts >= needed;
    }
    // Without waiting, the available people are subtracted from the total first. For example, a
    // total of 10 with 4 available allows a need of up to 6.
    const float total = Counter(PeopleCounter).total.target;
    if (waiting)
        return float(needed) <= total;
    return float(needed) <= total - float(AvailableAmount(PeopleCounter));
}

void Level::PayCost(const ObjectInfo* row, int32_t set, Handle<> payer)
{
    if (row == nullptr)
        return;
    const CostSet cost = CostSetOf(*row, set);
    if (!cost.valid)
        return;
    // Costs become negative changes. They also serve as label values, so a cost of 30 shows -30.
    const float food = -float(cost.food);
    const float wood = -float(cost.wood);
    const float stone = -float(cost.stone);
    const float silver = -float(cost.silver);
    const float water = -float(cost.water);
    ChangeCounter(FoodCounter, food);
    ChangeCounter(StoneCounter, stone);
    ChangeCounter(SilverCounter, silver);
    ChangeCounter(WaterCounter, water);
    ChangeCounter(WoodCounter, wood);

    auto* object = dynamic_cast<GameObject*>(payer.Get());
    if (object == nullptr)
        return;
    // The font's line height plus 5, or just 5 when there is no font.
    const float lineStep =
        float((gGame != nullptr && gGame->defaultFont.Get() != nullptr) ? gGame->defaultFont->lineHeight : 0) + 5.0f;
    struct Line
    {
        float change;
        const char* icon;
    };
    // Labels stack downward in this order; silver has no icon path and uses the silver label
    // instead.
    const Line lines[5] = {{food, "data\\images\\gui\\resource_icons\\food_big"},
                           {wood, "data\\images\\gui\\resource_icons\\wood_big"},
                           {stone, "data\\images\\gui\\resource_icons\\stone_big"},
                           {water, "data\\images\\gui\\resource_icons\\water_big"},
                           {silver, nullptr}};
    float offset = 0.0f;
    for (const Line& line : lines)
    {
        // Zero changes get no label and take no space.
        if (line.change == 0.0f)
            continue;
        const PoolWString text = PoolWString::FromInt(int32_t(std::lround(line.change)));
        Handle<FloatText> label = line.icon != nullptr
                                      ? CreateResourceFloatText(text, PoolString(line.icon), kCostColour)
                                      : CreateSilverFloatText(text, kCostColour);
        // Centred horizontally on the payer, starting at its top edge.
        label->ShowAt(FloatPoint{RoundHalfDown(object->x + object->width * 0.5f), RoundHalfDown(object->y + offset)});
        offset += lineStep;
    }
}

void Level::AddProfit(const ObjectInfo* row)
{
    if (row == nullptr)
        return;
    // Negative profits add nothing.
    const auto gain = [](int32_t profit) { return profit < 0 ? 0.0f : float(profit); };
    ChangeCounter(FoodCounter, gain(row->foodProfit));
    ChangeCounter(WoodCounter, gain(row->woodProfit));
    ChangeCounter(StoneCounter, gain(row->stoneProfit));
    ChangeCounter(SilverCounter, gain(row->silverProfit));
    ChangeCounter(WaterCounter, gain(row->waterProfit));
}
} // namespace Game
