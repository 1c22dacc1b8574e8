/*
 * Keeps a polar bear on the road as a blocking, clickable map object that shows either a rocking
 * seat animation or a growl, picked from kLooks by the editor record's variant. Update fades the
 * bear in or out and switches animations only at loop ends. A seat loop turns into a growl under a
 * hovering pointer that has not yet growled, and a growl always returns to the seat; the growl
 * sound plays once per growl. OnWorkDone opens the road and credits the goal at once, and the fade
 * then runs down and sets removeRequested.
 */
#include "game/obstacles/BearObstacle.h"

#include "core/Color.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <algorithm>

namespace Game
{
// Indexed by the editor record's variant, 0 to kVariants - 1.
const BearObstacle::Look BearObstacle::kLooks[kVariants] = {
    {"Objects\\Bear_nw", "data\\images\\PolarBear\\seat\\nw", "data\\images\\PolarBear\\growl\\nw"},
    {"Objects\\Bear_se", "data\\images\\PolarBear\\seat\\se", "data\\images\\PolarBear\\growl\\se"},
    {"Objects\\Bear_sw", "data\\images\\PolarBear\\seat\\sw", "data\\images\\PolarBear\\growl\\sw"},
};

namespace
{
// True only for an animation with a loaded resource, so missing pictures are skipped rather than
// drawn.
bool HasFrames(const Animation* animation)
{
    return animation != nullptr && animation->resource.Get() != nullptr;
}

// Back to the first frame; it moves again from the next step.
void Rewind(Animation& animation)
{
    animation.elapsed = 0.0f;
    animation.frame = 0;
    animation.previousFrame = 0;
    animation.cycleCount = 0;
}
} // namespace

BearObstacle::BearObstacle(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void BearObstacle::Init(ObjectEditor* record)
{
    Info = gGame != nullptr ? gGame->objects.FindRow("bear") : nullptr;
    InfoKey = PoolString("bear info");
    // With no record the variant is -1; an out-of-range variant leaves seat, growl and current
    // empty, and Update and Draw then do nothing.
    const int32_t variant = record != nullptr ? record->variant : -1;
    if (variant >= 0 && variant < kVariants)
    {
        seat = ImageOrBlank(kLooks[variant].seat);
        growl = ImageOrBlank(kLooks[variant].growl);
    }
    current = seat;
    blocking = true;
    hittable = glowOnHover = NormalSelectable = true;
    growled = false;
    present = true;
    fade = 1.0f;
    // Bears of one level rock out of step: a little faster each, and from another point.
    if (Animation* rocking = seat.Get())
    {
        // Example: a frame time of 0.1 becomes a value from 0.075 to 0.1.
        rocking->frameTime = RandomFloat(0.75f * rocking->frameTime, rocking->frameTime);
        rocking->playMode = 3;
        // A random head start of up to 4 seconds, turned into a frame by UpdateFrame.
        rocking->elapsed += RandomFloat(0.0f, 4.0f);
        rocking->previousFrame = rocking->frame;
        rocking->UpdateFrame();
    }
    goalLink = LevelGoalItem(kGoalType);
    TutorialDoneWhenEmpty = true;
}

void HighlightOnEnter(MapObject& object)
{
    object.hovered = true;
}

void DetachAndCheckBuildPlaces(MapObject& object, Handle<> screen)
{
    // Qualified call, so a class whose Detach override calls this helper does not come back to
    // itself.
    object.MapObject::Detach(screen);
    if (Level* level = CurrentLevel())
        level->CheckBuildPlaceOverlaps();
}

bool DrawsInHighlightPass(const MapObject& object, const RenderQueue& queue)
{
    if (queue.SelectedPreset() == nullptr)
        return true;
    // Example: BlinkA 0.5 with BlinkB 0 draws; both at 0.5 does not; both at 0 draws.
    return (object.BlinkA >= 0.0f && object.BlinkB <= 0.0f) || (object.BlinkB >= 0.0f && object.BlinkA <= 0.0f);
}

void BearObstacle::Detach(Handle<> screen)
{
    DetachAndCheckBuildPlaces(*this, screen);
}

void BearObstacle::OnMouseEnter()
{
    HighlightOnEnter(*this);
}

void BearObstacle::OnMouseLeave()
{
    hovered = false;
    // While removal is pending, only the hover flag is cleared and the base leave is skipped.
    if (!removeRequested)
        MapObject::OnMouseLeave();
    // The next hover may growl again.
    growled = false;
}

void BearObstacle::Update(float dt)
{
    // At kFadeSpeed 3 a full fade takes a third of a second; example: fade 1 with present false
    // and dt 0.1 gives 0.7.
    fade = std::clamp(fade + (present ? kFadeSpeed * dt : -kFadeSpeed * dt), 0.0f, 1.0f);
    MapObject::Update(dt);
    if (Animation* shown = current.Get(); HasFrames(shown))
    {
        if (shown->HasLooped())
        {
            // A finished growl goes back to the seat. A seat loop becomes a growl only under a
            // hover that has not growled yet, and only if the growl has frames.
            if (current.Get() == growl.Get())
                current = seat;
            else if (hovered && !growled && HasFrames(growl.Get()))
            {
                current = growl;
                growled = true;
            }
            // Whichever animation is now current starts over, including a seat that simply looped
            // again.
            Rewind(*current.Get());
        }
        else
        {
            // Needs the step from frame 13 to 14, so the sound plays once per growl even if frame
            // 14 lasts several updates.
            if (shown == growl.Get() && shown->frame == kGrowlSoundFrame && shown->previousFrame == kGrowlSoundFrame - 1)
                if (SoundResource* sound = GetSound(PoolString("animal_bear")).Get())
                    sound->PlayAt(x, false);
            shown->Advance(dt);
        }
    }
    // Only a bear already sent away (present false) and fully faded asks to be removed.
    removeRequested = fade == 0.0f && !present;
}

void BearObstacle::UpdateBounds()
{
    // Bounds always follow the seat picture, growling or not.
    SetBoundsFromImage(*this, seat.Get());
}

void BearObstacle::Draw(RenderQueue& queue)
{
    if (!DrawsInHighlightPass(*this, queue))
        return;
    // Alpha follows fade, so the bear dims out after OnWorkDone.
    const Color colour = Color::WithAlpha(Color{{255, 255, 255, 255}}, fade);
    if (Animation* shown = current.Get(); HasFrames(shown))
        shown->Draw(queue, {x, y}, colour);
}

void BearObstacle::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void BearObstacle::OnWorkDone(Handle<>)
{
    // The road opens and the map is refreshed here, before the fade runs, so units can pass at
    // once.
    WorkTimer = -1.0f;
    present = false;
    blocking = false;
    footprintState = 1;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    // One step of goal progress is credited from this bear, and clearing the link stops a second
    // credit.
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, SelfHandle(*this));
    goalLink = Handle<>();
}
} // namespace Game

Handle<Game::BearObstacle> CreateBearObstacle(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::BearObstacle>(editorRecord);
}
