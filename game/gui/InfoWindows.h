#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/gui/InfoManager.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The info windows of the level's info zones.
class InfoWindows : public GameObject
{
public:
    InfoWindows();

    // The constructor body.
    void Init();

    PoolArray<InfoManager> managers;
};
} // namespace Game

Handle<Game::InfoWindows> CreateInfoWindows();
