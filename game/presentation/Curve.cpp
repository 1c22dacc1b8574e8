/*
 * Holds key points kept sorted by time and evaluates the curve by finding the segment around a
 * time and easing between its two keys.
 */
#include "game/presentation/Curve.h"

#include "core/Maths.h"

namespace
{
int32_t CompareTimes(const CurveKey& a, const CurveKey& b)
{
    if (a.time < b.time)
        return -1;
    return a.time > b.time ? 1 : 0;
}
} // namespace

float BlendEaseInSine(const CurveKey& from, const CurveKey& to, float x)
{
    // Exact endpoints return the key values themselves, with no rounding from the sine.
    if (x == 1.0f)
        return to.value;
    if (x == 0.0f)
        return from.value;
    return from.value + (to.value - from.value) * mathSin(x * kPi * 0.5f);
}

float BlendEaseInOutSine(const CurveKey& from, const CurveKey& to, float x)
{
    if (x == 1.0f)
        return to.value;
    if (x == 0.0f)
        return from.value;
    return from.value + (to.value - from.value) * (mathSin(x * kPi - kHalfPi) + 1.0f) * 0.5f;
}

CurveSegment Curve::FindSegment(float t) const
{
    const int32_t count = keys.Count();
    // A curve without keys throws the int 0.
    if (count <= 0)
        throw 0;
    int32_t from = 0;
    int32_t to = 0;
    // A time at or before the first key, or after the last, uses one key twice, so the result is
    // that key's value. Example: keys at 0, 2 and 4 with t = 3 give from 1, to 2 and fraction 0.5.
    if (t > keys.ItemAt(0).time)
    {
        from = to = count - 1;
        for (int32_t i = 0; i < count; ++i)
            if (keys.ItemAt(i).time > t)
            {
                from = i - 1;
                to = i;
                break;
            }
    }
    const CurveKey& a = keys.ItemAt(from);
    const CurveKey& b = keys.ItemAt(to);
    // Equal key times give a fraction of 0 instead of dividing by zero.
    const float fraction = a.time == b.time ? 0.0f : (t - a.time) / (b.time - a.time);
    return CurveSegment{a, b, fraction, b.mode < 0 ? defaultMode : b.mode};
}

float Curve::Ease(const CurveSegment& s)
{
    switch (s.mode)
    {
    case 2:
        return BlendEaseInSine(s.from, s.to, s.fraction);
    case 3:
        // Mode 3 swaps the keys and reverses the fraction, which gives a gentle start and a fast
        // arrival.
        return BlendEaseInSine(s.to, s.from, 1.0f - s.fraction);
    case 4:
        return BlendEaseInOutSine(s.from, s.to, s.fraction);
    default:
        return s.from.value + (s.to.value - s.from.value) * s.fraction;
    }
}

float Curve::Evaluate(float t) const
{
    return Ease(FindSegment(t));
}

void Curve::Clear()
{
    keys.Clear();
}

void Curve::AddKey(float value, float time, int32_t mode)
{
    keys.Append(CurveKey{value, time, mode});
    // The whole array is re-sorted on each add.
    keys.Sort(0, keys.Count() - 1, CompareTimes);
}
