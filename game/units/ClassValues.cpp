#include "game/units/ClassValues.h"

#include "game/quests/Head_Falls2.h"
#include "game/units/Azteck.h"
#include "game/units/Human.h"
#include "game/quests/SliderObject.h"

namespace Game
{
void ResetClassValues()
{
    Human::paddleCountdown = 0.0f;
    Azteck::moanTimer = 0.0f;
    Azteck::moanTimerDrawn = false;
    Head_Falls2::ResetSharedSounds();
    SliderObject::orderedStones = 0;
}
} // namespace Game
