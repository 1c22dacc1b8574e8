/*
 * A road spider that a druid's job removes. Init picks the idle and action animations by the
 * record's variant and staggers the breathing. Update plays the current animation and switches
 * only at the end of a cycle, between idle and one action reply to hovering, while Draw fades the
 * spider by its removal value. Progress goes through the road ice's handler, and OnWorkDone makes
 * the spider invisible and passable, refreshes the map and credits the spider goal once.
 */
#include "game/obstacles/SpiderObstacle.h"

#include "core/Color.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/obstacles/RoadIce.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <cmath>

namespace Game
{
// Indexed by the record's variant: 0 faces south-west and 1 north-east, each with a prototype name
// and idle and action images.
const SpiderObstacle::SpiderLook SpiderObstacle::kLooks[kVariants] = {
    {"Objects\\SpiderObstacle\\spider_sw", "data\\images\\spiders\\spider\\idle\\sw",
     "data\\images\\spiders\\spider\\action\\sw"},
    {"Objects\\SpiderObstacle\\spider_ne", "data\\images\\spiders\\spider\\idle\\ne",
     "data\\images\\spiders\\spider\\action\\ne"},
};

SpiderObstacle::SpiderObstacle(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void SpiderObstacle::Init(ObjectEditor* record)
{
    Info = gGame != nullptr ? gGame->objects.FindRow("spider obstacle") : nullptr;
    InfoKey = PoolString("spider obstacle info");
    // A missing record or a variant outside 0 to 1 leaves both animations empty, so Update and
    // Draw do nothing.
    const int32_t variant = record != nullptr ? record->variant : -1;
    if (variant >= 0 && variant < kVariants)
    {
        idle = ImageOrBlank(kLooks[variant].idle);
        action = ImageOrBlank(kLooks[variant].action);
    }
    current = idle;
    blocking = true;
    hittable = glowOnHover = NormalSelectable = true;
    enabled = true;
    fade = 1.0f;
    removal = 0.0f;
    // Spiders of one level breathe out of step.
    if (Animation* breathing = idle.Get())
    {
        // Example: a 0.1 s frame becomes 0.075 to 0.1 s, and up to 4 s of elapsed time is added
        // before the frame is recomputed, so the starting frame differs as well.
        breathing->frameTime = RandomFloat(0.75f * breathing->frameTime, breathing->frameTime);
        breathing->elapsed += RandomFloat(0.0f, 4.0f);
        breathing->previousFrame = breathing->frame;
        breathing->UpdateFrame();
    }
    if (Animation* acting = action.Get())
        acting->playMode = 3;
    reacted = false;
    // The spider goal item, credited in OnWorkDone.
    goalLink = LevelGoalItem(kSpiderGoalType);
    druidJob = true;
    footprintState = 0;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void SpiderObstacle::Detach(Handle<> screen)
{
    RoadObstacle::Detach(screen);
    // Build places are checked again once the spider has left the screen.
    if (Level* level = CurrentLevel())
        level->CheckBuildPlaceOverlaps();
}

void SpiderObstacle::OnMouseEnter()
{
    HighlightOnEnter(*this);
}

void SpiderObstacle::OnMouseLeave()
{
    hovered = false;
    if (!removeRequested)
        MapObject::OnMouseLeave();
    // The next pointing gets its answer again.
    reacted = false;
}

void SpiderObstacle::Update(float dt)
{
    RoadObstacle::Update(dt);
    Animation* shown = current.Get();
    if (shown == nullptr || shown->resource.Get() == nullptr)
        return;
    // A hover only takes effect at the end of a cycle, so the idle loop finishes before the action
    // starts.
    if (!shown->HasLooped())
    {
        shown->Advance(dt);
        return;
    }
    // After one action cycle the spider goes back to idle, and reacted stays set until the pointer
    // leaves, so each pointing gets one reply.
    if (shown == action.Get())
        current = idle;
    else if (hovered && !reacted && action.Get() != nullptr && action->resource.Get() != nullptr)
    {
        current = action;
        if (SoundResource* sound = GetSound(PoolString("spider_idle")).Get())
            sound->PlayAt(x, false);
        reacted = true;
    }
    // Whichever animation is now current restarts from frame 0 with its cycle count cleared, even
    // an idle that simply looped again, so the next update advances it again.
    current->elapsed = 0.0f;
    current->frame = 0;
    current->previousFrame = 0;
    current->cycleCount = 0;
}

void SpiderObstacle::UpdateBounds()
{
    // The idle pose gives the rectangle whichever pose shows.
    SetBoundsFromImage(*this, idle.Get());
}

void SpiderObstacle::Draw(RenderQueue& queue)
{
    if (!DrawsInHighlightPass(*this, queue))
        return;
    // The fade factor is left out: only the work fades the spider.
    const Color colour = Color::WithAlpha(Color{{255, 255, 255, 255}}, std::sqrt(1.0f - removal));
    if (Animation* shown = current.Get(); shown != nullptr && shown->resource.Get() != nullptr)
        shown->Draw(queue, {x, y}, colour);
}

void SpiderObstacle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void SpiderObstacle::OnWorkProgress(Handle<> task)
{
    RoadIce::CallOnWorkProgress(this, task);
}

void SpiderObstacle::OnWorkDone(Handle<>)
{
    WorkTimer = -1.0f;
    removal = 1.0f;
    // The spider stops blocking and its footprint state changes, so the map is refreshed.
    enabled = false;
    blocking = false;
    footprintState = 1;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, SelfHandle(*this));
    // Clearing the link keeps a repeated call from crediting the goal again.
    goalLink = Handle<>();
}
} // namespace Game

Handle<Game::SpiderObstacle> CreateSpiderObstacle(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::SpiderObstacle>(editorRecord);
}
