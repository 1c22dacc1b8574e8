#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/gui/Control.h"
#include "game/hud/GoalType.h"
#include "game/presentation/AnimatedFloat.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/SplineEffect.h"

#include <cstdint>

namespace Game
{
// The progress of one goal type of the current level, shown in the bottom strip as a token and
// "name: count/target". Target, order and prerequisites are read from the level row on every use.
// The control's `shown` is written by the goals panel before the item's own update.
class GoalItem : public Control
{
public:
    explicit GoalItem(int32_t goalType);

    // The constructor body.
    void Init(int32_t goalType);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    int32_t GetTarget() const;
    int32_t GetOrder() const;
    // counter - baseline.
    int32_t GetProgress() const { return counter - baseline; }
    // Done, or the progress at or above the target.
    bool IsReached() const;
    // A target above 0 and every prerequisite reached (one of target 0 counts as reached).
    bool IsActive() const;
    // Every prerequisite complete; stores `done` of each item it looks at.
    bool IsUnlocked();
    // Done and the token arrived; stores `done`.
    bool IsComplete();
    // Ignored once done; caps at the target and lowers the baseline with the counter.
    void SetProgress(int32_t value);
    // Counts only while active; the first completion launches the token from the source.
    void AddProgressFrom(int32_t amount, Handle<> source);
    // From the level's main building.
    void AddProgress(int32_t amount);
    // Back to the start state (the settlement goal undone).
    void Reset();
    // The name, then ": count" and "/target" when the target is above 1.
    PoolWString BuildText() const;
    // Lays BuildText out anew in the default font.
    void UpdateText();
    // The token's arrival: books the experience and completes the goal.
    void OnTokenArrived();
    // Highlights the level objects that serve the goal.
    void ShowGoalObjects();

    int32_t goalType = 0;
    bool done = false;
    int32_t baseline = 0;
    int32_t counter = 0;
    AnimatedFloat slideX;
    AnimatedFloat fade;
    Handle<FormattedText> textObject;
    bool wasShown = false;
    PoolString textKey;
    bool tokenArrived = false;
    bool announced = false;
    Handle<Animation> tokenImage;
    // The item takes one of the shown places but no slot in the strip's row.
    bool noSlot = false;

private:
    // A prerequisite type outside the goal table (logged once per item).
    bool SkipPrerequisite(int32_t type) const;
    mutable bool badPrerequisiteLogged = false;
};
} // namespace Game

Handle<Game::GoalItem> CreateGoalItem(int32_t goalType);
// The token flying from the source to the item; it calls the item's OnTokenArrived on arrival.
Handle<Game::GoalCompletedEffect> CreateGoalCompletedEffect(Handle<> source, Handle<> item);
