/*
 * Marks the restore-settlement goal complete only when no build place is free, holds a broken
 * building or has a work timer at or above zero; any such place resets the goal instead.
 */
#include "game/level/Level.h"

#include "game/buildings/BuildPlace.h"
#include "game/hud/GoalsPanel.h"

namespace Game
{
void Level::UpdateBuildPlaceGoal()
{
    GoalsPanel* panel = CurrentGoalsPanel();
    if (panel == nullptr)
        return;
    Handle<GoalItem> item = panel->GetGoalItem(GoalRestoreSettlement);
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        auto* place = dynamic_cast<BuildPlace*>(ObjectAt(i));
        if (place != nullptr && (place->free || place->holdsBroken || place->WorkTimer >= 0.0f))
        {
            item->Reset();
            return;
        }
    }
    item->AddProgressFrom(item->GetTarget(), Handle<>(ownHandle, true));
}
} // namespace Game
