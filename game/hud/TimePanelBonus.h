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
};
} // namespace Game

Handle<Game::TimePanelBonus> CreateTimePanelBonus();
