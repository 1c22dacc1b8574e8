#pragma once
// The quest objects' program-wide values, put back between tests. The game itself keeps them for
// the whole run (a level load does not reset them), so only tests call this.

#include "game/ambience/DecorationAnimals.h"
#include "game/quests/Head_Falls2.h"
#include "game/quests/SliderObject.h"

namespace testkit
{
inline void ResetQuestValues()
{
    Game::Head_Falls2::ResetSharedSounds();
    Game::SliderObject::orderedStones = 0;
    Game::DecorationPelican::drinkCountdown = 0.0f;
    Game::DecorationPanda::eatCountdown = 0.0f;
}
} // namespace testkit
