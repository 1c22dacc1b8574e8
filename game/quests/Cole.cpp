/*
 * A crop plot that cycles place → sprout → ripe → weed. A druid digs the place into a sprout,
 * which grows over a random time. Harvesting the ripe crop pays silver, advances a level goal and
 * returns the plot to place. A ripe crop left idle long enough turns to weed, which must be cut
 * back to place. Each change of stage swaps the info row and key through UseRow and resets growth,
 * which then drives that stage's cross-fade in Draw.
 */
#include "game/quests/Cole.h"

#include "core/Matrix.h"
#include "core/PoolString.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/buildings/Tree.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/presentation/RenderQueue.h"
#include "game/quests/Treasures.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
// The level goal that each harvest advances by one.
constexpr int32_t kCollectColeGoal = 69;

ObjectInfo* Row(const char* key)
{
    return gGame != nullptr ? gGame->objects.FindRow(key) : nullptr;
}

// 0 when there is no game or no row; DrawTimes then draws zero times.
float UpdateTime(const char* key)
{
    const ObjectInfo* row = Row(key);
    return row != nullptr ? row->updateTime : 0.0f;
}

// The fade byte wraps as the other stage fades do.
Color White(float v)
{
    // v = 0.5 gives alpha 127 and v = 1 gives 255; the multiply by 255 and divide by 255 leave the
    // byte as it is.
    const uint32_t level = uint32_t(int32_t(v * 255.0f)) & 0xFFu;
    return Color{{255, 255, 255, uint8_t(level * 255u / 255u)}};
}
} // namespace

Cole::Cole()
{
    Init();
}

void Cole::Init()
{
    const char* folder = "data\\images\\objects\\questitems\\cole\\";
    const auto image = [folder](const char* name) { return ImageOrBlank((std::string(folder) + name).c_str()); };
    placeImage = image("place");
    weedImage = image("weed");
    stageImages[0] = image("stage_0");
    stageImages[1] = image("stage_1");
    stageImages[2] = image("stage_2");
    growth = 0.0f;
    druidJob = true;
    UseRow("cole place", "cole place info");
    stage = kPlace;
    DrawTimes();
    // Held so that every harvest can credit progress to the goal.
    goalLink = LevelGoalItem(kCollectColeGoal);
}

void Cole::UseRow(const char* key, const char* info)
{
    Info = Row(key);
    InfoKey = PoolString(info);
}

void Cole::DrawTimes()
{
    const float grow = UpdateTime("cole");
    // Each time is drawn between once and twice its row's value, for example 30 to 60 seconds for
    // a value of 30. Both are drawn again at every return to place and every turn to weed.
    growTime = RandomFloat(grow, grow * 2.0f);
    const float weeds = UpdateTime("cole weed");
    weedCountdown = RandomFloat(weeds, weeds * 2.0f);
}

void Cole::ReturnToPlace()
{
    growth = 0.0f;
    druidJob = true;
    UseRow("cole place", "cole place info");
    DrawTimes();
    stage = kPlace;
    NormalSelectable = true;
}

// The stage picks the step: dig (a druid job) for the place, action for the ripe crop, axe for
// weeds. The hooks are, in order, clearing the interactive flag, progress and completion.
void Cole::StartAction()
{
    WorkCycle cycle;
    cycle.shape = WorkShape::SingleStep;
    cycle.speedBonusFlag = 1;
    switch (stage)
    {
    case kPlace:
        cycle.stepName = "dig";
        cycle.druid = true;
        break;
    case kRipe:
        cycle.stepName = "action";
        break;
    case kWeed:
        cycle.stepName = "axe";
        break;
    default:
        // The sprout takes no orders.
        return;
    }
    const Handle<> self = SelfHandle(*this);
    cycle.hooks = {MakeHook(self, &ClearInteractiveFlag), MakeCallback<Cole, &Cole::OnStepProgress>(self),
                   MakeCallback<Cole, &Cole::OnStepDone>(self)};
    QueueWorkCycle(*this, Info, cycle);
}

void Cole::OnStepProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    // WorkTimer holds step progress while an order runs and -1 otherwise; Update's weed countdown
    // waits on it.
    WorkTimer = StepProgress(*step);
    // The planted image fades in as the druid digs.
    if (stage == kPlace)
        growth = WorkTimer;
}

