/*
 * Makes the troll's cave a 25 by 25 object at the origin that takes no hits, glow or normal
 * selection.
 */
#include "game/quests/YetiCave.h"

namespace Game
{
YetiCave::YetiCave()
{
    x = 0.0f;
    y = 0.0f;
    width = 25.0f;
    height = 25.0f;
    hittable = false;
    glowOnHover = false;
    NormalSelectable = false;
}
} // namespace Game

Handle<Game::YetiCave> CreateYetiCave()
{
    return CreateObject<Game::YetiCave>();
}
