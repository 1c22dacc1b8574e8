/*
 * Named constructors for the unit tasks. Walking tasks carry a target and a name, so they are
 * flagged to plan a route. Timed tasks carry a name, a work flag and a duration but no target, so
 * no route is planned for them.
 */
#include "game/level/TaskCreators.h"

#include "game/level/Task.h"

namespace
{
// Runs InitNamedWithTarget, which sets needsRoute.
Handle<Game::Task> Walking(const Handle<>& unit, const Handle<>& target, const char* name)
{
    return CreateObject<Game::Task>(unit, target, PoolString(name));
}

// Runs InitNamed, so the task keeps no target.
Handle<Game::Task> Timed(const Handle<>& unit, const char* name, float duration, uint8_t workFlag)
{
    return CreateObject<Game::Task>(unit, PoolString(name), workFlag, duration);
}
} // namespace

Handle<Game::Task> CreateTargetTask(const Handle<>& unit, const Handle<>& target)
{
    // An unnamed task that still plans a route to its target.
    return CreateObject<Game::Task>(unit, target);
}

Handle<Game::Task> MakeCarryTask(const Handle<>& unit, const Handle<>& target)
{
    return Walking(unit, target, "carry");
}

// Builds the same task as MakeCarryTask.
Handle<Game::Task> MakeCarryTaskB(const Handle<>& unit, const Handle<>& target)
{
    return Walking(unit, target, "carry");
}

Handle<Game::Task> MakeRunTask(const Handle<>& unit, const Handle<>& target)
{
    return Walking(unit, target, "run");
}

Handle<Game::Task> MakeWaterRunTask(const Handle<>& unit, const Handle<>& target)
{
    return Walking(unit, target, "water_run");
}

Handle<Game::Task> MakeMoveTask(const Handle<>& unit, const Handle<>& target)
{
    return Walking(unit, target, "move");
}

Handle<Game::Task> MakeBuildTask(const Handle<>& unit, float duration)
{
    // Build and demolish steps always get the bonus-speed byte.
    return Timed(unit, "build", duration, 1);
}

Handle<Game::Task> MakeDemolishTask(const Handle<>& unit, float duration)
{
    return Timed(unit, "demolish", duration, 1);
}

Handle<Game::Task> MakeActionTask(const Handle<>& unit, float duration, uint8_t workFlag)
{
    return Timed(unit, "action", duration, workFlag);
}

Handle<Game::Task> MakeWaterPourTaskB(const Handle<>& unit, float duration, uint8_t workFlag)
{
    return Timed(unit, "water_pour", duration, workFlag);
}

Handle<Game::Task> MakeWaterPourTask(const Handle<>& unit, float duration)
{
    return Timed(unit, "water_pour", duration, 1);
}

Handle<Game::Task> MakeMovieTask(const Handle<>& unit, const Handle<>& target)
{
    return Walking(unit, target, "moovie");
}