void Cole::OnStepDone(Handle<>)
{
    WorkTimer = -1.0f;
    switch (stage)
    {
    case kPlace:
        stage = kSprout;
        growth = 0.0f;
        UseRow("sprout", "sprout info");
        druidJob = false;
        break;
    case kRipe:
    {
        // The silver is the "cole" row's silverProfit, or 0 if that row is missing.
        const ObjectInfo* harvest = Row("cole");
        const Handle<> self = SelfHandle(*this);
        Handle<TreasureSilver> token = CreateTreasureSilver(self, 0.0f);
        token->amount = harvest != nullptr ? harvest->silverProfit : 0;
        ReturnToPlace();
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
            goal->AddProgressFrom(1, self);
        break;
    }
    case kWeed:
        ReturnToPlace();
        break;
    default:
        break;
    }
}

void Cole::Update(float dt)
{
    MapObject::Update(dt);
    switch (stage)
    {
    case kSprout:
        // growth rises by dt / growTime, so a 40-second grow time ripens after 40 seconds; the
        // stage change happens on the next frame.
        if (growth < 1.0f)
            // A grow time of 0 ripens at once rather than dividing by it.
            growth = growTime > 0.0f ? std::clamp(growth + dt / growTime, 0.0f, 1.0f) : 1.0f;
        else
        {
            stage = kRipe;
            growth = 0.0f;
            UseRow("cole", "cole info");
        }
        break;
    case kRipe:
        // The ripe pop lasts one second before the crop can be selected and the weed countdown
        // starts.
        growth = std::clamp(growth + dt, 0.0f, 1.0f);
        if (growth != 1.0f)
            break;
        NormalSelectable = true;
        // The weeds wait while an order runs.
        if (WorkTimer >= 0.0f)
            break;
        if (weedCountdown > 0.0f)
            weedCountdown -= dt;
        if (weedCountdown > 0.0f)
            break;
        stage = kWeed;
        growth = 0.0f;
        UseRow("cole weed", "cole weed info");
        // Both times are drawn again here, and then once more by ReturnToPlace after the weeds are
        // cut.
        DrawTimes();
        // The open info window is hidden because its row has just changed.
        if (auto* window = dynamic_cast<PopUpWindow*>(InfoWindow.Get()))
            window->shown = false;
        break;
    case kWeed:
        growth = std::clamp(growth + dt, 0.0f, 1.0f);
        break;
    default:
        break;
    }
}

void Cole::UpdateBounds()
{
    SetBoundsFromImage(*this, placeImage.Get());
}

void Cole::Draw(RenderQueue& queue)
{
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    // Images without a loaded resource are skipped.
    const auto draw = [&queue, &at](const Handle<Animation>& image, Color colour) {
        if (image.Get() != nullptr && image->resource.Get() != nullptr)
            image->Draw(queue, at, colour);
    };
    const Color opaque{{255, 255, 255, 255}};
    draw(placeImage, opaque);
    switch (stage)
    {
    case kPlace:
        // The dug image fades in with the druid's progress.
        draw(stageImages[0], White(growth));
        break;
    case kSprout:
        // The cross-fade runs over the grow time: the dug image fades out as the sprout fades in.
        draw(stageImages[0], White(1.0f - growth));
        draw(stageImages[1], White(growth));
        break;
    case kRipe:
    {
        draw(stageImages[1], White(1.0f - growth));
        // The pop: rock and overshoot about the sprite's anchor; the plot has no sprite, so the
        // anchor fractions are 0 and the pivot is the rectangle's corner.
        const FloatPoint pivot{x, y};
        const Transform2D pop = Transform2D::AroundPoint(
            Transform2D::Multiply(Transform2D::Scale(Tree::GrowthScale(growth)),
                                  Transform2D::Rotation(Tree::GrowthWobble(growth))),
            pivot);
        // The queue's transform is saved and restored, so only the ripe image is popped.
        const Transform2D saved = queue.transform2D;
        queue.transform2D = Transform2D::Multiply(pop, saved);
        draw(stageImages[2], opaque);
        queue.transform2D = saved;
        break;
    }
    case kWeed:
        // Weeds fade in over the ripe crop across one second.
        draw(stageImages[2], White(1.0f - growth));
        draw(weedImage, White(growth));
        break;
    default:
        break;
    }
}
} // namespace Game

Handle<Game::Cole> CreateCole()
{
    return CreateObject<Game::Cole>();
}
