/*
 * Sets up the improved stone pit, a mine, from the plain pit's metadata record, and runs its
 * elevator animation alongside the collect task. On arrival the down clip starts and one of two
 * mine sounds plays. While the task runs, ApplyGenerationSpeed swaps in the up clip once the
 * remaining time fits inside that clip's play time. Update advances whichever clip is playing and
 * drops it after one loop, so Draw falls back to the resting elevator image. elevatorClip is the
 * state these methods share: empty means at rest.
 */
#include "game/buildings/StoneFactory2.h"

#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Bonuses.h"
#include "game/types/KindEditors.h"

#include <algorithm>

namespace Game
{
StoneFactory2::StoneFactory2()
{
    Init();
}

void StoneFactory2::Init()
{
    BindKind("stonefactory2 info", "stonefactory2",
             FoodFactoryEditor::GetOrCreate(PoolString("Objects\\Buildings\\StoneFactory1")),
             "Objects\\Building\\StoneFactory1_");
    view = CreateMetadataStoneFactory(&MetadataNative::gMetadata.Objects.Buildings.Factories.StoneFactory);
    look = view->GetFactoriesField()->GetBuildingFields();
    snowImage = LoadClip("data\\images\\objects\\buildings\\StoneFactory2\\snow");
    snowBrokenImage = LoadClip("data\\images\\objects\\buildings\\StoneFactory2\\snow_broken");
    upClip = LoadClip("data\\images\\objects\\buildings\\StoneFactory2\\up");
    downClip = LoadClip("data\\images\\objects\\buildings\\StoneFactory2\\down");
    elevator = LoadClip("data\\images\\objects\\buildings\\StoneFactory2\\elevator");
    sound1 = SoundRef(GetSound(PoolString("mine_work")).Get());
    sound2 = SoundRef(GetSound(PoolString("mine_work_short")).Get());
    glowOnHover = true;
    NormalSelectable = true;
    goalLink = LevelGoalItem(37);
    goalItem = LevelGoalItem(25);
    PrepareEffects(editorRecord, placementRecord);
}

void StoneFactory2::OnCollectArrive(Handle<> task)
{
    Factory::OnCollectArrive(task);
    elevatorClip = downClip;
    elevatorClip->Reset();
    auto* step = dynamic_cast<Task*>(task.Get());
    // The short sound plays when the task is shorter than the record's collectTime, for example a
    // duration of 6 against a collectTime of 10. Without a Task or an Info row, the normal sound
    // plays.
    const bool shortened = step != nullptr && Info != nullptr && step->duration < Info->collectTime;
    SoundResource* sound = shortened ? sound2.Get() : sound1.Get();
    if (sound != nullptr)
        channel1 = sound->PlayAt(x, false);
}

void StoneFactory2::ApplyGenerationSpeed(Handle<> task)
{
    Factory::ApplyGenerationSpeed(task);
    auto* step = dynamic_cast<Task*>(task.Get());
    // Returns while any clip is still playing, so the up clip never cuts the down clip short. It
    // also needs a Task and a loaded up resource.
    if (step == nullptr || elevatorClip.Get() != nullptr || upClip->resource.Get() == nullptr)
        return;
    // The elevator reaches the top as the work ends.
    const float play = float(upClip->resource->FrameCount()) * upClip->frameTime;
    // With that 1.0 s clip, a duration of 8 and 7.2 elapsed leave 0.8 s, which is within the
    // clip's length, so the up clip starts now.
    if (step->duration - step->elapsed <= play)
    {
        elevatorClip = upClip;
        elevatorClip->Reset();
    }
}

void StoneFactory2::Update(float dt)
{
    Factory::Update(dt);
    if (elevatorClip.Get() == nullptr)
        return;
    // A generation bonus above 1 speeds the clip; values below 1 are ignored. A multiplier of 1.5
    // with dt 0.02 advances it by 0.03.
    elevatorClip->Advance(std::max(1.0f, Bonus::ResourcesGenerationSpeedMultiplier) * dt);
    // After one pass the clip is cleared, which returns Draw to the resting image and lets
    // ApplyGenerationSpeed pick the up clip later.
    if (elevatorClip->HasLooped())
        elevatorClip = Handle<Animation>();
}

void StoneFactory2::Draw(RenderQueue& queue)
{
    BuildingObject::Draw(queue);
    if (buildProgress == 1.0f && !broken)
    {
        const FloatPoint at = PlacementPosition();
        const IntPoint offset = view->native->WorkOffset;
        // Shows the playing clip if there is one, otherwise the still elevator, at the placement
        // shifted by WorkOffset.
        const Handle<Animation>& shown = elevatorClip.Get() != nullptr ? elevatorClip : elevator;
        shown->Draw(queue, FloatPoint{at.x + float(offset.x), at.y + float(offset.y)}, White(1.0f));
    }
    DrawDecorations(queue);
    DrawIce(queue);
}

void StoneFactory2::OnBuilt()
{
    BuildingObject::OnBuilt();
    AnnounceBuilt("stonefactory2 info", "action_build_improved_stonepit", -1, "mine_finish");
    // Credited from the update once the goal is open.
    goalCreditPending = true;
}

void StoneFactory2::OnDemolished()
{
    BuildingObject::OnDemolished();
    AnnounceDemolished("action_demolish_improved_stonepit", true);
}
} // namespace Game

Handle<Game::StoneFactory2> CreateStoneFactory2()
{
    return CreateObject<Game::StoneFactory2>();
}
