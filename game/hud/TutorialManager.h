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

    bool flag1 = true;
    bool flag2 = false;
    bool flag3 = false;
    bool flag4 = true;
    int32_t value = 0;
    Handle<> handle;
    PoolArray<Handle<>> list1;
    PoolArray<Handle<>> list2;
};
} // namespace Game

Handle<Game::TutorialManager> CreateTutorialManager();
