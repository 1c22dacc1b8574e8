#pragma once

#include <cstdint>

// Four colour bytes; the blends treat all four alike. They serve the modes of a timed colour
// change, from the colour it started at to its target by the elapsed fraction t in 0..1.
struct Color
{
    uint8_t bytes[4] = {0, 0, 0, 0};

    // Linear, for every t.
    static Color Blend(const Color& start, const Color& target, float t);
    // Slow at the end: k = sin(t pi / 2).
    static Color BlendEaseInSine(const Color& start, const Color& target, float t);
    // Slow at first, fastest at the end.
    static Color BlendEaseInSineFromEnd(const Color& start, const Color& target, float t);
    // Slow at both ends: k = (sin(t pi - pi / 2) + 1) / 2.
    static Color BlendEaseInOutSine(const Color& start, const Color& target, float t);

    // The colour with its alpha scaled by a factor 0..1: (int(factor * 255) & 255) * alpha / 255.
    static Color WithAlpha(const Color& colour, float factor);

    friend bool operator==(const Color& a, const Color& b)
    {
        return a.bytes[0] == b.bytes[0] && a.bytes[1] == b.bytes[1] && a.bytes[2] == b.bytes[2] &&
               a.bytes[3] == b.bytes[3];
    }
};

inline constexpr Color kWhite{{255, 255, 255, 255}};

// The engine's packing: a<<24 | r<<16 | g<<8 | b.
uint32_t PackArgb(const Color& c);

// Per channel c1 * c2 / 255, truncated.
Color MultiplyColors(const Color& a, const Color& b);
