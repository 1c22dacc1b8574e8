/*
 * Runs the water factory building: Init picks the metadata view (the skin view on levels 11 to
 * 20), loads the worker clips and creates a water-spring particle effect. Attach and Detach add
 * and remove the spring on the game screen after the base factory's own handling. Each Update runs
 * the base factory, then the spring schedule, then advances either the work clip or, once it shows
 * its last frame, the pause clip. Draw layers the building, the worker clip, ice and then the
 * spring particles.
 */
#include "game/buildings/WaterFactory.h"

#include "core/Random.h"
#include "game/level/Level.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/types/KindEditors.h"

#include <algorithm>

namespace Game
{
namespace
{
constexpr const char* kWorkerClip = "data\\images\\morlan\\action\\n";
} // namespace

WaterFactory::WaterFactory()
{
    Init();
}

void WaterFactory::Init()
{
    BindKind("waterfactory info", "water factory",
             WaterFactoryEditor::GetOrCreate(PoolString("Objects\\Buildings\\WaterFactory")),
             "Objects\\Building\\WaterFactory");
    PrepareEffects(editorRecord, placementRecord);
    Level* level = CurrentLevel();
    const int32_t number = level != nullptr ? level->levelNumber : 0;
    auto& factories = MetadataNative::gMetadata.Objects.Buildings.Factories;
    // Levels 11 through 20 use the skin view; with no current level the number counts as 0 and the
    // plain view is used.
    view = CreateMetadataWaterFactory(number >= 11 && number <= 20 ? &factories.WaterFactory_skin
                                                                   : &factories.WaterFactory);
    look = view->GetFactoriesField()->GetBuildingFields();
    // Both clips load the same path; Update and Draw switch to the pause clip once the work clip
    // shows its last frame.
    workClip = LoadClip(kWorkerClip);
    workPauseClip = LoadClip(kWorkerClip);
    spring = MakeParticlesObject("data\\particles\\waterspring.pyro",
                                 GetGameObjectEditor(PoolString("Objects\\WaterFActory\\waterspring")), 0);
    spring->Start(0.0f);
    factoryProgress = 0.0f;
    glowOnHover = true;
    NormalSelectable = true;
    DemolishSelectable = false;
    broken = false;
}

void WaterFactory::Attach(Handle<> screen)
{
    Factory::Attach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        target->AddObject(spring);
}

void WaterFactory::Detach(Handle<> screen)
{
    Factory::Detach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        target->RemoveObject(spring);
}

void WaterFactory::UpdateSpring(float dt)
{
    // Recomputed every update so the spring stays centred on the building and drawn just above it.
    spring->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
    spring->offsetX = x + width * 0.5f;
    spring->offsetY = y + height * 0.5f;
    if (firstUpdate)
    {
        // Wells on one level do not spurt in step.
        firstUpdate = false;
        spring->Update(RandomFloat(0.0f, 3.0f));
    }
    const bool stepped = workClip->frame != workClip->previousFrame;
    // Outside a work step (no running work timer, or the work clip did not change frame this
    // update) the schedule is cleared and the spring is left spouting.
    if (!(WorkTimer > 0.0f && stepped))
    {
        clock = spurtTime = pauseTime = 0.0f;
        if (!spring->started)
            spring->Start(0.0f);
        return;
    }
    clock += dt;
    const float total = Info != nullptr ? Info->timeCost : 0.0f;
    // A new spurt and pause are drawn once both have run out and work time remains. For example, a
    // total of 6, a clock of 0 and n of 2 give a spurt of 0.6 to 3 seconds; with 2 picked, the
    // rest of 4 and n2 of 2 give a pause of 0.1 to 2.
    if (spurtTime + pauseTime <= 0.0f && clock <= total)
    {
        const int32_t n = RandomInt(1, 3);
        spurtTime = RandomFloat(0.6f, std::max(0.6f, (total - clock) / float(n)));
        const int32_t n2 = RandomInt(1, 3);
        const float rest = total - clock - spurtTime;
        pauseTime = RandomFloat(0.1f, rest > 0.0f ? rest / float(n2) : 0.0f);
    }
    if (spurtTime + pauseTime <= 0.0f)
        return;
    // The pause counts down first with the spring stopped, then the spurt counts down with the
    // spring restarted.
    if (pauseTime > 0.0f)
    {
        if (spring->started)
            spring->Stop(true);
        pauseTime -= dt;
    }
    else
    {
        spring->Start(0.0f);
        spurtTime -= dt;
    }
}

void WaterFactory::Update(float dt)
{
    Factory::Update(dt);
    UpdateSpring(dt);
    if (broken)
        return;
    StepWorkBlend(dt, 8.0f);
    if (ShowsLastFrame(workClip))
        workPauseClip->Advance(dt);
    else
        workClip->Advance(dt);
    if (Handle<Animation> flag = look->GetNullPhaseFlag(); flag.Get() != nullptr)
        flag->Advance(dt);
}

void WaterFactory::Draw(RenderQueue& queue)
{
    BuildingObject::Draw(queue);
    DrawDecorations(queue);
    // The worker is drawn only when construction is complete and the factory is not broken.
    if (buildProgress == 1.0f && !broken && DefaultBlend(queue))
    {
        const FloatPoint at = PlacementPosition();
        if (ShowsLastFrame(workClip))
            DrawClip(queue, workPauseClip, view->GetWorkPauseClip(), at, factoryProgress);
        else
            DrawClip(queue, workClip, view->GetWorkClip(), at, factoryProgress);
    }
    DrawIce(queue);
    // The spring's placement size is set to 0.7 again before every draw.
    if (spring->placementRecord != nullptr)
        spring->placementRecord->size = 0.7f;
    spring->DrawParticles(queue);
}
} // namespace Game

Handle<Game::WaterFactory> CreateWaterFactory()
{
    return CreateObject<Game::WaterFactory>();
}
