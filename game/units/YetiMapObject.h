#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class GlobalTask;
class ObjectEditor;
class OrientedAnimation;
class Yeti;
class YetiWaypoint;

// The troll as the level sees it: the object the player clicks, that carries the troll from stop
// to stop on its siege and draws it; the petrifying cast is a druid job on it.
class YetiMapObject : public MapObject
{
public:
    YetiMapObject(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // The druids' cast that turns the troll to stone.
    void StartAction() override;
    // The job sits in the worker queue although it is a druid job.
    void FinishAction() override;

    // After all objects of the level exist: the first stop on the siege level, else the troll's
    // links and its breath's direction.
    void OnLevelLoaded();
    // The unvisited waypoint of smallest order (the first met of equal ones); the troll is linked
    // to it. None when every waypoint is visited.
    Handle<> FindNextWaypoint();
    // The cave rubble is cleared: the troll leaves its last stop for the cave.
    void GoToCave();

    void OnPetrifyStart(Handle<> task);
    void OnPetrifyProgress(Handle<> task);
    void OnPetrifyDone(Handle<> task);

    Yeti* Troll() const;
    // The breath's angle, mirror and offset for the troll's facing.
    void SetUpFacing();

    Handle<> troll;
    Handle<> lastStop;
    Handle<> currentStop;
    bool arrived = true;
    bool frightenedHere = false;
    bool finalReached = false;
    bool breathPending = true;
    float moveTimer = 3.0f;
    bool readyToMove = false;

private:
    // Places the troll druids at the stop's work points from the first, shifted by the offset.
    void PlaceDruids(YetiWaypoint& stop, int32_t first, float dx, float dy);
    void MoveOn();
};

// One direction of a troll look: the image under the look's folder, mirrored when set.
struct TrollLookEntry
{
    const char* image;
    uint8_t mirrored;
};
// Eight directions from images under the folder; a missing image draws nothing.
Handle<OrientedAnimation> MakeTrollLook(const char* folder, const TrollLookEntry (&entries)[8]);
// The druids' cast on the troll or on a troll druid: cost set 0 paid and held as the refund, per
// unit a walk to the object and a "cast" step of the row's time with the three callbacks. Not queued.
Handle<GlobalTask> BuildTrollCastJob(MapObject& object, const ObjectInfo* row, const Callback& onStart,
                                     const Callback& onProgress, const Callback& onEnd);
// Plays the named sound panned to the x position.
void PlayTrollSound(const char* name, float x);
} // namespace Game

Handle<Game::YetiMapObject> CreateYetiMapObject(Game::ObjectEditor* editorRecord,
                                                Game::GameObjectEditor* placement);
