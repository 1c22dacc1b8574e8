#include "game/obstacles/RoadWoods.h"

namespace Game
{
RoadWoods::RoadWoods(Handle<> screen, ObjectEditor* editorRecord)
{
    Init(screen, editorRecord);
}

void RoadWoods::Init(Handle<>, ObjectEditor*) {}
} // namespace Game

Handle<Game::RoadWoods> CreateRoadWoods(const Handle<>& screen, Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadWoods>(screen, editorRecord);
}
