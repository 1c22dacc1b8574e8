#pragma once

#include "core/FixedArray.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/gui/Control.h"
#include "game/hud/GoalItem.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// Owns the level's goal items and its time panel: orders the items, maps goal types to them,
// shows at most three open goals in the bottom strip, counts open and complete goals and tells
// the level when every goal is complete.
class GoalsPanel : public Control
{
public:
    GoalsPanel();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // The item of the type; a type outside the table or a bad table entry throws the int 0.
    Handle<GoalItem> GetGoalItem(int32_t goalType) const;
    // Orders the items by the level's goal order (once, at level start) and places them.
    void SortItems();
    static int32_t CompareOrder(const Handle<>& a, const Handle<>& b);
    // "header | goals summary done/all: ".
    PoolWString SummaryText() const;

    // Only one of the two exists: the bonus one on a bonus level.
    Handle<> timePanel;
    Handle<> timePanelBonus;
    // The bottom strip.
    Handle<Animation> panelImage;
    Handle<Animation> experienceBand;
    Handle<Animation> experiencePanel;
    Handle<Animation> experienceStar;
    // In display order after sorting.
    HandleArray items;
    // Goal type -> index into items.
    FixedArray<int32_t> typeToIndex;
    // At the last update, among goals with a target: not complete, complete.
    int32_t openCount = 0;
    int32_t doneCount = 0;

private:
    // The time panel that exists for this level.
    Handle<GameObject> ActiveTimePanel() const;
};

// The current level's bonus flag (its metadata's bonus settings); false without a level.
bool IsBonusLevel();
} // namespace Game

Handle<Game::GoalsPanel> CreateGoalsPanel();
