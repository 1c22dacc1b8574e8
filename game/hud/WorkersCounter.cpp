/*
 * Draws the main building's worker strip. Init loads the busy and free icons and sets a 100-by-20
 * box. Draw counts the main building's workers on each call, lays one busy icon per worker along
 * the strip and puts the free icon over the first so many of them.
 */
#include "game/hud/WorkersCounter.h"

#include "engine/app/MissingFile.h"
#include "engine/app/Log.h"

#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/ControlDraw.h"
#include "game/level/Level.h"
#include "game/objects/GameShortcuts.h"
#include "game/units/Human.h"

#include <algorithm>
#include <utility>

namespace Game
{
WorkersCounter::WorkersCounter()
{
    Init();
}

void WorkersCounter::Init()
{
    // The object's kind record is its own member.
    editorRecord = &record;
    // A missing picture leaves the strip without it (one log line) rather than failing the main
    // building that owns the strip.
    for (const auto& [icon, name] : {std::pair{&busyIcon, "data\\images\\gui\\resource_icons\\worker_busy"},
                                     std::pair{&freeIcon, "data\\images\\gui\\resource_icons\\worker_free"}})
    {
        try
        {
            *icon = MakeAnimation(name);
        }
        catch (int)
        {
            ForgetToleratedFailure();
            appLogMissingFile("Workers strip picture", name);
        }
    }
    x = 0.0f;
    y = 0.0f;
    width = 100.0f;
    height = 20.0f;
}

void WorkersCounter::Draw(RenderQueue& queue)
{
    auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    auto* home = level != nullptr ? dynamic_cast<MainBuilding*>(level->mainBuilding.Get()) : nullptr;
    if (home == nullptr)
        return;
    const int32_t count = home->workers.Count();
    if (count == 0)
        return;
    // Free means a Human that is neither busy nor outside; entries that are not Humans count as
    // busy.
    int32_t free = 0;
    for (int32_t i = 0; i < count; ++i)
        if (const auto* worker = dynamic_cast<const Human*>(home->workers.At(i).Get());
            worker != nullptr && !worker->busy && !worker->outside)
            ++free;
    // Spacing is 100 divided by the count, capped at the icon width and raised to at least 10.
    // Four workers with a 30-wide icon step 25; 12 workers give 8, raised to 10, so the strip runs
    // to 120.
    int32_t step = 100 / count;
    const auto iconWidth = int32_t(FrameW(busyIcon));
    if (step > iconWidth)
        step = iconWidth;
    step = std::max(step, 10);
    for (int32_t i = 0; i < count; ++i)
    {
        const FloatPoint at{x + float(i * step), y};
        if (busyIcon.Get() != nullptr)
            busyIcon->Draw(queue, at, kWhite);
        // Free icons go on the first positions, not over the free workers' own places.
        if (i < free && freeIcon.Get() != nullptr)
            freeIcon->Draw(queue, at, kWhite);
    }
}
} // namespace Game

Handle<Game::WorkersCounter> CreateWorkersCounter()
{
    return CreateObject<Game::WorkersCounter>();
}
