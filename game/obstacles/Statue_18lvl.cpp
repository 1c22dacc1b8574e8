/*
 * Sets up each compass statue's repair stages by variant. As the stage changes, it points the info
 * row and key at that stage and counts a finished repair once toward goal kStatueRepairGoal. Work
 * callbacks go to the avalanche's shared handlers. At stage 0 the statue takes orders only when
 * the fragments goal reports complete.
 */
#include "game/obstacles/Statue_18lvl.h"

#include "core/PoolString.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectJob.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/obstacles/StatueWhole.h"

namespace Game
{
namespace
{
constexpr int32_t kStatueRepairGoal = 84;

// The rows and info keys share one name per stage.
constexpr const char* kWestStages[] = {"Statue_18lvl_1_1", "Statue_18lvl_1_2"};
constexpr const char* kSouthStages[] = {"Statue_18lvl_2_1", "Statue_18lvl_2_2", "Statue_18lvl_2_3"};
} // namespace

Statue_18lvl::Statue_18lvl(int32_t part)
{
    Init(part);
}

void Statue_18lvl::Init(int32_t part)
{
    variant = part;
    // Variants 1 and 2 get one picture per repair stage plus the whole one. Variants 3 and 4 get
    // only the whole picture. Any other value gets no stage at all.
    switch (variant)
    {
    case 1:
        AddStage("data\\images\\levels\\level_18\\w_1");
        AddStage("data\\images\\levels\\level_18\\W");
        break;
    case 2:
        AddStage("data\\images\\levels\\level_18\\s_1");
        AddStage("data\\images\\levels\\level_18\\s_2");
        AddStage("data\\images\\levels\\level_18\\S");
        break;
    case 3:
        AddStage("data\\images\\levels\\level_18\\N");
        break;
    case 4:
        AddStage("data\\images\\levels\\level_18\\E");
        break;
    default:
        break;
    }
    visible = true;
    UpdateStageInfo();
    CreateBuildDust();
}

void Statue_18lvl::Update(float dt)
{
    PartialStructure::Update(dt);
    // Before the first repair, the highlight and order follow the fragments goal, so they switch
    // on once it is complete. At later stages they are left to UpdateStageInfo.
    if (stage == 0)
        glowOnHover = NormalSelectable = StatueFragmentsCollected();
}

void Statue_18lvl::Draw(RenderQueue& queue)
{
    if (visible)
        PartialStructure::Draw(queue);
}

void Statue_18lvl::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Statue_18lvl::OnWorkStart(Handle<> task)
{
    // Work goes through Avalanche's handlers, with this statue passed as the object.
    Avalanche::OnWorkStart(*this, task);
}

void Statue_18lvl::OnWorkProgress(Handle<> task)
{
    Avalanche::OnWorkProgress(*this, task);
}

void Statue_18lvl::OnWorkDone(Handle<> task)
{
    Avalanche::OnWorkDone(*this, task);
}

void Statue_18lvl::UpdateStageInfo()
{
    // Everything is derived from stage on each call. For example, variant 2 at stage 1 takes
    // "Statue_18lvl_2_2", so the key is "Statue_18lvl_2_2 info" and the stage is not last. Stage 2
    // is last.
    if (variant == 3 || variant == 4)
    {
        // Whole from the start.
        hittable = glowOnHover = NormalSelectable = false;
        // Set to 1 on every call, whatever the stage was.
        stage = 1;
        return;
    }
    const char* name = nullptr;
    bool last = false;
    if (variant == 1 && stage >= 0 && stage <= 1)
    {
        name = kWestStages[stage];
        last = stage == 1;
    }
    else if (variant == 2 && stage >= 0 && stage <= 2)
    {
        name = kSouthStages[stage];
        last = stage == 2;
    }
    // A stage outside the table leaves the previous info, key and link untouched.
    if (name == nullptr)
        return;
    InfoKey = PoolString::Concat(PoolString(name), PoolString(" info"));
    Info = gGame != nullptr ? gGame->objects.FindRow(name) : nullptr;
    // Only the first stage fetches the goal link; later stages keep the one fetched then.
    if (stage == 0)
        goalLink = LevelGoalItem(kStatueRepairGoal);
    if (!last)
        return;
    // At the last stage the statue stops taking clicks and counts one repair. The link is dropped
    // once that repair is counted.
    hittable = glowOnHover = NormalSelectable = false;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgress(1);
    goalLink = Handle<>();
}
} // namespace Game

Handle<Game::Statue_18lvl> CreateStatue_18lvl(int32_t part)
{
    return CreateObject<Game::Statue_18lvl>(part);
}
