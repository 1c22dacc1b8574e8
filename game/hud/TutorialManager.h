#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// Shows a level's tutorial tips in turn.
class TutorialManager : public GameObject
{
public:
    TutorialManager();

    // A shown tip is open, and it still wants to be on screen.
    bool IsTipOpen() const;

    // The current item has not yet reported ready.
    bool waiting = true;
    // The current item has been shown: its tip is open.
    bool shown = false;
    bool advance = false;
    // Readiness checks run; cleared for good when the level is won.
    bool enabled = true;
    // Seconds left before a ready item may show.
    float delay = 0.0f;
    // The current tip item.
    Handle<> current;
    // The level's tutorial tips still to show, the front first.
    PoolArray<Handle<>> queue;
    PoolArray<Handle<>> zones;
};
} // namespace Game

Handle<Game::TutorialManager> CreateTutorialManager();
