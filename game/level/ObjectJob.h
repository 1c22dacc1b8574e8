#pragma once

#include "core/Callback.h"
#include "core/Handle.h"

#include <cstdint>
#include <initializer_list>

namespace Game
{
class Animation;
class AnimationObject;
class GameObject;
class GameObjectEditor;
class GlobalTask;
class MapObject;
class ObjectInfo;
class Task;

// The first steps every map object's order shares: its windows and previews reset, the work timer
// at 0 (ordered), cost set 0 of the row paid with the "-N" texts at the level's main building, and
// a job for the object wanting the row's worker count whose refund is exactly the price paid.
Handle<GlobalTask> BeginObjectJob(MapObject& object, const ObjectInfo* row);
// One unit's part of the job: the approach step (the queue measures its path for the nearest unit)
// and a sequence holding the steps in order.
void AddUnitSteps(GlobalTask& job, Handle<Task> approach, std::initializer_list<Handle<Task>> steps);
// The job joins the worker queue, or the druid queue for a druid job, unless it is there already.
void QueueObjectJob(const Handle<GlobalTask>& job);

// What the first unit's work step calls back; the other units' steps call nothing.
struct WorkCallbacks
{
    Callback onStart;
    Callback onProgress;
    Callback onEnd;
};
// A walking step of a unit to a target.
using ApproachMaker = Handle<Task> (*)(const Handle<>& unit, const Handle<>& target);
// An order where each unit walks up to the object and builds on it for the row's time.
void QueueBuildJob(MapObject& object, const ObjectInfo* row, const WorkCallbacks& callbacks);
// An order where each unit reaches the object by the approach, acts on it ("action") for the row's
// time and carries the yield to the level's main building.
void QueueGatherJob(MapObject& object, const ObjectInfo* row, ApproachMaker approach, const WorkCallbacks& callbacks);

// A work step's progress: elapsed / duration, or -1 when the duration is 0 or less.
float StepProgress(const Task& step);
// The unit of a callback's Task as a worker, or none.
Handle<> WorkerOfStep(const Handle<>& step);

// The first worker listed by the level's main building, or none.
Handle<> FirstMainBuildingWorker();
// The first druid of the level's first druid hut, or none.
Handle<> FirstHutDruid();
// The play length of a unit's named animation (frame count x frame time) in the given direction, or
// its current one when the direction is -1; false when the unit or the animation is missing, or the
// animation has no frames.
bool UnitAnimationLength(const Handle<>& unit, const char* name, float& length, int32_t direction = -1);

// The goal item of the type in the level's goals panel, or none.
Handle<> LevelGoalItem(int32_t goalType);
// Adds the amount to the goal of the type with the source as its token's start; nothing without one.
void CreditLevelGoal(int32_t goalType, int32_t amount, const Handle<>& source);
// When no tree and no building of the level burns any more: the fire goal from the main building
// and the fire ambience stopped.
void NoteLevelFireOut();
// Experience of a named deed.
void AddExperience(const char* deed);

// The animation of the name, mirrored left to right with mode 1; one without a picture (it draws
// nothing) when the table has no such name.
Handle<Animation> ImageOrBlank(const char* name, uint8_t mirror = 0);
// The object's rectangle from an image: the placement record's position plus the image's box
// offset, the box's size; nothing without a record or a picture.
void SetBoundsFromImage(GameObject& object, const Animation* image);
// A shadow drawn by a screen of its own: an animation object on layer -2 standing on the anchor,
// taking no pointer input; none when the picture is missing.
Handle<AnimationObject> MakeShadowObject(const char* image, GameObjectEditor& anchor);
} // namespace Game
