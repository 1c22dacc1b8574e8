#include "game/level/Task.h"

namespace Game
{
Task::Task(Handle<> unit) : unit(unit) {}

Task::Task(Handle<> unit, Handle<> target) : unit(unit), target(target) {}

Task::Task(Handle<> unit, Handle<> target, const PoolString& name) : unit(unit), target(target), name(name) {}

Task::Task(Handle<> unit, const PoolString& name, float time, uint8_t flag)
    : unit(unit), name(name), time(time), flag(flag)
{
}
} // namespace Game
