/*
 * Runs a pipe section that starts out either whole or broken. Init picks the variant's pictures
 * and the resting WorkTimer. Update lets a broken section be selected once the unlock goal is
 * complete. The work callbacks set WorkTimer to 0, then to the job's progress, and finally to 1.
 * Draw crossfades the broken picture into the whole one by WorkTimer. OnWorkDone counts the
 * section once toward the repair goal and then drops the goal link.
 */
#include "game/obstacles/TrubesObstacles.h"

#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"

namespace Game
{
namespace
{
// LookOf indexes this table by variant minus one.
const TrubesObstacles::Look kLooks[4] = {
    {"data\\images\\Tribes\\obstacl_1", "data\\images\\Tribes\\obstacl_1_2"},
    {"data\\images\\Tribes\\obstacl_2", "data\\images\\Tribes\\obstacl_2_2"},
    {"data\\images\\Tribes\\obstacl_3", "data\\images\\Tribes\\obstacl_3_2"},
    {"data\\images\\Tribes\\obstacl_4", "data\\images\\Tribes\\obstacl_4_2"},
};

// The factor is not clamped: a broken idle section (-1) wraps its pictures to 254 and 1.
Color White(float factor)
{
    return Color::WithAlpha(Color{{255, 255, 255, 255}}, factor);
}
} // namespace

const TrubesObstacles::Look* TrubesObstacles::LookOf(int32_t variant)
{
    // For example, variant 3 gives kLooks[2]. Variants 0 and 5, or a missing record (-1), give
    // null; the section then keeps empty pictures, which Draw skips.
    return variant >= 1 && variant <= 4 ? &kLooks[variant - 1] : nullptr;
}

TrubesObstacles::TrubesObstacles(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void TrubesObstacles::Init(ObjectEditor* record, GameObjectEditor* placement)
{
    if (const Look* look = LookOf(record != nullptr ? record->variant : -1))
    {
        wholeImage = ImageOrBlank(look->whole);
        brokenImage = ImageOrBlank(look->broken);
    }
    // A missing placement makes the section whole.
    broken = placement != nullptr && placement->broken;
    // Every section links the goal, but only OnWorkDone uses the link.
    goalLink = LevelGoalItem(kRepairGoal);
    Info = gGame != nullptr ? gGame->objects.FindRow("part of the trube") : nullptr;
    if (broken)
    {
        InfoKey = PoolString("boats_obstacles_info_destroy");
        hittable = glowOnHover = NormalSelectable = true;
        // -1 marks a broken section that no job has touched yet; OnWorkStart sets it to 0.
        WorkTimer = -1.0f;
    }
    else
    {
        InfoKey = PoolString("boats_obstacles_info");
        hittable = glowOnHover = NormalSelectable = false;
        // A click never starts anything on a whole section.
        WorkTimer = 1.0f;
    }
    // Each section gets its own dust emitter, built from the shared settings record.
    dust = MakeParticlesObject("data\\particles\\build_dust.pyro",
                               GetGameObjectEditor(PoolString("tribes_obstales")), 1);
}

void TrubesObstacles::Update(float dt)
{
    MapObject::Update(dt);
    bool offered = false;
    if (broken)
        if (auto* story = dynamic_cast<GoalItem*>(LevelGoalItem(kUnlockGoal).Get()))
            offered = story->IsComplete();
    // Recomputed every frame: a section can be selected only while it is broken and the unlock
    // goal is complete, so whole sections are always cleared.
    hittable = glowOnHover = NormalSelectable = offered;
    if (ParticlesObject* emitter = dust.Get())
    {
        emitter->offsetX = x + width / 2.0f;
        emitter->offsetY = y + height / 2.0f;
        // The dust is kept at the section's centre, with a draw order 1000 relative to the
        // section.
        emitter->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1000.0f);
    }
}

void TrubesObstacles::UpdateBounds()
{
    SetBoundsFromImage(*this, wholeImage.Get());
}

void TrubesObstacles::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void TrubesObstacles::OnWorkStart(Handle<>)
{
    hittable = glowOnHover = NormalSelectable = false;
    // At 0, Draw shows the broken picture at full alpha and the whole picture at none.
    WorkTimer = 0.0f;
}

void TrubesObstacles::OnWorkProgress(Handle<> task)
{
    const auto* step = dynamic_cast<const Task*>(task.Get());
    if (step == nullptr)
        return;
    WorkTimer = StepProgress(*step);
    if (ParticlesObject* emitter = dust.Get())
        emitter->Start(0.0f);
}

void TrubesObstacles::OnWorkDone(Handle<>)
{
    broken = false;
    WorkTimer = 1.0f;
    // The progress is credited to this section, and emptying the link afterwards means a second
    // OnWorkDone adds nothing.
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
    goalLink = Handle<>();
    if (ParticlesObject* emitter = dust.Get())
        emitter->Stop(false);
    // Whatever else is playing.
    if (SoundResource* sound = GetSound(PoolString("plumbing_start")).Get())
        sound->PlayAt(x, false);
}

void TrubesObstacles::Draw(RenderQueue& queue)
{
    // The placement's point is used in preference to the bounds.
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    // For example, at WorkTimer 0.25 the broken picture gets factor 0.75 and the whole one 0.25;
    // at 1, only the whole picture shows.
    if (Animation* picture = brokenImage.Get())
        picture->Draw(queue, at, White(1.0f - WorkTimer));
    if (Animation* picture = wholeImage.Get())
        picture->Draw(queue, at, White(WorkTimer));
}
} // namespace Game

Handle<Game::TrubesObstacles> CreateTrubesObstacles(Game::ObjectEditor* editorRecord,
                                                    Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TrubesObstacles>(editorRecord, placement);
}

Handle<Game::TrubesObstacles> CastToTrubesObstacles(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::TrubesObstacles>(slot, object);
}
