/*
 * Gives the colour for the current t by the blend the mode picks, or the target at once when
 * duration is 0.
 */
#include "game/level/AnimatedColor.h"

Color AnimatedColor::Value() const
{
    if (duration == 0.0f)
        return target;
    switch (mode)
    {
    case 1:
        return Color::Blend(start, target, t);
    case 3:
        return Color::BlendEaseInSineFromEnd(start, target, t);
    case 4:
        return Color::BlendEaseInOutSine(start, target, t);
    default:
        return Color::BlendEaseInSine(start, target, t);
    }
}
