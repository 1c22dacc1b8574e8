#include "game/units/ClassValues.h"

#include "game/units/Azteck.h"
#include "game/units/Human.h"

namespace Game
{
void ResetClassValues()
{
    Human::paddleCountdown = 0.0f;
    Azteck::moanTimer = 0.0f;
    Azteck::moanTimerDrawn = false;
}
} // namespace Game
