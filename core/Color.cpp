#include "core/Color.h"

#include "core/Maths.h"

namespace
{
// Truncation toward zero, kept as a byte. Values no int32 can hold (only from a fraction far
// outside 0..1) read as 0 rather than being converted out of range.
uint8_t ToByte(float v)
{
    if (!(v > -2147483648.0f && v < 2147483648.0f))
        return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(v));
}

Color Mix(const Color& start, const Color& target, float k)
{
    Color out;
    for (int i = 0; i < 4; ++i)
    {
        const float s = start.bytes[i];
        out.bytes[i] = ToByte((static_cast<float>(target.bytes[i]) - s) * k + s);
    }
    return out;
}
} // namespace

Color Color::Blend(const Color& start, const Color& target, float t)
{
    return Mix(start, target, t);
}

Color Color::BlendEaseInSine(const Color& start, const Color& target, float t)
{
    if (t == 1.0f)
        return target;
    if (t == 0.0f)
        return start;
    return Mix(start, target, mathSin(t * kPi * 0.5f));
}

Color Color::BlendEaseInOutSine(const Color& start, const Color& target, float t)
{
    if (t == 1.0f)
        return target;
    if (t == 0.0f)
        return start;
    return Mix(start, target, (mathSin(t * kPi - kHalfPi) + 1.0f) * 0.5f);
}

Color Color::BlendEaseInSineFromEnd(const Color& start, const Color& target, float t)
{
    if (t == 1.0f)
        return target;
    if (t == 0.0f)
        return start;
    const float k = mathSin((1.0f - t) * kHalfPi);
    Color out;
    for (int i = 0; i < 4; ++i)
    {
        const float tg = target.bytes[i];
        out.bytes[i] = ToByte((static_cast<float>(start.bytes[i]) - tg) * k + tg);
    }
    return out;
}
