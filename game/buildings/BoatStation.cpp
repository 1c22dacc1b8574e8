/*
 * A repairable boat station on the map. It starts broken and blocking, and a job of workers
 * repairs it. Init picks one of three looks from the editor's variant and loads that look's images
 * and a dust effect. StartAction queues the job, and only the first worker's build task carries
 * the start, progress and end callbacks. Progress is stored in repaired, which Draw uses as the
 * alpha of the ready image and, inverted, of the broken layers. OnRepaired unblocks the station,
 * adds progress to the linked goal and refreshes the map.
 */
#include "game/buildings/BoatStation.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/GlobalTask.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
void DrawFaded(const Handle<>& image, RenderQueue& queue, FloatPoint at, float alpha)
{
    auto* animation = dynamic_cast<Animation*>(image.Get());
    if (animation == nullptr)
        return;
    animation->UpdateFrame();
    animation->Draw(queue, at, Color{{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)}});
}
} // namespace

BoatStation::BoatStation(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void BoatStation::Init(ObjectEditor* editor)
{
    editorRecord = editor;
    // Without an editor, the station uses variant 1.
    const int32_t variant = editor != nullptr ? editor->variant : 1;
    // Variants past the table look like variant 1.
    const int32_t look = variant == 0 || variant == 2 ? variant : 1;
    const std::string folder =
        std::string("data\\images\\objects\\buildings\\boatStation\\") + (look == 2 ? "se\\" : "sw\\");
    const auto image = [&folder](const char* file) { return ImageOrBlank((folder + file).c_str()); };
    // Look 1 has three broken layers (station, boat_1 and fence); the other looks have two.
    brokenImages.Append(image("broken_station"));
    brokenImages.Append(image(look == 1 ? "boat_1" : "boat_0"));
    if (look == 1)
        brokenImages.Append(image("fence"));
    brokenSnowImage = image(look == 0 ? "snow_broken_0" : look == 1 ? "snow_broken_1" : "snow_broken");
    readyImage = image("ready_station");
    snowImage = image("snow");
    const char* dustRecord = look == 0   ? "Objects\\BoatStation_sw_0\\dust"
                             : look == 1 ? "Objects\\BoatStation_sw_1\\dust"
                                         : "Objects\\BoatStation_se_0\\dust";
    dust = MakeParticlesObject("data\\particles\\build_dust.pyro", GetGameObjectEditor(PoolString(dustRecord)), 1);
    InfoKey = PoolString("boat station info");
    // Without a game object Info stays null, and StartAction then gives each build a duration of
    // 0.
    Info = gGame != nullptr ? gGame->objects.FindRow("boat station") : nullptr;
    goalLink = LevelGoalItem(81);
    if (Selection.Get() != nullptr)
        Selection->big = true;
    repaired = 0.0f;
    snowFade = 0.0f;
    blocking = true;
    footprintState = 0;
    // The map is refreshed after blocking and footprintState are set up.
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void BoatStation::Update(float dt)
{
    auto* goal = dynamic_cast<GoalItem*>(goalLink.Get());
    // The station is selectable only while nothing is repaired yet and while its goal exists, is
    // unlocked and is not complete.
    NormalSelectable = repaired == 0.0f && goal != nullptr && goal->IsUnlocked() && !goal->IsComplete();
    MapObject::Update(dt);
    // The dust is kept at the centre of the station.
    if (dust.Get() != nullptr)
    {
        dust->offsetX = x + width * 0.5f;
        dust->offsetY = y + height * 0.5f;
    }
    // snowFade grows by dt/10 per update; for example, dt 0.5 adds 0.05. OnRepaired resets it to
    // 0, so the snow on the ready station fades in gradually.
    snowFade = std::clamp(snowFade + dt / 10.0f, 0.0f, 1.0f);
}

void BoatStation::UpdateBounds()
{
    // Bounds come from the ready image whether or not the station is repaired.
    SetBoundsFromImage(*this, readyImage.Get());
}

void BoatStation::StartAction()
{
    Handle<GlobalTask> job = BeginObjectJob(*this, Info);
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    const float duration = Info != nullptr ? Info->timeCost : 0.0f;
    // One unit is made per worker the job needs, and every build lasts the timeCost of Info.
    for (int32_t c = 0; c < job->unitsNeeded; ++c)
    {
        Handle<Task> build = MakeBuildTask(Handle<>(), duration);
        build->target = self;
        // Only the first worker's task carries the callbacks, so start, progress and end each fire
        // once per repair.
        if (c == 0)
        {
            build->onStart = MakeCallback<BoatStation, &BoatStation::OnWorkersArrived>(self);
            build->onProgress = MakeCallback<BoatStation, &BoatStation::OnRepairProgress>(self);
            build->onEnd = MakeCallback<BoatStation, &BoatStation::OnRepaired>(self);
        }
        float linger = 0.0f;
        if (c > 0)
        {
            // The workers leave the station one after the other.
            const float r = float(RandomStep() >> 16) / 65535.0f;
            linger = float(c) + 0.5f * r;
        }
        // Each unit's steps are the task on the station, then its build, then an idle that lasts
        // its linger time.
        AddUnitSteps(*job.Get(), MakeTask2(Handle<>(), self),
                     {build, MakeNamedTask(Handle<>(), PoolString("idle"), linger)});
    }
    QueueObjectJob(job);
}

void BoatStation::OnWorkersArrived(Handle<>)
{
    // Once work starts, the station no longer selects or glows. The dust is put on layer 100 and
    // started.
    NormalSelectable = false;
    glowOnHover = false;
    if (dust.Get() != nullptr)
    {
        dust->layer = 100;
        dust->Start(0.0f);
    }
}

void BoatStation::OnRepairProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    // WorkTimer and repaired both take the step's progress, and Draw cross-fades by repaired.
    WorkTimer = repaired = StepProgress(*step);
}

void BoatStation::OnRepaired(Handle<>)
{
    // snowFade restarts at 0 so that the snow on the ready station fades in.
    WorkTimer = -1.0f;
    repaired = 1.0f;
    snowFade = 0.0f;
    // Only dust that has been started is stopped.
    if (dust.Get() != nullptr && dust->started)
        dust->Stop(true);
    blocking = false;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
    footprintState = 1;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void BoatStation::Draw(RenderQueue& queue)
{
    // A placement record's integer position takes precedence over the object's own x and y.
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    for (int32_t i = 0; i < brokenImages.Count(); ++i)
        DrawFaded(brokenImages.ItemAt(i), queue, at, 1.0f - repaired);
    DrawFaded(readyImage, queue, at, repaired);
    // The snow layers are drawn only for placements marked with snow.
    if (placementRecord == nullptr || !placementRecord->snow)
        return;
    // The broken snow stays fully shown until the repair is complete, and after that the ready
    // snow fades in with snowFade.
    if (repaired < 1.0f)
        DrawFaded(brokenSnowImage, queue, at, 1.0f);
    else
        DrawFaded(snowImage, queue, at, snowFade);
}
} // namespace Game

Handle<Game::BoatStation> CreateBoatStation(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::BoatStation>(editorRecord);
}
