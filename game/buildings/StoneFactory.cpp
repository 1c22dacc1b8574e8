/*
 * Sets up the stone pit from the improved pit's metadata record and draws a rock and a fence over
 * the finished building. Collecting is queued as a "pick" job. When the worker arrives, only its
 * enter sound plays at the pit, and FinishCollect ends the job with false. Building and demolition
 * run the base BuildingObject handlers first and then announce with the pit's own strings.
 */
#include "game/buildings/StoneFactory.h"

#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/presentation/Animation.h"
#include "game/types/KindEditors.h"
#include "game/units/Worker.h"

namespace Game
{
StoneFactory::StoneFactory()
{
    Init();
}

void StoneFactory::Init()
{
    // The prototype, placement and record names are crossed with the improved pit's, as the stored
    // editors and metadata files have them.
    BindKind("stonefactory1 info", "stonefactory1",
             FoodFactoryEditor::GetOrCreate(PoolString("Objects\\Buildings\\StoneFactory2")),
             "Objects\\Building\\StoneFactory2_");
    view = CreateMetadataImprovedStoneFactory(&MetadataNative::gMetadata.Objects.Buildings.Factories.ImprovedStoneFactory);
    // look is read from view, so view must be assigned on the line above first.
    look = view->GetFactoriesField()->GetBuildingFields();
    snowImage = LoadClip("data\\images\\objects\\buildings\\StoneFactory1\\snow");
    snowBrokenImage = LoadClip("data\\images\\objects\\buildings\\StoneFactory1\\snow_broken");
    rock = LoadClip("data\\images\\objects\\buildings\\StoneFactory1\\rock");
    fence = LoadClip("data\\images\\objects\\buildings\\StoneFactory1\\fence");
    glowOnHover = true;
    NormalSelectable = true;
    goalLink = LevelGoalItem(34);
    // Runs last, once the records, images and flags above are in place.
    PrepareEffects(editorRecord, placementRecord);
}

void StoneFactory::QueueCollectJob()
{
    QueueCollectJobNamed("pick", true);
}

void StoneFactory::OnCollectArrive(Handle<> task)
{
    // The worker stays outside, in sight, while it hacks.
    Worker* worker = WorkerOf(task);
    // Arrival is silent when there is no worker or the worker has no enter sound.
    if (worker != nullptr && worker->enterSound.Get() != nullptr)
        worker->enterSound->PlayAt(x, false);
}

void StoneFactory::OnCollectDone(Handle<> task)
{
    FinishCollect(task, false);
}

void StoneFactory::Draw(RenderQueue& queue)
{
    BuildingObject::Draw(queue);
    // Rock and fence show only on a fully built, unbroken pit; build progress is compared exactly
    // to 1.0, so a pit still under construction shows neither.
    if (buildProgress == 1.0f && !broken)
    {
        const FloatPoint at = PlacementPosition();
        const IntPoint offset = view->native->StoneOffset;
        // The rock sits at the placement position shifted by the record's StoneOffset: a placement
        // at (100, 200) with offset (12, -5) draws the rock at (112, 195), while the fence uses
        // the placement position unshifted.
        rock->Draw(queue, FloatPoint{at.x + float(offset.x), at.y + float(offset.y)}, White(1.0f));
        fence->Draw(queue, at, White(1.0f));
    }
    // Decorations and ice are queued after rock and fence.
    DrawDecorations(queue);
    DrawIce(queue);
}

void StoneFactory::OnBuilt()
{
    BuildingObject::OnBuilt();
    AnnounceBuilt("stonefactory1 info", "action_build_stonepit", 22, "work_finish");
}

void StoneFactory::OnDemolished()
{
    BuildingObject::OnDemolished();
    AnnounceDemolished("action_demolish_stonepit", true);
}
} // namespace Game

Handle<Game::StoneFactory> CreateStoneFactory()
{
    return CreateObject<Game::StoneFactory>();
}
