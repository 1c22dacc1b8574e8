/*
 * Runs the sawmill, a factory that can burn. Init binds the kind and loads the clips, snow images,
 * smoke particles and saw sound, then prepares effects and sets the burning state last. Attach and
 * Detach add and remove the smoke on game screens. Update works only while the building is built,
 * intact and not burning; it moves the work blend and drives the saw loop and chimney puffs from
 * it. Draw layers the clips, then the smoke, ice and fire.
 */
#include "game/buildings/WoodFactory.h"

#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/KindEditors.h"

#include <algorithm>

namespace Game
{
WoodFactory::WoodFactory(uint8_t burning)
{
    Init(burning);
}

void WoodFactory::Init(uint8_t burning)
{
    BindKind("woodfactory1 info", "woodfactory1",
             FoodFactoryEditor::GetOrCreate(PoolString("Objects\\Buildings\\WoodFactory1")),
             "Objects\\Building\\WoodFactory1_");
    view = CreateMetadataSawmill(&MetadataNative::gMetadata.Objects.Buildings.Factories.Sawmill);
    look = view->GetFactoriesField()->GetBuildingFields();
    idleClip = LoadClip("data\\images\\objects\\buildings\\woodfactory1\\sawmill_idle");
    workClip = LoadClip("data\\images\\objects\\buildings\\woodfactory1\\sawmill_work");
    snowImage = LoadClip("data\\images\\objects\\buildings\\woodfactory1\\snow");
    snowBrokenImage = LoadClip("data\\images\\objects\\buildings\\woodfactory1\\snow_broken");
    smoke = MakeParticlesObject("data\\particles\\house_smoke.pyro",
                                GetGameObjectEditor(PoolString("Objects\\WoodFactorySmoke\\Particles")), 0);
    smokeTimer = 0.0f;
    sawSound = SoundRef(GetSound(PoolString("saw")).Get());
    factoryProgress = 0.0f;
    glowOnHover = true;
    NormalSelectable = true;
    goalLink = LevelGoalItem(33);
    // Cleared so the sawmill can burn; SetBurning below then applies the flag passed to the
    // constructor.
    fireproof = false;
    PrepareEffects(editorRecord, placementRecord);
    SetBurning(burning != 0);
}

void WoodFactory::Attach(Handle<> screen)
{
    Factory::Attach(screen);
    // Only a GameScreen receives the smoke; other screens get the base attach alone.
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        target->AddObject(smoke);
}

void WoodFactory::Detach(Handle<> screen)
{
    Factory::Detach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        target->RemoveObject(smoke);
}

void WoodFactory::Update(float dt)
{
    Factory::Update(dt);
    // While burning, burnt, broken or unfinished, the blend, smoke, saw loop and clips all freeze
    // where they were.
    if (burning || burnt || broken || buildProgress != 1.0f)
        return;
    StepWorkBlend(dt, 3.0f);
    smoke->offsetX = x + width * 0.5f;
    smoke->offsetY = y + height * 0.5f;
    if (factoryProgress < 1.0f)
    {
        // The timer is parked at 1 so the first update at full blend starts a puff at once.
        smokeTimer = 1.0f;
        if (smoke->started)
            smoke->Stop(true);
        StopLoop(sawChannel);
    }
    else
    {
        // The timer grows at 0.5 per second, which gives a puff every 2 s of full blend.
        smokeTimer = std::clamp(smokeTimer + 0.5f * dt, 0.0f, 1.0f);
        if (smokeTimer >= 1.0f)
        {
            // A new puff.
            smokeTimer = 0.0f;
            smoke->Stop(true);
            smoke->Start(0.0f);
        }
        StartLoop(sawSound, sawChannel);
    }
    idleClip->Advance(dt);
    workClip->Advance(dt);
}

void WoodFactory::Draw(RenderQueue& queue)
{
    BuildingObject::Draw(queue);
    DrawDecorations(queue);
    // DefaultBlend is only called once the building is finished and intact.
    if (buildProgress == 1.0f && !broken && DefaultBlend(queue))
    {
        FloatPoint at = PlacementPosition();
        // On a build place the clips stand higher.
        if (PlacePlacement() != nullptr)
            at.y -= 20.0f;
        DrawClip(queue, idleClip, view->GetIdleClip(), at, 1.0f);
        DrawClip(queue, workClip, view->GetWorkClip(), at, factoryProgress);
    }
    // Smoke, ice and fire are drawn whatever the build state.
    smoke->DrawParticles(queue);
    DrawIce(queue);
    DrawFireEffects(queue);
}

void WoodFactory::OnBuilt()
{
    BuildingObject::OnBuilt();
    AnnounceBuilt("woodfactory1 info", "action_build_farm", 21, "woodfactory_finish");
}

void WoodFactory::OnDemolished()
{
    BuildingObject::OnDemolished();
    AnnounceDemolished("action_demolish_lumbermill", true);
}
} // namespace Game

Handle<Game::WoodFactory> CreateWoodFactory(uint8_t burning)
{
    return CreateObject<Game::WoodFactory>(burning);
}
