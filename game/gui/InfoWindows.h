#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/gui/InfoManager.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The level's tip windows: one record per tip of the level metadata, updated every step and
// drawn above everything else.
class InfoWindows : public GameObject
{
public:
    InfoWindows();

    // The constructor body: reads the current level screen's zones and tips.
    void Init();

    void Update(float dt) override;
    // Last record first, so the first tip covers the others.
    void Draw(RenderQueue& queue) override;

    PoolArray<InfoManager> managers;
};
} // namespace Game

Handle<Game::InfoWindows> CreateInfoWindows();
