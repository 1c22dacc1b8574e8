#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"

namespace Game
{
// One step of a job: what a unit does, to which target, under which name.
// So far it only keeps what its creators hand it.
class Task : public __BaseClass__
{
public:
    explicit Task(Handle<> unit);
    Task(Handle<> unit, Handle<> target);
    Task(Handle<> unit, Handle<> target, const PoolString& name);
    Task(Handle<> unit, const PoolString& name, float time, uint8_t flag);

    Handle<> unit;
    Handle<> target;
    PoolString name;
    float time = 0.0f;
    uint8_t flag = 0;
};
} // namespace Game
