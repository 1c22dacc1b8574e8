#pragma once
// What a click on a house and on a factory starts first, before their own jobs.

namespace Game
{
class BuildingObject;

// Demolition in demolition mode, else watering a burning building, else rebuilding a burnt one.
// False when none of them applies.
bool StartDemolitionOrFireJob(BuildingObject& building);
} // namespace Game
