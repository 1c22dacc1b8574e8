#pragma once
// The orders of every workable obstacle, bridge and repairable, one row per class: how the units
// come, what they do there and for how long, what follows, which queue takes the job and which
// of the object's operations the first unit's work step calls. Each class's StartAction hands its
// row to StartObstacleJob, which builds the job on the common work cycle.

#include "core/Handle.h"
#include "game/level/ObjectJob.h"

#include <cstdint>

namespace Game
{
class Avalanche;
class BearObstacle;
class Big_Bridge;
class Bridge;
class Canine;
class Cocoon;
class Damb;
class ElderHut;
class Fire;
class GlobalTask;
class IceFloe;
class Iceberg;
class Lian;
class MapObject;
class Mine;
class ParsingShips;
class Pontoon;
class RepairableBuilding;
class RoadIce;
class RoadPit;
class RoadPuddle;
class RoadSnow;
class RoadStone;
class RoadThorns;
class RoadWeb;
class RoadWoods;
class RopeBridge;
class Ship;
class SpiderObstacle;
class StatueWhole;
class Statue_18lvl;
class StoneFall;
class StonePillar;
class SuperRoadSnow;
class Task;
class TreeObstacle;
class TrubesObstacles;
class Wagon;
class YetiCaveObstacle;

enum class JobApproach : uint8_t
{
    Plain, // no name
    Carry,
    Run,
};

struct ObstacleJob
{
    // False where the object has nothing to order (the ship between its jobs).
    bool orderable = true;
    JobApproach approach = JobApproach::Plain;
    const char* work = "action";
    // The work step lasts the first hut druid's "cast" (work-speed flag 0) and the druid queue
    // takes the job.
    bool cast = false;
    // A druid job timed by the row (the troll fire's cast).
    bool druid = false;
    uint8_t speedFlag = 1;
    // Follow-ups, in this order: "idle" (unit 0 at once, the others staggered), "carry" to the main
    // building, "moovie" to the main building.
    bool idle = false;
    bool carryHome = false;
    bool moovieHome = false;
    // Units of one order take consecutive work points from this counter, which grows by one each.
    int32_t* workPointCounter = nullptr;
    // Set to the units needed of the order.
    int32_t* lastJobUnits = nullptr;
    // Makes the work step in place of a plain named one ("build", "water_pour").
    Handle<Task> (*makeStep)(const Handle<>& unit, float duration, uint8_t workFlag) = nullptr;
    WorkCallbacks hooks;
};

// The rows, read from the object as it stands at the order.
ObstacleJob JobRow(Avalanche& o);
ObstacleJob JobRow(BearObstacle& o);
ObstacleJob JobRow(Big_Bridge& o);
ObstacleJob JobRow(Bridge& o);
ObstacleJob JobRow(Canine& o);
ObstacleJob JobRow(Cocoon& o);
ObstacleJob JobRow(Damb& o);
ObstacleJob JobRow(ElderHut& o);
ObstacleJob JobRow(Fire& o);
ObstacleJob JobRow(Iceberg& o);
ObstacleJob JobRow(IceFloe& o);
ObstacleJob JobRow(Lian& o);
ObstacleJob JobRow(Mine& o);
ObstacleJob JobRow(ParsingShips& o);
ObstacleJob JobRow(Pontoon& o);
ObstacleJob JobRow(RepairableBuilding& o);
ObstacleJob JobRow(RoadIce& o);
ObstacleJob JobRow(RoadPit& o);
ObstacleJob JobRow(RoadPuddle& o);
ObstacleJob JobRow(RoadSnow& o);
ObstacleJob JobRow(RoadStone& o);
ObstacleJob JobRow(RoadThorns& o);
ObstacleJob JobRow(RoadWeb& o);
ObstacleJob JobRow(RoadWoods& o);
ObstacleJob JobRow(RopeBridge& o);
// Stage 7 steps the shared generator once to choose the cheer.
ObstacleJob JobRow(Ship& o);
ObstacleJob JobRow(SpiderObstacle& o);
ObstacleJob JobRow(StatueWhole& o);
ObstacleJob JobRow(Statue_18lvl& o);
ObstacleJob JobRow(StoneFall& o);
ObstacleJob JobRow(StonePillar& o);
ObstacleJob JobRow(SuperRoadSnow& o);
ObstacleJob JobRow(TreeObstacle& o);
ObstacleJob JobRow(TrubesObstacles& o);
ObstacleJob JobRow(Wagon& o);
ObstacleJob JobRow(YetiCaveObstacle& o);

// The order of the row, not yet queued; none, with nothing paid, when the row is not orderable or
// its cast cannot be timed.
Handle<GlobalTask> BuildObstacleJob(MapObject& object, const ObstacleJob& row);
// Builds and queues the order; a cast that cannot be timed is refused through the object's
// OnActivate. False when nothing was queued.
bool StartObstacleJob(MapObject& object, const ObstacleJob& row);
// Withdraws the object's job as a right press does, and also once its units are at work: they
// are sent home, the price comes back and no callback of the job reaches the object any more.
void WithdrawObstacleJob(MapObject& object);
} // namespace Game
