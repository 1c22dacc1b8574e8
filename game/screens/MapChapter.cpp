#include "game/screens/MapChapter.h"

namespace Game
{
MapChapter::MapChapter(int32_t chapter)
{
    Init(chapter);
}

void MapChapter::Init(int32_t) {}
} // namespace Game

Handle<Game::MapChapter> CreateMapChapter(int32_t chapter)
{
    return CreateObject<Game::MapChapter>(chapter);
}
