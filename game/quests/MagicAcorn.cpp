/*
 * A dropping quest acorn. It waits above the playfield until its goal is active and its
 * placement's delay has run out, then falls under gravity, bounces once and rests at the object's
 * y. Update moves between the wait, the flight and the resting phase through falling and
 * fallSpeed. Once resting and untouched it becomes selectable, and a druid's dig step fades it out
 * through alpha and adds one progress to the acorn goal when done. Draw fades the shadow in as the
 * acorn nears the ground.
 */
#include "game/quests/MagicAcorn.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <algorithm>

namespace Game
{
namespace
{
constexpr float kPi = 3.1415927f;
constexpr int32_t kAcornGoal = 62;
constexpr float kGravity = 2000.0f;
constexpr float kDropSpeed = 800.0f;
// The shadow grows in over the last stretch of the fall.
constexpr float kShadowReach = 50.0f;

// An image without a resource or frames gives an empty box, so the acorn then starts at y 0.
FloatRect BoxOf(const Handle<Animation>& image)
{
    const AnimationResource* resource = image.Get() != nullptr ? image->resource.Get() : nullptr;
    return resource != nullptr && resource->FrameCount() > 0 ? resource->box : FloatRect{};
}

uint8_t AlphaByte(float factor)
{
    // Example: 0.25 becomes 63; factors outside 0..1 clamp to 0 or 255.
    return uint8_t(std::clamp(int32_t(factor * 255.0f), 0, 255));
}
} // namespace

MagicAcorn::MagicAcorn(GameObjectEditor* placement)
{
    Init(placement);
}

void MagicAcorn::Init(GameObjectEditor* placement)
{
    placementRecord = placement;
    acornImage = ImageOrBlank("data\\images\\objects\\questitems\\acorn");
    shadowImage = ImageOrBlank("data\\images\\objects\\questitems\\acorn_shadow");
    acornX = placement != nullptr ? float(placement->x) : 0.0f;
    acornY = -BoxOf(acornImage).height;
    bounceBaseY = acornY;
    dropFlag = false;
    falling = false;
    bounces = 0;
    alpha = 1.0f;
    // The delay before the drop comes from the placement; none without one.
    flightTime = placement != nullptr ? placement->refreshTime : 0.0f;
    spin = 0.0f;
    fallSpeed = 0.0f;
    spinRate = 0.0f;
    Info = gGame != nullptr ? gGame->objects.FindRow("magic acorn") : nullptr;
    InfoKey = PoolString("magic acorn info");
    goalLink = LevelGoalItem(kAcornGoal);
    druidJob = true;
    layer = 6;
    hittable = glowOnHover = false;
    NormalSelectable = false;
}

void MagicAcorn::BeginDrop()
{
    fallSpeed = kDropSpeed;
    const uint32_t seed = RandomStep();
    // The seed's upper 16 bits scaled to just under 1: 32768 gives about 0.5, so r lies in [0, 1)
    // and spinRate in [-pi/2, pi/2).
    const float r = float(double(seed >> 16) * 65537.0 / 4294967296.0);
    bounces = 0;
    falling = true;
    spinRate = r * kPi - kPi / 2.0f;
}

void MagicAcorn::Update(float dt)
{
    // Before the fall nothing moves until dropFlag is raised, and then flightTime counts the
    // placement delay down to 0.
    if (!falling)
    {
        // The drop waits for the acorn goal to open.
        if (!dropFlag)
            if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()); goal != nullptr && goal->IsActive())
                dropFlag = true;
        if (dropFlag)
        {
            flightTime -= dt;
            if (flightTime <= 0.0f)
            {
                flightTime = 0.0f;
                BeginDrop();
            }
        }
        return;
    }
    if (fallSpeed != 0.0f)
    {
        flightTime += dt;
        const float t = flightTime;
        // Position under constant acceleration from the flight's start: with base -40, speed 800
        // and t 0.1 the acorn is at -40 + 10 + 80 = 50.
        const float fallen = bounceBaseY + kGravity * t * t / 2.0f + t * fallSpeed;
        const float ground = y;
        if (fallen >= ground)
        {
            acornY = ground;
            // The second touch ends the flight and moves the acorn to layer 0; the first plays the
            // fall sound and throws it back up at a fifth of its speed.
            if (bounces >= 1)
            {
                fallSpeed = 0.0f;
                layer = 0;
            }
            else
            {
                if (SoundResource* sound = GetSound(PoolString("acorn_fall")).Get())
                    sound->PlayAt(x, false);
                // Example: 800 becomes -160, so the acorn rises from the ground and lands again
                // after 0.16 s, when 1000 t squared equals 160 t.
                fallSpeed *= -0.2f;
                bounces += 1;
                flightTime = 0.0f;
                bounceBaseY = acornY;
            }
        }
        else
            acornY = fallen;
        spin += spinRate * dt;
        return;
    }
    // Once digging lowers alpha below 1, NormalSelectable keeps its last value.
    if (alpha == 1.0f)
        NormalSelectable = dropFlag;
    MapObject::Update(dt);
}

void MagicAcorn::UpdateBounds()
{
    SetBoundsFromImage(*this, acornImage.Get());
}

void MagicAcorn::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::SingleStep;
    cycle.stepName = "dig";
    cycle.druid = true;
    cycle.hooks.onStart = MakeHook(self, &DynamicObstacle::CallOnWorkStart);
    cycle.hooks.onProgress = MakeCallback<MagicAcorn, &MagicAcorn::OnStepProgress>(self);
    cycle.hooks.onEnd = MakeCallback<MagicAcorn, &MagicAcorn::OnStepDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void MagicAcorn::OnStepProgress(Handle<> task)
{
    const float progress = StepProgressOf(task);
    WorkTimer = progress;
    alpha = 1.0f - progress;
}

void MagicAcorn::OnStepDone(Handle<>)
{
    WorkTimer = -1.0f;
    alpha = 0.0f;
    Level* level = CurrentLevel();
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    goalLink = Handle<>();
    footprintState = 1;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void MagicAcorn::Draw(RenderQueue& queue)
{
    const float opacity = std::clamp(alpha, 0.0f, 1.0f);
    // near is 0 on the ground and 1 from 50 units up; at 25 units the shadow alpha is (1 - 0.5)
    // squared, 0.25 of the opacity.
    const float near = std::clamp((y - acornY) / kShadowReach, 0.0f, 1.0f);
    if (shadowImage.Get() != nullptr)
    {
        const FloatPoint at = placementRecord != nullptr
                                  ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                                  : FloatPoint{x, y};
        shadowImage->Draw(queue, at, Color{{255, 255, 255, AlphaByte((1.0f - near) * (1.0f - near) * opacity)}});
    }
    if (acornImage.Get() != nullptr)
    {
        const FloatRect box = BoxOf(acornImage);
        acornImage->DrawScaled(queue, {acornX, acornY, box.width, box.height}, spin, {0.5f, 0.5f},
                               Color{{255, 255, 255, AlphaByte(opacity)}});
    }
}
} // namespace Game

Handle<Game::MagicAcorn> CreateMagicAcorn(Game::GameObjectEditor* placement)
{
    return CreateObject<Game::MagicAcorn>(placement);
}
