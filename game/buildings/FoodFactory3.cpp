/*
 * Runs the garden farm. It owns one grass stalk per garden entry in its metadata and replants them
 * when the count or the first stalk's position no longer matches the building. Update grows the
 * stalks once built and cycles 1.5 s of work clip, 1.5 s of pause clips and then the second work
 * clip. A job waiting for its worker restarts that cycle. Draw layers the grass, the under patch,
 * decorations, the current clip, ice and the over patch. Detach takes the stalks off the screen
 * before the factory detaches.
 */
#include "game/buildings/FoodFactory3.h"

#include "game/buildings/Grass.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Animation.h"
#include "game/types/KindEditors.h"

namespace Game
{
FoodFactory3::FoodFactory3()
{
    Init();
}

void FoodFactory3::Init()
{
    BindKind("foodfactory3 info", "foodfactory3", FoodFactoryEditor::GetOrCreate(PoolString("Objects\\Buildings\\FoodFactory3")),
             "Objects\\Buildings\\FoodFactory3_");
    view = CreateMetadataGardenFarm(&MetadataNative::gMetadata.Objects.Buildings.Factories.GardenFarm);
    look = view->GetFactoriesField()->GetBuildingFields();
    buildSpots = 3;
    snowImage = LoadClip("data\\images\\Garden\\snow_0");
    patchUnder = LoadClip("data\\images\\Garden\\patch_1");
    patchOver = LoadClip("data\\images\\Garden\\patch_2");
    idleClip = LoadClip("data\\images\\Garden\\farm_idle");
    workPauseClip = LoadClip("data\\images\\Garden\\farm_work_pause");
    workClip = LoadClip("data\\images\\Garden\\farm_work", 1);
    workClip2 = LoadClip("data\\images\\Garden\\farm_work_2");
    factoryProgress = 0.0f;
    glowOnHover = true;
    NormalSelectable = true;
    goalLink = LevelGoalItem(94);
    fireproof = true;
    PrepareEffects(editorRecord, placementRecord);
    // The stalks are planted from x and y as they are at this point, so later moves are caught by
    // NeedsReplanting.
    PlantGrass();
    workTime = 1.5f;
    pauseTime = 1.5f;
}

// Each stalk's cut flag comes from its garden entry rather than from chance.
void FoodFactory3::PlantGrass()
{
    grass.Clear();
    const auto& entries = view->native->Garden;
    for (int32_t i = 0; i < entries.Count(); ++i)
    {
        Handle<Grass> stalk = CreateGrass(0, 0);
        grass.Append(stalk);
        const MetadataNative::GardenList& entry = *entries.ItemAt(i);
        stalk->baseX = x + entry.Position.x;
        stalk->baseY = y + entry.Position.y;
        stalk->cut = entry.Cut;
    }
}

// Only the first stalk is checked. If the building moved by 5 px after planting, that stalk's base
// no longer equals x plus its offset, and Update replants. An empty stalk list is never replanted.
bool FoodFactory3::NeedsReplanting() const
{
    if (grass.Count() == 0)
        return false;
    const auto& entries = view->native->Garden;
    if (grass.Count() != entries.Count())
        return true;
    const auto* first = static_cast<const Grass*>(grass.ItemAt(0).Get());
    const FloatPoint at = entries.ItemAt(0)->Position;
    return first->baseX != x + at.x || first->baseY != y + at.y;
}

// The stalks are removed from a GameScreen before the factory's own detach; any other screen type
// leaves them untouched.
void FoodFactory3::Detach(Handle<> screen)
{
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        for (int32_t i = 0; i < grass.Count(); ++i)
            target->RemoveObject(grass.ItemAt(i));
    Factory::Detach(screen);
}

void FoodFactory3::Update(float dt)
{
    Factory::Update(dt);
    if (buildProgress >= 1.0f)
    {
        if (NeedsReplanting())
            PlantGrass();
        else
            for (int32_t i = 0; i < grass.Count(); ++i)
                static_cast<Grass*>(grass.ItemAt(i).Get())->Grow(dt, WorkTimer);
    }
    // A job waiting for its worker starts the clips over.
    if (WorkTimer == 0.0f)
    {
        workClip->Reset();
        workTime = 1.5f;
        pauseTime = 1.5f;
    }
    if (burning || burnt || broken)
        return;
    StepWorkBlend(dt, 3.0f);
    // With dt = 0.5, three frames run the work clip, three run the pause clips, and then the
    // second work clip runs until the next reset.
    if (workTime > 0.0f)
    {
        workTime -= dt;
        workClip->Advance(dt);
    }
    else if (pauseTime > 0.0f)
    {
        pauseTime -= dt;
        idleClip->Advance(dt);
        workPauseClip->Advance(dt);
        // During the pause, an active job restarts the idle and pause clips whenever either ends;
        // the 1.5 s pause timer still runs out on schedule.
        if (WorkTimer > 0.0f && (ShowsLastFrame(idleClip) || ShowsLastFrame(workPauseClip)))
        {
            idleClip->Reset();
            workPauseClip->Reset();
        }
    }
    else
    {
        workClip2->Advance(dt);
    }
    if (Handle<Animation> flag = look->GetNullPhaseFlag(); flag.Get() != nullptr)
        flag->Advance(dt);
}

FloatPoint FoodFactory3::PatchPosition() const
{
    return FloatPoint{x + view->native->Offset.x, y + view->native->Offset.y};
}

void FoodFactory3::Draw(RenderQueue& queue)
{
    BuildingObject::Draw(queue);
    if (buildProgress >= 1.0f)
    {
        for (int32_t i = 0; i < grass.Count(); ++i)
            static_cast<Grass*>(grass.ItemAt(i).Get())->DrawShadow(queue);
        for (int32_t i = 0; i < grass.Count(); ++i)
            static_cast<Grass*>(grass.ItemAt(i).Get())->Draw(queue);
    }
    // Both patch layers show from 60% build progress on, before the clips, which need a finished
    // building.
    const bool patches = buildProgress >= 0.6f && !broken;
    if (patches)
        patchUnder->Draw(queue, PatchPosition(), White(1.0f));
    DrawDecorations(queue);
    if (!burning && !burnt && buildProgress == 1.0f && !broken && DefaultBlend(queue))
    {
        const FloatPoint at = PlacementPosition();
        if (workTime > 0.0f)
            DrawClip(queue, workClip, view->GetWorkClip(), at, factoryProgress);
        else if (pauseTime > 0.0f)
            DrawClip(queue, workPauseClip, view->GetWorkPauseClip(), at, factoryProgress);
        else
            DrawClip(queue, workClip2, view->GetWorkPauseClip(), at, factoryProgress);
        if (factoryProgress < 1.0f)
            DrawClip(queue, idleClip, view->GetIdleClip(), at, 1.0f);
    }
    DrawIce(queue);
    if (patches)
        patchOver->Draw(queue, PatchPosition(), White(1.0f));
}

void FoodFactory3::OnCollectArrive(Handle<> task)
{
    Factory::OnCollectArrive(task);
    PlayOnce("garden_work");
}

void FoodFactory3::OnBuilt()
{
    BuildingObject::OnBuilt();
    AnnounceBuilt("foodfactory3 info", "action_build_farm", 93, "farm_finish");
    // Starts the finished garden with WorkTimer at -1, not 0, so the next Update does not reset
    // the clip cycle as it would for a waiting job.
    WorkTimer = -1.0f;
}

void FoodFactory3::OnDemolished()
{
    BuildingObject::OnDemolished();
    AnnounceDemolished("action_demolish_farm", !burning && !burnt);
}
} // namespace Game

Handle<Game::FoodFactory3> CreateFoodFactory3()
{
    return CreateObject<Game::FoodFactory3>();
}
