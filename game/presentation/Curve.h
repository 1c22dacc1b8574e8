#pragma once

#include "core/PoolArray.h"

#include <cstdint>

// One key point of a curve. The mode eases the segment that ends at this key;
// a negative mode takes the curve's default.
struct CurveKey
{
    float value = 0.0f;
    float time = 0.0f;
    int32_t mode = -1;
};

// The two keys around a time, how far between them it lies, and the easing.
struct CurveSegment
{
    const CurveKey& from;
    const CurveKey& to;
    float fraction;
    int32_t mode;
};

// Maps a time to a value through key points in ascending time order, each
// segment eased by its mode: 2 and 3 ease in (3 mirrored), 4 eases both ends,
// everything else is linear.
class Curve
{
public:
    explicit Curve(uint8_t growthStep = 16, int32_t defaultMode = 2) : keys(growthStep), defaultMode(defaultMode) {}

    // A curve without keys throws the int 0.
    float Evaluate(float t) const;
    CurveSegment FindSegment(float t) const;

    // Drops the keys; the growth step and the default mode stay.
    void Clear();
    // Appends the key and sorts all keys by time (not stable for equal times).
    void AddKey(float value, float time, int32_t mode = -1);

    // The value of a segment by its mode, as Evaluate computes it; for callers
    // that find the segment themselves.
    static float Ease(const CurveSegment& segment);

    PoolArray<CurveKey> keys;
    int32_t defaultMode;
};

// Fast start, gentle arrival; x exactly 1 or 0 gives the end or start value.
float BlendEaseInSine(const CurveKey& from, const CurveKey& to, float x);
// Gentle at both ends; x exactly 1 or 0 gives the end or start value.
float BlendEaseInOutSine(const CurveKey& from, const CurveKey& to, float x);
