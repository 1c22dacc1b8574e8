#pragma once

#include "core/Handle.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class Level;

// One tip of the level: its window waits for its trigger, slides in at the bottom right, stays
// for its delay and slides out. A value record kept in the info windows' array.
class InfoManager : public __BaseClass__
{
public:
    InfoManager() = default;
    // From the tip's metadata view.
    explicit InfoManager(Handle<> tip);
    InfoManager(const InfoManager&) = default;
    InfoManager& operator=(const InfoManager&) = default;

    // The constructor body.
    void Init(Handle<> tip);
    bool IsTriggered(Level& level);
    // The object the object conditions test: the building on a held build place, none for a free
    // place that is not enabled, else the target itself.
    Handle<> GetTarget(Level& level);
    void Draw(RenderQueue& queue);

    float delay = 0.0f;
    Handle<> tip;
    // The trigger has fired: the window is drawn from now on.
    bool shown = false;
    // The object under the tip's zone; none when no zone names the tip.
    Handle<> target;
    float shownTime = 0.0f;
    Handle<> picture;
    Handle<> plate;
    // Only its size is used: it fixes the window's anchor and slide.
    Handle<> frame;
    Handle<> text;
    float progress = 0.0f;
    bool appearing = true;
    bool finished = false;
    // Seconds since the record was made.
    float age = 0.0f;
};
} // namespace Game
