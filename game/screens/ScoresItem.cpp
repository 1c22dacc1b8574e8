/*
 * Creates a ScoresItem with score 0 and a default-constructed name.
 */
#include "game/screens/ScoresItem.h"

Handle<Game::ScoresItem> CreateScoresItem()
{
    return CreateObject<Game::ScoresItem>();
}
