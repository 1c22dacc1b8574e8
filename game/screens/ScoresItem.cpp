#include "game/screens/ScoresItem.h"

namespace Game
{
ScoresItem::ScoresItem()
{
    score = 0;
    name = PoolWString(u"Empty");
}
} // namespace Game

Handle<Game::ScoresItem> CreateScoresItem()
{
    return CreateObject<Game::ScoresItem>();
}
