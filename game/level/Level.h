#pragma once

#include "game/objects/GameScreen.h"

namespace Game
{
// The in-level screen.
class Level : public GameScreen
{
public:
    Level() = default;
    ~Level() override = default;

    // While set, no earthquake starts and the bonus start sounds are skipped.
    bool quiet = false;
};
} // namespace Game
