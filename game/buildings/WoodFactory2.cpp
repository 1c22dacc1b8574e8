/*
 * Runs the improved sawmill. Init binds the kind and loads the moving worker, saw and wood clips,
 * their still images, the fence, the snow images and the circular-saw sound. Update moves the work
 * blend and advances the moving clips, faster under a resource bonus. Draw cross-fades the moving
 * clips against the still ones by that blend. The saw loop starts when a worker arrives to collect
 * and stops when the collect finishes.
 */
#include "game/buildings/WoodFactory2.h"

#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Bonuses.h"
#include "game/types/KindEditors.h"

#include <algorithm>

namespace Game
{
WoodFactory2::WoodFactory2()
{
    Init();
}

void WoodFactory2::Init()
{
    BindKind("woodfactory2 info", "woodfactory2",
             FoodFactoryEditor::GetOrCreate(PoolString("Objects\\Buildings\\WoodFactory2")),
             "Objects\\Building\\WoodFactory_2");
    view = CreateMetadataSawmill(&MetadataNative::gMetadata.Objects.Buildings.Factories.ImprovedSawmill);
    look = view->GetFactoriesField()->GetBuildingFields();
    workerClip = LoadClip("data\\images\\objects\\buildings\\woodfactory2\\worker");
    sawClip = LoadClip("data\\images\\objects\\buildings\\woodfactory2\\saw");
    woodClip = LoadClip("data\\images\\objects\\buildings\\woodfactory2\\wood");
    sawStatic = LoadClip("data\\images\\objects\\buildings\\woodfactory2\\saw_static");
    rollStatic = LoadClip("data\\images\\objects\\buildings\\woodfactory2\\roll_static");
    fence = LoadClip("data\\images\\objects\\buildings\\woodfactory2\\fence");
    snowImage = LoadClip("data\\images\\objects\\buildings\\woodfactory2\\snow");
    snowBrokenImage = LoadClip("data\\images\\objects\\buildings\\woodfactory2\\snow_broken");
    sawSound = SoundRef(GetSound(PoolString("saw_circular")).Get());
    factoryProgress = 0.0f;
    glowOnHover = true;
    NormalSelectable = true;
    goalLink = LevelGoalItem(36);
    PrepareEffects(editorRecord, placementRecord);
}

void WoodFactory2::Update(float dt)
{
    Factory::Update(dt);
    if (broken)
        return;
    StepWorkBlend(dt, 3.0f);
    // With no blend, a negative work timer and nearEnd set, the moving clips are rewound and held,
    // so the next work starts from their first frame.
    if (factoryProgress == 0.0f && WorkTimer < 0.0f && nearEnd)
    {
        workerClip->Reset();
        sawClip->Reset();
        woodClip->Reset();
        return;
    }
    // The bonus can only speed the clips up: a multiplier of 1.5 gives 1.5 dt, while one of 0.5
    // still gives dt.
    const float step = std::max(1.0f, Bonus::ResourcesGenerationSpeedMultiplier) * dt;
    workerClip->Advance(step);
    sawClip->Advance(step);
    woodClip->Advance(step);
}

void WoodFactory2::Draw(RenderQueue& queue)
{
    BuildingObject::Draw(queue);
    DrawDecorations(queue);
    if (buildProgress == 1.0f && !broken && DefaultBlend(queue))
    {
        const FloatPoint at = PlacementPosition();
        // Every layer uses the work clip's offset, including the still images.
        const Handle<Metadata::Clip> offset = view->GetWorkClip();
        const float blend = factoryProgress;
        // The moving parts over their still images, cross-faded by the work blend.
        DrawClip(queue, sawClip, offset, at, blend);
        // A blend of 0.25 shows the saw at 0.25 and its still image at 0.75, so each pair always
        // sums to full.
        DrawClip(queue, sawStatic, offset, at, 1.0f - blend);
        DrawClip(queue, woodClip, offset, at, blend);
        DrawClip(queue, workerClip, offset, at, blend);
        DrawClip(queue, rollStatic, offset, at, 1.0f - blend);
        // The fence is drawn last, at full alpha, over everything else.
        DrawClip(queue, fence, offset, at, 1.0f);
    }
    DrawIce(queue);
}

void WoodFactory2::OnCollectArrive(Handle<> task)
{
    Factory::OnCollectArrive(task);
    StartLoop(sawSound, sawChannel);
}

void WoodFactory2::OnCollectDone(Handle<> task)
{
    // The collect is finished first, and then the saw loop started in OnCollectArrive is stopped.
    FinishCollect(task, true);
    StopLoop(sawChannel);
}

void WoodFactory2::OnBuilt()
{
    BuildingObject::OnBuilt();
    AnnounceBuilt("woodfactory2 info", "action_build_farm", 24, "woodfactory_finish");
}

void WoodFactory2::OnDemolished()
{
    BuildingObject::OnDemolished();
    AnnounceDemolished("action_demolish_improved_lumbermill", true);
}
} // namespace Game

Handle<Game::WoodFactory2> CreateWoodFactory2()
{
    return CreateObject<Game::WoodFactory2>();
}
