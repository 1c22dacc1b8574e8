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

Color Color::WithAlpha(const Color& colour, float factor)
{
    Color out = colour;
    const float scaled = factor * 255.0f;
    // Only a factor far outside 0..1 could leave the int range; it counts as 0 like other such values.
    const int32_t a = (scaled > -2147483648.0f && scaled < 2147483648.0f) ? int32_t(scaled) : 0;
    out.bytes[3] = uint8_t((a & 255) * colour.bytes[3] / 255);
    return out;
}

Color MultiplyColors(const Color& a, const Color& b)
{
    Color out;
    for (int i = 0; i < 4; ++i)
        out.bytes[i] = uint8_t(a.bytes[i] * b.bytes[i] / 255);
    return out;
}

uint32_t PackArgb(const Color& c)
{
    return uint32_t(c.bytes[3]) << 24 | uint32_t(c.bytes[0]) << 16 | uint32_t(c.bytes[1]) << 8 | c.bytes[2];
}
