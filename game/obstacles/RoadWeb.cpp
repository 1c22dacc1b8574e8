/*
 * Builds a spider's web from the editor record's variant. It picks the small or big info row, the
 * whole and torn pictures, and a goal link of kGoalType. Update eases fade between 0.5 and 1 by
 * whether the web is enabled, and passes a pending goal point once the goal is active. Draw
 * crossfades the whole picture into the torn one by the square roots of removal, scaled by fade.
 * OnWorkDone moves the finished web to layer -2.
 */
#include "game/obstacles/RoadWeb.h"

#include "core/Color.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectJob.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <cmath>

namespace Game
{
const RoadWeb::WebLook RoadWeb::kLooks[kVariants] = {
    {"Objects\\web_36_0", "data\\images\\Web\\web36_0", "data\\images\\Web\\web36_0_null"},
    {"Objects\\web_36_1", "data\\images\\Web\\web36_1", "data\\images\\Web\\web36_1_null"},
    {"Objects\\web_37_0", "data\\images\\Web\\web37_0", "data\\images\\Web\\web37_0_null"},
    {"Objects\\web_37_1", "data\\images\\Web\\web37_1", "data\\images\\Web\\web37_1_null"},
    {"Objects\\web_37_2", "data\\images\\Web\\web37_2", "data\\images\\Web\\web37_2_null"},
    {"Objects\\web_37_3", "data\\images\\Web\\web37_3", "data\\images\\Web\\web37_3_null"},
    {"Objects\\web_37_4", "data\\images\\Web\\web37_4", "data\\images\\Web\\web37_4_null"},
    {"Objects\\bigweb_36_0", "data\\images\\Web\\bigweb36_0", "data\\images\\Web\\bigweb36_0_null"},
    {"Objects\\bigweb_37_0", "data\\images\\Web\\bigweb37_0", "data\\images\\Web\\bigweb37_0_null"},
    {"Objects\\bigweb_39_0", "data\\images\\Web\\bigweb39_0", "data\\images\\Web\\bigweb39_0_null"},
};

RoadWeb::RoadWeb(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RoadWeb::Init(ObjectEditor* editorRecord)
{
    const int32_t variant = editorRecord != nullptr ? editorRecord->variant : -1;
    // Variants 7 to 9 are big webs; a negative variant counts as small.
    const bool big = variant >= kFirstBig;
    // The row and key are set before the range check, so even an inert web carries them: -1 gives
    // "road web".
    Info = gGame != nullptr ? gGame->objects.FindRow(big ? "big road web" : "road web") : nullptr;
    InfoKey = PoolString(big ? "big road web info" : "road web info");
    if (variant < 0 || variant >= kVariants)
    {
        MakeInert("road web", editorRecord != nullptr ? editorRecord->name.CStr() : "", variant);
        return;
    }
    image = ImageOrBlank(kLooks[variant].whole);
    tornImage = ImageOrBlank(kLooks[variant].torn);
    // Only webs with a valid variant get a goal link.
    goalLink = LevelGoalItem(kGoalType);
}

void RoadWeb::Update(float dt)
{
    // This calls MapObject's Update directly, so RoadObstacle's Update override does not run for
    // webs.
    MapObject::Update(dt);
    // For example, an enabled web at fade 0.5 with dt 0.1 reaches 0.6. A disabled web falls to 0.5
    // and stays there, which leaves it half seen.
    fade = std::clamp(fade + (enabled ? dt : -dt), 0.5f, 1.0f);
    // A web cleared before its goal was active counts once the goal is; the torn web stays.
    if (goalPending)
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()); goal != nullptr && goal->IsActive())
        {
            // Cleared together with goalLink below, so the progress is added only once.
            goalPending = false;
            goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
            goalLink = Handle<>();
        }
    // Hover and selection need the web to be enabled and untouched; any work progress turns them
    // off.
    glowOnHover = NormalSelectable = enabled && removal == 0.0f;
}

void RoadWeb::Draw(RenderQueue& queue)
{
    // Without a placement record nothing is drawn.
    if (placementRecord == nullptr)
        return;
    const Color white{{255, 255, 255, 255}};
    // Both pictures are drawn at the placement record's position rather than at x and y.
    const FloatPoint at{float(placementRecord->x), float(placementRecord->y)};
    // Unclamped: the torn web of a step without duration (removal -1) gets the root of -1, drawn as 0.
    if (auto* whole = dynamic_cast<Animation*>(image.Get()))
        whole->Draw(queue, at, Color::WithAlpha(white, std::sqrt(1.0f - removal) * fade));
    if (auto* torn = dynamic_cast<Animation*>(tornImage.Get()))
        torn->Draw(queue, at, Color::WithAlpha(white, std::sqrt(removal) * fade));
}

void RoadWeb::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void RoadWeb::OnWorkDone(Handle<> task)
{
    RoadObstacle::OnWorkDone(task);
    // Set after the base handler runs.
    layer = -2;
}
} // namespace Game

Handle<Game::RoadWeb> CreateRoadWeb(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadWeb>(editorRecord);
}
