#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// One wisp of a group.
class Wisp : public GameObject
{
public:
    Wisp(Handle<> group, int32_t mode);

    // The constructor body.
    void Init(Handle<> group, int32_t mode);

    Handle<> handle1;
    Handle<> handle2;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
};
} // namespace Game

Handle<Game::Wisp> CreateWisp(const Handle<>& group, int32_t mode);
