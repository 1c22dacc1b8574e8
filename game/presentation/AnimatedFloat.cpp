#include "game/presentation/AnimatedFloat.h"

#include "game/presentation/Curve.h"

float AnimatedFloat::Value() const
{
    if (duration == 0.0f)
        return target;
    const CurveKey from{start, 0.0f, -1};
    const CurveKey to{target, 1.0f, -1};
    switch (mode)
    {
    case 1:
        return start + (target - start) * t;
    case 3:
        // The sine ease mirrored: slow from the start, fast into the target.
        return BlendEaseInSine(to, from, 1.0f - t);
    case 4:
        return BlendEaseInOutSine(from, to, t);
    default:
        return BlendEaseInSine(from, to, t);
    }
}
