/*
 * Builds one tip record for each tip of the current level and drives them. Init first collects
 * each zone's order and covered object, then gives each tip the object of the first zone whose
 * order equals the tip's index. Update ages every record and moves it through waiting, appearing,
 * staying and finished. Draw passes each record to its own Draw.
 */
#include "game/gui/InfoWindows.h"

#include "game/app/Game.h"
#include "game/gui/InfoZone.h"
#include "game/level/Level.h"
#include "game/metadata/views/LevelViews.h"

namespace Game
{
InfoWindows::InfoWindows()
{
    Init();
}

void InfoWindows::Init()
{
    layer = 10000009;
    Level* level = CurrentLevel();
    // Without a level or its metadata view the list stays empty, so Update and Draw do nothing.
    if (level == nullptr)
        return;
    PoolArray<int32_t> orders;
    PoolArray<Handle<>> covered;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* zone = dynamic_cast<InfoZone*>(level->ObjectAt(i)))
        {
            // Each zone looks up its covered object here, so the link reflects the objects present
            // when the windows are built.
            zone->FindCoveredObject();
            orders.Append(zone->order);
            covered.Append(zone->coveredObject);
        }
    auto* view = dynamic_cast<Metadata::Level*>(level->metadata.Get());
    if (view == nullptr)
        return;
    for (int32_t i = 0; i < view->native->InfoWindow.Count(); ++i)
    {
        InfoManager record(view->GetInfoWindowTip(i));
        // The first zone naming the tip wins.
        for (int32_t z = 0; z < orders.Count(); ++z)
            if (orders.At(z) == i)
            {
                record.target = covered.ItemAt(z);
                break;
            }
        managers.Append(record);
    }
}

void InfoWindows::Update(float dt)
{
    Level* level = CurrentLevel();
    for (int32_t i = 0; i < managers.Count(); ++i)
    {
        InfoManager& m = managers.ItemAt(i);
        m.age += dt;
        if (m.finished)
            continue;
        if (!m.shown)
        {
            if (level != nullptr && m.IsTriggered(*level))
                m.shown = true;
            continue;
        }
        if (m.appearing)
        {
            // While appearing, progress grows by dt and then by 3 percent: from 1.0 with dt 0.1 it
            // becomes 1.133. Once the sum passes 2 it is kept unscaled and the phase ends.
            const float v = m.progress + dt;
            if (v > 2.0f)
            {
                m.appearing = false;
                m.progress = v;
            }
            else
                m.progress = v * 1.03f;
        }
        else
        {
            // While staying, shownTime counts up. Past delay, progress starts again from 0 at 1.5
            // per second, and one second after delay the record finishes at about progress 1.5.
            m.shownTime += dt;
            if (m.shownTime > m.delay)
                m.progress = (m.shownTime - m.delay) * 1.5f;
            if (m.shownTime > m.delay + 1.0f)
                m.finished = true;
        }
    }
}

void InfoWindows::Draw(RenderQueue& queue)
{
    for (int32_t i = managers.Count() - 1; i >= 0; --i)
        managers.ItemAt(i).Draw(queue);
}
} // namespace Game

Handle<Game::InfoWindows> CreateInfoWindows()
{
    return CreateObject<Game::InfoWindows>();
}
