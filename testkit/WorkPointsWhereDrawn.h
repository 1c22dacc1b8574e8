#pragma once
// Whether a unit sent to work at an object stands where a person would: his feet are on the
// entrance he was sent to, so that point must lie at the foot of the object's picture as the screen
// draws it or just beside it, never on its upper part or away from it, and he must leave its middle
// in sight.

#include "game/buildings/BuildPlace.h"
#include "game/buildings/FishingNet.h"
#include "game/level/ElementQueue.h"
#include "game/level/Level.h"
#include "game/obstacles/Big_Bridge.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Canine.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RopeBridge.h"
#include "game/quests/Head_Falls2.h"
#include "game/units/ActiveShip.h"
#include "game/types/Editor.h"
#include "host/RecordingDevice.h"
#include "testkit/DrawnPicture.h"
#include "testkit/PressesWhereDrawn.h"

#include <cmath>
#include <string>
#include <vector>

namespace testkit
{
// How far below the picture's bottom edge or beside its sides a worker still stands at it: about
// the width of his body.
constexpr float kWorkPointReach = 40.0f;
// The part of the picture above which a point puts him on the thing: its upper three fifths.
constexpr float kWorkPointFoot = 0.6f;
// A villager's body about his feet, as his pictures draw him: half his width each side, his height
// above them and a little below. Standing there he must leave the thing's middle in sight.
constexpr float kBodyHalfWidth = 14.0f, kBodyHeight = 46.0f, kBodyBelowFeet = 2.0f;

struct WorkPointFault
{
    int32_t slot; // the object's
    std::string text;
};

// Where the point lies against the picture drawn over the rectangle (screen pixels): empty when at
// its foot or beside it (and, where asked, with its middle in sight of a worker standing there),
// else what is wrong. A picture lying flat has no foot: only its middle is looked at.
inline std::string WorkPointOffPicture(const FloatRect& drawn, FloatPoint point, bool middleInSight = false,
                                       bool flat = false)
{
    const auto at = [](FloatPoint p) { return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")"; };
    const std::string where = "stands at " + at(point) + ", drawn over (" + std::to_string(int(drawn.x)) + ", " +
                              std::to_string(int(drawn.y)) + ") " + std::to_string(int(drawn.width)) + " x " +
                              std::to_string(int(drawn.height));
    if (!flat && point.y < drawn.y + drawn.height * kWorkPointFoot)
        return where + ": above its foot";
    if (!flat && point.y > drawn.y + drawn.height + kWorkPointReach)
        return where + ": below it, away from it";
    if (!flat && (point.x < drawn.x - kWorkPointReach || point.x > drawn.x + drawn.width + kWorkPointReach))
        return where + ": away from its sides";
    const FloatPoint middle{drawn.x + drawn.width * 0.5f, drawn.y + drawn.height * 0.5f};
    if (middleInSight && std::fabs(middle.x - point.x) < kBodyHalfWidth && middle.y > point.y - kBodyHeight &&
        middle.y < point.y + kBodyBelowFeet)
        return where + ": he hides its middle";
    return std::string();
}

// Kinds whose picture lies flat on the ground or the water, so that a unit stands at its end or
// its side on the line it is drawn on, not at the foot of an upright picture: the crossings and the
// fishing nets.
inline bool LiesFlat(Game::GameObject& object)
{
    return dynamic_cast<Game::Bridge*>(&object) != nullptr || dynamic_cast<Game::RopeBridge*>(&object) != nullptr ||
           dynamic_cast<Game::Pontoon*>(&object) != nullptr || dynamic_cast<Game::Big_Bridge*>(&object) != nullptr ||
           dynamic_cast<Game::FishingNet*>(&object) != nullptr;
}

// Passed over: the sand skull, whose point only marks it reached, and what the level moves by its
// own rules (the ice ship to its floes, the queue's figures along their path).
inline bool PassedOver(Game::GameObject& object)
{
    return dynamic_cast<Game::Head_Falls2*>(&object) != nullptr ||
           dynamic_cast<Game::ActiveShip*>(&object) != nullptr ||
           dynamic_cast<Game::ElementQueue*>(&object) != nullptr;
}

// A canyon gate's block still rising out of the ground is drawn below the place it will stand on:
// it is looked at once it stands.
inline bool StillRising(Game::GameObject& object)
{
    auto* block = dynamic_cast<Game::Canine*>(&object);
    return block != nullptr && !block->opened;
}

// The ice ship's repair spot draws nothing: the ship lies aground there with its middle on the
// spot's first entrance, and its worker mends it from another. Null for anything else, or a level
// without the ship.
inline Game::ActiveShip* ShipMendedAt(Game::Level& level, Game::GameObject& object)
{
    auto* spot = dynamic_cast<Game::IceFloe*>(&object);
    if (spot == nullptr || spot->variant != Game::IceFloe::kShipRepairSpot)
        return nullptr;
    for (int32_t i = 0; i < level.objects.Count(); ++i)
        if (auto* ship = dynamic_cast<Game::ActiveShip*>(level.ObjectAt(i)))
            return ship;
    return nullptr;
}

// A unit leaves what he works at in sight: most of it takes presses while he works, and the player
// sees what is being done. Passed over is the build place, where he raises a building and stands
// at that building's own entrances.
inline bool KeepsItsMiddleInSight(Game::GameObject& object)
{
    return dynamic_cast<Game::BuildPlace*>(&object) == nullptr;
}

// One fault for each entrance (where a unit stands to work, as the job's route planner reads it) of
// an object on the level that is not at the foot of the object's drawn picture or beside it.
// Objects drawn off the screen or not at all are passed over: no player sees where their workers
// stand.
inline std::vector<WorkPointFault> WorkPointsOffTheirPictures(Game::Level& level, host::RecordingDevice& device)
{
    std::vector<WorkPointFault> faults;
    const FloatPoint camera{level.camera->x.Value(), level.camera->y.Value()};
    for (int32_t i = 0; i < level.objects.Count(); ++i)
    {
        Game::GameObject* object = level.ObjectAt(i);
        const Game::ObjectEditor* kind = object->editorRecord;
        if (kind == nullptr || !object->IsWorldObject() || object->removeRequested || !object->updated ||
            kind->enterPoints.Count() == 0 || PassedOver(*object) || StillRising(*object))
            continue;
        const auto at = [&](const Game::WorkPoint& p)
        { return FloatPoint{float(int32_t(object->x) + p.x) + camera.x, float(int32_t(object->y) + p.y) + camera.y}; };
        Game::ActiveShip* ship = ShipMendedAt(level, *object);
        const DrawnPicture picture = DrawnPictureOf(level, ship != nullptr ? *ship : *object, device);
        FloatRect drawn = picture.Bounds();
        if (ship != nullptr)
        {
            // The ship as it lies at the spot, sailed there by its middle.
            const FloatPoint berth = at(kind->enterPoints.At(0));
            drawn.x += berth.x - (ship->x + ship->width * 0.5f + camera.x);
            drawn.y += berth.y - (ship->y + ship->height * 0.5f + camera.y);
        }
        const FloatPoint centre{drawn.x + drawn.width * 0.5f, drawn.y + drawn.height * 0.5f};
        if (picture.Empty() || centre.x < 0.0f || centre.x >= 1024.0f || centre.y < 0.0f || centre.y >= 768.0f)
            continue;
        // A floe's first point is where the ice ship waits beside it, and the repair spot's where it
        // lies aground, not where a worker stands; a spot with no other sends him there.
        int32_t first = dynamic_cast<Game::IceFloe*>(object) != nullptr ? 1 : 0;
        if (ship != nullptr && kind->enterPoints.Count() == 1)
            first = 0;
        for (int32_t j = first; j < kind->enterPoints.Count(); ++j)
        {
            const FloatPoint stands = at(kind->enterPoints.At(j));
            const std::string fault =
                WorkPointOffPicture(drawn, stands, ship != nullptr || KeepsItsMiddleInSight(*object), LiesFlat(*object));
            if (!fault.empty())
                faults.push_back({level.objects.ItemAt(i).Slot(),
                                  NameOfObject(*object) + " entrance " + std::to_string(j) + " " + fault});
        }
    }
    return faults;
}
} // namespace testkit
