/*
 * Runs the farm, a burnable factory. Init binds the farm's editor and metadata view and loads the
 * snow and work clips. Update plays the work clip through once and then runs the idle and pause
 * clips. While a job is active, it restarts all three whenever either of those two clips ends.
 * Draw picks the same clip the update is on, blended by factoryProgress and overlaid with the idle
 * clip until the blend is complete.
 */
#include "game/buildings/FoodFactory.h"

#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/presentation/Animation.h"
#include "game/types/KindEditors.h"

#include <string>

namespace Game
{
namespace
{
constexpr const char* kImages = "data\\images\\objects\\buildings\\foodfactory1\\";

std::string Image(const char* name)
{
    return std::string(kImages) + name;
}
} // namespace

FoodFactory::FoodFactory(uint8_t burning)
{
    Init(burning);
}

// PrepareEffects runs before SetBurning, so the fire state is applied to the effects just set up.
void FoodFactory::Init(uint8_t burning)
{
    BindKind("foodfactory1 info", "foodfactory1", FoodFactoryEditor::GetOrCreate(PoolString("Objects\\Buildings\\FoodFactory1")),
             "Objects\\Building\\FoodFactory1_");
    view = CreateMetadataFarm(&MetadataNative::gMetadata.Objects.Buildings.Factories.Farm);
    look = view->GetFactoriesField()->GetBuildingFields();
    snowImage = LoadClip(Image("snow").c_str());
    snowBrokenImage = LoadClip(Image("snow_broken").c_str());
    idleClip = LoadClip(Image("farm_idle").c_str());
    workClip = LoadClip(Image("farm_work").c_str());
    workPauseClip = LoadClip(Image("farm_work_pause").c_str());
    factoryProgress = 0.0f;
    glowOnHover = true;
    NormalSelectable = true;
    goalLink = LevelGoalItem(32);
    fireproof = false;
    PrepareEffects(editorRecord, placementRecord);
    SetBurning(burning != 0);
}

void FoodFactory::Update(float dt)
{
    Factory::Update(dt);
    // A burning, burnt or broken farm keeps its clips frozen on their current frames.
    if (burning || burnt || broken)
        return;
    StepWorkBlend(dt, 3.0f);
    // Once the work clip rests on its last frame, the idle and pause clips take over. Without an
    // active job (WorkTimer not positive) they keep looping and the work clip never restarts.
    if (ShowsLastFrame(workClip))
    {
        idleClip->Advance(dt);
        workPauseClip->Advance(dt);
        if (WorkTimer > 0.0f && (ShowsLastFrame(idleClip) || ShowsLastFrame(workPauseClip)))
        {
            idleClip->Reset();
            workClip->Reset();
            workPauseClip->Reset();
        }
    }
    else
    {
        workClip->Advance(dt);
    }
    // The base's update advances the site flag too: on the farm it runs at twice the rate.
    if (Handle<Animation> flag = look->GetNullPhaseFlag(); flag.Get() != nullptr)
        flag->Advance(dt);
}

void FoodFactory::Draw(RenderQueue& queue)
{
    BuildingObject::Draw(queue);
    DrawDecorations(queue);
    // Clips are drawn only on a finished, unbroken, unburnt farm, and only when DefaultBlend
    // accepts the queue. Ice and fire are drawn in every state.
    if (!burning && !burnt && buildProgress == 1.0f && !broken && DefaultBlend(queue))
    {
        const FloatPoint at = PlacementPosition();
        if (ShowsLastFrame(workClip))
            DrawClip(queue, workPauseClip, view->GetWorkPauseClip(), at, factoryProgress);
        else
            DrawClip(queue, workClip, view->GetWorkClip(), at, factoryProgress);
        // The idle clip stays visible on top until factoryProgress reaches 1.
        if (factoryProgress < 1.0f)
            DrawClip(queue, idleClip, view->GetIdleClip(), at, 1.0f);
    }
    DrawIce(queue);
    DrawFireEffects(queue);
}

void FoodFactory::OnBuilt()
{
    BuildingObject::OnBuilt();
    AnnounceBuilt("foodfactory1 info", "action_build_farm", 20, "farm_finish");
}

void FoodFactory::OnDemolished()
{
    BuildingObject::OnDemolished();
    // Passes whether the farm was free of fire when it was demolished.
    AnnounceDemolished("action_demolish_farm", !burning && !burnt);
}
} // namespace Game

Handle<Game::FoodFactory> CreateFoodFactory(uint8_t burning)
{
    return CreateObject<Game::FoodFactory>(burning);
}
