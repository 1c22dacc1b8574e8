#pragma once

#include "core/Handle.h"
#include "game/hud/TimeBand.h"

#include <cstdint>

namespace Game
{
// The time band of a bonus level: the time left to play, with returned time and ice; no stars.
class TimePanelBonus : public TimeBand
{
public:
    TimePanelBonus();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    void Freeze();
    // Not relax, or a level numbered above 40.
    static bool IsShown();
    // Row 0 the mode (relax named too), row 1 "time bar level bonus execute" and the time left.
    void BuildTipTexts(PopUpWindow& window) override;

protected:
    // The time left, hidden once it has run out.
    void UpdateTipRows(PopUpWindow& window, bool snap) override;
};
} // namespace Game

Handle<Game::TimePanelBonus> CreateTimePanelBonus();
