/*
 * A snowdrift of one of three kinds, picked by the editor record's variant, whose picture fades as
 * a worker clears it. StartAction queues a work cycle: its progress hook writes what is left of
 * the work into snow, and Draw turns snow into the picture's alpha. Its end hook marks the timer
 * idle, flips the footprint and refreshes the walk map, shows the row's yield on the worker,
 * grants experience, may play a finish sound and adds one to the clear-drifts goal. The static
 * progress and fade helpers are shared with the spiders' nest.
 */
#include "game/quests/Goaf.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/QuestItem.h"
#include "game/quests/SuperSpiderNest.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Worker.h"

#include <iterator>

namespace Game
{
namespace
{
// Picture, metadata row and info key of one drift kind; its index in kDrifts is the variant.
struct DriftKind
{
    const char* image;
    const char* row;
    const char* infoKey;
};

constexpr DriftKind kDrifts[] = {
    {"data\\images\\levels\\level_35\\snowdrift_chest", "goaf_0", "goaf 0 info"},
    {"data\\images\\levels\\level_35\\snowdrift_tree", "goaf_1", "goaf 1 info"},
    {"data\\images\\levels\\level_35\\snowdrift_stone", "goaf_2", "goaf 2 info"},
};

// The level goal that each finished drift adds one to.
constexpr int32_t kClearDriftsGoal = 117;
} // namespace

Goaf::Goaf(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Goaf::Init(ObjectEditor* editor)
{
    // A null record gives -1, which fails the range check like any variant outside 0 to 2, leaving
    // the drift with no picture, row or key and not selectable.
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    if (variant >= 0 && variant < int32_t(std::size(kDrifts)))
    {
        const DriftKind& kind = kDrifts[variant];
        driftImage = ImageOrBlank(kind.image);
        Info = gGame != nullptr ? gGame->objects.FindRow(kind.row) : nullptr;
        InfoKey = PoolString(kind.infoKey);
    }
    else
        // Nothing to show and nothing to order.
        NormalSelectable = false;
    snow = 1.0f;
    // The link is kept until the first finished step, which clears it.
    goalLink = LevelGoalItem(kClearDriftsGoal);
}

void Goaf::UpdateBounds()
{
    SetBoundsFromImage(*this, driftImage.Get());
}

void Goaf::DrawFaded(RenderQueue& queue, const GameObject& object, Animation* image, float strength)
{
    if (image == nullptr || object.placementRecord == nullptr)
        return;
    // Truncates, then keeps the low 8 bits: strength 0.75 gives 191, 1.0 gives 255, and 2.0 gives
    // 510 & 255 = 254.
    const uint8_t alpha = uint8_t(int32_t(strength * 255.0f) & 255);
    image->Draw(queue, FloatPoint(float(object.placementRecord->x), float(object.placementRecord->y)),
                Color{{255, 255, 255, alpha}});
}

void Goaf::Draw(RenderQueue& queue)
{
    DrawFaded(queue, *this, driftImage.Get(), snow);
}

void Goaf::StartAction()
{
    // Without a row nothing is queued, so a drift of an unknown variant never starts work.
    if (Info == nullptr)
        return;
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::ActionAndCarry;
    cycle.stepName = "action";
    cycle.speedBonusFlag = 1;
    cycle.hooks.onStart = MakeHook(self, &QuestItem::CallOnWorkStart);
    cycle.hooks.onProgress = MakeHook(self, &Goaf::OnStepProgress);
    cycle.hooks.onEnd = MakeCallback<Goaf, &Goaf::OnStepDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

int32_t Goaf::OnStepProgress(__BaseClass__* target, Handle<> task)
{
    // Always returns 0; a target that is not a map object is left untouched.
    auto* object = dynamic_cast<MapObject*>(target);
    if (object == nullptr)
        return 0;
    object->WorkTimer = StepProgressOf(task);
    // Example: progress 0.25 leaves snow 0.75, which DrawFaded draws at alpha 191.
    if (auto* drift = dynamic_cast<Goaf*>(object))
        drift->snow = 1.0f - object->WorkTimer;
    else if (auto* nest = dynamic_cast<SuperSpiderNest*>(object))
        nest->presence = 1.0f - object->WorkTimer;
    return 0;
}

void Goaf::OnStepDone(Handle<> task)
{
    // -1 marks the work timer as idle.
    WorkTimer = -1.0f;
    blocking = true;
    // Flips between 0 and 1; the refresh below rebuilds the walk map from the new state.
    footprintState = footprintState == 0 ? 1 : 0;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    const Handle<> self = SelfHandle(*this);
    if (auto* worker = dynamic_cast<Worker*>(WorkerOfStep(task).Get()); worker != nullptr && Info != nullptr)
        worker->ShowResourceGain(*Info, self, true);
    AddExperience("action_remove_roadwoods");
    auto* ambience =
        gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    // The finish sound plays only when the ambience manager reports quiet, at the drift's x.
    if (ambience != nullptr && ambience->IsQuiet())
        if (SoundResource* sound = GetSound(PoolString("work_finish")).Get())
            sound->PlayAt(x, false);
    Level* level = CurrentLevel();
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    // With the link cleared, any later completion adds nothing to the goal.
    goalLink = Handle<>();
}
} // namespace Game

Handle<Game::Goaf> CreateGoaf(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Goaf>(editorRecord);
}
