#include "game/units/ClassValues.h"

#include "game/units/Azteck.h"
#include "game/units/Human.h"
#include "game/units/Yeti.h"

namespace Game
{
void ResetClassValues()
{
    Human::paddleCountdown = 0.0f;
    Azteck::moanTimer = 0.0f;
    Azteck::moanTimerDrawn = false;
    // A level left during the troll's bridge attack must not lock the next one.
    Yeti::ResetClassValues();
}
} // namespace Game
