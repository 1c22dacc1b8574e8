#include "game/level/Task.h"

namespace Game
{
Task::Task(Handle<> unit)
{
    Init(unit);
}

Task::Task(Handle<> unit, Handle<> target)
{
    InitWithTarget(unit, target);
}

Task::Task(Handle<> unit, Handle<> target, const PoolString& name)
{
    InitNamedWithTarget(unit, target, name);
}

Task::Task(Handle<> unit, const PoolString& name, uint8_t flag, float time)
{
    InitNamed(unit, name, flag, time);
}

void Task::Init(Handle<> unit)
{
    this->unit = unit;
    workPoint = -1;
    step = -1;
}

void Task::InitWithTarget(Handle<> unit, Handle<> target)
{
    Init(unit);
    this->target = target;
}

void Task::InitNamedWithTarget(Handle<> unit, Handle<> target, const PoolString& name)
{
    InitWithTarget(unit, target);
    this->name = name;
}

void Task::InitNamed(Handle<> unit, const PoolString& name, uint8_t flag, float time)
{
    Init(unit);
    this->name = name;
    this->flag = flag;
    this->time = time;
}
} // namespace Game
