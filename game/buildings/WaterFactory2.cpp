/*
 * Builds and animates the improved well. Init binds the kind and loads the roller, worker figure,
 * pause, idle and patch clips. It also times the figure and roller so one pass of them spans one
 * collect. Update plays the figure and roller through once, then holds them on their last frame
 * while the pause and idle clips loop, until a positive work timer rewinds them. Draw layers the
 * same clips, puts the patch between the roller and the figure, and fades the idle look in over
 * them as the work blend drops.
 */
#include "game/buildings/WaterFactory2.h"

#include "game/level/ObjectSelection.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/presentation/Animation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/KindEditors.h"
#include "game/units/Worker.h"

namespace Game
{
WaterFactory2::WaterFactory2()
{
    Init();
}

void WaterFactory2::Init()
{
    BindKind("waterfactory2 info", "water factory",
             WaterFactory2Editor::GetOrCreate(PoolString("Objects\\Buildings\\WaterFactory2")),
             "Objects\\Building\\WaterFactory2");
    PrepareEffects(editorRecord, placementRecord);
    view = CreateMetadataWaterFactory2(&MetadataNative::gMetadata.Objects.Buildings.Factories.WaterFactory2);
    look = view->GetFactoriesField()->GetBuildingFields();
    patch = LoadClip("data\\images\\waterfactory\\patch");
    workerClip = LoadClip("data\\images\\WaterFactory\\morlan", 1);
    rollerClip = LoadClip("data\\images\\WaterFactory\\roller", 1);
    pauseClip = LoadClip("data\\images\\WaterFactory\\roller_stop");
    idleClip = LoadClip("data\\images\\WaterFactory\\roller_stop", 1);
    // One play of the figure lasts one collect.
    const int32_t frames = workerClip->resource.Get() != nullptr ? workerClip->resource->FrameCount() : 0;
    const float collect = Info != nullptr ? Info->collectTime : 0.0f;
    if (frames > 0 && collect > 0.0f)
    {
        // Example: a collect time of 4 s over 20 frames gives 0.2 s a frame. The roller shares
        // this value so both clips reach their last frame together, which Update relies on when it
        // tests only the figure.
        workerClip->frameTime = collect / float(frames);
        rollerClip->frameTime = workerClip->frameTime;
    }
    else
    {
        // The frame times then stay as the clips were loaded, so one pass of the figure no longer
        // matches one collect.
        NoteOnce(UntimedClip, "the improved well's figure has no frames or the row no collect time; its frame time stays");
    }
    factoryProgress = 0.0f;
    glowOnHover = true;
    NormalSelectable = true;
    DemolishSelectable = false;
    broken = false;
}

void WaterFactory2::PrepareEffects(ObjectEditor* prototype, GameObjectEditor* placement)
{
    BuildingObject::PrepareEffects(prototype, placement);
    if (Selection.Get() != nullptr)
        Selection->big = false;
}

void WaterFactory2::OnCollectArrive(Handle<> task)
{
    Worker* worker = WorkerOf(task);
    // A task with no worker is ignored: no sound plays and the worker state is not touched.
    if (worker == nullptr)
        return;
    PlayOnce("well");
    worker->outside = false;
}

void WaterFactory2::Update(float dt)
{
    Factory::Update(dt);
    if (!broken)
    {
        StepWorkBlend(dt, 3.0f);
        // Once the figure sits on its last frame, the figure and roller stop advancing until a
        // positive work timer rewinds them below.
        if (!ShowsLastFrame(workerClip))
        {
            workerClip->Advance(dt);
            rollerClip->Advance(dt);
        }
        else
        {
            idleClip->Advance(dt);
            pauseClip->Advance(dt);
            // The figure and the roller loop while a worker draws water.
            if (WorkTimer > 0.0f)
            {
                workerClip->Reset();
                rollerClip->Reset();
            }
            // The idle and pause clips each rewind on their own last frame, so they loop while the
            // figure is held.
            if (ShowsLastFrame(idleClip))
                idleClip->Reset();
            if (ShowsLastFrame(pauseClip))
                pauseClip->Reset();
        }
        if (Handle<Animation> flag = look->GetNullPhaseFlag(); flag.Get() != nullptr)
            flag->Advance(dt);
    }
    // This runs every update, broken or not, so these three clips are never drawn flipped; the
    // pause clip is not touched.
    rollerClip->mirrorX = workerClip->mirrorX = idleClip->mirrorX = 1;
}

void WaterFactory2::Draw(RenderQueue& queue)
{
    // When the default blend refuses, nothing is drawn at all, not even the building body or the
    // ice.
    if (!DefaultBlend(queue))
        return;
    BuildingObject::Draw(queue);
    DrawDecorations(queue);
    if (buildProgress == 1.0f && !broken)
    {
        const FloatPoint at = PlacementPosition();
        // The patch sits at the object's position truncated to whole units plus the metadata
        // offset, not at the placement position the clips use.
        const FloatPoint patchAt{float(int32_t(x)) + view->native->Offset.x, float(int32_t(y)) + view->native->Offset.y};
        const float blend = factoryProgress;
        if (!ShowsLastFrame(workerClip))
        {
            // The order matters: the patch goes over the roller and under the figure.
            DrawClip(queue, rollerClip, view->GetWorkClip(), at, blend);
            patch->Draw(queue, patchAt, White(1.0f));
            DrawClip(queue, workerClip, view->GetWorkClip(), at, blend);
        }
        else
        {
            DrawClip(queue, pauseClip, view->GetWorkPauseClip(), at, blend);
            patch->Draw(queue, patchAt, White(1.0f));
        }
        // While the work blend is under 1, the idle look is drawn over the work look at full
        // alpha, with the patch again on top of it.
        if (blend < 1.0f)
        {
            DrawClip(queue, idleClip, view->GetIdleClip(), at, 1.0f);
            patch->Draw(queue, patchAt, White(1.0f));
        }
    }
    DrawIce(queue);
}
} // namespace Game

Handle<Game::WaterFactory2> CreateWaterFactory2()
{
    return CreateObject<Game::WaterFactory2>();
}
