// What the level does for a refused order and for the demolition mode: the reply for the most
// missing resource, the blinking producers, and the marks on what can be demolished.
#include "game/app/ObjectsInfo.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/types/Editor.h"

#include <algorithm>

namespace Game
{
namespace
{
// A null editor record gives false; otherwise the kind's name is compared with "main building".
bool IsMainBuildingKind(const MapObject& object)
{
    return object.editorRecord != nullptr && PoolString::Equals(object.editorRecord->name, PoolString("main building"));
}

// The walk map's objects whose reachable flag it keeps.
template <class Visit> void ForEachTracked(Level& level, Visit&& visit)
{
    // When the level's map is not a LevelMap, nothing is visited.
    auto* map = dynamic_cast<LevelMap*>(level.levelMap.Get());
    if (map == nullptr)
        return;
    for (int32_t i = 0; i < map->trackedObjects.Count(); ++i)
        if (auto* object = dynamic_cast<MapObject*>(map->trackedObjects.At(i).Get()))
            visit(*object);
}
} // namespace

// Plays the reply for the resource that is short by the most.
void Level::PlayMissingResourceSound(int32_t food, int32_t wood, int32_t stone, int32_t silver, Handle<> object,
                                     int32_t water)
{
    auto* target = dynamic_cast<MapObject*>(object.Get());
    if (target == nullptr)
        return;
    // max_element returns the first largest entry, so ties go to the earlier slot. With food 3 and
    // wood 3 the reply is no_food, and with all five at zero it is no_water.
    const int32_t shortfalls[5] = {water, food, wood, stone, silver};
    static const char* const kNames[5] = {"no_water", "no_food", "no_wood", "no_stone", "no_silver"};
    ChannelRef* const slots[5] = {&target->NoWaterVoice, &target->NoFoodVoice, &target->NoWoodVoice,
                                  &target->NoStoneVoice, &target->NoSilverVoice};
    const int32_t k = int32_t(std::max_element(std::begin(shortfalls), std::end(shortfalls)) - std::begin(shortfalls));
    MapObject::SayReply(kNames[k], *slots[k]);
}

void Level::HighlightProducers(bool food, bool wood, bool stone, bool silver, bool water)
{
    ForEachTracked(*this, [&](MapObject& object) {
        // The touch rectangle is used only when both of its sides are set.
        FloatRect rect{object.x, object.y, object.width, object.height};
        if (const ObjectEditor* kind = object.editorRecord; kind != nullptr && kind->touchWidth != 0.0f &&
                                                             kind->touchHeight != 0.0f)
            rect = {object.x + kind->touchX, object.y + kind->touchY, kind->touchWidth, kind->touchHeight};
        // The object must be reachable, lie strictly inside the 1024 x 768 screen, not be the main
        // building and have an info row. The negated comparisons also reject NaN coordinates.
        if (!object.reachable || !(rect.x > 0.0f) || !(rect.x + rect.width < 1024.0f) || !(rect.y > 0.0f) ||
            !(rect.y + rect.height < 768.0f) || IsMainBuildingKind(object) || object.Info == nullptr)
            return;
        const ObjectInfo& row = *object.Info;
        // Any requested resource with a positive profit is enough.
        if ((food && row.foodProfit > 0) || (wood && row.woodProfit > 0) || (stone && row.stoneProfit > 0) ||
            (silver && row.silverProfit > 0) || (water && row.waterProfit > 0))
            object.SetSelected(false);
    });
}

void Level::ShowDemolishable()
{
    ForEachTracked(*this, [](MapObject& object) {
        if (object.reachable && object.DemolishSelectable && !IsMainBuildingKind(object))
            object.SetSelected(false);
    });
}

// Every tracked object with BlinkA above zero gets a blink count of 99 and BlinkUpA cleared,
// whether or not it is reachable.
void Level::HideDemolishable()
{
    ForEachTracked(*this, [](MapObject& object) {
        if (object.BlinkA > 0.0f)
        {
            object.BlinkCountA = 99;
            object.BlinkUpA = false;
        }
    });
}
} // namespace Game
