#include "game/units/ClassValues.h"

#include "game/units/Human.h"

namespace Game
{
void ResetClassValues()
{
    Human::paddleCountdown = 0.0f;
}
} // namespace Game
