/*
 * Handles the road obstacles from placement to removal. Init makes the obstacle block the road and
 * links it to the road woods goal, and ApplyLook or MakeInert give it a look or keep it out of
 * play. OnWorkDone ends a clearing by switching the footprint, paying through the worker, counting
 * the goal (on one level only once the goal is active) and disabling the obstacle. Update then
 * fades it, resolves a waiting goal and raises removeRequested, and Draw fades the picture out
 * with the removal. Detach takes the companion off the level.
 */
#include "game/obstacles/RoadObstacle.h"

#include "core/Color.h"
#include "engine/app/Log.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

#include <algorithm>
#include <cmath>

namespace Game
{
RoadObstacle::RoadObstacle()
{
    Init();
}

RoadObstacle::~RoadObstacle() = default;

void RoadObstacle::Init()
{
    image = Handle<>();
    removal = 0.0f;
    LoadIcon = ImageOrBlank("data\\images\\gui\\icons\\chop_load");
    WorkIconAnchorX = 0.5f;
    WorkIconAnchorY = -0.1f;
    blocking = true;
    fade = 1.0f;
    enabled = true;
    goalLink = LevelGoalItem(kGoalType);
    goalPending = false;
}

void RoadObstacle::Detach(Handle<> screen)
{
    // The base detach runs first, then the level rechecks build-place overlaps, then the companion
    // is removed if the level still lists it.
    MapObject::Detach(screen);
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    level->CheckBuildPlaceOverlaps();
    if (companion.Get() == nullptr)
        return;
    const int32_t at = level->objects.IndexOf(companion);
    if (at >= 0)
        level->RemoveObjectAt(at);
}

void RoadObstacle::OnMouseDown(const FloatPoint& point, int32_t button)
{
    MapObject::OnMouseDown(point, button);
}

void RoadObstacle::OnWorkDone(Handle<> task)
{
    WorkTimer = -1.0f;
    removal = 1.0f;
    blocking = true;
    // Switches between the two footprints: 0 becomes 1, and any other value becomes 0.
    footprintState = footprintState == 0 ? 1 : 0;
    // Disabling starts the fade in Update, from 1 down to 0.5 in half a second.
    enabled = false;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    const Handle<> worker = WorkerOfStep(task);
    if (auto* unit = dynamic_cast<Human*>(worker.Get()); unit != nullptr && Info != nullptr)
        unit->ShowResourceGain(*Info, self, true);
    AddExperience("action_remove_roadwoods");
    Level* level = CurrentLevel();
    auto* goal = dynamic_cast<GoalItem*>(goalLink.Get());
    // Only on the waiting level with an inactive goal does the count wait; Update sends it once
    // the goal opens.
    if (level != nullptr && level->levelNumber == kWaitingGoalLevel && goal != nullptr && !goal->IsActive())
        goalPending = true;
    else
    {
        // An inactive goal elsewhere ignores the count.
        if (goal != nullptr)
            goal->AddProgressFrom(1, self);
        goalLink = Handle<>();
    }
    auto* ambience =
        gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    if (ambience != nullptr && ambience->IsQuiet())
        if (SoundResource* sound = GetSound(PoolString("work_finish")).Get())
            sound->PlayAt(x, false);
}

void RoadObstacle::Update(float dt)
{
    MapObject::Update(dt);
    // The fade moves at 1 per second, held between 0.5 and 1.
    fade = std::clamp(fade + (enabled ? dt : -dt), 0.5f, 1.0f);
    if (goalPending)
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()); goal != nullptr && goal->IsActive())
        {
            goalPending = false;
            goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
            goalLink = Handle<>();
            removeRequested = true;
        }
    // Only an enabled, untouched obstacle can be hovered or selected.
    glowOnHover = NormalSelectable = enabled && removal == 0.0f;
    // Set each update from the state, so a cleared obstacle is removed once no goal is waiting.
    removeRequested = removal == 1.0f && !goalPending;
}

void RoadObstacle::UpdateBounds()
{
    if (placementRecord == nullptr)
        return;
    // The placement is copied so the companion stands where the obstacle does.
    SetBoundsFromImage(*this, dynamic_cast<Animation*>(image.Get()));
    placementCopy.x = placementRecord->x;
    placementCopy.y = placementRecord->y;
}

void RoadObstacle::ApplyLook(const Look& look)
{
    image = ImageOrBlank(look.image);
    Info = gGame != nullptr ? gGame->objects.FindRow(look.row) : nullptr;
    InfoKey = PoolString(look.infoKey);
}

void RoadObstacle::MakeInert(const char* kind, const char* prototype, int32_t variant)
{
    // One log line per call, naming the kind, prototype and variant.
    appLog("%s %s: variant %d has no look, it stays inert", kind, prototype, variant);
    image = Handle<>();
    enabled = false;
    NormalSelectable = glowOnHover = hittable = false;
    goalLink = Handle<>();
}

void RoadObstacle::Draw(RenderQueue& queue)
{
    if (placementRecord == nullptr)
        return;
    // Unclamped: a removal below 0 (a step without duration) wraps the alpha byte.
    const Color colour = Color::WithAlpha(Color{{255, 255, 255, 255}}, std::sqrt(1.0f - removal) * fade);
    const FloatPoint at{float(placementRecord->x), float(placementRecord->y)};
    if (auto* picture = dynamic_cast<Animation*>(image.Get()))
        picture->Draw(queue, at, colour);
    // The snow overlay is drawn with the same colour, so it fades together with the picture.
    if (placementRecord->snow)
        if (auto* snow = dynamic_cast<Animation*>(snowImage.Get()))
            snow->Draw(queue, at, colour);
}
} // namespace Game
