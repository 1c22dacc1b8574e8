/*
 * Drives a gatherable food source through full, gathered and refilling states. StartAction queues
 * a gather job: its progress callback drains fullness and rewinds the refill clock, and its done
 * callback empties the source, credits the worker and marks a refill pending. Each Update counts
 * the clock down, and only a source at exactly full fullness is selectable, glows and takes
 * clicks. The first full frame after a gathering also deselects the source. Draw layers the base
 * image, the full image faded by fullness, and a snow overlay, and two free helpers add and remove
 * a source's shadow on a screen.
 */
#include "game/buildings/FoodSource.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/level/GlobalTask.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/level/ObjectSelection.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"
#include "game/level/Level.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <cmath>

namespace Game
{
FoodSource::FoodSource()
{
    Init();
}

void FoodSource::Init()
{
    WorkIcon = ImageOrBlank("data\\images\\gui\\icons\\grab_load");
    WorkIconAnchorX = 0.5f;
    WorkIconAnchorY = 0.2f;
    fullness = 1.0f;
    refillTimer = 0.0f;
    refillPending = false;
}

void FoodSource::SetRow(const char* rowKey, const char* infoKey)
{
    // Without a game the row is null, which later skips the worker's resource display and leaves
    // the refill time at zero.
    Info = gGame != nullptr ? gGame->objects.FindRow(rowKey) : nullptr;
    InfoKey = PoolString(infoKey);
}

void FoodSource::StartEmpty(float refill)
{
    // The timer begins at the given seconds but fullness rises only over its last second, so
    // StartEmpty(5) stays fully empty for 4 s.
    fullness = 0.0f;
    refillPending = true;
    refillTimer = refill;
}

uint8_t FoodSource::FullAlpha(float value)
{
    // Below full the square root lifts low fullness, e.g. 0.25 gives 0.5 and so an alpha of 127;
    // at 1 and above the square is used and the clamp caps it at 255.
    const float level = value < 1.0f ? std::sqrt(std::max(value, 0.0f)) : value * value;
    return uint8_t(std::clamp(level, 0.0f, 1.0f) * 255.0f);
}

void FoodSource::StartAction()
{
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    // No arrival callback; progress and completion reach this source through its own handle.
    QueueGatherJob(*this, Info, &MakeTask2,
                   {Callback(), MakeCallback<FoodSource, &FoodSource::OnWorkProgress>(self),
                    MakeCallback<FoodSource, &FoodSource::OnWorkDone>(self)});
}

void FoodSource::OnWorkProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    // Fullness drains with the step, and each progress callback rewinds the refill clock to the
    // row's full period, so the countdown effectively starts after the last progress report.
    const float progress = StepProgress(*step);
    WorkTimer = progress;
    fullness = 1.0f - progress;
    refillTimer = Info != nullptr ? Info->updateTime : 0.0f;
}

void FoodSource::OnWorkDone(Handle<> task)
{
    // A negative work timer marks no work in progress.
    WorkTimer = -1.0f;
    fullness = 0.0f;
    const Handle<> worker = WorkerOfStep(task);
    if (auto* unit = dynamic_cast<Human*>(worker.Get()); unit != nullptr && Info != nullptr)
        unit->ShowResourceGain(*Info, Handle<>::FromIndex(ownHandle), true);
    AddExperience("action_gather_food");
    // Update clears this once the clock has refilled the source.
    refillPending = true;
}

void FoodSource::AdvanceRefill(float dt)
{
    refillTimer -= dt;
    // With the timer at zero this writes fullness 1 every frame, so fullness stays below 1 only
    // while the clock is positive; e.g. 0.3 s left gives 0.7.
    if (refillTimer < 1.0f)
    {
        refillTimer = std::max(refillTimer, 0.0f);
        fullness = 1.0f - refillTimer;
    }
}

void FoodSource::Update(float dt)
{
    MapObject::Update(dt);
    AdvanceRefill(dt);
    // The exact comparison holds because AdvanceRefill writes 1 - 0 once the clamped timer reaches
    // zero.
    const bool full = fullness == 1.0f;
    if (Selection.Get() != nullptr)
        Selection->enabled = full;
    glowOnHover = full;
    NormalSelectable = full;
    // Deselects the source once per refill, on its first full frame.
    if (full && refillPending)
    {
        SetSelected(false);
        refillPending = false;
    }
}

void FoodSource::UpdateBounds()
{
    SetBoundsFromImage(*this, baseImage.Get());
}

void FoodSource::Draw(RenderQueue& queue)
{
    // The placement record's coordinates take precedence over the object's own position.
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                              : FloatPoint(x, y);
    const Color white{{255, 255, 255, 255}};
    if (Animation* base = baseImage.Get())
    {
        base->UpdateFrame();
        base->Draw(queue, at, white);
    }
    // At zero fullness the full image is skipped, leaving the bare base.
    if (fullness != 0.0f && fullImage.Get() != nullptr)
    {
        // The queue's tint carries the screen's fade on top.
        Color colour = white;
        colour.bytes[3] = FullAlpha(fullness);
        fullImage->UpdateFrame();
        fullImage->Draw(queue, at, colour);
    }
    // Snow needs both the overlay image and a placement record with its snow flag set.
    if (overlayImage.Get() != nullptr && placementRecord != nullptr && placementRecord->snow)
        overlayImage->Draw(queue, at, white);
}

Handle<> MakeSourceShadow(const Handle<>& screen, const char* image, GameObjectEditor& anchor)
{
    // The shadow is still returned when the screen is not a GameScreen, but it is then put on no
    // screen.
    Handle<AnimationObject> shadow = MakeShadowObject(image, anchor);
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner != nullptr && shadow.Get() != nullptr)
        owner->AddObject(shadow);
    return shadow;
}

void RemoveSourceShadow(const Handle<>& screen, const Handle<>& shadow)
{
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    // Checking membership first makes removing a shadow that was never added, or is already gone,
    // do nothing.
    if (owner != nullptr && owner->objects.IndexOf(shadow) >= 0)
        owner->RemoveObject(shadow);
}
} // namespace Game
