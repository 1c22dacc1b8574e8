/*
 * Frees the units of a job and creates empty job objects.
 */
#include "game/level/GlobalTask.h"

#include "game/units/ActiveObject.h"

namespace Game
{
void GlobalTask::ReleaseUnits()
{
    // Entries that are not ActiveObjects are skipped.
    for (int32_t i = 0; i < units.Count(); ++i)
        if (auto* unit = dynamic_cast<ActiveObject*>(units.ItemAt(i).Get()))
            unit->engaged = false;
}
} // namespace Game

Handle<Game::GlobalTask> CreateGlobalTask()
{
    return CreateObject<Game::GlobalTask>();
}
