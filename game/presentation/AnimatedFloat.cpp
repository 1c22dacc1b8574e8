#include "game/presentation/AnimatedFloat.h"

#include "core/Maths.h"

float AnimatedFloat::Value() const
{
    if (duration == 0.0f)
        return target;
    switch (mode)
    {
    case 1:
        return start + (target - start) * t;
    case 3:
    {
        const float s = 1.0f - t;
        if (s == 1.0f)
            return start;
        if (s == 0.0f)
            return target;
        return target + (start - target) * mathSin(s * kPi / 2.0f);
    }
    case 4:
        // The in-out sine blend of the curves.
        if (t == 1.0f)
            return target;
        if (t == 0.0f)
            return start;
        return start + (target - start) * (mathSin(t * kPi - kPi / 2.0f) + 1.0f) * 0.5f;
    default:
        if (t == 1.0f)
            return target;
        if (t == 0.0f)
            return start;
        return start + (target - start) * mathSin(t * kPi / 2.0f);
    }
}
