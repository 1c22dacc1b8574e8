/*
 * Puts a corrupted wheat field on the map that druids heal with one cast job. Init picks the
 * corrupted image by editor variant and leaves the field unselectable. Update lets the player
 * select it only while its level goal is unlocked and unfinished. StartAction builds and queues
 * the cast job, and the first step's callbacks report start, progress and end. The restored value
 * follows that progress, so Draw cross-fades the corrupted image into the healed field, and the
 * end credits the goal once and drops the link.
 */
#include "game/buildings/WheatField.h"

#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/GlobalTask.h"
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
void DrawFaded(const Handle<Animation>& image, RenderQueue& queue, FloatPoint at, float alpha)
{
    if (image.Get() == nullptr)
        return;
    image->UpdateFrame();
    // Alpha is clamped to 0..1 and scaled to a byte; for example, 0.5 gives 127.
    image->Draw(queue, at, Color{{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)}});
}
} // namespace

WheatField::WheatField(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void WheatField::Init(ObjectEditor* editor)
{
    editorRecord = editor;
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    // Only variants 0 to 2 get an image. Other variants, and a null editor, leave corruptedImage
    // empty, and DrawFaded then skips it.
    if (variant >= 0 && variant <= 2)
        corruptedImage =
            ImageOrBlank(("data\\images\\wheatFields\\corrupted_field_" + std::to_string(variant)).c_str());
    fieldImage = ImageOrBlank("data\\images\\wheatFields\\field");
    Info = gGame != nullptr ? gGame->objects.FindRow("wheat field") : nullptr;
    InfoKey = PoolString("corrupted wheat field");
    if (Selection.Get() != nullptr)
        Selection->big = true;
    goalLink = LevelGoalItem(59);
    NormalSelectable = glowOnHover = hittable = false;
    // Healed by druids: its job goes to the druids' queue.
    druidJob = true;
    restored = 0.0f;
}

void WheatField::Update(float dt)
{
    // This is checked only while restored is exactly 0, so once a cast moves it, the clearing done
    // in OnWorkStarted is not undone here.
    if (restored == 0.0f)
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
            NormalSelectable = goal->IsUnlocked() && !goal->IsComplete();
    MapObject::Update(dt);
}

void WheatField::UpdateBounds()
{
    SetBoundsFromImage(*this, fieldImage.Get());
}

void WheatField::StartAction()
{
    // The cast is timed by the first hut's druid; without a hut it cannot be timed.
    float cast = 0.0f;
    if (!UnitAnimationLength(FirstHutDruid(), "cast", cast))
    {
        // Without a cast length, the field is activated directly and no job is queued.
        OnActivate();
        return;
    }
    druidJob = true;
    Handle<GlobalTask> job = BeginObjectJob(*this, Info);
    job->druidJob = true;
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    for (int32_t i = 0; i < job->unitsNeeded; ++i)
    {
        Handle<Task> step = MakeNamedTaskFlagged(Handle<>(), PoolString("cast"), cast, 0);
        step->target = self;
        // Only the first unit's step carries the callbacks, so start, progress and end are
        // reported once per job, however many druids cast.
        if (i == 0)
        {
            step->onStart = MakeCallback<WheatField, &WheatField::OnWorkStarted>(self);
            step->onProgress = MakeCallback<WheatField, &WheatField::OnWorkProgress>(self);
            step->onEnd = MakeCallback<WheatField, &WheatField::OnWorkDone>(self);
        }
        AddUnitSteps(*job.Get(), MakeTask2(Handle<>(), self), {step});
    }
    QueueObjectJob(job);
}

void WheatField::OnWorkStarted(Handle<>)
{
    glowOnHover = NormalSelectable = false;
}

void WheatField::OnWorkProgress(Handle<> task)
{
    if (auto* step = dynamic_cast<Task*>(task.Get()))
        WorkTimer = restored = StepProgress(*step);
}

void WheatField::OnWorkDone(Handle<>)
{
    WorkTimer = -1.0f;
    restored = 1.0f;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
    // Clearing the link stops a repeated end from crediting the goal twice and stops Update from
    // consulting the goal.
    goalLink = Handle<>();
}

void WheatField::Draw(RenderQueue& queue)
{
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    // Both layers share one position. A restored value of 0.3 draws the corrupted image at 0.7
    // alpha and the field at 0.3.
    DrawFaded(corruptedImage, queue, at, 1.0f - restored);
    DrawFaded(fieldImage, queue, at, restored);
}
} // namespace Game

Handle<Game::WheatField> CreateWheatField(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::WheatField>(editorRecord);
}
