#pragma once
// The row helpers of a map object's pop-ups and the small creators its windows use.

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolString.h"
#include "game/gui/PopUpWindow.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/TextInfo.h"

#include <cstdint>

namespace Game
{
class FormattedText;
class InfoIcon;
class MapObject;
class ObjectInfo;
class ProgressBar;

// The amounts of a balance row's cost set (0 the cost, 1 the demolition, 2 the collect set).
struct RowAmounts
{
    int32_t units, food, wood, stone, silver, water;
};
RowAmounts CostOf(const ObjectInfo& row, int32_t set);
bool HasPositiveProfit(const ObjectInfo& row);

// The level panel's demolition mode is on.
bool PanelDemolitionMode();
// A house holding profit, or a factory with no work running: its cost is the collect set.
bool HasCollectFlag(MapObject& object);
// A new pop-up (timed unless the lifetime is -99) on the level screen.
Handle<PopUpWindow> NewLevelPopUp(float lifetime);
// Icon and number pairs for food, wood, stone, silver and water.
void AppendResourcePairs(PopUpRow& row);
// The item's picture or text height.
float PopUpItemHeight(TextInfo& item);

// A number item of the row and the icon before it: shown with the value above 0, else hidden
// with "0". An index outside the row throws the int 0.
void SetInfoRowValue(PopUpRow& row, int32_t index, int32_t value);
// Hides every item; returns the item count.
int32_t HideInfoRow(PopUpRow& row);
// Lays the shown items out from x 0, each centred on y; hidden ones fade without taking room.
void PlaceInfoRow(PopUpRow& row, float y, float dt);
// Puts the frame at its targets at once and updates the window once: it opens in place.
void SnapPopUp(PopUpWindow& window);
// Centres the shown items inside the window's frame.
void CenterInfoRow(PopUpRow& row, PopUpWindow& window);

Handle<TextInfo> CreateTextInfo(const PoolString& name, const FloatPoint& point);
Handle<TextInfo> CreateNumberTextInfo(FontRef font, const FloatPoint& point);
Handle<TextInfo> CreateSilverIconInfo(const FloatPoint& point);
Handle<TextInfo> CreatePeopleIconInfo(const FloatPoint& point);
Handle<FormattedText> CreateZeroText(FontRef font);
Handle<ProgressBar> CreateInfoProgressBar();
Handle<InfoIcon> CreateYesIcon();
} // namespace Game
