#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"

#include <cstdint>

namespace Game
{
class Task;
}

// The Task creators of fixed names. Each returns a handle holding the new Task's one reference;
// handle arguments stay with the caller. Walking ones go to the target (route needed), timed ones
// have no target and no route.
Handle<Game::Task> CreateTargetTask(const Handle<>& unit, const Handle<>& target);
Handle<Game::Task> MakeCarryTask(const Handle<>& unit, const Handle<>& target);
Handle<Game::Task> MakeCarryTaskB(const Handle<>& unit, const Handle<>& target);
Handle<Game::Task> MakeRunTask(const Handle<>& unit, const Handle<>& target);
Handle<Game::Task> MakeWaterRunTask(const Handle<>& unit, const Handle<>& target);
Handle<Game::Task> MakeMoveTask(const Handle<>& unit, const Handle<>& target);
Handle<Game::Task> MakeBuildTask(const Handle<>& unit, float duration);
Handle<Game::Task> MakeDemolishTask(const Handle<>& unit, float duration);
Handle<Game::Task> MakeActionTask(const Handle<>& unit, float duration, uint8_t workFlag);
Handle<Game::Task> MakeWaterPourTaskB(const Handle<>& unit, float duration, uint8_t workFlag);
// The sprout's pour: "water_pour" with the work-speed byte set.
Handle<Game::Task> MakeWaterPourTask(const Handle<>& unit, float duration);
// A unit's walk home after the pipes' work: "moovie" to the target.
Handle<Game::Task> MakeMovieTask(const Handle<>& unit, const Handle<>& target);
