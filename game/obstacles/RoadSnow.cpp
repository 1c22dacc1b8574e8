/*
 * Builds a snow drift or an earth heap from the editor record's variant. Variants 0 to 3 index
 * kLooks, and anything else, including a missing record, makes the object inert. The earth variant
 * also gets the big selection ring.
 */
#include "game/obstacles/RoadSnow.h"

#include "game/level/ObjectSelection.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/types/Editor.h"

namespace Game
{
const RoadObstacle::Look RoadSnow::kLooks[kVariants] = {
    {"Objects\\RoadSnowSmall", "data\\images\\objects\\RoadObstacles\\Snow\\snow_0", "road snow small",
     "road snow info"},
    {"Objects\\RoadSnow", "data\\images\\objects\\RoadObstacles\\Snow\\snow_1", "road snow",
     "road snow info"},
    {"Objects\\RoadSnowBig", "data\\images\\objects\\RoadObstacles\\Snow\\snow_2", "road snow big",
     "road snow info"},
    {"Objects\\earth", "data\\images\\objects\\RoadObstacles\\Snow\\earth", "earth_obstacle",
     "road earth info"},
};

RoadSnow::RoadSnow(ObjectEditor* editorRecord)
{
    // A null record gives -1, which the unsigned test below turns into a huge value.
    const int32_t variant = editorRecord != nullptr ? editorRecord->variant : -1;
    // Tested unsigned: a negative variant runs no body either.
    if (static_cast<uint32_t>(variant) <= 3u)
        Init(variant);
    else
        MakeInert("road snow", editorRecord != nullptr ? editorRecord->name.CStr() : "", variant);
}

void RoadSnow::Init(int32_t variant)
{
    // The range is checked again, so a direct call with a bad variant does nothing rather than
    // reading past kLooks.
    if (variant < 0 || variant >= kVariants)
        return;
    ApplyLook(kLooks[variant]);
    // Without a Selection the earth heap keeps its default ring.
    if (variant == kEarthVariant && Selection.Get() != nullptr)
        Selection->big = true;
}

void RoadSnow::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}
} // namespace Game

Handle<Game::RoadSnow> CreateRoadSnow(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadSnow>(editorRecord);
}
