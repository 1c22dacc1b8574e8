#include "game/hud/LevelCompletedStar.h"

namespace Game
{
LevelCompletedStar::LevelCompletedStar(Handle<> from, Handle<> to)
{
    Init(from, to);
}

LevelCompletedStar::LevelCompletedStar(Handle<> to)
{
    Init(Handle<>(), to);
}

void LevelCompletedStar::Init(Handle<>, Handle<>) {}
} // namespace Game

Handle<Game::LevelCompletedStar> CreateLevelCompletedStar(const Handle<>& from, const Handle<>& to)
{
    return CreateObject<Game::LevelCompletedStar>(from, to);
}

Handle<Game::LevelCompletedStar> CreateLevelCompletedStar(const Handle<>& to)
{
    return CreateObject<Game::LevelCompletedStar>(to);
}
