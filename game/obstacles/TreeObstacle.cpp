/*
 * Takes a tree lying across a road from standing to fallen. The work callbacks copy the job's
 * progress into chop and WorkTimer, restart the shake on each axe blow, and start the fall. Update
 * advances shakeTime and fall. Sway and FallAngle turn those values into the shear and the
 * rotation that Draw applies to the single tree image. Once the fall has started it continues on
 * its own, and OnWorkDone opens the road.
 */
#include "game/obstacles/TreeObstacle.h"

#include "core/Random.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/LocalTransform.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Worker.h"

#include <cmath>

namespace
{
}

namespace Game
{
namespace
{
// The start tables' curves; a level drawn before they are built keeps the resting value.
float CurveAt(const Curve& curve, float t, float resting)
{
    return curve.keys.Count() > 0 ? curve.Evaluate(t) : resting;
}
} // namespace

TreeObstacle::TreeObstacle()
{
    Init();
}

void TreeObstacle::Init()
{
    blocking = true;
    // Without a game, Info stays null, and OnWorkDone checks for that.
    Info = gGame != nullptr ? gGame->objects.FindRow("tree_obstacle") : nullptr;
    InfoKey = PoolString("tree obstacle info");
    treeImage = ImageOrBlank(kImage);
    fall = 0.0f;
    // Each tree gets its own phase, so trees lean by different amounts.
    leanPhase = RandomFloat(0.0f, 10.0f);
    shakeTime = 100.0f;
    chop = 0.0f;
}

void TreeObstacle::Detach(Handle<> screen)
{
    DetachAndCheckBuildPlaces(*this, screen);
}

void TreeObstacle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void TreeObstacle::OnWorkProgress(Handle<> task)
{
    const auto* step = dynamic_cast<const Task*>(task.Get());
    if (step == nullptr)
        return;
    const float p = StepProgress(*step);
    WorkTimer = p;
    chop = p;
    // A blow is counted when the unit's oriented animation reaches frame 5; resetting shakeTime
    // replays the shake curve in Sway.
    if (auto* unit = dynamic_cast<ActiveObject*>(step->unit.Get()))
        if (auto* body = dynamic_cast<OrientedAnimation*>(unit->activeAnim.Get());
            body != nullptr && body->Direction(body->direction) != nullptr && body->HasReachedFrame(5))
            shakeTime = 0.0f;
    // From here on the fall runs by itself, whatever the job still does.
    if (step->duration > 0.0f && step->elapsed / step->duration >= 0.66f && fall == 0.0f)
        fall = 1e-6f;
}

void TreeObstacle::OnWorkDone(Handle<> task)
{
    WorkTimer = -1.0f;
    // With chop at 1, Update stops adding to shakeTime. Clearing the footprint and blocking before
    // the map refresh lets the refresh see the road open.
    chop = 1.0f;
    footprintState = 1;
    blocking = false;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    const Handle<> unit = WorkerOfStep(task);
    if (auto* worker = dynamic_cast<Worker*>(unit.Get()); worker != nullptr && Info != nullptr)
        worker->ShowResourceGain(*Info, Handle<>::FromIndex(ownHandle), true);
    auto* ambience =
        gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    // The finish sound plays only while the ambience is quiet.
    if (ambience != nullptr && ambience->IsQuiet())
        if (SoundResource* sound = GetSound(PoolString("work_finish")).Get())
            sound->PlayAt(x, false);
}

void TreeObstacle::Update(float dt)
{
    MapObject::Update(dt);
    // After the tree is chopped, shakeTime no longer grows, so the shake stays where it was.
    if (chop != 1.0f)
        shakeTime += dt;
    if (fall > 0.0f)
    {
        // The felled tree lies over whatever it fell on.
        if (fall >= 1.0f)
            if (Level* level = CurrentLevel())
            {
                level->CheckBuildPlaceOverlaps();
                level->CheckQuestFlowerOverlaps();
            }
        // At 0.5 a second, the fall reaches 1 about two seconds after it starts; from then on, the
        // overlap checks above run every frame.
        fall += dt * 0.5f;
    }
}

void TreeObstacle::UpdateBounds()
{
    SetBoundsFromImage(*this, treeImage.Get());
}

float TreeObstacle::Sway() const
{
    // For example, with no shake curve keys and leanPhase = pi/2, the sine is 1 and the sway is
    // 0.05.
    return (CurveAt(StrongShakeCurve, shakeTime, 0.0f) * 0.5f + std::sin(leanPhase)) / 20.0f;
}

float TreeObstacle::FallAngle() const
{
    if (fall <= 0.0f)
        return 0.0f;
    // Without curve keys, a fall of 0.5 gives e = 0.525 and an angle of about 0.145 rad; any fall
    // of 1 or more gives 1.05 cubed, about 1.158 rad.
    const float e = CurveAt(TreeFallCurve, fall, fall < 1.0f ? fall : 1.0f) * 1.05f;
    return e * e * e;
}

void TreeObstacle::Draw(RenderQueue& queue)
{
    Transform2D local = Transform2D::Identity();
    if (fall > 0.0f)
    {
        // Without an editor record, the tree turns about its top-left corner.
        FloatPoint pivot{x, y};
        if (editorRecord != nullptr)
            pivot = {x + editorRecord->hotSpotX * width, y + editorRecord->hotSpotY * height};
        local = Transform2D::AroundPoint(Transform2D::Rotation(FallAngle()), pivot);
    }
    // The sway shears the turned tree about the bottom edge of its bounds, which stays put.
    local = Transform2D::Multiply(local,
                                  Transform2D::AroundPoint(Shear(Sway()), FloatPoint{x + width, y + height}));
    // The transform applies to the draws made while this scope is alive.
    LocalTransform scope(queue, local);
    if (Animation* picture = treeImage.Get())
        picture->DrawScaled(queue, {x, y, width, height}, 0.0f, {0.0f, 0.0f}, kWhite);
}
} // namespace Game

Handle<Game::TreeObstacle> CreateTreeObstacle()
{
    return CreateObject<Game::TreeObstacle>();
}
