#pragma once

#include "core/PoolString.h"
#include "core/PoolStringBase.h"

// The game's 16-bit string: UTF-16 code units as read from data files (attribute values, texts).
// Compared as unsigned units. Holds the text forms of values that every data-file reader relies on.
class PoolWString : public PoolStringBase<PoolWString, char16_t>
{
public:
    using PoolStringBase::PoolStringBase;

    struct IntPoint
    {
        int32_t x;
        int32_t y;
    };
    struct FloatPoint
    {
        float x;
        float y;
    };

    // Decimal text, '-' first for negatives, no padding.
    static PoolWString FromInt(int32_t value) { return FromIntText(value, 0); }
    // "%.7f" with trailing zeros (and a bare '.') cut: 0.5 -> "0.5", 10 -> "10", -0.0 -> "-0".
    static PoolWString FromFloat(float value);

    // First position at or after `from` holding the unit; -1 when none or when `from` is past the end.
    int32_t IndexOf(char16_t unit, int32_t from) const;

    // "false"/"0" and "true"/"1" in any case; anything else throws.
    bool ToBool() const;
    // The first ',' counts as '.'; leading white space, sign, fraction and exponent are read up to
    // the first unit that does not fit; text with no number gives 0. Never throws.
    double ToFloat() const;
    // "x;y" with blanks allowed around either part; the y part is read first. No ';' throws.
    IntPoint ToIntPoint() const;
    FloatPoint ToFloatPoint() const;

    // The low byte of every unit.
    PoolString ToNarrow() const;
    static PoolString ToNarrowCopy(const PoolWString& s) { return s.ToNarrow(); }

private:
    // Widens the shared number-formatting buffer into this string.
    void AssignFormatBuffer();
    void SplitPoint(PoolWString& x, PoolWString& y) const;
};

extern template class PoolStringBase<PoolWString, char16_t>;

// Each byte widened as a signed value: bytes 0x80..0xFF become U+FF80..U+FFFF.
PoolWString NarrowToWide(const PoolString& s);
